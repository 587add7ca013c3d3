/*
 * Relays hub events to the subscribed repositories. The first Subscribe attaches every handler to
 * the hub through Wire, and the Unsubscribe that empties the list, or the destructor, detaches
 * them again, so the list being empty means nothing is attached. Each handler unpacks its event
 * record and hands the fields on through Tell, which walks a copy of the list. The query handlers
 * also carry an answer back by writing it into the record they were given.
 */
#include "hardware/manager/RepositoryHubLink.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/IKorvel.h"
#include "hardware/manager/events/InterfaceSubtypeChangedEventArgs.h"
#include "hardware/manager/events/MeasurementAddedEventArgs.h"
#include "hardware/manager/events/MeasurementQueryEventArgs.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/manager/events/SensorQueryEventArgs.h"
#include "hardware/manager/events/VideoMeasurementEventArgs.h"
#include "hardware/manager/events/VideoMeasurementRemovedEventArgs.h"
#include "hardware/manager/events/VideoSensorConnectionEventArgs.h"
#include "hardware/manager/events/VideoSensorEventArgs.h"
#include "hardware/manager/events/VideoSensorQueryEventArgs.h"
#include "hardware/manager/events/VideoSensorRemovedEventArgs.h"

RepositoryHubLink::RepositoryHubLink(Korvel::IKorvel& hub)
    : mHub(hub)
{
}

// The list still holds a repository only if the handlers are attached, so the test keeps
// Wire(false) from running a second time after the last Unsubscribe. mHub is used here, which is
// why it must still be alive.
RepositoryHubLink::~RepositoryHubLink()
{
    if (!mRepositories.isEmpty())
        Wire(false);
}

void RepositoryHubLink::Subscribe(ZDataRepository& repository)
{
    // A second Subscribe of the same repository changes nothing: it hears each event once, and a
    // single Unsubscribe is enough to let it go.
    if (mRepositories.contains(&repository))
        return;
    if (mRepositories.isEmpty())
        Wire(true);
    mRepositories.append(&repository);
}

void RepositoryHubLink::Unsubscribe(ZDataRepository& repository)
{
    // removeOne is false for a repository that is not listed, so a stray Unsubscribe returns
    // before it can reach Wire. With two listed, the first to leave also returns here; only the
    // second detaches the handlers.
    if (!mRepositories.removeOne(&repository) || !mRepositories.isEmpty())
        return;
    Wire(false);
}

template <typename Args>
void RepositoryHubLink::Wire(ZEvent<Korvel::IKorvel&, Args&>& event, Handler<Args> handler, bool subscribe)
{
    // The delegate is made anew on each call from the same object and method, so what is removed
    // matches what was added earlier.
    const ZTwoArgDelegate delegate(this, handler);
    if (subscribe)
        event.AddHandler(delegate);
    else
        event.RemoveHandler(delegate);
}

