/*
 * Places sensors on an interface's channels and takes them off again, both for callers that name
 * the channels and for devices that report a sensor id. A placement first checks the request, then
 * moves aside the sensors in the way, then takes a waiting sensor or creates one, binds it and
 * raises the hub events. The link between sensor and channel is kept on both sides, the channel's
 * sensor pointer and the sensor's channel list, and the registry is told of changes so that its
 * lists agree. A sensor that leaves goes to the removed-sensor store, goes to the unconnected list
 * or is deleted. Events about a sensor come before its deletion, because listeners receive the
 * live object.
 */
#include "hardware/manager/OrvikInterface.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/macros/OrvikTimerTests.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/manager/events/SensorQueryEventArgs.h"
#include "hardware/measurements/HardwareDatasheetNames.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

// Sensors onto channels by the user and by loading, and off them again.

namespace {

// Ids in this group are probes: AddSensor writes them to the channel as its probe type and makes
// no sensor.
constexpr int ProbeGroup = 7;
// Has two special rules here: DisplaceSensor treats a sensor with this id differently on a Tolvane
// type, and a device that reports this id is matched by any sensor of AdapterSensorGroup.
constexpr int AdapterSensorIdOnChannels = 221;
constexpr int AdapterSensorGroup = 6;
constexpr int PhotogateSensorGroup = 16;

// The two ids are tested apart from the catalog group. BindSensor uses the answer to decide
// whether the digital interface must apply its factory calibration again.
bool IsKobriGateOrPhotogate(int sensorId)
{
    return sensorId == 266 || sensorId == 2055
        || ZDatasheetCatalog::Instance().SensorGroupContains(sensorId, PhotogateSensorGroup);
}

} // namespace

// Expects the channels to be free already, since it overwrites their sensor pointers without
// looking. It stops at the smaller of inputs and the number of channels: with three channels and
// inputs 2, the first two get input indexes 0 and 1 and the third is left alone.
void OrvikInterface::BindSensor(
    const QVector<OrvikInterfaceChannel*>& channels, OrvikSensor* sensor, int inputs)
{
    sensor->AttachToInterface(this);
    QVector<OrvikInterfaceChannel*> taken;
    for (int input = 0; input < inputs && input < channels.size(); ++input) {
        taken.append(channels[input]);
        channels[input]->SetSensor(sensor);
        channels[input]->SetInputIndex(input);
    }
    // The sensor's own list holds just the channels really taken, and is set before the timer
    // tests and the digital interface deal with the sensor.
    sensor->SetChannels(taken);
    for (OrvikMeasurement* measurement : sensor->GetMeasurements(true)) {
        if (OrvikTimerTests* tests
            = measurement->GetMacro() ? measurement->GetMacro()->GetTimerTests() : nullptr)
            tests->BindChannels(true);
    }
    // The binding itself is complete without a registry; what follows concerns the digital
    // interface, which is reached through it.
    OrvikHardware* registry = OrvikHardware::Instance();
    if (!registry)
        return;
    if (sensor->IsDigitalAdapter() && !channels.isEmpty())
        registry->GetTolvaneDigitalInterface(true)->AttachAdapter(
            sensor, channels.first()->GetChannelNumber());
    TolvaneDigitalInterface* adapters = registry->FindTolvaneDigitalInterface();
    if (adapters && IsKobriGateOrPhotogate(sensor->GetSensorID()))
        adapters->ApplyFactoryCalibration();
}

// Returns a list of its own, so a caller can empty the channels while walking it. The search goes
// by the channels' pointers, so it must run before they are cleared; afterwards it finds nothing.
QVector<Korvel::IInterfaceChannel*> OrvikInterface::ChannelsHolding(OrvikSensor* sensor)
{
    QVector<Korvel::IInterfaceChannel*> channels;
    if (OrvikHardware* registry = OrvikHardware::Instance())
        channels = registry->GetSensorChannels(sensor);
    // An interface off the manager's list (being reset or deleted) holds its sensors alone.
    if (channels.isEmpty()) {
        for (OrvikInterfaceChannel* channel : qAsConst(mChannels)) {
            if (sensor && channel->GetOrvikSensor() == sensor)
                channels.append(channel);
        }
    }
    return channels;
}

