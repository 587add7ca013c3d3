// ZExperimentControl: the hardware coming and going. The hub's events, what an acquisition and the
// runs do on them, what the settings objects are told, and the small hardware queries.
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/IKorvel.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/events/ChannelEventArgs.h"
#include "hardware/manager/events/DigitalEventArgs.h"
#include "hardware/manager/events/DownloadLoggedDataQueryArgs.h"
#include "hardware/manager/events/EndLoggedDataRunArgs.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/manager/events/SensorQueryEventArgs.h"
#include "hardware/manager/events/StartLoggedDataRunArgs.h"
#include "hardware/manager/events/VideoSensorConnectionEventArgs.h"
#include "hardware/manager/events/VideoSensorEventArgs.h"
#include "hardware/manager/events/VideoSensorRemovedEventArgs.h"

using namespace ExperimentControls;

namespace {
// Sensors of these ids never reach the settings as added.
constexpr int HiddenSensorIds[] = { 33002, 21000 };

// Adds or removes one handler. Because the removal comes first, switching on twice still leaves a
// single subscription.
template <typename Event, typename Delegate>
void SwitchHubHandler(Event& event, const Delegate& delegate, bool on)
{
    // Never twice: an earlier subscription goes first.
    event.RemoveHandler(delegate);
    if (on)
        event.AddHandler(delegate);
}
} // namespace

// Can be called repeatedly: without a hub, or with the one already subscribed, it does nothing.
void ZExperimentControl::SubscribeToHub()
{
    Korvel::IKorvel* hub = ExperimentHardware::Hub();
    if (!hub || hub == mHub)
        return;
    // With a new hub in place the old pointer no longer equals Hub(), so this only forgets the old
    // hub without touching it.
    UnsubscribeFromHub();
    // Must be set before the handlers are switched, as SwitchHubHandlers works on mHub.
    mHub = hub;
    SwitchHubHandlers(true);
}

// Handlers are taken off only while mHub is still the current hub; a pointer that differs may
// belong to a destroyed one and is not dereferenced.
void ZExperimentControl::UnsubscribeFromHub()
{
    // The hub's own destruction has dropped the subscriptions when it went first.
    if (mHub && mHub == ExperimentHardware::Hub())
        SwitchHubHandlers(false);
    mHub = nullptr;
}

