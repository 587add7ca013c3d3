/*
 * Builds the measurement either complete, with the generic type applied once the bases have taken
 * group, configuration and persistence, or blank for a later load.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZConfigurableMeasurement.h"

ZConfigurableMeasurement::ZConfigurableMeasurement(
    const QUuid& euid, int32_t genericType, int32_t dataGroup, const Configuration& configuration, bool saved)
    : ZDataMeasurementFace<ZData::IConfigurableMeasurement, ZConfigurableMeasurementCommon>(
        euid, dataGroup, configuration, saved)
{
    SetGenericTypeAndUnit(genericType, 0, true, 0);
}

ZConfigurableMeasurement::ZConfigurableMeasurement() = default;
