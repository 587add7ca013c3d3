#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/measurements/IHardwareHubEvents.h"
#include "framework/core/events/ZEventHandlerHost.h"

namespace Korvel {
class IKorvel;
class InterfaceEventArgs;
class VideoSensorConnectionEventArgs;
} // namespace Korvel

// Passes the hub's interface and video-sensor connection events on to the listeners below the
// hardware layer, subscribed to the hub only while one listens. The hardware manager makes and
// registers one for itself; the hub must outlive it. Main thread only.
class OrvikHubEvents : public ZData::IHardwareHubEvents, public ZEventHandlerHost
{
public:
    explicit OrvikHubEvents(Korvel::IKorvel& hub);
    ~OrvikHubEvents() override;
    OrvikHubEvents(const OrvikHubEvents&) = delete;
    OrvikHubEvents& operator=(const OrvikHubEvents&) = delete;

    void Listen() override;
    void StopListening() override;
    bool IsVideoSensorConnected(Korvel::IVideoSensor& sensor) override;

private:
    void Wire(bool subscribe);
    void OnInterfaceChanged(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnVideoSensorConnected(Korvel::IKorvel& hub, Korvel::VideoSensorConnectionEventArgs& args);
    void OnVideoSensorDisconnected(Korvel::IKorvel& hub, Korvel::VideoSensorConnectionEventArgs& args);

    Korvel::IKorvel& mHub;
    int mListeners = 0;
};
