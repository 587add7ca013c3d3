#pragma once
#include "CrossPlatform/import/records/OutputRecord.h"
#include "CrossPlatform/import/records/SensorRecord.h"

#include <QPair>
#include <QStringList>

#include <vector>

class QDomElement;

namespace ImportHelper {

// One interface of an older file with its sensors, adapters, outputs and probes, and the channel maps
// through which the importers place them; written into the Hardware section with WriteInterfaceRecord.
// Owned by its importer; main thread.
class InterfaceRecord
{
public:
    // Types whose channels are counted as sensors and probes are added.
    static constexpr int32_t CountingAdapterType = 1;
    static constexpr int32_t CountingDigitalType = 15;

    InterfaceRecord() = default;

    // The type and its channel count: 3 → 1, 6 → 8, 9 → 10, 10 → 5, 13 → 52, 22 → 14, others 0.
    void SetInterfaceType(int32_t type);
    int32_t GetInterfaceType() const { return mInterfaceType; }
    int32_t GetChannelCount() const { return mChannelCount; }

    // Keeps a copy and enters its sample period in the sample period table.
    void AddSensor(const SensorRecord& sensor);
    void AddAdapter(const SensorRecord& adapter) { mAdapters.push_back(adapter); }
    void AddProbe(int32_t probeSensorId, int32_t channelIndex);
    void AddOutput(const OutputRecord& output) { mOutputs.push_back(output); }

    QStringList GetSensorNames() const;
    // The first sensor of that EUID, or a fresh record of id 0.
    void FindSensorByEUID(const QUuid& euid, SensorRecord& sensor) const;

    // -1 for a type without one.
    int32_t GetFirstAnalogChannel() const { return FirstAnalogChannel(mInterfaceType); }
    int32_t GetFirstDigitalChannel() const { return FirstDigitalChannel(mInterfaceType); }
    int32_t GetOutputSensorChannel() const { return OutputSensorChannel(mInterfaceType); }
    // 0 for the universal interfaces 13 and 22, -1 for the others; nothing reads it yet.
    int32_t GetFirstUniversalChannel() const;

    static int32_t ChannelCountOf(int32_t type);
    static int32_t FirstAnalogChannel(int32_t type);
    static int32_t FirstDigitalChannel(int32_t type);
    static int32_t OutputSensorChannel(int32_t type);

    std::vector<SensorRecord>& GetSensors() { return mSensors; }
    const std::vector<SensorRecord>& GetSensors() const { return mSensors; }
    const std::vector<SensorRecord>& GetAdapters() const { return mAdapters; }
    const std::vector<OutputRecord>& GetOutputs() const { return mOutputs; }
    // (probe sensor id, channel index)
    const std::vector<QPair<int32_t, int32_t>>& GetProbes() const { return mProbes; }

private:
    int32_t mInterfaceType = 0;
    int32_t mChannelCount = 0;
    std::vector<SensorRecord> mSensors;
    std::vector<SensorRecord> mAdapters;
    std::vector<OutputRecord> mOutputs;
    std::vector<QPair<int32_t, int32_t>> mProbes;
};

} // namespace ImportHelper
