/*
 * Turns the sensors and timers in the file's setup into sensor records, and notes in the context,
 * under their file numbers, the sensor ids, EUIDs and timer types for later steps. Sensors go to
 * the main interface record; timers go to an adapter record made here, and records for their
 * probes to the adapter and the main record as well. MapHardware() has to run before the extra
 * interfaces are taken, and the mapper owns them.
 */
#include "CrossPlatform/import/handheld/HVXHardwareMapper.h"

#include "CrossPlatform/import/handheld/HVXImportContext.h"
#include "CrossPlatform/import/handheld/HVXRead.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDomElement>

#include <map>

namespace {

constexpr uint16_t MapperSetupId = 3;
// The same number as the setup's id, but a child of the setup, not of the root.
constexpr uint16_t MapperTimerId = 3;
constexpr uint32_t AlternativeBase = 221;
constexpr uint32_t AlternativeOffset = 20000;
constexpr int32_t InterfacePorts = 4;

struct TimerSensor
{
    uint32_t mSensorId;
    std::vector<int32_t> mProbes;
};

const std::map<int32_t, TimerSensor>& TimerSensors()
{
    static const std::map<int32_t, TimerSensor> table {
        { 1, { 21008, { 22128 } } },
        { 2, { 21006, { 22128 } } },
        { 3, { 21006, { 22128 } } },
        { 4, { 21017, {} } },
        { 5, { 21005, { 22128 } } },
        { 6, { 21019, { 22133, 22128, 22128 } } },
        { 8, { 21023, { 22128 } } },
        { 11, { 21009, { 22128, 22128 } } },
    };
    return table;
}

} // namespace

HVXHardwareMapper::HVXHardwareMapper(ImportHelper::InterfaceRecord& main, HVXImportContext& context)
    : mMain(main)
    , mContext(context)
{
}

uint32_t HVXHardwareMapper::TimerSensorId(int32_t timerType, std::vector<int32_t>& probes)
{
    // Cleared first, so that an unknown type returns 0 with no probes left from an earlier timer.
    probes.clear();
    const auto found = TimerSensors().find(timerType);
    if (found == TimerSensors().end())
        return 0;
    probes = found->second.mProbes;
    return found->second.mSensorId;
}

// Setting number s of the file belongs to the entry at s - 1. The types listed are those of
// TimerSensors(), and a new type needs an entry in both to get a sensor as well as its setting.
std::vector<int32_t> HVXHardwareMapper::TimerParameterIds(int32_t timerType)
{
    switch (timerType) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 8:
    case 11:
        return { 100 };
    case 3:
        return { 101 };
    default:
        return {};
    }
}

// Creates an EUID for each measurement of the sensor's datasheet and stores it twice, in the
// record and in the context under the sensor number and measurement id, so that later steps can
// refer to the measurement the record holds. A sensor without a datasheet gets none.
void HVXHardwareMapper::AssignMeasurementEuids(ImportHelper::SensorRecord& sensor, int32_t number)
{
    if (sensor.mDatasheet.isNull())
        return;
    const QString measurement = QStringLiteral("Measurement");
    for (QDomElement element = sensor.mDatasheet.firstChildElement(measurement); !element.isNull();
         element = element.nextSiblingElement(measurement)) {
        // A missing or non-numeric id reads as 0.
        const int32_t id = element.attribute(QStringLiteral("ID")).toInt(nullptr, 10);
        const QUuid euid = ZExperimentUIDManager::Instance().CreateUID();
        mContext.mMeasurementEuids[HVXImportContext::MeasurementKey(number, id)] = euid;
        sensor.SetMeasurementEUID(id, euid);
    }
}

void HVXHardwareMapper::MapHardware(HVXExperimentCompartment& root)
{
    HVXExperimentSetupCompartment setup;
    HVXRead::Child(root, MapperSetupId, 1, setup);
    MapSensors(setup);
    MapTimers(setup);
}