// Empties the channels' side of the link, on other interfaces too when the registry lists them.
// RetireSensor still reads the sensor's own channel list after this call.
void OrvikInterface::ClearSensorFromChannels(OrvikSensor* sensor)
{
    for (Korvel::IInterfaceChannel* channel : ChannelsHolding(sensor))
        channel->SetSensor(nullptr);
}

// Entries that are null or not an OrvikSensor are skipped. The event follows the change, so
// listeners read the new period.
void OrvikInterface::ResetSamplePeriods(const QVector<Korvel::ISensor*>& sensors)
{
    for (Korvel::ISensor* face : sensors) {
        auto* sensor = dynamic_cast<OrvikSensor*>(face);
        if (!sensor)
            continue;
        sensor->SetSamplePeriods(sensor->GetSamplePeriod(true));
        RaiseHubEvent(&OrvikHardware::OnSensorSampleRateReset, sensor);
    }
}

// Chooses how a sensor makes way. With one target channel, a removable sensor with two inputs is
// removed with keep false and so deleted, while one with a single input is removed with keep true
// and can be remembered by the registry. After a deletion the caller's pointer is no longer valid.
void OrvikInterface::DisplaceSensor(OrvikSensor* sensor, bool singleTarget)
{
    OrvikInterfaceChannel* channel = FindChannelOfSensor(sensor);
    // One input of a sensor with several is wanted: the whole sensor makes way, and for good unless
    // it may not be removed.
    const bool whole = sensor->GetInputCount() > 1 && singleTarget;
    // This case is decided before CanRemove is asked, so such a sensor is taken off with keep true
    // whatever CanRemove would answer.
    if (!whole && sensor->GetSensorID() == AdapterSensorIdOnChannels && IsTolvaneType()) {
        RemoveSensor(channel, true, false, nullptr);
        return;
    }
    if (sensor->CanRemove()) {
        RemoveSensor(channel, !whole, false, nullptr);
        return;
    }
    // A sensor that may not be removed stays alive: it forgets its interface and waits in the
    // unconnected list, from which a later AddSensor can take it.
    sensor->AttachToInterface(nullptr);
    if (OrvikHardware* registry = OrvikHardware::Instance())
        registry->AddToUnconnectedList(sensor);
    RaiseHubEvent(&OrvikHardware::OnSensorDisconnected, sensor);
    // An unconnected sensor is on no channel: none may keep pointing at it.
    ClearSensorFromChannels(sensor);
}

// Changes the caller's element in place, so it has to run before the sensor is created from that
// element. Sensors outside the group, and channels that are not analog inputs, keep their
// datasheet as it is.
void OrvikInterface::AdaptDatasheet(int channelKind, int sensorId, QDomElement& datasheet)
{
    if (channelKind != OrvikInterfaceChannel::AnalogInput
        || !ZDatasheetCatalog::Instance().SensorGroupContains(sensorId, AdapterSensorGroup))
        return;
    // QDomElement copies refer to the same node, so the attributes set through these two land in
    // the datasheet itself. Both are looked up before the first write, so a datasheet that lacks
    // either one stays unchanged.
    QDomElement first = FindMeasurementElementById(datasheet, 0);
    QDomElement raw = FindMeasurementElementById(datasheet, 4);
    if (first.isNull() || raw.isNull())
        return;
    // On an analog input of its own the reading arrives raw, without the analog adapter in between.
    first.setAttribute(HardwareDatasheetNames::DataSize, 0);
    raw.setAttribute(HardwareDatasheetNames::Type, HardwareDatasheetNames::RawDigitalType);
    raw.setAttribute(HardwareDatasheetNames::DataSize, 8);
    raw.removeAttribute(HardwareDatasheetNames::Inputs);
}

