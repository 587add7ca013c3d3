#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/measurements/IHardwareHubEvents.h"

#include <QSet>

// Stands in for the hardware manager's hub events while it lives: a test raises the events and
// says which cameras are disconnected; the listeners are counted.
class FakeHardwareHubEvents : public ZData::IHardwareHubEvents
{
public:
    FakeHardwareHubEvents() { Register(this); }
    ~FakeHardwareHubEvents() override
    {
        if (Current() == this)
            Register(nullptr);
    }
    FakeHardwareHubEvents(const FakeHardwareHubEvents&) = delete;
    FakeHardwareHubEvents& operator=(const FakeHardwareHubEvents&) = delete;

    void Listen() override { ++mListeners; }
    void StopListening() override { --mListeners; }
    bool IsVideoSensorConnected(Korvel::IVideoSensor& sensor) override
    {
        return !mDisconnected.contains(&sensor);
    }

    void SetConnected(Korvel::IVideoSensor* sensor, bool connected)
    {
        if (connected)
            mDisconnected.remove(sensor);
        else
            mDisconnected.insert(sensor);
        ZData::ZHubVideoSensorEventArgs args(sensor);
        (connected ? VideoSensorConnected : VideoSensorDisconnected).Raise(*this, args);
    }
    void RaiseInterfaceChanged(Korvel::IInterface* iface)
    {
        ZData::ZHubInterfaceEventArgs args(iface);
        InterfaceChanged.Raise(*this, args);
    }

    int mListeners = 0;
    QSet<Korvel::IVideoSensor*> mDisconnected;
};