// Attaching and detaching run through this one list, so an event entered here is covered in both
// directions. A line that ran for only one value of subscribe would leave a handler behind or
// never attach it.
void RepositoryHubLink::Wire(bool subscribe)
{
    using Link = RepositoryHubLink;
    Korvel::IKorvel& hub = mHub;
    Wire(hub.OnMeasurementAdded, &Link::MeasurementAdded, subscribe);
    Wire(hub.OnMeasurementRemoved, &Link::MeasurementRemoved, subscribe);
    // A measurement switched on again, or whose sensor came back, finds the mirror kept for undo.
    Wire(hub.OnMeasurementRestored, &Link::MeasurementRestored, subscribe);
    Wire(hub.OnMeasurementRemoveQuery, &Link::MeasurementRemoveQuery, subscribe);
    // Connecting and disconnecting share a handler that passes on only the measurement; a
    // repository is not told which of the two events took place.
    Wire(hub.OnMeasurementConnected, &Link::MeasurementStateChanged, subscribe);
    Wire(hub.OnMeasurementDisconnected, &Link::MeasurementStateChanged, subscribe);
    Wire(hub.OnSensorMeasurementsAdding, &Link::SensorMeasurementsArriving, subscribe);
    Wire(hub.OnSensorMeasurementsAdded, &Link::SensorMeasurementsArrived, subscribe);
    // Removal uses the same pair of calls as addition, so a repository sees one kind of bracket
    // around either change and cannot tell from it which one is under way.
    Wire(hub.OnSensorMeasurementsRemoving, &Link::SensorMeasurementsArriving, subscribe);
    Wire(hub.OnSensorMeasurementsRemoved, &Link::SensorMeasurementsArrived, subscribe);
    Wire(hub.OnSensorAdded, &Link::Ignore<Korvel::SensorEventArgs>, subscribe);
    Wire(hub.OnSensorRemoveQuery, &Link::SensorRemoveQuery, subscribe);
    // Raised whenever a sensor's place, and so its measurements' channel, may have changed.
    Wire(hub.OnSensorDisplayNameChanged, &Link::SensorChannelChanged, subscribe);
    Wire(hub.OnVideoSensorAdded, &Link::Ignore<Korvel::VideoSensorEventArgs>, subscribe);
    Wire(hub.OnVideoSensorRemoved, &Link::Ignore<Korvel::VideoSensorRemovedEventArgs>, subscribe);
    Wire(hub.OnVideoSensorRestored, &Link::Ignore<Korvel::VideoSensorEventArgs>, subscribe);
    Wire(hub.OnVideoSensorConnected, &Link::Ignore<Korvel::VideoSensorConnectionEventArgs>, subscribe);
    Wire(hub.OnVideoSensorDisconnected, &Link::Ignore<Korvel::VideoSensorConnectionEventArgs>, subscribe);
    Wire(hub.OnVideoMeasurementAdded, &Link::VideoMeasurementAdded, subscribe);
    Wire(hub.OnVideoMeasurementRemoved, &Link::VideoMeasurementRemoved, subscribe);
    Wire(hub.OnVideoMeasurementRestored, &Link::VideoMeasurementRestored, subscribe);
    Wire(hub.OnVideoSensorQuery, &Link::VideoSensorQuery, subscribe);
    Wire(hub.OnSensorConnected, &Link::SensorConnectionChanged, subscribe);
    Wire(hub.OnSensorDisconnected, &Link::SensorConnectionChanged, subscribe);
    Wire(hub.OnInterfaceSubtypeChanged, &Link::InterfaceSubtypeChanged, subscribe);
}

// A call may lead to Subscribe or Unsubscribe, which would disturb a loop over mRepositories
// itself; hence the copy. With A and B listed, if A's call makes B leave, the lookup in the live
// list skips B without touching its pointer. A repository that joins during the round is not in
// the copy and hears from the next event on.
template <typename Call> void RepositoryHubLink::Tell(Call call)
{
    const QVector<ZDataRepository*> repositories = mRepositories;
    for (ZDataRepository* repository : repositories) {
        // A repository that left during an earlier call is not reached.
        if (mRepositories.contains(repository))
            call(*repository);
    }
}

void RepositoryHubLink::MeasurementAdded(Korvel::IKorvel&, Korvel::MeasurementAddedEventArgs& args)
{
    Tell([&](ZDataRepository& repository) {
        repository.OnMeasurementAdded(args.mMeasurement, args.mReenabled);
    });
}

void RepositoryHubLink::MeasurementRemoved(Korvel::IKorvel&, Korvel::MeasurementRemovedEventArgs& args)
{
    Tell(
        [&](ZDataRepository& repository) { repository.OnMeasurementRemoved(args.mMeasurement, args.mFlag); });
}

void RepositoryHubLink::MeasurementRestored(Korvel::IKorvel&, Korvel::MeasurementEventArgs& args)
{
    Tell([&](ZDataRepository& repository) { repository.OnMeasurementReattached(args.mMeasurement); });
}