// A null result does not by itself mean failure: a probe id and an id of 0 or less, which empties
// the channels, also end with null. Every check on the request stands before the first
// DisplaceSensor, so a request refused by them leaves the sensors where they were.
OrvikSensor* OrvikInterface::AddSensor(
    const QVector<Korvel::IInterfaceChannel*>& list, int sensorId, int, bool unconnected)
{
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    if (catalog.SensorGroupContains(sensorId, ProbeGroup)) {
        if (!list.isEmpty() && list.first())
            list.first()->SetProbeType(sensorId);
        return nullptr;
    }
    QVector<OrvikInterfaceChannel*> channels;
    // Null entries and channels of other interfaces are dropped silently; the request goes on with
    // those that remain.
    for (Korvel::IInterfaceChannel* entry : list) {
        auto* channel = dynamic_cast<OrvikInterfaceChannel*>(entry);
        if (channel && mChannels.contains(channel))
            channels.append(channel);
    }
    if (channels.isEmpty())
        return nullptr;

    QDomDocument document;
    QDomElement datasheet = document.createElement(HardwareDatasheetNames::SensorElement);
    document.appendChild(datasheet);
    // An id of 0 or less skips the catalog and leaves the element empty, so the input count below
    // falls back to 1 and no further channel is collected.
    if (sensorId > 0 && !catalog.GetSensorElement(sensorId, datasheet)) {
        qDebug().noquote()
            << QStringLiteral("AddSensor: Could not find datasheet for sensor %1").arg(sensorId);
        return nullptr;
    }
    const int inputs = datasheet.attribute(HardwareDatasheetNames::NumInputs, QStringLiteral("1")).toInt();
    // A sensor with two inputs asked for on one channel has the list grown to two here. The list
    // then no longer has size 1, which matters to DisplaceSensor and AdaptDatasheet below.
    if (inputs > channels.size() && !CollectInputChannels(inputs, channels))
        return nullptr;
    // Starts at 1 because the first channel may be of another kind; each further one has to be a
    // digital input.
    for (int index = 1; index < channels.size(); ++index) {
        if (channels[index]->GetKind() != OrvikInterfaceChannel::DigitalInput) {
            qDebug().noquote() << QStringLiteral("AddSensor: channel index %1 is not digital")
                                      .arg(channels[index]->GetChannelNumber());
            return nullptr;
        }
    }

    // The channel is asked afresh in each round. Displacing a sensor with two inputs empties both
    // of its channels, so the second round finds none and the sensor, perhaps deleted by then, is
    // not touched twice.
    for (OrvikInterfaceChannel* channel : qAsConst(channels)) {
        if (OrvikSensor* held = channel->GetOrvikSensor())
            DisplaceSensor(held, channels.size() == 1);
    }
    OrvikHardware* registry = OrvikHardware::Instance();
    // The request to empty the channels ends here, announced with no sensor added and none named
    // as removed.
    if (sensorId <= 0) {
        if (registry)
            registry->SensorAssignmentChanged(nullptr, nullptr);
        return nullptr;
    }
    if (channels.size() == 1)
        AdaptDatasheet(channels.first()->GetKind(), sensorId, datasheet);

    // A waiting sensor with the same id is preferred to a new one, so the existing object returns
    // to use instead of a second one being made.
    if (!unconnected && registry) {
        if (OrvikSensor* waiting = registry->TakeUnconnectedSensor(sensorId)) {
            BindSensor(channels, waiting, inputs);
            registry->SensorAssignmentChanged(waiting, nullptr);
            RaiseHubEvent(&OrvikHardware::OnSensorAdded, waiting);
            RaiseHubEvent(&OrvikHardware::OnSensorDisplayNameChanged, waiting);
            waiting->ApplyModelDefaults();
            // In this branch unconnected is false, so the test holds just for a sensor still
            // marked detached. The connected event is raised only when that mark is cleared and
            // the sensor is connected.
            if (waiting->IsDetached() != unconnected) {
                waiting->SetDetached(unconnected);
                if (waiting->IsConnected())
                    RaiseHubEvent(&OrvikHardware::OnSensorConnected, waiting);
            }
            return waiting;
        }
    }

    // Without a registry no sensor can be created. A non-null sensor therefore proves that the
    // registry exists, which the unguarded calls below rely on.
    OrvikSensor* sensor = registry ? registry->CreateSensorFromElement(datasheet) : nullptr;
    if (!sensor)
        return nullptr;
    BindSensor(channels, sensor, inputs);
    registry->SensorAssignmentChanged(sensor, nullptr);
    OrvikInterfaceChannel* first = channels.first();
    // A digital channel that can detect a plug and reports none gets its sensor with all
    // measurements inactive.
    if (first->HasPlugDetect() && !first->IsPlugged()
        && first->GetKind() == OrvikInterfaceChannel::DigitalInput) {
        for (OrvikMeasurement* measurement : sensor->GetMeasurements(true))
            measurement->SetActive(false);
    }
    sensor->ApplyModelDefaults();
    // A sensor added as unconnected is placed without these announcements.
    if (!unconnected) {
        sensor->Announce();
        RaiseHubEvent(&OrvikHardware::OnSensorDisplayNameChanged, sensor);
    }
    // The related sensors are asked for after the binding, when the new sensor is already on its
    // channels. It is appended itself so that its own period is reset too.
    QVector<Korvel::ISensor*> resets = GetRelatedSensors(sensor);
    resets.append(sensor);
    ResetSamplePeriods(resets);
    return sensor;
}

