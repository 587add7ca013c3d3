#pragma once
#include "CrossPlatform/import/records/InterfaceRecord.h"

#include <memory>
#include <vector>

class Compartment;
class QDomElement;
struct KT19ImportContext;

// Turns one hardware compartment of an older desktop file into interface records: the digital sensor
// interfaces (sensors and timers) or the older analog interface with its sensors, photogates and custom
// timers, while it fills the context's sensor maps, sample periods and measurement EUIDs. Lives for
// one compartment; main thread.
class KT19HardwareBuilder
{
public:
    static constexpr int32_t DigitalAdapterType = 1;
    static constexpr int32_t LinkInterfaceType = 3;
    static constexpr int32_t TimerInterfaceType = 15;
    static constexpr uint32_t LinkSensorId = 1129;
    static constexpr uint32_t OutputSensorId = 20302;
    static constexpr uint32_t MotionSensorId = 21130;
    static constexpr uint32_t CombinedOneProbe = 21018;
    static constexpr uint32_t CombinedTwoProbes = 21019;
    static constexpr int32_t PhotogateSensor = 1128;
    static constexpr int32_t PhotogatePairSensor = 1133;
    static constexpr int32_t PhotogateProbe = 22128;
    static constexpr int32_t PhotogatePairProbe = 22133;

    // The main interface record gets the type: 0 for the digital sensor interfaces.
    KT19HardwareBuilder(KT19ImportContext& context, int32_t interfaceType);
    ~KT19HardwareBuilder();

    // Compartment 14 and compartment 2 of the older file.
    void BuildDigital(Compartment& setup);
    void BuildAnalog(Compartment& setup);
    // The extra interfaces (or else the main one), the accessories, then the timers when there are any.
    void Write(QDomElement& hardware);

    ImportHelper::InterfaceRecord& GetMain() { return mMain; }
    const std::vector<std::unique_ptr<ImportHelper::InterfaceRecord>>& GetExtras() const { return mExtras; }
    const std::vector<std::unique_ptr<ImportHelper::InterfaceRecord>>& GetAccessories() const
    {
        return mAccessories;
    }
    const ImportHelper::InterfaceRecord& GetTimers() const { return mTimers; }

    // A new EUID for each datasheet measurement, stored under key × 65536 + its id; a measurement whose
    // variable name has a sensor parameter takes its value.
    void MakeMeasurementEuids(ImportHelper::SensorRecord& sensor, int32_t key);
    // The catalog sensor and probes of an older sensor id; false when the older table has none.
    static bool OlderSensor(int32_t olderId, uint32_t& sensorId, std::vector<int32_t>& probes);
    // The sample period that the older analog set-up's sampling item stands for.
    static double SamplingPeriod(double sampling);

private:
    void BuildDigitalSensor(Compartment& sensor);
    void BuildDigitalTimer(Compartment& timer);

    KT19ImportContext& mContext;
    ImportHelper::InterfaceRecord mMain;
    std::vector<std::unique_ptr<ImportHelper::InterfaceRecord>> mExtras;
    std::vector<std::unique_ptr<ImportHelper::InterfaceRecord>> mAccessories;
    ImportHelper::InterfaceRecord mTimers;
};