void RepositoryHubLink::MeasurementRemoveQuery(Korvel::IKorvel&, Korvel::MeasurementQueryEventArgs& args)
{
    bool allowed = true;
    Tell([&](ZDataRepository& repository) {
        // The call stands to the left of the && so that each repository is asked even after one
        // has refused. With the answers false and then true the result stays false. Swapping the
        // operands would skip the later repositories.
        allowed = repository.OnMeasurementQuery(args.mMeasurement) && allowed;
    });
    args.mAllowed = allowed;
}

void RepositoryHubLink::MeasurementStateChanged(Korvel::IKorvel&, Korvel::MeasurementEventArgs& args)
{
    Tell([&](ZDataRepository& repository) { repository.OnMeasurementStateChanged(args.mMeasurement); });
}

void RepositoryHubLink::SensorMeasurementsArriving(Korvel::IKorvel&, Korvel::SensorEventArgs&)
{
    Tell([&](ZDataRepository& repository) { repository.OnSensorMeasurementsArriving(); });
}

void RepositoryHubLink::SensorMeasurementsArrived(Korvel::IKorvel&, Korvel::SensorEventArgs&)
{
    Tell([&](ZDataRepository& repository) { repository.OnSensorMeasurementsArrived(); });
}

void RepositoryHubLink::SensorRemoveQuery(Korvel::IKorvel&, Korvel::SensorQueryEventArgs& args)
{
    Tell([&](ZDataRepository& repository) {
        // Unlike the other two queries, this one passes the answer along: a repository receives
        // the answer so far, beginning with the value the record arrived with, and what it returns
        // goes on to the next one and finally back to the hub.
        args.mAllowed = repository.OnSensorQuery(args.mSensor, args.mAllowed);
    });
}

void RepositoryHubLink::SensorChannelChanged(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    Tell([&](ZDataRepository& repository) { repository.OnSensorChannelChanged(args.mSensor); });
}

void RepositoryHubLink::SensorConnectionChanged(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    Tell([&](ZDataRepository& repository) { repository.OnSensorConnectionChanged(args.mSensor); });
}

void RepositoryHubLink::VideoMeasurementAdded(Korvel::IKorvel&, Korvel::VideoMeasurementEventArgs& args)
{
    Tell([&](ZDataRepository& repository) { repository.OnVideoMeasurementAdded(args.mMeasurement); });
}

void RepositoryHubLink::VideoMeasurementRemoved(
    Korvel::IKorvel&, Korvel::VideoMeasurementRemovedEventArgs& args)
{
    Tell([&](ZDataRepository& repository) {
        repository.OnVideoMeasurementRemoved(args.mMeasurement, args.mFlag);
    });
}

void RepositoryHubLink::VideoMeasurementRestored(Korvel::IKorvel&, Korvel::VideoMeasurementEventArgs& args)
{
    Tell([&](ZDataRepository& repository) { repository.OnVideoMeasurementReattached(args.mMeasurement); });
}

void RepositoryHubLink::VideoSensorQuery(Korvel::IKorvel&, Korvel::VideoSensorQueryEventArgs& args)
{
    bool allowed = true;
    Tell([&](ZDataRepository& repository) {
        allowed = repository.OnVideoSensorQuery(args.mSensor) && allowed;
    });
    // As with the measurement query, one refusal decides. The value the record arrived with is
    // overwritten, and with no repository reached the answer would be true.
    args.mResult = allowed;
}

void RepositoryHubLink::InterfaceSubtypeChanged(
    Korvel::IKorvel&, Korvel::InterfaceSubtypeChangedEventArgs& args)
{
    Tell([&](ZDataRepository& repository) {
        // The new subtype goes before the old one.
        repository.OnInterfaceSubtypeChanged(args.mInterface, args.mNewSubtype, args.mOldSubtype);
    });
}