// The common path of RemoveSensor and DisconnectSensor. False means that the channel is null,
// belongs to another interface or is empty, and then nothing has changed. The sensor leaves every
// channel it holds, not just the one given.
bool OrvikInterface::TakeSensorOff(OrvikInterfaceChannel* channel, bool keep, bool toUnconnected,
    Korvel::IInterfaceChannel* probeChannel, bool clearAllProbes)
{
    OrvikSensor* sensor = channel && mChannels.contains(channel) ? channel->GetOrvikSensor() : nullptr;
    if (!sensor)
        return false;
    OrvikHardware* registry = OrvikHardware::Instance();
    // Taken before the channels are emptied, since no search would find them later; the
    // removed-sensor store is given this same list.
    const QVector<Korvel::IInterfaceChannel*> channels = ChannelsHolding(sensor);
    if (!sensor->IsAdapterSensor() && !toUnconnected)
        sensor->DropMeasurements(keep);
    // Also collected while the sensor is still placed, but used only after it has gone, when the
    // remaining sensors can reset their periods.
    const QVector<Korvel::ISensor*> linked = GetRelatedSensors(sensor);
    for (Korvel::IInterfaceChannel* held : channels) {
        // The cast is unchecked: it relies on every channel the registry returns being an
        // OrvikInterfaceChannel.
        auto* own = static_cast<OrvikInterfaceChannel*>(held);
        own->SetSensor(nullptr);
        own->SetInputIndex(0);
        if (clearAllProbes || held == probeChannel)
            own->ClearProbe();
    }
    if (registry)
        registry->SensorAssignmentChanged(nullptr, sensor);
    // Without a registry there is no list to keep the sensor in.
    if (toUnconnected && registry)
        registry->AddToUnconnectedList(sensor);
    else
        sensor->DropMeasurements(keep);
    // Both events need a live sensor, so they stand before the branch that may delete it.
    RaiseHubEvent(&OrvikHardware::OnSensorRemoved, sensor);
    RaiseHubEvent(&OrvikHardware::OnSensorDisplayNameChanged, sensor);
    ResetSamplePeriods(linked);
    if (toUnconnected && registry)
        return true;
    // A kept sensor must not be deleted here, because the store holds it. With keep true but no
    // registry there is no store, and the sensor is deleted below.
    if (keep && registry) {
        registry->RememberRemovedSensor(sensor, channels);
        return true;
    }
    // Deleting it also takes it out of the registry's removed-sensor store.
    delete sensor;
    return true;
}

