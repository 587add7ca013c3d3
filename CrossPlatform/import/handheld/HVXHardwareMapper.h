#pragma once
#include "CrossPlatform/import/handheld/HVXRoleCompartment.h"
#include "CrossPlatform/import/records/InterfaceRecord.h"

#include <memory>
#include <vector>

struct HVXImportContext;

// Turns the sensors and timers of a handheld file into hardware records: the sensor line into the
// importer's main record, the timers onto a digital adapter with its probes, and the handheld itself,
// while it hands out the EUIDs that the data sources find through the import context. Lives for one
// hardware step; main thread.
class HVXHardwareMapper
{
public:
    static constexpr int32_t HandheldInterfaceType = 6;
    static constexpr int32_t DigitalAdapterType = 1;
    static constexpr uint32_t ProbeSensorId = 1129;

    HVXHardwareMapper(ImportHelper::InterfaceRecord& main, HVXImportContext& context);

    void MapHardware(HVXExperimentCompartment& root);
    // Gives every measurement of the record's datasheet a fresh EUID, keyed by number.
    void AssignMeasurementEuids(ImportHelper::SensorRecord& sensor, int32_t number);

    // The handheld and the digital adapter, when the file has timers.
    const std::vector<std::unique_ptr<ImportHelper::InterfaceRecord>>& GetExtraInterfaces() const
    {
        return mExtraInterfaces;
    }

    // The timer sensor and its probes of a timer type; 0 and none for a type without one.
    static uint32_t TimerSensorId(int32_t timerType, std::vector<int32_t>& probes);
    // The datasheet measurement ids that a timer's numeric settings give values to.
    static std::vector<int32_t> TimerParameterIds(int32_t timerType);

private:
    void MapSensors(HVXExperimentSetupCompartment& setup);
    void MapTimers(HVXExperimentSetupCompartment& setup);

    ImportHelper::InterfaceRecord& mMain;
    HVXImportContext& mContext;
    std::vector<std::unique_ptr<ImportHelper::InterfaceRecord>> mExtraInterfaces;
};