void HVXHardwareMapper::MapSensors(HVXExperimentSetupCompartment& setup)
{
    const int32_t count
        = HVXRead::ClampItems(HVXRead::Int(setup, 0), HVXImportContext::MaximumItems, "sensors");
    // Missing compartments all read as sensor 0 under number 0: one record stands for them, as
    // copies would each add a sampling rate to every experiment setting.
    bool haveMissing = false;
    for (int32_t n = 1; n <= count; ++n) {
        HVXTolvaneSensorCompartment compartment;
        if (!HVXRead::Child(setup, 1, n, compartment)) {
            if (haveMissing)
                continue;
            haveMissing = true;
        }
        const int32_t number = HVXRead::Int(compartment, 0);
        uint32_t sensorId = uint32_t(HVXRead::Int(compartment, 1));
        const double period = HVXRead::DoubleOr(compartment, 3, 0.0);
        const int32_t alternative = HVXRead::Int(compartment, 9);
        // With an alternative of 15, id 221 becomes 20015, while the probe id becomes 15.
        if (sensorId == AlternativeBase && alternative != 0)
            sensorId = uint32_t(alternative) + AlternativeOffset;
        else if (sensorId == ProbeSensorId && alternative != 0)
            sensorId = uint32_t(alternative);
        ImportHelper::SensorRecord sensor(sensorId);
        sensor.mSamplePeriod = period;
        AssignMeasurementEuids(sensor, number);
        mMain.AddSensor(sensor);
        // The context gets the alternative as the file gives it, without the offset: 15 in both
        // cases.
        mContext.mSensorIds[number] = alternative != 0 ? alternative : int32_t(sensorId);
        mContext.mSensorEuids[number] = sensor.mEuid;
    }
}

void HVXHardwareMapper::MapTimers(HVXExperimentSetupCompartment& setup)
{
    const int32_t count
        = HVXRead::ClampItems(HVXRead::Int(setup, 2), HVXImportContext::MaximumItems, "timers");
    auto handheld = std::make_unique<ImportHelper::InterfaceRecord>();
    handheld->SetInterfaceType(HandheldInterfaceType);
    auto adapter = std::make_unique<ImportHelper::InterfaceRecord>();
    adapter->SetInterfaceType(DigitalAdapterType);
    // The port counts timers given a place on the interface, the channel counts the probes of all
    // timers together: a type 6 timer takes channels 0 to 2, and a type 1 timer after it takes 3.
    int32_t port = 0;
    int32_t channel = 0;
    bool haveMissing = false;
    for (int32_t n = 1; n <= count; ++n) {
        HVXTolvaneTimerCompartment compartment;
        if (!HVXRead::Child(setup, MapperTimerId, n, compartment)) {
            // As for sensors: one timer 0 stands for all missing ones.
            if (haveMissing)
                continue;
            haveMissing = true;
        }
        const int32_t number = HVXRead::Int(compartment, 0);
        const int32_t type = HVXRead::Int(compartment, 1);
        mContext.mTimerTypes[number] = type;
        std::vector<int32_t> probes;
        const uint32_t timerSensorId = TimerSensorId(type, probes);
        ImportHelper::SensorRecord timer(timerSensorId);
        AssignMeasurementEuids(timer, number);
        mContext.mSensorIds[number] = int32_t(timerSensorId);
        const std::vector<int32_t> parameters = TimerParameterIds(type);
        if (!parameters.empty()) {
            // Settings beyond the type's parameters are never read.
            const int32_t settings
                = std::min<int32_t>(HVXRead::Int(compartment, 2), int32_t(parameters.size()));
            // A negative count skips the loop, and a setting that cannot be read leaves its
            // measurement value alone.
            for (int32_t s = 1; s <= settings; ++s) {
                double value = 0.0;
                if (HVXRead::Double(compartment, 3, value, s))
                    timer.SetMeasurementValue(parameters[size_t(s - 1)], value);
            }
        }
        const bool onInterface = port < InterfacePorts;
        // The first four timers take channels 0 to 3; from the fifth on, the channel is 0 and port
        // stays at 4.
        timer.mChannelIndex = onInterface ? port++ : 0;
        adapter->AddSensor(timer);
        for (const int32_t probe : probes)
            adapter->AddProbe(probe, channel++);
        // One record for every two probes, rounded up: 0, 1, 2 and 3 probes give 0, 1, 1 and 2.
        const int32_t probeRecords = int32_t(probes.size() + 1) / 2;
        for (int32_t k = 0; k < probeRecords; ++k) {
            ImportHelper::SensorRecord probe(ProbeSensorId);
            probe.mChannelIndex = k;
            AssignMeasurementEuids(probe, 0);
            if (port < InterfacePorts)
                handheld->AddSensor(probe);
            // Elsewhere the probe stands on no channel of its own.
            probe.mChannelIndex = -1;
            adapter->AddSensor(probe);
            mMain.AddSensor(probe);
        }
        mContext.mSensorEuids[number] = timer.mEuid;
    }
    // Without timers both records are dropped, so the importer has no extra interface to write.
    if (count > 0) {
        mExtraInterfaces.push_back(std::move(handheld));
        mExtraInterfaces.push_back(std::move(adapter));
    }
}