// A channel of another class becomes null in the cast, and the call then answers false. Probes
// stay on the channels except on probeChannel, when that is one of those the sensor leaves.
bool OrvikInterface::RemoveSensor(Korvel::IInterfaceChannel* channel, bool keep, bool toUnconnected,
    Korvel::IInterfaceChannel* probeChannel)
{
    return TakeSensorOff(
        dynamic_cast<OrvikInterfaceChannel*>(channel), keep, toUnconnected, probeChannel, false);
}

bool OrvikInterface::DisconnectSensor(OrvikInterfaceChannel* channel, bool keep)
{
    return TakeSensorOff(channel, keep, false, nullptr, true);
}

// Swaps the pointer on every channel the old sensor held. It makes no AttachToInterface or
// SetChannels call on the replacement, so a caller has to see to the replacement's own side of the
// link.
bool OrvikInterface::ReplaceSensor(OrvikInterfaceChannel* channel, OrvikSensor* replacement, bool keep)
{
    OrvikSensor* sensor = channel && mChannels.contains(channel) ? channel->GetOrvikSensor() : nullptr;
    // A sensor cannot replace itself: it would be deleted while its channels hold it.
    if (!sensor || sensor == replacement)
        return false;
    OrvikHardware* registry = OrvikHardware::Instance();
    // Collected before the swap, after which a search for the old sensor would find none of them.
    const QVector<Korvel::IInterfaceChannel*> channels = ChannelsHolding(sensor);
    sensor->DropMeasurements(keep);
    for (Korvel::IInterfaceChannel* held : channels) {
        auto* own = static_cast<OrvikInterfaceChannel*>(held);
        own->StoreSensor(replacement);
        own->SetInputIndex(0);
    }
    RaiseHubEvent(&OrvikHardware::OnSensorRemoved, sensor);
    RaiseHubEvent(&OrvikHardware::OnSensorDisplayNameChanged, sensor);
    if (keep && registry)
        registry->RememberRemovedSensor(sensor, channels);
    else
        delete sensor;
    return true;
}

// The sensor must already name this interface. The walk follows the interface's own channel order,
// so channels passed as third and first are taken as first and third. False is also the answer
// when none of the channels belongs here.
bool OrvikInterface::AssignSensorToChannels(
    OrvikSensor* sensor, const QVector<OrvikInterfaceChannel*>& channels)
{
    if (!sensor || sensor->GetOrvikInterface() != this)
        return false;
    sensor->SetChannels({});
    const bool sensorBus = IsConnected() && OrvikHardware::IsTolvaneInterfaceType(GetType());
    QVector<OrvikInterfaceChannel*> taken;
    for (int position = 0; position < mChannels.size(); ++position) {
        OrvikInterfaceChannel* channel = mChannels[position];
        if (!channels.contains(channel))
            continue;
        OrvikSensor* held = channel->GetOrvikSensor();
        if (sensorBus && held && held->GetSensorID() == sensor->GetSensorID())
            return false;
        channel->SetSensor(sensor);
        channel->SetInputIndex(position);
        taken.append(channel);
        // Set again in each round, so that RestoreMeasurements runs with a list that already
        // includes the channel just taken.
        sensor->SetChannels(taken);
        sensor->RestoreMeasurements();
    }
    OrvikHardware* registry = OrvikHardware::Instance();
    // A sensor back on a channel must not stay in the removed-sensor store as well.
    if (!taken.isEmpty() && registry)
        registry->ForgetRemovedSensor(sensor);
    RaiseHubEvent(&OrvikHardware::OnSensorDisplayNameChanged, sensor);
    return !taken.isEmpty();
}

