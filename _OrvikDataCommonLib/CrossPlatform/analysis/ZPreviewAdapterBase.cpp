/*
 * Raises DataChanged with a new range and change type, copies the received event's other four
 * fields unchanged, and builds nothing when nobody listens.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewAdapterBase.h"

void ZPreviewAdapterBase::RaiseChange(
    const ZData::ZDataChangedEventArgs& received, int32_t first, int32_t last, int32_t type)
{
    if (DataChanged.HandlerCount() == 0)
        return;
    ZData::ZDataChangedEventArgs change(first, last, type, received.mPrimary, received.mCollecting,
        received.mDependentOnly, received.mFromReplay);
    DataChanged.Raise(*this, change);
}
