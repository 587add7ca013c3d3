/*
 * Checks, with a real hub and a real repository, that events raised on the hub become changes in
 * the repository. The tests raise the events by hand; the repository answers by creating, binding,
 * setting aside or dropping mirrors of the hardware measurements, and the tests look these up
 * again by id. Where fake hardware supplies the facts, the hub is made first, then the fakes are
 * registered, then the repository is created, and only then are events raised. The hub's link and
 * the repository are reached through static accessors, so the first test also walks through both
 * orders of creating and destroying them.
 */
#include "tests/hardware/manager/HubRepositoryFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/measurements/FakeSensorHardware.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurementEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IHardwareHubLink.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/InterfaceSubtypeChangedEventArgs.h"
#include "hardware/manager/events/MeasurementAddedEventArgs.h"
#include "hardware/manager/events/MeasurementQueryEventArgs.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/manager/events/SensorQueryEventArgs.h"
#include "hardware/manager/events/VideoMeasurementEventArgs.h"
#include "hardware/manager/events/VideoMeasurementRemovedEventArgs.h"
#include "hardware/manager/events/VideoSensorQueryEventArgs.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The hub's events that have subscribers, in member order, with their counts.
QStringList SubscribedHubEvents(Korvel::IKorvel& hub)
{
    QStringList names;
// Expanded once for each event in the hub's list, so the result follows the order of that list. An
// event with one handler gives text such as "OnSensorAdded=1"; one without handlers gives nothing,
// so a hub that nobody listens to yields an empty list.
#define KORVEL_SUBSCRIBED_EVENT(name, type)                                                                  \
    if (hub.name.HandlerCount() > 0)                                                                         \
        names.append(QStringLiteral(#name "=%1").arg(hub.name.HandlerCount()));
    KORVEL_EVENTS(KORVEL_SUBSCRIBED_EVENT)
#undef KORVEL_SUBSCRIBED_EVENT
    return names;
}

// What the repository subscribes, in the hub's member order.
const QStringList RepositoryHubEvents = { "OnInterfaceSubtypeChanged=1", "OnSensorAdded=1",
    "OnSensorConnected=1", "OnSensorDisconnected=1", "OnSensorDisplayNameChanged=1", "OnSensorRemoveQuery=1",
    "OnVideoSensorAdded=1", "OnVideoSensorRemoved=1", "OnVideoSensorRestored=1", "OnVideoSensorQuery=1",
    "OnVideoSensorConnected=1", "OnVideoSensorDisconnected=1", "OnMeasurementAdded=1",
    "OnMeasurementRemoved=1", "OnMeasurementRestored=1", "OnMeasurementConnected=1",
    "OnMeasurementDisconnected=1", "OnMeasurementRemoveQuery=1", "OnSensorMeasurementsAdding=1",
    "OnSensorMeasurementsAdded=1", "OnSensorMeasurementsRemoving=1", "OnSensorMeasurementsRemoved=1",
    "OnVideoMeasurementAdded=1", "OnVideoMeasurementRemoved=1", "OnVideoMeasurementRestored=1" };

// Counts the connection notices of one sensor measurement.
class ConnectionCounter : public ZEventHandlerHost
{
public:
    // Counts only what is raised after construction, as both totals start at zero. The handlers
    // are bound to this object, so it is created once the mirror exists and used while the mirror
    // is alive.
    explicit ConnectionCounter(ZSensorMeasurement& mirror)
    {
        mirror.SensorConnected.AddHandler(ZTwoArgDelegate(this, &ConnectionCounter::OnConnected));
        mirror.SensorDisconnected.AddHandler(ZTwoArgDelegate(this, &ConnectionCounter::OnDisconnected));
    }
    // Read directly by the tests; a notice that arrives twice shows up as a higher number, not
    // just as "connected".
    int mConnected = 0;
    int mDisconnected = 0;

private:
    void OnConnected(ZData::ISensorMeasurement&, ZData::ZSensorMeasurementEventArgs&) { ++mConnected; }
    void OnDisconnected(ZData::ISensorMeasurement&, ZData::ZSensorMeasurementEventArgs&) { ++mDisconnected; }
};

// The hardware manager and the repository of the program, the hardware measurements behind the hub
// stood in for.
class RepositoryHubLinkTest : public HubRepositoryFixture
{
protected:
    // The manager registers its own answers; these tests read the stand-ins' instead.
    OrvikHardware& CreateHubOverFakes()
    {
        OrvikHardware& hub = CreateHardware();
        // Has to come after the hub is created: in the other order the manager's own registration
        // would replace the fakes, and the facts set by the tests would not be read.
        ZData::ISensorHardware::Register(&mSensorHardware);
        return hub;
    }

    // The reference is to the single instance and is good only until DestroyInstance.
    static ZDataRepository& CreateRepository()
    {
        ZDataRepository::CreateInstance();
        return *ZDataRepository::Instance();
    }

    // Finds the mirror through the id in the fake's facts, which the repository also uses as the
    // key of the data source. The result is null both when no source has that id and when the
    // source is of another type, so callers assert on it before use.
    ZSensorMeasurement* MirrorOf(FakeSensorHardware::FakeMeasurement& measurement)
    {
        return dynamic_cast<ZSensorMeasurement*>(
            ZDataRepository::Instance()->GetDataSource(measurement.mFacts.mId));
    }

    // As a new sensor announces itself.
    static void Announce(Korvel::IKorvel& hub, FakeSensorHardware::FakeSensor& sensor)
    {
        // One argument object serves the three sensor events. The measurements are raised between
        // "adding" and "added", the bracket during which the repository suspends its master time
        // sources; a missing closing event would leave them suspended.
        Korvel::SensorEventArgs sensorArgs(sensor.Handle());
        hub.OnSensorAdded.Raise(hub, sensorArgs);
        hub.OnSensorMeasurementsAdding.Raise(hub, sensorArgs);
        for (FakeSensorHardware::FakeMeasurement* measurement : sensor.mMeasurements) {
            // False stands for a first arrival; the test that switches a measurement off and on
            // passes true.
            Korvel::MeasurementAddedEventArgs args(measurement->Handle(), false);
            hub.OnMeasurementAdded.Raise(hub, args);
        }
        hub.OnSensorMeasurementsAdded.Raise(hub, sensorArgs);
    }

    // Belongs to the fixture, and the test framework builds a new fixture for each test, so
    // sensors added in one test do not show up in the next.
    FakeSensorHardware mSensorHardware;
};

TEST_F(RepositoryHubLinkTest, TheRepositoryHearsTheHubFromItsStartToItsEnd)
{
    OrvikHardware& hub = CreateHardware();
    EXPECT_EQ(SubscribedHubEvents(hub), QStringList());
    ZDataRepository& repository = CreateRepository();
    // Compares the whole list with its counts, so a missing event, an extra one and a double
    // subscription ("=2") all fail here.
    EXPECT_EQ(SubscribedHubEvents(hub), RepositoryHubEvents);
    // Subscribing again adds nothing.
    ZData::IHardwareHubLink::Current()->Subscribe(repository);
    EXPECT_EQ(SubscribedHubEvents(hub), RepositoryHubEvents);
    ZDataRepository::DestroyInstance();
    // The hub outlives the repository at this point, so handlers left behind would still be
    // counted.
    EXPECT_EQ(SubscribedHubEvents(hub), QStringList());

    // Made before the hardware manager, it hears the hub once the manager exists.
    OrvikHardware::Destroy();
    EXPECT_EQ(ZData::IHardwareHubLink::Current(), nullptr);
    // With no hub there is no link to subscribe to yet. Creating the manager afterwards has to
    // complete the subscription, and the full list must appear without another call on the
    // repository.
    CreateRepository();
    OrvikHardware& second = CreateHardware();
    EXPECT_EQ(SubscribedHubEvents(second), RepositoryHubEvents);
    // The manager going first takes the subscriptions along; the repository ends without it.
    OrvikHardware::Destroy();
    EXPECT_EQ(ZData::IHardwareHubLink::Current(), nullptr);
    ZDataRepository::DestroyInstance();
}

TEST_F(RepositoryHubLinkTest, AnnouncedMeasurementsAreMirroredAndFollowTheirHardware)
{
    OrvikHardware& hub = CreateHubOverFakes();
    ZDataRepository& repository = CreateRepository();
    FakeSensorHardware::FakeSensor& sensor = mSensorHardware.AddSensor(1);
    FakeSensorHardware::FakeMeasurement& first = mSensorHardware.AddMeasurement(&sensor, 1);
    FakeSensorHardware::FakeMeasurement& second = mSensorHardware.AddMeasurement(&sensor, 2);

    // The masters hold still while the sensor's measurements arrive.
    Korvel::SensorEventArgs sensorArgs(sensor.Handle());
    // Raised here without measurements in between, to look at the suspension alone. Announce below
    // goes through the same pair again, so suspending and resuming must also work a second time.
    hub.OnSensorMeasurementsAdding.Raise(hub, sensorArgs);
    EXPECT_TRUE(repository.GetMasterTime()->IsSuspended());
    EXPECT_TRUE(repository.GetMasterDateTime()->IsSuspended());
    hub.OnSensorMeasurementsAdded.Raise(hub, sensorArgs);
    EXPECT_FALSE(repository.GetMasterTime()->IsSuspended());
    EXPECT_FALSE(repository.GetMasterDateTime()->IsSuspended());
    Announce(hub, sensor);
    ZSensorMeasurement* mirror = MirrorOf(first);
    ASSERT_NE(mirror, nullptr);
    ASSERT_NE(MirrorOf(second), nullptr);
    EXPECT_EQ(mirror->GetHardwareMeasurement(), first.Handle());

    // The queries' answers go back into the hub's records.
    Korvel::MeasurementQueryEventArgs measurementQuery(first.Handle());
    // The mirror has no users yet, so the permission is left standing.
    hub.OnMeasurementRemoveQuery.Raise(hub, measurementQuery);
    EXPECT_TRUE(measurementQuery.mAllowed);
    Korvel::SensorQueryEventArgs sensorQuery(sensor.Handle());
    // A handler may turn a yes into a no, but must not turn a no into a yes, even though no
    // measurement of this sensor is in use.
    sensorQuery.mAllowed = false;
    hub.OnSensorRemoveQuery.Raise(hub, sensorQuery);
    EXPECT_FALSE(sensorQuery.mAllowed) << "the hub's preset answer stays";
    // One use of one measurement is enough to refuse the removal of that measurement and of the
    // whole sensor, although the second measurement is unused.
    mirror->IncrementUseCount();
    measurementQuery.mAllowed = true;
    hub.OnMeasurementRemoveQuery.Raise(hub, measurementQuery);
    EXPECT_FALSE(measurementQuery.mAllowed);
    sensorQuery.mAllowed = true;
    hub.OnSensorRemoveQuery.Raise(hub, sensorQuery);
    EXPECT_FALSE(sensorQuery.mAllowed);
    // Balances the increment, so the removals further down meet an unused mirror.
    mirror->DecrementUseCount();

    // Connection changes of the sensor or of the measurement reach the mirror.
    ConnectionCounter connections(*mirror);
    // The fact is changed before the event is raised, so a handler that asks the fake already sees
    // the new state. The same order is used for reconnecting.
    sensor.mFacts.mConnected = false;
    hub.OnSensorDisconnected.Raise(hub, sensorArgs);
    Korvel::MeasurementEventArgs measurementArgs(first.Handle());
    hub.OnMeasurementDisconnected.Raise(hub, measurementArgs);
    // One notice comes from the sensor's event and one from the measurement's event, hence 2.
    EXPECT_EQ(connections.mDisconnected, 2);
    sensor.mFacts.mConnected = true;
    hub.OnSensorConnected.Raise(hub, sensorArgs);
    hub.OnMeasurementConnected.Raise(hub, measurementArgs);
    EXPECT_EQ(connections.mConnected, 2);

    // A sensor moved to another port renames its measurements' channel.
    first.mFacts.mChannelName = QStringLiteral("CH3");
    // Changing the fact tells nobody; the mirror takes over the new channel name when this event
    // arrives.
    hub.OnSensorDisplayNameChanged.Raise(hub, sensorArgs);
    EXPECT_EQ(mirror->GetChannelIDName(), QStringLiteral("CH3"));

    // Unplugged for undo and back: the same mirror, bound again.
    const QUuid euid = mirror->GetEUID();
    // True keeps the measurement for a later return: its mirror leaves the live sources but stays
    // reachable as a deleted one. The pointer comparisons below prove that the same object comes
    // back, not a new one with the same id.
    Korvel::MeasurementRemovedEventArgs kept(first.Handle(), true);
    hub.OnMeasurementRemoved.Raise(hub, kept);
    EXPECT_EQ(repository.GetDataSource(euid), nullptr);
    EXPECT_EQ(repository.GetDeletedDataSource(euid), mirror);
    hub.OnMeasurementRestored.Raise(hub, measurementArgs);
    EXPECT_EQ(repository.GetDataSource(euid), mirror);
    EXPECT_EQ(mirror->GetHardwareMeasurement(), first.Handle());
    // Switched off and on again: re-added, it finds its mirror too.
    hub.OnMeasurementRemoved.Raise(hub, kept);
    // Takes the "added" route instead of "restored". The repository must look among its deleted
    // sources first, or a second mirror would appear under the same id.
    Korvel::MeasurementAddedEventArgs readded(first.Handle(), true);
    hub.OnMeasurementAdded.Raise(hub, readded);
    EXPECT_EQ(repository.GetDataSource(euid), mirror);
    // Removed for good.
    Korvel::MeasurementRemovedEventArgs gone(second.Handle(), false);
    const QUuid secondEuid = second.mFacts.mId;
    hub.OnMeasurementRemoved.Raise(hub, gone);
    EXPECT_EQ(repository.GetDataSource(secondEuid), nullptr);
    EXPECT_EQ(repository.GetDeletedDataSource(secondEuid), nullptr);
}

TEST_F(RepositoryHubLinkTest, VideoMeasurementsAndSubtypeChangesReachTheRepository)
{
    OrvikHardware& hub = CreateHubOverFakes();
    ZDataRepository& repository = CreateRepository();
    FakeSensorHardware::FakeVideoSensor& camera = mSensorHardware.AddVideoSensor();
    FakeSensorHardware::FakeVideoMeasurement& video = mSensorHardware.AddVideoMeasurement(camera);
    const QUuid videoId = video.mFacts.mId;

    Korvel::VideoMeasurementEventArgs videoArgs(video.Handle());
    hub.OnVideoMeasurementAdded.Raise(hub, videoArgs);
    // Kept as a plain pointer to compare identities after the removal and the restore.
    ZData::IDataSource* source = repository.GetDataSource(videoId);
    ASSERT_NE(source, nullptr);
    // The hub presets no; an unused camera without video may go.
    Korvel::VideoSensorQueryEventArgs videoQuery(camera.Handle());
    // Here the answer goes from no to yes, the reverse of the sensor and measurement queries,
    // which start from yes.
    hub.OnVideoSensorQuery.Raise(hub, videoQuery);
    EXPECT_TRUE(videoQuery.mResult);
    Korvel::VideoMeasurementRemovedEventArgs keptVideo(video.Handle(), true);
    hub.OnVideoMeasurementRemoved.Raise(hub, keptVideo);
    EXPECT_EQ(repository.GetDataSource(videoId), nullptr);
    EXPECT_EQ(repository.GetDeletedDataSource(videoId), source);
    hub.OnVideoMeasurementRestored.Raise(hub, videoArgs);
    EXPECT_EQ(repository.GetDataSource(videoId), source);

    // A wireless interface that turns from subtype 2 to 1 turns its red mirrors blue.
    FakeSensorHardware::FakeSensor& sensor = mSensorHardware.AddSensor(1);
    // Serves only as a recognisable address: the sensor's facts and the subtype event carry the
    // same value, and this test never calls through it.
    auto* interface = reinterpret_cast<Korvel::IInterface*>(&sensor);
    sensor.mFacts.mInterface = interface;
    sensor.mFacts.mHasInterface = true;
    sensor.mFacts.mInterfaceKind = 1029;
    FakeSensorHardware::FakeMeasurement& measurement = mSensorHardware.AddMeasurement(&sensor);
    // Comes after the interface facts are filled in, so the mirror is created with them in place.
    Announce(hub, sensor);
    ZSensorMeasurement* mirror = MirrorOf(measurement);
    ASSERT_NE(mirror, nullptr);
    // The value is above the largest int32_t, so it is written unsigned and cast; as a signed
    // number it is -65536. The expected blue, 0xFF0000FF, is -16776961 in the same way.
    mirror->SetPreferredColor(int32_t(0xFFFF0000u));
    mirror->SetUsePreferredColor(true);
    Korvel::InterfaceSubtypeChangedEventArgs subtype(interface, 2, 1);
    hub.OnInterfaceSubtypeChanged.Raise(hub, subtype);
    EXPECT_EQ(mirror->GetPreferredColor(), int32_t(0xFF0000FFu));
}
} // namespace
