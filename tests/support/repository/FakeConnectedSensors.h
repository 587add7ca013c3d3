#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/repository/IConnectedSensors.h"

#include <algorithm>

// Connected sensors as a test lists them, registered while the double lives.
class FakeConnectedSensors : public ZData::IConnectedSensors
{
public:
    FakeConnectedSensors() { Register(this); }
    ~FakeConnectedSensors() override
    {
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

    Sensor& Add(const QString& name, double period, bool excluded = false)
    {
        mSensors.append({ QUuid::createUuid(), name, period, excluded });
        return mSensors.last();
    }

    QVector<Sensor> mSensors;
};
