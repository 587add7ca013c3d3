#pragma once
#include <QVector>

class OrvikSensor;

// The sensors' sample periods and on-states before a remote-logging configuration, so that a cancel
// can give them back. Restore does nothing when the number of sensors changed meanwhile. Main thread.
class SensorSettingSnapshot
{
public:
    struct Entry
    {
        double mPeriod = 0.0;
        bool mOn = false;
    };

    static SensorSettingSnapshot Take(const QVector<OrvikSensor*>& sensors);
    // Whether the values were given back.
    static bool Restore(const QVector<OrvikSensor*>& sensors, const SensorSettingSnapshot& snapshot);

    const QVector<Entry>& GetEntries() const { return mEntries; }

private:
    QVector<Entry> mEntries;
};
