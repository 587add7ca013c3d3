/*
 * Answers sensor queries from lists the test fills in and makes itself the registered instance
 * from construction to destruction. Lookups report a miss by returning false and leave the output
 * argument untouched.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/repository/IConnectedSensors.h"

#include <QHash>

#include <algorithm>

// Connected sensors as a test lists them, registered while the double lives.
class FakeConnectedSensors : public ZData::IConnectedSensors
{
public:
    FakeConnectedSensors() { Register(this); }
    ~FakeConnectedSensors() override
    {
        // If another instance was registered in the meantime, it stays in place.
        if (Current() == this)
            Register(nullptr);
    }

    QVector<Sensor> GetSensors() override { return mSensors; }
    bool FindSensor(const QUuid& id, Sensor& sensor) override
    {
        const auto found = std::find_if(
            mSensors.cbegin(), mSensors.cend(), [&](const Sensor& each) { return each.mId == id; });
        if (found == mSensors.cend())
            return false;
        sensor = *found;
        return true;
    }

    bool AcceptsFilter(const Sensor& sensor, int32_t genericType, int32_t) override
    {
        // Generic type -1 is accepted for every sensor; only other types consult the refusal list.
        return genericType == -1 || !mRefusingFilters.contains(sensor.mSensor);
    }
    bool GetLoggingStartMs(Korvel::ISensor& device, qint64& startMs) override
    {
        if (!mLoggingStarts.contains(&device))
            return false;
        startMs = mLoggingStarts.value(&device);
        return true;
    }

    Sensor& Add(const QString& name, double period, bool excluded = false)
    {
        mSensors.append({ QUuid::createUuid(), name, period, excluded });
        // The reference points into mSensors, so use it before the next Add, which may reallocate
        // the vector.
        return mSensors.last();
    }

    QVector<Sensor> mSensors;
    // Sensors that refuse any generic-type filter.
    QVector<Korvel::ISensor*> mRefusingFilters;
    QHash<Korvel::ISensor*, qint64> mLoggingStarts;
};