// One list serves both directions, so what is subscribed is also what is removed. It needs a
// non-null mHub. A new hub event belongs here, with its handler.
void ZExperimentControl::SwitchHubHandlers(bool on)
{
    Korvel::IKorvel& hub = *mHub;
    SwitchHubHandler(hub.OnError, ZTwoArgDelegate(this, &ZExperimentControl::OnHardwareError), on);
    SwitchHubHandler(hub.OnSensorAdded, ZTwoArgDelegate(this, &ZExperimentControl::OnSensorAdded), on);
    SwitchHubHandler(hub.OnSensorRemoved, ZTwoArgDelegate(this, &ZExperimentControl::OnSensorRemoved), on);
    SwitchHubHandler(hub.OnSensorRestored, ZTwoArgDelegate(this, &ZExperimentControl::OnSensorRestored), on);
    SwitchHubHandler(hub.OnSensorConnected, ZTwoArgDelegate(this, &ZExperimentControl::OnSensorChanged), on);
    // A disconnected sensor is treated as one being removed: OnSensorRemoving ends an acquisition,
    // while OnSensorRemoved deals with the runs afterwards.
    SwitchHubHandler(
        hub.OnSensorDisconnected, ZTwoArgDelegate(this, &ZExperimentControl::OnSensorRemoving), on);
    SwitchHubHandler(hub.OnSensorTurnedOn, ZTwoArgDelegate(this, &ZExperimentControl::OnSensorTurnedOn), on);
    SwitchHubHandler(
        hub.OnSensorTurnedOff, ZTwoArgDelegate(this, &ZExperimentControl::OnSensorTurnedOff), on);
    SwitchHubHandler(hub.OnInterfaceAdded, ZTwoArgDelegate(this, &ZExperimentControl::OnInterfaceAdded), on);
    SwitchHubHandler(
        hub.OnInterfaceRemoved, ZTwoArgDelegate(this, &ZExperimentControl::OnInterfaceRemoved), on);
    SwitchHubHandler(
        hub.OnInterfaceConnected, ZTwoArgDelegate(this, &ZExperimentControl::OnInterfaceConnected), on);
    SwitchHubHandler(
        hub.OnInterfaceDisconnected, ZTwoArgDelegate(this, &ZExperimentControl::OnInterfaceDisconnected), on);
    SwitchHubHandler(hub.OnSensorRemoveQuery, ZTwoArgDelegate(this, &ZExperimentControl::OnSensorQuery), on);
    SwitchHubHandler(
        hub.OnSamplingStopped, ZTwoArgDelegate(this, &ZExperimentControl::OnSamplingStopped), on);
    SwitchHubHandler(
        hub.OnVideoSensorAdded, ZTwoArgDelegate(this, &ZExperimentControl::OnVideoSensorAdded), on);
    SwitchHubHandler(
        hub.OnVideoSensorRemoved, ZTwoArgDelegate(this, &ZExperimentControl::OnVideoSensorRemoved), on);
    SwitchHubHandler(
        hub.OnVideoSensorRestored, ZTwoArgDelegate(this, &ZExperimentControl::OnVideoSensorRestored), on);
    SwitchHubHandler(
        hub.OnVideoSensorConnected, ZTwoArgDelegate(this, &ZExperimentControl::OnVideoSensorConnected), on);
    SwitchHubHandler(hub.OnVideoSensorDisconnected,
        ZTwoArgDelegate(this, &ZExperimentControl::OnVideoSensorDisconnected), on);
    SwitchHubHandler(hub.OnChannelConnected, ZTwoArgDelegate(this, &ZExperimentControl::OnChannelAdded), on);
    SwitchHubHandler(
        hub.OnChannelDisconnected, ZTwoArgDelegate(this, &ZExperimentControl::OnChannelRemoved), on);
    SwitchHubHandler(hub.OnDigitalEvent, ZTwoArgDelegate(this, &ZExperimentControl::OnDigitalEvent), on);
    SwitchHubHandler(
        hub.OnStartLoggedDataRun, ZTwoArgDelegate(this, &ZExperimentControl::OnStartLoggedDataRun), on);
    SwitchHubHandler(
        hub.OnEndLoggedDataRun, ZTwoArgDelegate(this, &ZExperimentControl::OnEndLoggedDataRun), on);
    SwitchHubHandler(hub.OnDownloadLoggedDataQuery,
        ZTwoArgDelegate(this, &ZExperimentControl::OnDownloadLoggedDataQuery), on);
    // Subscribed only while a recording's hardware trigger is armed.
    if (!on)
        hub.OnFrameComplete.RemoveHandler(ZOneArgDelegate(this, &ZExperimentControl::OnFrameComplete));
}

// Calls the reaction for each settings object except the one under id 0. The entries are
// dereferenced unchecked, so none may be null, and a reaction must not erase the entry it is
// called for, since the loop still stands on it.
template <typename Reaction> void ZExperimentControl::TellSettings(Reaction reaction)
{
    for (auto& entry : mSettingsById) {
        if (entry.first != 0)
            reaction(*entry.second);
    }
}

// Interfaces

void ZExperimentControl::OnInterfaceAdded(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    // Known but not yet connected: HasConnectedInterface counts it only after OnInterfaceConnected
    // has set it to true.
    mInterfaceConnected.insert(args.mInterface, false);
    TellSettings([&](ZExperimentSettings& settings) { settings.OnHardwareNotification(args.mInterface); });
}

void ZExperimentControl::OnInterfaceConnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    // Recorded before the event is raised, so a handler that asks HasConnectedInterface gets the
    // new answer.
    mInterfaceConnected.insert(args.mInterface, true);
    RaiseInterfaceConnectionChanged();
}

