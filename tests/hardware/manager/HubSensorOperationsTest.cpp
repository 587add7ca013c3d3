/*
 * Drives the hub through a sensor's life: added, removed for undo, restored, unplugged, placed,
 * disconnected and deleted, and does the same for an interface together with its sensors. After a
 * step the tests check where the sensor is now (on channels, among the unconnected, or among the
 * removed) and which events the hub raised. Events are read from the fixture's log, whose Take
 * hands over what has gathered and starts afresh, so tests call it before the step they want to
 * observe. Two small counters add the events for restored sensors and added interfaces.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/SensorNameRegistry.h"
#include "tests/hardware/manager/SensorPlacementFixture.h"

#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/InterfaceEventArgs.h"

#include <QDomDocument>

namespace {

// Gives a braced list a definite vector type. EXPECT_EQ cannot deduce a type from bare braces, and
// the parentheses of the call keep the commas from splitting the macro's arguments.
QVector<Korvel::IInterfaceChannel*> Channels(std::initializer_list<Korvel::IInterfaceChannel*> channels)
{
    return QVector<Korvel::IInterfaceChannel*>(channels);
}

// Counts the hub's restored events beside the fixture's log.
class RestoredLog : public ZEventHandlerHost
{
public:
    explicit RestoredLog(OrvikHardware& hub)
    {
        // The handler is bound to this very object, so the count covers only events raised after
        // the log was constructed.
        hub.OnSensorRestored.AddHandler(ZTwoArgDelegate(this, &RestoredLog::On));
    }
    int mRestored = 0;

private:
    void On(Korvel::IKorvel&, Korvel::SensorEventArgs&) { ++mRestored; }
};

// Counts the hub's interface-added events.
class AddedInterfaceLog : public ZEventHandlerHost
{
public:
    explicit AddedInterfaceLog(OrvikHardware& hub)
    {
        // Subscribes on construction, so a test chooses what is counted by where it declares the
        // log.
        hub.OnInterfaceAdded.AddHandler(ZTwoArgDelegate(this, &AddedInterfaceLog::On));
    }
    int mAdded = 0;

private:
    void On(Korvel::IKorvel&, Korvel::InterfaceEventArgs&) { ++mAdded; }
};

} // namespace

// The second argument of RemoveSensor is the keep flag: true holds the sensor for undo. The test
// follows one sensor with two measurements through removal and back.
TEST_F(SensorPlacement, AnUnconnectedSensorRemovedForUndoComesBackUnconnected)
{
    RestoredLog restored(*mHub);
    OrvikSensor* sensor = mHub->AddUnconnectedSensor(1001);
    ASSERT_TRUE(sensor);
    const QUuid euid = sensor->GetEUID();
    mLog->Take();

    ASSERT_TRUE(mHub->RemoveSensor(sensor, true, nullptr));
    // The exact list fixes the order too: both measurements are reported as removed before their
    // sensor is. The earlier Take cleared the events of adding it.
    EXPECT_EQ(mLog->Take(), QStringList({ "MeasurementRemoved", "MeasurementRemoved", "Removed 1001" }));
    EXPECT_TRUE(mHub->IsRemovedSensor(sensor));
    // The sensor never had a channel, so there is none to remember; a placed sensor's channels are
    // recorded here instead.
    EXPECT_TRUE(mHub->GetRemovedChannels(sensor).isEmpty());
    EXPECT_TRUE(mHub->GetUnconnectedSensors().isEmpty());
    // Removed, it is still the experiment's sensor for its EUID, and no other.
    EXPECT_TRUE(mHub->IsSensorRegistered(euid, sensor));
    // Both halves must match: the right sensor under a fresh EUID is refused.
    EXPECT_FALSE(mHub->IsSensorRegistered(QUuid::createUuid(), sensor));
    // Removing it again for undo finds it nowhere that counts.
    EXPECT_FALSE(mHub->RemoveSensor(sensor, true, nullptr));

    // It has no interface: undo puts it back among the unconnected sensors, measurements restored.
    ASSERT_TRUE(mHub->RestoreSensor(sensor));
    EXPECT_EQ(restored.mRestored, 1);
    EXPECT_EQ(mHub->GetUnconnectedSensors(), QVector<Korvel::ISensor*>({ sensor }));
    EXPECT_FALSE(mHub->IsRemovedSensor(sensor));
    EXPECT_EQ(sensor->GetMeasurements(false).size(), 2);
    // Never removed now: no second restore, and it stays where it is.
    EXPECT_FALSE(mHub->RestoreSensor(sensor));
    EXPECT_EQ(mHub->GetUnconnectedSensors().size(), 1);
    // After the restore the sensor is no longer among the removed ones, so there is nothing to
    // delete under its EUID.
    EXPECT_FALSE(mHub->DeleteRemovedSensor(euid));
}

TEST_F(SensorPlacement, ARemovedSensorIsDeletedForGoodOnlyOnce)
{
    OrvikSensor* sensor = mHub->AddUnconnectedSensor(1001);
    ASSERT_TRUE(sensor);
    // The EUID is copied out first, because the checks after the deletion go by it and not by the
    // pointer.
    const QUuid euid = sensor->GetEUID();
    ASSERT_TRUE(mHub->RemoveSensor(sensor, true, nullptr));
    EXPECT_TRUE(mHub->DeleteRemovedSensor(euid));
    EXPECT_FALSE(mHub->DeleteRemovedSensor(euid));
    EXPECT_EQ(mHub->FindSensorByEuid(euid), nullptr);

    // Without keep: a removed sensor is deleted, an unknown one refused.
    OrvikSensor* second = mHub->AddUnconnectedSensor(1005);
    ASSERT_TRUE(second);
    ASSERT_TRUE(mHub->RemoveSensor(second, true, nullptr));
    // With keep false the call succeeds on a sensor that is already removed, whereas a second
    // removal with keep true returns false.
    EXPECT_TRUE(mHub->RemoveSensor(second, false, nullptr));
    EXPECT_FALSE(mHub->IsRemovedSensor(second));
    // This sensor lives on the stack and was never given to the hub. The hub has to refuse it,
    // since deleting an object it does not own would be undefined behaviour.
    OrvikSensor stranger;
    EXPECT_FALSE(mHub->RemoveSensor(&stranger, false, nullptr));
    EXPECT_FALSE(mHub->IsSensorRegistered(stranger.GetEUID(), &stranger));
}

// Sensor 1002 takes two channels: added at channel 2, it also holds channel 3. Removal has to free
// both and remember both, in channel order, so that the restore can fill them again.
TEST_F(SensorPlacement, APlacedSensorRemovedForUndoReturnsToItsChannels)
{
    RestoredLog restored(*mHub);
    OrvikSensor* pair = Add(mAnalog, 2, 1002);
    ASSERT_TRUE(pair);
    mLog->Take();

    ASSERT_TRUE(mHub->RemoveSensor(pair, true, nullptr));
    EXPECT_EQ(SensorOn(mAnalog, 2), nullptr);
    EXPECT_EQ(SensorOn(mAnalog, 3), nullptr);
    EXPECT_EQ(mHub->GetRemovedChannels(pair), Channels({ ChannelOf(mAnalog, 2), ChannelOf(mAnalog, 3) }));
    EXPECT_TRUE(mHub->IsSensorRegistered(pair->GetEUID(), pair));

    ASSERT_TRUE(mHub->RestoreSensor(pair));
    EXPECT_EQ(restored.mRestored, 1);
    EXPECT_EQ(SensorOn(mAnalog, 2), pair);
    EXPECT_EQ(SensorOn(mAnalog, 3), pair);
    EXPECT_TRUE(mHub->GetUnconnectedSensors().isEmpty());
    EXPECT_EQ(
        mHub->GetChannelsWithSensorId(1002), Channels({ ChannelOf(mAnalog, 2), ChannelOf(mAnalog, 3) }));
    EXPECT_TRUE(mHub->IsSensorRegistered(pair->GetEUID(), pair));

    // Disconnecting leaves no probe behind on the channels it held.
    ChannelOf(mAnalog, 3)->SetProbeType(7001);
    // Disconnecting with true as the second argument also moves the sensor to the removed ones, as
    // the check below shows.
    ASSERT_TRUE(mHub->DisconnectSensor(pair, true));
    EXPECT_EQ(ChannelOf(mAnalog, 3)->GetProbeType(), 0);
    EXPECT_TRUE(mHub->IsRemovedSensor(pair));
    // The unconnected list plays no part in a disconnection.
    OrvikSensor* waiting = mHub->AddUnconnectedSensor(1005);
    EXPECT_FALSE(mHub->DisconnectSensor(waiting, true));
    EXPECT_EQ(mHub->GetUnconnectedSensors(), QVector<Korvel::ISensor*>({ waiting }));
}

// Unplugging differs from removing: the sensor goes to the unconnected list, marked as detached,
// and not to the removed ones.
TEST_F(SensorPlacement, UnpluggingDetachesAndPlacingBackReconnects)
{
    RestoredLog restored(*mHub);
    OrvikSensor* sensor = Add(mAnalog, 2, 1001);
    ASSERT_TRUE(sensor);
    ASSERT_TRUE(sensor->IsConnected());
    mLog->Take();

    ASSERT_TRUE(mHub->UnplugSensor(sensor, false, nullptr));
    EXPECT_TRUE(sensor->IsDetached());
    const QStringList unplugged = mLog->Take();
    // Asserted before first() is called, which must not be used on an empty list.
    ASSERT_FALSE(unplugged.isEmpty());
    EXPECT_EQ(unplugged.first(), "Disconnected 1001");
    // The log reports the sensor as removed once even though the hub still lists it as
    // unconnected.
    EXPECT_EQ(unplugged.count("Removed 1001"), 1);
    EXPECT_EQ(mHub->GetUnconnectedSensors(), QVector<Korvel::ISensor*>({ sensor }));
    EXPECT_EQ(SensorOn(mAnalog, 2), nullptr);

    // Dropped on another free channel of its own interface.
    ASSERT_TRUE(mHub->PlaceSensor(sensor, mAnalog, Channels({ ChannelOf(mAnalog, 4) })));
    EXPECT_EQ(SensorOn(mAnalog, 4), sensor);
    EXPECT_TRUE(mHub->GetUnconnectedSensors().isEmpty());
    EXPECT_FALSE(sensor->IsDetached());
    // Placing a detached sensor back raises the restored event, just as an undo does.
    EXPECT_EQ(restored.mRestored, 1);
    EXPECT_EQ(mLog->Count("Connected 1001"), 1);
}

TEST_F(SensorPlacement, APlacementThatCannotHappenLeavesTheSensorUnconnected)
{
    OrvikSensor* sensor = Add(mAnalog, 2, 1001);
    ASSERT_TRUE(sensor);
    ASSERT_TRUE(mHub->UnplugSensor(sensor, false, nullptr));

    // No channels, or another interface than its own: it stays (once) among the unconnected.
    EXPECT_FALSE(mHub->PlaceSensor(sensor, mAnalog, {}));
    EXPECT_FALSE(mHub->PlaceSensor(sensor, mBus, Channels({ ChannelOf(mBus, 0) })));
    // Two refused placements must neither drop the sensor from the list nor enter it a second
    // time.
    EXPECT_EQ(mHub->GetUnconnectedSensors(), QVector<Korvel::ISensor*>({ sensor }));
    EXPECT_EQ(SensorOn(mBus, 0), nullptr);
    EXPECT_TRUE(sensor->IsDetached());
    OrvikSensor stranger;
    EXPECT_FALSE(mHub->PlaceSensor(nullptr, mAnalog, Channels({ ChannelOf(mAnalog, 2) })));
    EXPECT_FALSE(mHub->UnplugSensor(&stranger, true, nullptr));
}

TEST_F(SensorPlacement, ASavedSensorElementMakesAnAnnouncedUnconnectedSensor)
{
    QDomDocument document;
    QDomElement unknown = document.createElement(QStringLiteral("Sensor"));
    unknown.setAttribute(QStringLiteral("ID"), QStringLiteral("999"));
    EXPECT_EQ(mHub->CreateSensorFromXml(unknown), nullptr);
    // An element with no ID attribute gives no sensor either, and neither failure may raise an
    // event.
    EXPECT_EQ(mHub->CreateSensorFromXml(document.createElement(QStringLiteral("Sensor"))), nullptr);
    EXPECT_TRUE(mLog->Take().isEmpty());

    QDomElement saved = document.createElement(QStringLiteral("Sensor"));
    saved.setAttribute(QStringLiteral("ID"), QStringLiteral("1001"));
    OrvikSensor* sensor = mHub->CreateSensorFromXml(saved);
    ASSERT_TRUE(sensor);
    EXPECT_EQ(mHub->GetUnconnectedSensors(), QVector<Korvel::ISensor*>({ sensor }));
    const QStringList events = mLog->Take();
    // The display name is announced before the sensor itself, and the sensor before its
    // measurements. Only the first three events are fixed by position; the two added measurements
    // are just counted.
    EXPECT_EQ(events.mid(0, 3), QStringList({ "DisplayName 1001", "Added 1001", "MeasurementsAdding 1001" }));
    EXPECT_EQ(events.count("MeasurementAdded"), 2);
}

TEST_F(SensorPlacement, FreeChannelsAndNamesInUse)
{
    EXPECT_EQ(mHub->FindFreeChannel(5), nullptr);
    EXPECT_EQ(mHub->FindFreeChannel(OrvikInterfaceChannel::AnalogInput), ChannelOf(mAnalog, 0));
    ASSERT_TRUE(Add(mAnalog, 0, 1001));
    // Channel 0 now has a sensor and channel 1 a probe, which leaves no free analog input, so the
    // search below gives null.
    ChannelOf(mAnalog, 1)->SetProbeType(7001);
    // Taken by a sensor or a probe: neither is free.
    EXPECT_EQ(mHub->FindFreeChannel(OrvikInterfaceChannel::AnalogInput), nullptr);
    EXPECT_EQ(mHub->FindFreeChannel(OrvikInterfaceChannel::DigitalInput), ChannelOf(mAnalog, 2));
    // A channel without an ID is passed over, so the search for a digital input moves on from
    // channel 2 to channel 3.
    mAnalog->GetOrvikChannels()[2]->SetHasChannelId(false);
    EXPECT_EQ(mHub->FindFreeChannel(OrvikInterfaceChannel::DigitalInput), ChannelOf(mAnalog, 3));
    EXPECT_EQ(mHub->FindFreeChannel(OrvikInterfaceChannel::SensorBusPort), ChannelOf(mBus, 0));
    EXPECT_TRUE(mHub->GetChannelsWithSensorId(1005).isEmpty());

    // The registry is one shared instance, so the name is taken out again at the end; left in, it
    // could affect tests that run later.
    SensorNameRegistry::Instance().Add(QStringLiteral("Pendulum"));
    EXPECT_TRUE(mHub->IsSensorNameInUse(QStringLiteral("Pendulum")));
    EXPECT_FALSE(mHub->IsSensorNameInUse(QStringLiteral("pendulum")));
    SensorNameRegistry::Instance().Remove(QStringLiteral("Pendulum"));
}

TEST_F(SensorPlacement, AnInterfaceRemovedWithItsSensorsComesBackWithThemOnTheirChannels)
{
    RestoredLog restored(*mHub);
    OrvikSensor* gate = Add(mAnalog, 2, 1002);
    OrvikSensor* slow = Add(mAnalog, 0, 1005);
    ASSERT_TRUE(gate && slow);
    // Records which channels each sensor held. The same map goes into the removal and the restore:
    // two channels for 1002 and one for 1005.
    Korvel::IKorvel::SensorChannelMap map;
    map.insert(gate, Channels({ ChannelOf(mAnalog, 2), ChannelOf(mAnalog, 3) }));
    map.insert(slow, Channels({ ChannelOf(mAnalog, 0) }));
    mLog->Take();

    mHub->RemoveInterfaceWithSensors(mAnalog, map, false);
    EXPECT_FALSE(mHub->GetInterfaces().contains(mAnalog));
    EXPECT_EQ(mHub->GetUnconnectedSensors().size(), 2);
    EXPECT_EQ(SensorOn(mAnalog, 2), nullptr);
    EXPECT_EQ(mLog->Count("Disconnected 1002"), 1);

    // Created after the removal, so the count of one belongs to the restore alone.
    AddedInterfaceLog added(*mHub);
    EXPECT_EQ(mHub->RestoreInterface(mAnalog, map), mAnalog);
    EXPECT_EQ(added.mAdded, 1);
    // The event comes once per sensor, not per channel: two sensors on three channels give two.
    EXPECT_EQ(restored.mRestored, 2);
    EXPECT_TRUE(mHub->GetInterfaces().contains(mAnalog));
    EXPECT_TRUE(mHub->GetUnconnectedSensors().isEmpty());
    EXPECT_EQ(SensorOn(mAnalog, 2), gate);
    EXPECT_EQ(SensorOn(mAnalog, 3), gate);
    EXPECT_EQ(SensorOn(mAnalog, 0), slow);

    // The redo of adding an interface; never the adapter interface.
    EXPECT_FALSE(mHub->ReAddInterface(nullptr));
    EXPECT_FALSE(mHub->ReAddInterface(mHub->GetTolvaneDigitalInterface(false)));
    mHub->RemoveInterface(mBus, true, true);
    ASSERT_FALSE(mHub->GetInterfaces().contains(mBus));
    EXPECT_TRUE(mHub->ReAddInterface(mBus));
    EXPECT_TRUE(mHub->GetInterfaces().contains(mBus));
}

TEST_F(SensorPlacement, TheHubTellsWhenASensorBecomesZeroedAndWhenItsZeroIsCleared)
{
    OrvikSensor* sensor = Add(mBus, 0, 1001);
    ASSERT_TRUE(sensor);
    mLog->Take();
    ASSERT_TRUE(sensor->Zero());
    EXPECT_TRUE(sensor->IsZeroed());
    ASSERT_TRUE(sensor->Zero());
    // The second Zero succeeds but adds no event: the hub reports the change to zeroed, not each
    // call. Clearing the zero follows the same rule below.
    EXPECT_EQ(mLog->Take(), QStringList({ "Zeroed 1001" }));
    ASSERT_TRUE(sensor->Unzero());
    ASSERT_TRUE(sensor->Unzero());
    EXPECT_FALSE(sensor->IsZeroed());
    EXPECT_EQ(mLog->Take(), QStringList({ "ZeroCleared 1001" }));
    // A zero that cannot run changes nothing.
    OrvikSensor* unconnected = mHub->AddUnconnectedSensor(1001);
    ASSERT_TRUE(unconnected);
    // Drops the events of adding the sensor, so the empty log at the end speaks for the failed
    // Zero alone.
    mLog->Take();
    EXPECT_FALSE(unconnected->Zero());
    EXPECT_FALSE(unconnected->IsZeroed());
    EXPECT_TRUE(mLog->Take().isEmpty());
}