// The index must have been checked by the caller. The sensor ends with this one channel as its
// whole list, whatever it listed before.
void OrvikInterface::TakeReportedSensor(int channelIndex, OrvikSensor* sensor)
{
    OrvikInterfaceChannel* channel = mChannels[channelIndex];
    channel->SetSensor(sensor);
    channel->SetInputIndex(0);
    sensor->SetChannels({ channel });
    sensor->AttachToInterface(this);
    sensor->RefreshInputStatus();
    // Has to come after SetSensor, because it finds the sensor through the channel.
    LoadFactoryCalibration(channelIndex);
}

// Tries the choices from least to most change: the sensor already there, an absent one placed
// elsewhere, an unconnected one, a new one. With createNew the first three are skipped. A bad
// index, an id of 0 or less, a channel that is not free or a missing registry ends the call with
// nothing changed.
void OrvikInterface::OnSensorIdentified(
    int channelIndex, int sensorId, bool* queried, bool createNew, bool announce)
{
    if (channelIndex < 0 || channelIndex >= mChannels.size() || sensorId <= 0 || !IsChannelFree(channelIndex))
        return;
    OrvikHardware* registry = OrvikHardware::Instance();
    if (!registry)
        return;
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    OrvikInterfaceChannel* channel = mChannels[channelIndex];
    OrvikSensor* current = channel->GetOrvikSensor();
    // An equal id matches. A report of AdapterSensorIdOnChannels also matches any sensor of the
    // adapter group, so a more specific sensor already on the channel is kept.
    const auto isReported = [&catalog, sensorId](OrvikSensor* sensor) {
        return sensor->GetSensorID() == sensorId
            || (sensorId == AdapterSensorIdOnChannels
                && catalog.SensorGroupContains(sensor->GetSensorID(), AdapterSensorGroup));
    };
    if (!createNew && current && isReported(current)) {
        current->RefreshInputStatus();
        LoadFactoryCalibration(channelIndex);
        RaiseHubEvent(&OrvikHardware::OnSensorConnected, current);
        return;
    }
    if (!createNew) {
        int interfaceIndex = -1;
        int channelOfMoved = -1;
        // The search also gives the old place, as the index of the interface and of the channel,
        // which is needed to empty it.
        if (OrvikSensor* moved
            = registry->FindAbsentPlacedSensor(sensorId, &interfaceIndex, &channelOfMoved)) {
            moved->SetDetached(false);
            // The absent sensor was on this very channel, so clearing its detached mark and
            // raising the event is enough; going on would take it off its own channel.
            if (moved == current) {
                RaiseHubEvent(&OrvikHardware::OnSensorConnected, moved);
                return;
            }
            // The old place is emptied and the removal announced before the new placement, so the
            // sensor is never listed on both channels.
            registry->ClearChannelSensor(interfaceIndex, channelOfMoved);
            RaiseHubEvent(&OrvikHardware::OnSensorRemoved, moved);
            // The sensor that loses the channel strikes it from its own list now; the channel's
            // pointer is overwritten by the next call. It is retired at the end, after the moved
            // sensor is in place.
            if (current)
                current->RemoveChannel(channel);
            TakeReportedSensor(channelIndex, moved);
            registry->SensorAssignmentChanged(moved, moved);
            RaiseHubEvent(&OrvikHardware::OnSensorAdded, moved);
            RaiseHubEvent(&OrvikHardware::OnSensorConnected, moved);
            RaiseHubEvent(&OrvikHardware::OnSensorDisplayNameChanged, moved);
            // The ports of a moved adapter take their new names.
            if (TolvaneDigitalInterface* adapters
                = moved->IsDigitalAdapter() ? registry->FindTolvaneDigitalInterface() : nullptr) {
                for (OrvikInterfaceChannel* port : adapters->GetPortAssignments(moved)) {
                    if (OrvikSensor* onPort = port->GetOrvikSensor()) {
                        adapters->UpdatePortJoins();
                        RaiseHubEvent(&OrvikHardware::OnSensorDisplayNameChanged, onPort);
                    }
                }
            }
            // The interface the sensor left may now be neither connected nor in use.
            registry->PurgeDisconnectedInterfaces();
            if (current)
                RetireSensor(current, true);
            return;
        }
    }
    // With create new too: a sensor still on the channel must not be overwritten while it is listed.
    if (current) {
        channel->SetSensor(nullptr);
        RetireSensor(current, true);
    }
    if (!createNew) {
        if (OrvikSensor* waiting = registry->TakeUnconnectedSensorForChannel(sensorId)) {
            if (waiting->IsDigitalAdapter())
                registry->GetTolvaneDigitalInterface(true);
            waiting->SetDetached(false);
            TakeReportedSensor(channelIndex, waiting);
            registry->SensorAssignmentChanged(waiting, nullptr);
            RaiseHubEvent(&OrvikHardware::OnSensorConnected, waiting);
            RaiseHubEvent(&OrvikHardware::OnSensorDisplayNameChanged, waiting);
            return;
        }
    }

    QDomDocument document;
    QDomElement datasheet = document.createElement(HardwareDatasheetNames::SensorElement);
    document.appendChild(datasheet);
    // The catalog comes first; the device is asked for its datasheet only when the catalog does
    // not know the id.
    if (!catalog.GetSensorElement(sensorId, datasheet) && !ReadSensorDatasheet(channelIndex, datasheet)) {
        qDebug().noquote() << QStringLiteral("Failed to read datasheet from the sensor (channel=%1, id=%2)\n")
                                  .arg(channelIndex)
                                  .arg(sensorId);
        return;
    }
    AdaptDatasheet(channel->GetKind(), sensorId, datasheet);
    // An unsupported id leaves the channel empty. The sensor that was there before has already
    // been retired.
    if (!registry->IsSensorSupported(sensorId)) {
        channel->SetSensor(nullptr);
        return;
    }
    OrvikSensor* sensor = registry->CreateSensorFromElement(datasheet);
    if (!sensor)
        return;
    sensor->AttachToInterface(this);
    // The question is put before the channel holds the sensor, so a refusal needs no more than the
    // deletion. queried tells that the question was asked, not how it was answered: it is true
    // after a refusal too.
    if (registry->IsPollAfterOpen()) {
        Korvel::SensorQueryEventArgs query(sensor);
        registry->OnSensorAddQuery.Raise(*registry, query);
        if (queried)
            *queried = true;
        if (!query.mAllowed) {
            delete sensor;
            return;
        }
    }
    sensor->RefreshInputStatus();
    sensor->SetChannels({ channel });
    // The channel must hold the sensor before the factory calibration is loaded below, since that
    // looks it up by channel index.
    channel->SetSensor(sensor);
    channel->SetInputIndex(0);
    if (sensor->IsDigitalAdapter())
        registry->GetTolvaneDigitalInterface(true)->AttachAdapter(sensor, channelIndex);
    LoadFactoryCalibration(channelIndex);
    sensor->ApplyModelDefaults();
    registry->SensorAssignmentChanged(sensor, nullptr);
    sensor->Announce();
    // The announce flag governs just this event; the sensor is announced as added either way.
    if (announce && sensor->IsConnected())
        RaiseHubEvent(&OrvikHardware::OnSensorConnected, sensor);
}

