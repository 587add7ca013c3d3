/*
 * Supplies the change that the base class's first redo makes, while later redos replay the base's
 * snapshot without calling ApplyChange.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoApplyPreferredColor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

ZDataUndoApplyPreferredColor::ZDataUndoApplyPreferredColor(
    const QString& text, ZData::IDataMeasurement* measurement, bool newUse, int32_t newColor)
    : ZDataUndoPreferredColorBase(text, measurement, newUse, newColor)
{
}

void ZDataUndoApplyPreferredColor::ApplyChange(ZData::IDataMeasurement& measurement)
{
    SetUseAndColor(measurement);
}

void ZDataUndoApplyPreferredColor::undo()
{
    // mBefore is filled by the first redo, so undo relies on redo having run.
    if (ZData::IDataMeasurement* measurement = FindMeasurement())
        RestoreSnapshot(*measurement, mBefore);
}
