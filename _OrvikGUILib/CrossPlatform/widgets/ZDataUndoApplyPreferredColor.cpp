#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoApplyPreferredColor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

ZDataUndoApplyPreferredColor::ZDataUndoApplyPreferredColor(
    const QString& text, ZData::IDataMeasurement* measurement, bool newUse, int32_t newColor)
    : ZDataUndoPreferredColorBase(text, measurement, newUse, newColor)
{
}

void ZDataUndoApplyPreferredColor::ApplyChange()
{
    mMeasurement->SetUsePreferredColor(mNewUse != 0);
    mMeasurement->SetPreferredColor(mNewColor);
}

void ZDataUndoApplyPreferredColor::undo()
{
    RestoreSnapshot(mBefore);
}