// False covers a bad index, an empty channel and a sensor that may not be removed; the last stays
// on its channel and only the disconnected event is raised. After true the sensor no longer
// exists, so a pointer to it must not be used.
bool OrvikInterface::OnSensorUnplugged(int channelIndex)
{
    if (channelIndex < 0 || channelIndex >= mChannels.size())
        return false;
    OrvikSensor* sensor = mChannels[channelIndex]->GetOrvikSensor();
    if (!sensor)
        return false;
    if (!sensor->CanRemove()) {
        RaiseHubEvent(&OrvikHardware::OnSensorDisconnected, sensor);
        return false;
    }
    OrvikHardware* registry = OrvikHardware::Instance();
    TolvaneDigitalInterface* adapters = registry ? registry->FindTolvaneDigitalInterface() : nullptr;
    // The adapter is detached before the count, so the last one gives 0 and the digital interface
    // is removed with it.
    if (adapters && sensor->IsDigitalAdapter()) {
        adapters->DetachAdapter(sensor);
        if (adapters->CountAttachedAdapters() == 0)
            registry->RemoveInterface(adapters, true, false);
    }
    // Every input of the sensor goes with it, not only the reported channel.
    ClearSensorFromChannels(sensor);
    if (registry)
        registry->SensorAssignmentChanged(nullptr, sensor);
    // The disconnected event still finds the measurements in place; the removed event comes after
    // they are dropped. Both precede the deletion.
    RaiseHubEvent(&OrvikHardware::OnSensorDisconnected, sensor);
    sensor->DropMeasurements(false);
    RaiseHubEvent(&OrvikHardware::OnSensorRemoved, sensor);
    delete sensor;
    return true;
}

