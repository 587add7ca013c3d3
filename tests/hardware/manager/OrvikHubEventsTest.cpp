/*
 * Checks the bridge between the hardware hub's own events and the IHardwareHubEvents interface
 * that the data layer listens to. HubEventsLog attaches to the interface side and turns what it
 * hears into text lines, while the test raises events directly on the hub. Listen and
 * StopListening are counted: the first Listen subscribes the bridge to the hub, and the last
 * matching StopListening takes it off again. Handlers added to the interface hear nothing from the
 * hub until Listen has been called.
 */
#include "tests/support/hardware/HardwareFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/measurements/IHardwareHubEvents.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/VideoSensorConnectionEventArgs.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Writes down what reaches the listeners of the hub's events below the hardware layer.
class HubEventsLog : public ZEventHandlerHost
{
public:
    explicit HubEventsLog(ZData::IHardwareHubEvents& events)
    {
        events.InterfaceChanged.AddHandler(ZTwoArgDelegate(this, &HubEventsLog::OnInterface));
        events.VideoSensorConnected.AddHandler(ZTwoArgDelegate(this, &HubEventsLog::OnConnected));
        events.VideoSensorDisconnected.AddHandler(ZTwoArgDelegate(this, &HubEventsLog::OnDisconnected));
    }
    QStringList mLines;

private:
    void OnInterface(ZData::IHardwareHubEvents&, ZData::ZHubInterfaceEventArgs& args)
    {
        // The address is printed in decimal, so the pointer 0x10 becomes "interface 16". The
        // object behind it is not touched.
        mLines << QStringLiteral("interface %1").arg(quintptr(args.mInterface));
    }
    void OnConnected(ZData::IHardwareHubEvents&, ZData::ZHubVideoSensorEventArgs& args)
    {
        mLines << QStringLiteral("connected %1").arg(quintptr(args.mSensor));
    }
    void OnDisconnected(ZData::IHardwareHubEvents&, ZData::ZHubVideoSensorEventArgs& args)
    {
        mLines << QStringLiteral("disconnected %1").arg(quintptr(args.mSensor));
    }
};

using OrvikHubEventsTest = HardwareFixture;

TEST_F(OrvikHubEventsTest, TheHubIsHeardOnlyWhileSomeoneListens)
{
    OrvikHardware& hub = CreateHardware();
    ZData::IHardwareHubEvents* events = ZData::IHardwareHubEvents::Current();
    ASSERT_NE(events, nullptr);
    // One handler count per hub event, read afresh on each call, so two lists can be compared to
    // see whether the bridge subscribed.
    auto hubSubscribers = [&hub] {
        return QStringList { QString::number(hub.OnInterfaceConnected.HandlerCount()),
            QString::number(hub.OnInterfaceNameChanged.HandlerCount()),
            QString::number(hub.OnVideoSensorConnected.HandlerCount()),
            QString::number(hub.OnVideoSensorDisconnected.HandlerCount()) };
    };
    // The counts are taken as a baseline, so handlers that the hub may already have do not disturb
    // the comparisons.
    const QStringList before = hubSubscribers();
    HubEventsLog log(*events);
    // These are bare addresses with no object behind them. They serve only to be told apart in the
    // log, so nothing that handles these events may dereference them.
    auto* iface = reinterpret_cast<Korvel::IInterface*>(quintptr(0x10));
    auto* camera = reinterpret_cast<Korvel::IVideoSensor*>(quintptr(0x20));
    Korvel::InterfaceEventArgs interfaceArgs(iface);
    Korvel::VideoSensorConnectionEventArgs cameraOff(camera, false);
    Korvel::VideoSensorConnectionEventArgs cameraOn(camera, true);
    hub.OnInterfaceConnected.Raise(hub, interfaceArgs);
    EXPECT_EQ(log.mLines, QStringList()) << "nobody listens yet";

    events->Listen();
    events->Listen();
    QStringList listened;
    for (const QString& count : before)
        listened << QString::number(count.toInt() + 1);
    EXPECT_EQ(hubSubscribers(), listened) << "one subscription per event however many listen";
    hub.OnInterfaceConnected.Raise(hub, interfaceArgs);
    hub.OnInterfaceNameChanged.Raise(hub, interfaceArgs);
    hub.OnVideoSensorDisconnected.Raise(hub, cameraOff);
    hub.OnVideoSensorConnected.Raise(hub, cameraOn);
    EXPECT_EQ(
        log.mLines, (QStringList { "interface 16", "interface 16", "disconnected 32", "connected 32" }));

    events->StopListening();
    EXPECT_NE(hubSubscribers(), before) << "one listener is left";
    events->StopListening();
    // This call is one more than the two Listen calls. It must do nothing, and the counts have to
    // stay at the baseline.
    events->StopListening();
    EXPECT_EQ(hubSubscribers(), before);
    log.mLines.clear();
    hub.OnVideoSensorConnected.Raise(hub, cameraOn);
    EXPECT_EQ(log.mLines, QStringList());
}

} // namespace