// The interface is marked first, so it already counts as disconnected while the acquisition stops.
// InterfaceConnectionChanged is raised only when nothing was being acquired.
void ZExperimentControl::OnInterfaceDisconnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    mInterfaceConnected.insert(args.mInterface, false);
    // An acquisition ends; its stop tells everyone enough.
    if (IsAcquiring()) {
        Stop();
        return;
    }
    RaiseInterfaceConnectionChanged();
}

void ZExperimentControl::OnInterfaceRemoved(Korvel::IKorvel&, Korvel::InterfaceRemovedEventArgs& args)
{
    // The entry goes altogether, so an interface removed while still marked as connected no longer
    // counts.
    mInterfaceConnected.remove(args.mInterface);
    TellSettings([](ZExperimentSettings& settings) { settings.OnInterfacesChanged(); });
}

// The arguments do not name the interface, so handlers have to ask for the present state
// themselves.
void ZExperimentControl::RaiseInterfaceConnectionChanged()
{
    ZExperimentControlEventArgs args(ZNumberedObjectID(), -1, -1, 0, 0, false);
    InterfaceConnectionChanged.Raise(*this, args);
}

// Sensors

void ZExperimentControl::OnSensorAdded(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    // A missing sensor and the hidden ids end here, before any settings object hears of them.
    if (!args.mSensor)
        return;
    const int id = args.mSensor->GetSensorID();
    for (int hidden : HiddenSensorIds) {
        if (id == hidden)
            return;
    }
    TellSettings([&](ZExperimentSettings& settings) { settings.OnSensorAdded(args.mSensor); });
}

// The runs left empty are set aside before the settings are told, so the settings react to the
// runs as they are afterwards. An earlier memory for the same sensor is kept.
void ZExperimentControl::OnSensorRemoved(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    SetRunsAside(ExperimentHardware::UidOf(args.mSensor), false);
    TellSettings([&](ZExperimentSettings& settings) { settings.OnSensorRemoved(args.mSensor); });
}

// Mirrors OnSensorRemoved: the runs come back first, then the settings hear of the sensor.
void ZExperimentControl::OnSensorRestored(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    BringRunsBack(ExperimentHardware::UidOf(args.mSensor));
    TellSettings([&](ZExperimentSettings& settings) { settings.OnSensorRestored(args.mSensor); });
}

void ZExperimentControl::OnSensorChanged(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    TellSettings([&](ZExperimentSettings& settings) { settings.OnSensorChanged(args.mSensor); });
}

// The acquisition is stopped before the empty runs are looked at, so the run it was recording has
// ended by then.
void ZExperimentControl::OnSensorRemoving(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (IsAcquiring())
        Stop();
    // The sensor's data sets are still there: only runs that had none already go, unremembered.
    ReconcileEmptyRuns(false);
    TellSettings([&](ZExperimentSettings& settings) { settings.OnSensorRemoving(args.mSensor); });
}

// Turning on and turning off reach the settings through the same call, told apart by its flag.
void ZExperimentControl::OnSensorTurnedOn(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    TellSettings(
        [&](ZExperimentSettings& settings) { settings.OnSensorTurnedOnChanged(args.mSensor, true); });
}

void ZExperimentControl::OnSensorTurnedOff(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    TellSettings(
        [&](ZExperimentSettings& settings) { settings.OnSensorTurnedOnChanged(args.mSensor, false); });
}

void ZExperimentControl::OnChannelAdded(Korvel::IKorvel&, Korvel::ChannelEventArgs& args)
{
    TellSettings([&](ZExperimentSettings& settings) { settings.OnChannelAdded(args.mChannel); });
}

void ZExperimentControl::OnChannelRemoved(Korvel::IKorvel&, Korvel::ChannelEventArgs& args)
{
    TellSettings([&](ZExperimentSettings& settings) { settings.OnChannelRemoved(args.mChannel); });
}

// Drops the runs that are now empty and remembers their ids under the source, for BringRunsBack.
// With replace false, a second removal keeps the first memory and does not look at the runs at
// all; with replace true, the newer ids overwrite the older ones.
void ZExperimentControl::SetRunsAside(const QUuid& sourceUid, bool replace)
{
    // A source removed twice without coming back is remembered once.
    if (mRemovedRunsBySource.contains(sourceUid) && !replace)
        return;
    // Filled by ReconcileEmptyRuns, and stored even if it stays empty, so the source still counts
    // as removed.
    QMap<int, QUuid> runUids;
    ReconcileEmptyRuns(false, &runUids);
    mRemovedRunsBySource.insert(sourceUid, runUids);
}

