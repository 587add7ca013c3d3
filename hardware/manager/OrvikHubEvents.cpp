#include "hardware/manager/OrvikHubEvents.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/IKorvel.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/VideoSensorConnectionEventArgs.h"
#include "hardware/measurements/IVideoSensor.h"

OrvikHubEvents::OrvikHubEvents(Korvel::IKorvel& hub)
    : mHub(hub)
{
}

OrvikHubEvents::~OrvikHubEvents()
{
    if (mListeners > 0)
        Wire(false);
}

void OrvikHubEvents::Listen()
{
    if (mListeners++ == 0)
        Wire(true);
}

void OrvikHubEvents::StopListening()
{
    if (mListeners == 0)
        return;
    if (--mListeners == 0)
        Wire(false);
}

bool OrvikHubEvents::IsVideoSensorConnected(Korvel::IVideoSensor& sensor)
{
    return sensor.IsConnected();
}

void OrvikHubEvents::Wire(bool subscribe)
{
    using Self = OrvikHubEvents;
    const ZTwoArgDelegate changed(this, &Self::OnInterfaceChanged);
    const ZTwoArgDelegate connected(this, &Self::OnVideoSensorConnected);
    const ZTwoArgDelegate disconnected(this, &Self::OnVideoSensorDisconnected);
    if (subscribe) {
        mHub.OnInterfaceConnected.AddHandler(changed);
        mHub.OnInterfaceNameChanged.AddHandler(changed);
        mHub.OnVideoSensorConnected.AddHandler(connected);
        mHub.OnVideoSensorDisconnected.AddHandler(disconnected);
    } else {
        mHub.OnInterfaceConnected.RemoveHandler(changed);
        mHub.OnInterfaceNameChanged.RemoveHandler(changed);
        mHub.OnVideoSensorConnected.RemoveHandler(connected);
        mHub.OnVideoSensorDisconnected.RemoveHandler(disconnected);
    }
}

void OrvikHubEvents::OnInterfaceChanged(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    ZData::ZHubInterfaceEventArgs forwarded(args.mInterface);
    InterfaceChanged.Raise(*this, forwarded);
}

void OrvikHubEvents::OnVideoSensorConnected(Korvel::IKorvel&, Korvel::VideoSensorConnectionEventArgs& args)
{
    ZData::ZHubVideoSensorEventArgs forwarded(args.mSensor);
    VideoSensorConnected.Raise(*this, forwarded);
}

void OrvikHubEvents::OnVideoSensorDisconnected(Korvel::IKorvel&, Korvel::VideoSensorConnectionEventArgs& args)
{
    ZData::ZHubVideoSensorEventArgs forwarded(args.mSensor);
    VideoSensorDisconnected.Raise(*this, forwarded);
}
