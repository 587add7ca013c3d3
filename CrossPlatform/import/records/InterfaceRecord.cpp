/*
 * Holds the sensors and probes of one imported interface and answers questions about its channel
 * layout from a fixed table. The type must be set before sensors and probes are added, because
 * setting it resets the channel count that the counting types build up. Adding a sensor also
 * enters its sample period in the shared SamplePeriodTable.
 */
#include "CrossPlatform/import/records/InterfaceRecord.h"

#include "CrossPlatform/import/records/SamplePeriodTable.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <limits>

namespace ImportHelper {

namespace {
// The layout of one interface type; a first channel or output channel of -1 means there is none.
struct ChannelMap
{
    int32_t mType;
    int32_t mCount;
    int32_t mFirstAnalog;
    int32_t mFirstDigital;
    int32_t mOutputSensor;
};
const ChannelMap ChannelMaps[] = {
    { 3, 1, -1, -1, -1 },
    { 6, 8, -1, -1, -1 },
    { 9, 10, 0, 5, 3 },
    { 10, 5, 0, 3, -1 },
    { 13, 52, 4, 23, 11 },
    { 22, 14, 2, 6, 8 },
};
const ChannelMap NoChannels = { 0, 0, -1, -1, -1 };

// Unknown types get NoChannels, so callers see a count of 0 and need no null check.
const ChannelMap& MapOf(int32_t type)
{
    for (const ChannelMap& map : ChannelMaps)
        if (map.mType == type)
            return map;
    return NoChannels;
}

// Counting types grow one channel at a time; a count at the integer's end stays there.
void CountOne(int32_t& count)
{
    if (count < std::numeric_limits<int32_t>::max())
        ++count;
}
} // namespace

void InterfaceRecord::SetInterfaceType(int32_t type)
{
    mInterfaceType = type;
    mChannelCount = ChannelCountOf(type);
}

void InterfaceRecord::AddSensor(const SensorRecord& sensor)
{
    mSensors.push_back(sensor);
    if (mInterfaceType == CountingAdapterType || mInterfaceType == CountingDigitalType)
        CountOne(mChannelCount);
    SamplePeriodTable::SetSamplePeriod(sensor.mEuid, sensor.mSamplePeriod);
}

// Probes add a channel only on the counting adapter type, while sensors do so on both counting
// types.
void InterfaceRecord::AddProbe(int32_t probeSensorId, int32_t channelIndex)
{
    mProbes.push_back(qMakePair(probeSensorId, channelIndex));
    if (mInterfaceType == CountingAdapterType)
        CountOne(mChannelCount);
}

QStringList InterfaceRecord::GetSensorNames() const
{
    QStringList names;
    for (const SensorRecord& sensor : mSensors)
        names.append(ZHWResourceInfo::Instance().GetSensorName(int(sensor.mSensorId)));
    return names;
}

// With no match the result is a fresh record with id 0, so what the caller passed in is
// overwritten either way.
void InterfaceRecord::FindSensorByEUID(const QUuid& euid, SensorRecord& sensor) const
{
    for (const SensorRecord& held : mSensors) {
        if (held.mEuid == euid) {
            sensor = held;
            return;
        }
    }
    sensor = SensorRecord(0);
}

int32_t InterfaceRecord::GetFirstUniversalChannel() const
{
    return mInterfaceType == 13 || mInterfaceType == 22 ? 0 : -1;
}

int32_t InterfaceRecord::ChannelCountOf(int32_t type)
{
    return MapOf(type).mCount;
}

int32_t InterfaceRecord::FirstAnalogChannel(int32_t type)
{
    return MapOf(type).mFirstAnalog;
}

// Type 9, for example, has 10 channels with the digital ones starting at 5.
int32_t InterfaceRecord::FirstDigitalChannel(int32_t type)
{
    return MapOf(type).mFirstDigital;
}

int32_t InterfaceRecord::OutputSensorChannel(int32_t type)
{
    return MapOf(type).mOutputSensor;
}

} // namespace ImportHelper
