#include "hardware/interfaces/wireless/BLEInterface.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <algorithm>
#include <utility>

namespace {

// The placeholder id of the analog adapter, which a sensor of the calibration-on-sensor group replaces.
constexpr int PlaceholderSensorId = 221;
constexpr int PlaceholderGroup = 4;
constexpr int MotorBoardType = 1057;
constexpr int FirstMotorSensorId = 2501;
constexpr int SecondMotorSensorId = 2502;
constexpr int BitChannels = 32;

} // namespace

int BLEInterface::ExpectedSensorId(int channel) const
{
    std::lock_guard<std::mutex> lock(mStateMutex);
    return channel >= 0 && channel < mSensorIds.size() ? mSensorIds[channel] : 0;
}

void BLEInterface::SetExpectedSensorId(int channel, int before, int after)
{
    std::lock_guard<std::mutex> lock(mStateMutex);
    // A report that came meanwhile wins over what the reconciliation concluded from the older id.
    if (channel < mSensorIds.size() && mSensorIds[channel] == before)
        mSensorIds[channel] = after;
}

void BLEInterface::ReconcileSensors(bool withAnnouncement)
{
    QVector<int> expectedIds;
    {
        std::lock_guard<std::mutex> lock(mStateMutex);
        expectedIds = mSensorIds;
    }
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    const bool wasReconciling = std::exchange(mReconciling, true);
    const int count = qMin(GetOrvikChannels().size(), qMin(expectedIds.size(), BitChannels));
    for (int i = 0; i < count; ++i) {
        const quint32 bit = 1u << i;
        OrvikSensor* present = SensorOnChannel(i);
        const int presentId = present ? present->GetSensorID() : 0;
        const int before = expectedIds[i];
        int expected = before;
        if (expected == PlaceholderSensorId && presentId != 0
            && catalog.SensorGroupContains(presentId, PlaceholderGroup))
            expected = presentId;
        if (presentId == expected) {
            if (present && (mWaitingMask & bit) && expected != 0) {
                mWaitingMask &= ~bit;
                OnSensorIdentified(i, expected, nullptr, false, true);
            }
        } else {
            if ((expected == 0 || presentId != 0) && present && !(mWaitingMask & bit)) {
                if (!OnSensorUnplugged(i))
                    mWaitingMask |= bit;
            }
            if (expected != 0) {
                mWaitingMask &= ~bit;
                // Outside an announcement a new sensor is connected at once.
                OnSensorIdentified(i, expected, nullptr, false, !withAnnouncement);
                if (OrvikSensor* placed = SensorOnChannel(i)) {
                    ApplyStoredSettings(i);
                    ShareMotorUses(i, placed);
                } else {
                    expected = 0;
                }
            }
        }
        if (expected != before)
            SetExpectedSensorId(i, before, expected);
    }
    mReconciling = wasReconciling;
}

void BLEInterface::ShareMotorUses(int channel, OrvikSensor* placed)
{
    const auto isMotor = [](OrvikSensor* sensor) {
        return sensor
            && (sensor->GetSensorID() == FirstMotorSensorId || sensor->GetSensorID() == SecondMotorSensorId);
    };
    if (GetType() != MotorBoardType || (channel != 0 && channel != 1) || !isMotor(placed))
        return;
    // The two motor ports drive one pair: a motor put in takes on the uses the other one holds.
    OrvikSensor* other = SensorOnChannel(1 - channel);
    if (!isMotor(other) || other == placed)
        return;
    for (int use = 0; use < other->GetUseCount(); ++use)
        placed->AddUse();
}

bool BLEInterface::AssignSensorToChannels(
    OrvikSensor* sensor, const QVector<OrvikInterfaceChannel*>& channels)
{
    if (GetType() == MotorBoardType && sensor && channels.size() == 1) {
        const int index = GetOrvikChannels().indexOf(channels.first());
        std::lock_guard<std::mutex> lock(mStateMutex);
        if (index >= 0 && index < mSensorIds.size())
            mSensorIds[index] = sensor->GetSensorID();
    }
    return OrvikInterface::AssignSensorToChannels(sensor, channels);
}

OrvikSensor* BLEInterface::AddSensor(
    const QVector<Korvel::IInterfaceChannel*>& channels, int sensorId, int unused, bool unconnected)
{
    OrvikSensor* sensor = OrvikInterface::AddSensor(channels, sensorId, unused, unconnected);
    if (!sensor)
        return nullptr;
    OrvikHardware* hub = OrvikHardware::Instance();
    // A sensor that an experiment file names waits for the device to confirm it.
    const bool requested = hub && hub->IsLoading();
    std::lock_guard<std::mutex> lock(mStateMutex);
    for (OrvikInterfaceChannel* channel : sensor->GetOrvikChannels()) {
        const int index = GetOrvikChannels().indexOf(channel);
        if (index < 0 || index >= mSensorIds.size())
            continue;
        mSensorIds[index] = sensorId;
        if (requested && index < BitChannels)
            mRequestedMask |= 1u << index;
    }
    return sensor;
}

bool BLEInterface::RemoveSensor(Korvel::IInterfaceChannel* channel, bool keep, bool toUnconnected,
    Korvel::IInterfaceChannel* probeChannel)
{
    if (GetType() == WirelessInterfaceType || GetType() == MotorBoardType) {
        const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
        const auto found = std::find_if(channels.cbegin(), channels.cend(),
            [channel](OrvikInterfaceChannel* own) { return own == channel; });
        const int index = found == channels.cend() ? -1 : int(found - channels.cbegin());
        std::lock_guard<std::mutex> lock(mStateMutex);
        if (index >= 0 && index < mSensorIds.size()) {
            mSensorIds[index] = 0;
            if (index < BitChannels)
                mRequestedMask &= ~(1u << index);
        }
    }
    return OrvikInterface::RemoveSensor(channel, keep, toUnconnected, probeChannel);
}
