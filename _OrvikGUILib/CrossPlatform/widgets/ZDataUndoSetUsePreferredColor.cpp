/*
 * Supplies the flag change for the base's first redo and undoes it from the earlier snapshot.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoSetUsePreferredColor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

ZDataUndoSetUsePreferredColor::ZDataUndoSetUsePreferredColor(
    const QString& text, ZData::IDataMeasurement* measurement, bool newUse)
    : ZDataUndoPreferredColorBase(text, measurement, newUse, 0)
{
}

void ZDataUndoSetUsePreferredColor::ApplyChange(ZData::IDataMeasurement& measurement)
{
    // Only the flag is passed on; the colour 0 given to the base constructor is not used here.
    measurement.SetUsePreferredColor(mNewUse != 0);
}

void ZDataUndoSetUsePreferredColor::undo()
{
    if (ZData::IDataMeasurement* measurement = FindMeasurement())
        RestoreSnapshot(*measurement, mBefore);
}
