#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZHubInterfaceEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZHubVideoSensorEventArgs.h"
#include "framework/core/events/ZEvent.h"

namespace ZData {
// The hardware hub's interface and video-sensor connection events, for listeners below the hardware
// layer (the data selectors). The hardware manager registers the face while it exists and raises the
// events on the main thread. The hub behaves differently while its own events have subscribers, so it
// hears them only while someone listens here: a listener calls Listen before subscribing and
// StopListening after unsubscribing, once each. Main thread only.
class IHardwareHubEvents
{
public:
    virtual ~IHardwareHubEvents() = default;

    virtual void Listen() = 0;
    virtual void StopListening() = 0;
    // Whether the video sensor's recorder is connected now.
    virtual bool IsVideoSensorConnected(Korvel::IVideoSensor& sensor) = 0;

    // An interface was connected or renamed.
    ZEvent<IHardwareHubEvents&, ZHubInterfaceEventArgs&> InterfaceChanged;
    ZEvent<IHardwareHubEvents&, ZHubVideoSensorEventArgs&> VideoSensorConnected;
    ZEvent<IHardwareHubEvents&, ZHubVideoSensorEventArgs&> VideoSensorDisconnected;

    // The registered face, or null.
    static IHardwareHubEvents* Current();
    // Registers the face (null to withdraw it); the caller keeps ownership.
    static void Register(IHardwareHubEvents* events);
};
} // namespace ZData
