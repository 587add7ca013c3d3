/*
 * Checks how the hub reacts to USB devices arriving and leaving, by plugging simulated devices and
 * polling. Nothing is expected to happen at the moment of plugging: a poll has to run before the
 * interface list, the events or the log change. Whether a departed interface stays listed depends
 * on its being in use, and whether an arriving one is accepted depends on the current interface
 * type.
 */
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "tests/hardware/manager/UsbArrivalFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// The device and its sensor arrive in separate polls: the first lists and connects the interface,
// the second finds the sensor scripted in between.
TEST_F(UsbArrival, ASmallUniversalInterfaceArrivesConnectedAndItsPollAnnouncesTheSensor)
{
    PlugMaker(14);
    mHub->PollForConnections();
    ASSERT_EQ(mHub->GetInterfaces().size(), 1);
    UsbScriptedInterface* iface = Listed(0);
    EXPECT_EQ(iface->GetType(), 22);
    EXPECT_TRUE(iface->IsConnected());
    EXPECT_TRUE(iface->IsSpecialModel());
    EXPECT_EQ(mHub->GetCurrentInterfaceType(), 22);
    EXPECT_EQ(mEvents->Take(), QStringList({ "Added 22", "Connected 22" })) << "no channel is announced";

    iface->ScriptSensor(0, 1001);
    mHub->PollForConnections();
    EXPECT_EQ(mEvents->Take(), QStringList({ "SensorConnected 1001" }));
    EXPECT_EQ(mHub->GetInterfaces().size(), 1) << "the device arrived once";
}

// Being in use is what keeps the interface listed without its device. Sensor and interface objects
// must survive the gap, so pointers held elsewhere stay valid.
TEST_F(UsbArrival, AnInterfaceInUseStaysListedAndTakesItsDeviceBackWithItsSensorsAnnounced)
{
    auto device = PlugMaker(14);
    mHub->PollForConnections();
    UsbScriptedInterface* iface = Listed(0);
    iface->ScriptSensor(0, 1001);
    mHub->PollForConnections();
    OrvikSensor* sensor = iface->GetOrvikChannels()[0]->GetOrvikSensor();
    ASSERT_TRUE(sensor);
    iface->SetInUse(true);
    // Clears the arrival events, so the list compared below starts with the unplugging.
    mEvents->Take();

    mBus.Unplug(device);
    mHub->PollForConnections();
    EXPECT_EQ(mHub->GetInterfaces(), QVector<Korvel::IInterface*>({ iface }));
    EXPECT_FALSE(iface->IsConnected());
    // The order matters: the interface goes first, then its sensor, then the channel.
    EXPECT_EQ(mEvents->Take(),
        QStringList({ "Disconnected 22", "SensorDisconnected 1001", "ChannelDisconnected" }));
    // Meanwhile the sensor waits on the unconnected list, off its channel and its interface.
    EXPECT_EQ(iface->GetOrvikChannels()[0]->GetOrvikSensor(), nullptr);
    EXPECT_EQ(mHub->GetUnconnectedSensors(), QVector<Korvel::ISensor*>({ sensor }));
    EXPECT_EQ(sensor->GetInterface(), nullptr);

    // The device reports the sensor again: the same sensor object goes back onto its channel.
    mBus.Plug(device);
    mHub->PollForConnections();
    EXPECT_EQ(mHub->GetInterfaces(), QVector<Korvel::IInterface*>({ iface })) << "bound to the same object";
    EXPECT_TRUE(iface->IsConnected());
    // Compares pointers, so a new sensor with the same id would fail here.
    EXPECT_EQ(iface->GetOrvikChannels()[0]->GetOrvikSensor(), sensor);
    EXPECT_EQ(sensor->GetInterface(), iface);
    EXPECT_TRUE(mHub->GetUnconnectedSensors().isEmpty());
    // value(0) gives an empty string for an empty list, so a missing event fails the test instead
    // of crashing it. The count catches a sensor announced twice.
    const QStringList back = mEvents->Take();
    EXPECT_EQ(back.value(0), QStringLiteral("Connected 22"));
    EXPECT_EQ(back.count(QStringLiteral("SensorConnected 1001")), 1);
}