// A source that was never set aside still has its runs reconciled, only without remembered ids.
void ZExperimentControl::BringRunsBack(const QUuid& sourceUid)
{
    if (!mRemovedRunsBySource.contains(sourceUid)) {
        ReconcileEmptyRuns(true);
        return;
    }
    // Taken out of the map, not just read, so the next removal of this source is remembered
    // afresh.
    QMap<int, QUuid> runUids = mRemovedRunsBySource.take(sourceUid);
    ReconcileEmptyRuns(true, &runUids);
}

// Video sensors

void ZExperimentControl::OnVideoSensorAdded(Korvel::IKorvel&, Korvel::VideoSensorEventArgs&)
{
    ZVideoSensorEventArgs args;
    VideoSensorAdded.Raise(*this, args);
}

// Passes replace as true, unlike OnSensorRemoved: for a video sensor removed twice, the latest
// removal is the one remembered.
void ZExperimentControl::OnVideoSensorRemoved(Korvel::IKorvel&, Korvel::VideoSensorRemovedEventArgs& removed)
{
    SetRunsAside(ExperimentHardware::UidOf(removed.mSensor), true);
    ZVideoSensorEventArgs args;
    VideoSensorRemoved.Raise(*this, args);
}

// The runs are back before the event is raised, so its handlers find them there.
void ZExperimentControl::OnVideoSensorRestored(Korvel::IKorvel&, Korvel::VideoSensorEventArgs& restored)
{
    BringRunsBack(ExperimentHardware::UidOf(restored.mSensor));
    ZVideoSensorEventArgs args;
    VideoSensorRestored.Raise(*this, args);
}

// Connecting and disconnecting a video sensor reconcile the runs without a map, so no ids are
// remembered under the sensor as they are on removal.
void ZExperimentControl::OnVideoSensorConnected(Korvel::IKorvel&, Korvel::VideoSensorConnectionEventArgs&)
{
    ReconcileEmptyRuns(true);
    ZVideoSensorConnectionEventArgs args;
    VideoSensorConnected.Raise(*this, args);
}

void ZExperimentControl::OnVideoSensorDisconnected(Korvel::IKorvel&, Korvel::VideoSensorConnectionEventArgs&)
{
    ReconcileEmptyRuns(false);
    ZVideoSensorConnectionEventArgs args;
    VideoSensorDisconnected.Raise(*this, args);
}

// Events the controller takes and leaves

void ZExperimentControl::OnSensorQuery(Korvel::IKorvel&, Korvel::SensorQueryEventArgs&)
{
}
// Subscribed with the others in SwitchHubHandlers, but the event changes nothing here.
void ZExperimentControl::OnDigitalEvent(Korvel::IKorvel&, Korvel::DigitalEventArgs&)
{
}
void ZExperimentControl::OnStartLoggedDataRun(Korvel::IKorvel&, Korvel::StartLoggedDataRunArgs&)
{
}
void ZExperimentControl::OnEndLoggedDataRun(Korvel::IKorvel&, Korvel::EndLoggedDataRunArgs&)
{
}

// Queries

bool ZExperimentControl::HasConnectedInterface()
{
    // True as soon as one interface is connected; interfaces that were only added do not count,
    // and with none known the answer is false.
    for (bool connected : qAsConst(mInterfaceConnected)) {
        if (connected)
            return true;
    }
    return false;
}

// This and the two queries below ask the hardware anew on each call, so they hold no state that
// could fall behind it.
bool ZExperimentControl::HasSensors()
{
    return !ExperimentHardware::Sensors().isEmpty();
}

bool ZExperimentControl::HasComputerSensors()
{
    return !ExperimentHardware::ComputerSensors().isEmpty();
}

bool ZExperimentControl::HasUnconnectedSensors()
{
    return !ExperimentHardware::UnconnectedSensors().isEmpty();
}
