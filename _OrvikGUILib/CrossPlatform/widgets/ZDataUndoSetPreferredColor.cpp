#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoSetPreferredColor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

ZDataUndoSetPreferredColor::ZDataUndoSetPreferredColor(
    const QString& text, ZData::IDataMeasurement* measurement, bool newUse, int32_t newColor)
    : ZDataUndoPreferredColorBase(text, measurement, newUse, newColor)
{
}

void ZDataUndoSetPreferredColor::ApplyChange()
{
    mMeasurement->SetUsePreferredColor(mNewUse != 0);
    mMeasurement->SetPreferredColor(mNewColor);
}

void ZDataUndoSetPreferredColor::undo()
{
    if (!mMeasurement)
        return;
    RestoreSnapshot(mBefore);
    if (!mBefore.mUsesPreferredColor)
        mMeasurement->SetPreferredColor(mBefore.mColor);
}
