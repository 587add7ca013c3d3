/*
 * Supplies the flag and colour change for the base's first redo, and an undo that goes back to the
 * snapshot taken before it.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoSetPreferredColor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

ZDataUndoSetPreferredColor::ZDataUndoSetPreferredColor(
    const QString& text, ZData::IDataMeasurement* measurement, bool newUse, int32_t newColor)
    : ZDataUndoPreferredColorBase(text, measurement, newUse, newColor)
{
}

void ZDataUndoSetPreferredColor::ApplyChange(ZData::IDataMeasurement& measurement)
{
    SetUseAndColor(measurement);
}

void ZDataUndoSetPreferredColor::undo()
{
    ZData::IDataMeasurement* measurement = FindMeasurement();
    if (!measurement)
        return;
    RestoreSnapshot(*measurement, mBefore);
    // With the flag off and colour value 5 before the command, undo ends by setting 5 again.
    if (!mBefore.mUsesPreferredColor)
        measurement->SetPreferredColor(mBefore.mColor);
}
