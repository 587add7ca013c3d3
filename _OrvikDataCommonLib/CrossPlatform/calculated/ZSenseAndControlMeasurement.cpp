/*
 * Sets up user-entered data for rows written by programs: number storage for the number type, run
 * tracking, two decimals, and new data sets that do not copy the prior one.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSenseAndControlMeasurement.h"

#include "framework/core/format/ZNumberFormatter.h"

ZSenseAndControlMeasurement::ZSenseAndControlMeasurement(
    const QUuid& euid, int32_t userDataType, int32_t independentType, int32_t naturalIndependentType)
    : ZUserEnteredDataMeasurement(
        UserTyped, euid, userDataType, independentType, naturalIndependentType, false)
{
    // The storage first, so that the data sets made for the runs already store numbers.
    SetStorageKind(userDataType == NumberType ? 1 : -1);
    SetDataSetsTrackRuns(true);
    ZNumberFormatter format = GetNumberFormatter();
    format.SetFixedDecimals(2);
    SetNumberFormatter(format);
    SetGenericTypeAndUnit(0, 0, true, 0);
    SetNewDataSetCopiesPriorDataSet(false);
}

// Leaves storage kind, run tracking and number format as the base makes them.
ZSenseAndControlMeasurement::ZSenseAndControlMeasurement()
{
    SetGenericTypeAndUnit(0, 0, true, 0);
    SetNewDataSetCopiesPriorDataSet(false);
}
