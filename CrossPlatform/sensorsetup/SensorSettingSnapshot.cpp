#include "CrossPlatform/sensorsetup/SensorSettingSnapshot.h"

#include "hardware/manager/OrvikSensor.h"

#include <cmath>

SensorSettingSnapshot SensorSettingSnapshot::Take(const QVector<OrvikSensor*>& sensors)
{
    SensorSettingSnapshot snapshot;
    for (OrvikSensor* sensor : sensors) {
        Entry entry;
        if (sensor) {
            entry.mPeriod = sensor->GetSamplePeriod(true);
            entry.mOn = sensor->IsUserTurnedOn();
        }
        snapshot.mEntries.append(entry);
    }
    return snapshot;
}

bool SensorSettingSnapshot::Restore(
    const QVector<OrvikSensor*>& sensors, const SensorSettingSnapshot& snapshot)
{
    if (sensors.size() != snapshot.mEntries.size())
        return false;
    for (int i = 0; i < sensors.size(); ++i) {
        OrvikSensor* sensor = sensors[i];
        if (!sensor)
            continue;
        const Entry& entry = snapshot.mEntries[i];
        if (std::isfinite(entry.mPeriod) && entry.mPeriod > 0.0)
            sensor->SetSamplePeriod(entry.mPeriod);
        sensor->SetUserTurnedOn(entry.mOn);
    }
    return true;
}