// The interface is not in use here, so it goes away together with its sensor. That sensor sits on
// two channels, and cleaning up channel by channel must not delete it twice.
TEST_F(UsbArrival, ASensorOnSeveralInputsOfALeavingInterfaceIsRemovedAndDeletedOnce)
{
    auto device = PlugMaker(14);
    mHub->PollForConnections();
    UsbScriptedInterface* iface = Listed(0);
    OrvikSensor* twoInputs = iface->AddSensorToChannel(iface->GetOrvikChannels()[0], 1002, false);
    ASSERT_TRUE(twoInputs);
    // Confirms the starting point: both channels hold the same object.
    ASSERT_EQ(iface->GetOrvikChannels()[1]->GetOrvikSensor(), twoInputs);
    mEvents->Take();

    mBus.Unplug(device);
    mHub->PollForConnections();
    const QStringList events = mEvents->Take();
    EXPECT_EQ(events.count(QStringLiteral("SensorRemoved 1002")), 1);
    // The interface's own removal comes last, after its sensor has been reported.
    EXPECT_EQ(events.last(), QStringLiteral("Removed 22"));
    EXPECT_TRUE(mHub->GetInterfaces().isEmpty());
    EXPECT_EQ(mHub->GetCurrentInterfaceType(), 22) << "the current type stays";
}

// A refused device is not lost. It stays known without being offered again at each poll, and binds
// once an interface of a fitting type is added.
TEST_F(UsbArrival, AUniversalInterfaceIsRefusedWhileAHalvexInterfaceIsCurrentAndBoundOnceAdded)
{
    mHub->SetCurrentInterfaceType(9);
    PlugMaker(12);
    LogCapture log;
    mHub->PollForConnections();
    EXPECT_TRUE(mHub->GetInterfaces().isEmpty());
    EXPECT_EQ(log.Count("Reject interface - current hardware type: 9 interface being deleted: 3"), 1);
    // The count covers both polls, so it stays at 1 if the second one does not try the device
    // again.
    mHub->PollForConnections();
    EXPECT_EQ(log.Count("Reject interface"), 1) << "the device stays with its manager";

    // Adding makes the interface current but leaves it unconnected. The poll that follows joins it
    // to the device plugged at the start.
    Korvel::IInterface* added = mHub->AddInterface(13, 0);
    ASSERT_TRUE(added);
    EXPECT_FALSE(added->IsConnected());
    EXPECT_EQ(mHub->GetCurrentInterfaceType(), 13);
    mHub->PollForConnections();
    EXPECT_EQ(mHub->GetInterfaces(), QVector<Korvel::IInterface*>({ added }));
    EXPECT_TRUE(added->IsConnected()) << "the free device was offered to it";
}

// Letters follow the position in the list and are not fixed to a device. When the first of three
// leaves, the former B and C become A and B.
TEST_F(UsbArrival, SeveralUniversalInterfacesAreLetteredAndReletteredAsOneLeaves)
{
    auto first = PlugMaker(12);
    mHub->PollForConnections();
    EXPECT_EQ(Identifiers(), QStringList({ "" }));
    auto second = PlugMaker(12);
    mHub->PollForConnections();
    EXPECT_EQ(Identifiers(), QStringList({ "A", "B" }));
    PlugMaker(12);
    mHub->PollForConnections();
    EXPECT_EQ(Identifiers(), QStringList({ "A", "B", "C" }));

    mBus.Unplug(first);
    mHub->PollForConnections();
    EXPECT_EQ(Identifiers(), QStringList({ "A", "B" }));
    mBus.Unplug(second);
    mHub->PollForConnections();
    EXPECT_EQ(Identifiers(), QStringList({ "" })) << "one alone needs no letter";
}

TEST_F(UsbArrival, UnknownProductsAndForeignDevicesAreIgnoredUntilReleased)
{
    PlugMaker(99);
    // Product 14 is known under the usual maker, so this device is ignored because of its maker,
    // whereas the one before it has an unknown product.
    mBus.Plug(std::make_shared<SimulatedUsbDevice>(0x1234, 14));
    LogCapture log;
    mHub->PollForConnections();
    mHub->PollForConnections();
    EXPECT_TRUE(mHub->GetInterfaces().isEmpty());
    EXPECT_EQ(log.Count("OrvikHardware::OnUsbDeviceArrived"), 2) << "each arrived once";
    EXPECT_EQ(log.Count("is not known"), 2);

    // Releasing forgets which devices were already seen. Both arrive again at the next poll,
    // taking the running count from 2 to 4.
    mHub->ReleaseDevices();
    mHub->PollForConnections();
    EXPECT_EQ(log.Count("OrvikHardware::OnUsbDeviceArrived"), 4) << "offered again after the release";
    EXPECT_TRUE(mHub->GetInterfaces().isEmpty());
}

TEST_F(UsbArrival, ADeviceNoInterfaceHoldsOnlyLeaves)
{
    auto device = PlugMaker(99);
    mHub->PollForConnections();
    mBus.Unplug(device);
    // Starts after the first poll, so the arrival is not captured and the log covers the departure
    // alone.
    LogCapture log;
    mHub->PollForConnections();
    EXPECT_EQ(log.Count("OrvikHardware::OnUsbDeviceRemoved"), 1);
    EXPECT_TRUE(mEvents->Take().isEmpty());
}

} // namespace