// Does nothing for a null sensor or without a registry. The sensor is never deleted here, so the
// caller's pointer stays usable for the events.
void OrvikInterface::RetireSensor(OrvikSensor* sensor, bool detach)
{
    OrvikHardware* registry = OrvikHardware::Instance();
    if (!sensor || !registry)
        return;
    // The store and the unconnected list hold sensors that no channel holds.
    ClearSensorFromChannels(sensor);
    if (sensor->CanRemove() && !registry->IsPollAfterOpen()) {
        sensor->DropMeasurements(true);
        // Built from the sensor's own list, since the channels were emptied above and a search
        // through them would find nothing.
        QVector<Korvel::IInterfaceChannel*> channels;
        for (OrvikInterfaceChannel* held : sensor->GetOrvikChannels())
            channels.append(held);
        registry->RememberRemovedSensor(sensor, channels);
        RaiseHubEvent(&OrvikHardware::OnSensorRemoved, sensor);
        return;
    }
    if (detach)
        sensor->AttachToInterface(nullptr);
    registry->AddToUnconnectedList(sensor);
    RaiseHubEvent(&OrvikHardware::OnSensorDisconnected, sensor);
    RaiseHubEvent(&OrvikHardware::OnSensorDisplayNameChanged, sensor);
}

// Looks the sensor up by channel index, so it must already be placed. True also covers a sensor
// with no factory calibration to read.
bool OrvikInterface::LoadFactoryCalibration(int channelIndex)
{
    OrvikSensor* sensor = channelIndex >= 0 && channelIndex < mChannels.size()
        ? mChannels[channelIndex]->GetOrvikSensor()
        : nullptr;
    if (!sensor)
        return false;
    OrvikHardware* registry = OrvikHardware::Instance();
    if (TolvaneDigitalInterface* adapters = registry ? registry->FindTolvaneDigitalInterface() : nullptr)
        adapters->ApplyFactoryCalibration();
    // Each calibration starts over, so that no value mixes the old points with the new.
    for (OrvikMeasurement* measurement : sensor->GetFactoryCalibrated())
        measurement->GetMacro()->Reset();
    for (OrvikMeasurement* measurement : sensor->GetMeasurements(true)) {
        if (measurement->GetMacro() && measurement->GetMacro()->GetCalibrationSet())
            measurement->ReadCalibrationFromSensor();
    }
    // With a count of 0 the device is not read for factory values, and the load counts as
    // successful.
    const int count = sensor->CountFactoryCalibrations();
    if (count == 0)
        return true;
    QVector<double> values;
    // A failed read or a failed application leaves the calibrations as the reset above left them;
    // the earlier values are not put back here.
    if (!ReadFactoryCalibration(channelIndex, count, values)) {
        qDebug().noquote() << QStringLiteral("Failed to read factory calibration data from the sensor\n");
        return false;
    }
    if (!sensor->ApplyFactoryCalibrations(count, values)) {
        qDebug().noquote() << QStringLiteral("Failed to apply %1 factory calibrations data to sensor %2\n")
                                  .arg(count)
                                  .arg(sensor->GetSensorID());
        return false;
    }
    return true;
}
