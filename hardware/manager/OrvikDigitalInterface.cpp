/*
 * Answers questions about the digital channels of all listed interfaces and runs the custom
 * timers, which are measurements of one sensor made at first need by CreateCustomTimer or Load.
 * Timer events pass through the dispatch methods, first to the sensors on their channels and then
 * to that sensor. Channel lists are fetched from the hardware manager at each call; the
 * custom-timer sensor pointer is the one state the methods share. Save and Load tie a timer's
 * tests to channels by number, so the interfaces must be listed before Load runs.
 */
#include "hardware/manager/OrvikDigitalInterface.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/macros/OrvikMacroCustomTimer.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/macros/OrvikTimerEvent.h"
#include "hardware/macros/OrvikTimerTests.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

#include <algorithm>
#include <array>

namespace {

constexpr int DigitalTimingAdapter = 1129;
constexpr int PhotogateGroup = 16;
constexpr int TimingProbe = 21022;

// The probes of simple timing devices.
bool IsTimingProbe(int probe)
{
    return probe == TimingProbe || probe == 22016 || probe == 22020 || probe == 22128 || probe == 22133;
}

OrvikInterfaceChannel* AsChannel(Korvel::IInterfaceChannel* channel)
{
    // A null channel or one of another class gives null, so callers need to test just the result.
    return dynamic_cast<OrvikInterfaceChannel*>(channel);
}

// Save and Load share these names; changing one makes the elements in files already saved
// unreadable.
const QString ChannelTag = QStringLiteral("Channel");
const QString SensorTag = QStringLiteral("Sensor");
const QString MeasurementTag = QStringLiteral("Measurement");
const QString EventListTag = QStringLiteral("EventList");
const QString EventTag = QStringLiteral("Event");
const QString IndexKey = QStringLiteral("Index");
const QString EventTypeKey = QStringLiteral("EventType");

} // namespace

OrvikDigitalInterface::~OrvikDigitalInterface()
{
    // Pointers handed out by GetCustomTimerSensor end here; deleting null is harmless when no
    // timer was ever made.
    delete mCustomTimerSensor;
}

QVector<Korvel::ISensor*> OrvikDigitalInterface::GetTimerSensors()
{
    QVector<Korvel::ISensor*> sensors;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return sensors;
    QVector<OrvikSensor*> all;
    hub->GetAllSensors(all);
    for (OrvikSensor* sensor : qAsConst(all)) {
        // The custom-timer sensor is left out by its id, whatever kind it reports, and the last
        // test keeps a sensor that the manager names twice from being listed twice.
        if ((sensor->IsDigitalCounter() || sensor->IsPhotogateTimer())
            && sensor->GetSensorID() != CustomTimerSensorId && !sensors.contains(sensor))
            sensors.append(sensor);
    }
    return sensors;
}

QVector<Korvel::ICustomTimer*> OrvikDigitalInterface::GetCustomTimers()
{
    QVector<Korvel::ICustomTimer*> timers;
    if (!mCustomTimerSensor)
        return timers;
    for (OrvikMeasurement* measurement : mCustomTimerSensor->GetMeasurements(true)) {
        // Measurements without a macro, or with another kind of macro, are passed over.
        // RefreshMeasurements and IsChannelUsedByCustomTimer rely on this when they cast the
        // results back with static_cast.
        if (auto* timer = dynamic_cast<OrvikMacroCustomTimer*>(measurement->GetMacro()))
            timers.append(timer);
    }
    return timers;
}

bool OrvikDigitalInterface::MakeCustomTimerSensor()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // The pointer is overwritten without deleting what it held, so this may be called only while
    // there is no custom-timer sensor; both callers check that first.
    mCustomTimerSensor = hub ? hub->CreateSensor(CustomTimerSensorId) : nullptr;
    if (!mCustomTimerSensor)
        qDebug().noquote() << QStringLiteral(
            "OrvikDigitalInterface : the custom-timer sensor %1 cannot be made")
                                  .arg(CustomTimerSensorId);
    return mCustomTimerSensor != nullptr;
}

Korvel::ICustomTimer* OrvikDigitalInterface::CreateCustomTimer(const QString& name)
{
    if (!mCustomTimerSensor) {
        if (!MakeCustomTimerSensor())
            return nullptr;
        // Raised only when the sensor has just been made, and before its first timer is added, so
        // that listeners know the sensor before they meet its measurement.
        RaiseHubEvent(&OrvikHardware::OnSensorAdded, mCustomTimerSensor);
    }
    OrvikMeasurement* measurement = mCustomTimerSensor->AddCustomTimerMeasurement(name, true);
    return dynamic_cast<OrvikMacroCustomTimer*>(measurement->GetMacro());
}

OrvikMeasurement* OrvikDigitalInterface::FindTimerMeasurement(Korvel::ICustomTimer* timer) const
{
    if (!mCustomTimerSensor || !timer || !timer->GetMeasurement())
        return nullptr;
    // The match is by measurement id on the custom-timer sensor, not by pointer. The methods that
    // remove, restore or release a timer all go through here, so a foreign timer is refused before
    // anything changes.
    return mCustomTimerSensor->FindMeasurementById(timer->GetMeasurement()->GetID());
}

bool OrvikDigitalInterface::RemoveCustomTimer(Korvel::ICustomTimer* timer, bool hideOnly)
{
    OrvikMeasurement* measurement = FindTimerMeasurement(timer);
    return measurement && mCustomTimerSensor->RemoveMeasurement(measurement, hideOnly);
}

bool OrvikDigitalInterface::RestoreCustomTimer(Korvel::ICustomTimer* timer)
{
    OrvikMeasurement* measurement = FindTimerMeasurement(timer);
    if (!measurement)
        return false;
    const bool restored = mCustomTimerSensor->RestoreMeasurement(measurement);
    const QVector<OrvikMeasurement*> all = mCustomTimerSensor->GetMeasurements(true);
    // The sensor's sole measurement counts as restored even when RestoreMeasurement returns false;
    // with two or more measurements, its answer decides.
    return (all.size() == 1 && all.first() == measurement) || restored;
}

bool OrvikDigitalInterface::ReleaseCustomTimer(Korvel::ICustomTimer* timer)
{
    // The measurement owns the timer: removing it for good frees both, and the timer leaves the lists
    // of its channels as it goes.
    OrvikMeasurement* measurement = FindTimerMeasurement(timer);
    // Unlike RemoveCustomTimer, which refuses silently, this leaves a log line. After a successful
    // release the caller's timer pointer is dead and must not be used again.
    if (!measurement) {
        qDebug().noquote() << QStringLiteral(
            "OrvikDigitalInterface : a released custom timer is not one of its timers");
        return false;
    }
    return mCustomTimerSensor->RemoveMeasurement(measurement, false);
}

QVector<Korvel::IInterfaceChannel*> OrvikDigitalInterface::GetDigitalChannels()
{
    QVector<Korvel::IInterfaceChannel*> channels;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return channels;
    QVector<Korvel::IInterface*> interfaces;
    hub->CopyInterfaceList(interfaces);
    for (Korvel::IInterface* iface : qAsConst(interfaces)) {
        for (Korvel::IInterfaceChannel* channel : iface->GetChannels()) {
            if (channel->GetKind() == OrvikInterfaceChannel::DigitalInput)
                channels.append(channel);
        }
    }
    return channels;
}

bool OrvikDigitalInterface::IsOnlyDigitalSource(Korvel::IInterface* iface, Korvel::ISensor* adapter)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // With no hardware manager there is no interface that could compete, so the answer is true.
    if (!hub)
        return true;
    QVector<Korvel::IInterface*> interfaces;
    hub->CopyInterfaceList(interfaces);
    for (Korvel::IInterface* listed : qAsConst(interfaces)) {
        // This test comes before the comparison with iface, so the adapters' interface is judged
        // by its other adapters' ports even when it is the interface asked about.
        if (auto* adapters = dynamic_cast<TolvaneDigitalInterface*>(listed)) {
            if (adapters->IsAnyOtherAdapterPortInUse(dynamic_cast<OrvikSensor*>(adapter)))
                return false;
            continue;
        }
        if (listed == iface)
            continue;
        for (Korvel::IInterfaceChannel* channel : listed->GetChannels()) {
            // A probe type of 0 means the input is not in use; any other value on another
            // interface's digital input settles the answer.
            if (channel->GetKind() == OrvikInterfaceChannel::DigitalInput && channel->GetProbeType() != 0)
                return false;
        }
    }
    return true;
}

bool OrvikDigitalInterface::HasSpecialTimingInput()
{
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    for (Korvel::IInterfaceChannel* channel : GetDigitalChannels()) {
        const int probe = channel->GetProbeType();
        // The common probe 21022 alone does not make an input special, though CountTimingProbes
        // counts it; the other four codes do. A channel that fails this test can still qualify
        // through its sensor's catalog group.
        if (probe != TimingProbe && IsTimingProbe(probe))
            return true;
        Korvel::ISensor* sensor = channel->GetSensor();
        if (sensor && catalog.SensorGroupContains(sensor->GetSensorID(), PhotogateGroup))
            return true;
    }
    return false;
}

int OrvikDigitalInterface::CountTimingProbes()
{
    int count = 0;
    for (Korvel::IInterfaceChannel* channel : GetDigitalChannels())
        count += IsTimingProbe(channel->GetProbeType()) ? 1 : 0;
    return count;
}

int OrvikDigitalInterface::CountTimingProbesOn(Korvel::IInterface* iface, bool includeAdapterPorts)
{
    if (!iface)
        return 0;
    int count = 0;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    TolvaneDigitalInterface* adapters = hub ? hub->FindTolvaneDigitalInterface() : nullptr;
    for (Korvel::IInterfaceChannel* channel : iface->GetChannels()) {
        if (channel->GetKind() == OrvikInterfaceChannel::DigitalInput
            && IsTimingProbe(channel->GetProbeType()))
            ++count;
        auto* adapter = dynamic_cast<OrvikSensor*>(channel->GetSensor());
        // A channel can add to the count twice over, by its own probe and by the ports of an
        // adapter on it. An interface with one timing probe plugged in directly and an adapter
        // holding two gives 3, or 1 when adapter ports are not included.
        if (!includeAdapterPorts || !adapters || !adapter || adapter->GetSensorID() != DigitalTimingAdapter)
            continue;
        for (OrvikInterfaceChannel* port : adapters->GetPortAssignments(adapter))
            count += IsTimingProbe(port->GetProbeType()) ? 1 : 0;
    }
    return count;
}

bool OrvikDigitalInterface::DispatchDigitalEvent(const OrvikTimerEvent& event)
{
    // Most timed ports hold only a probe: the type test is paid only where a sensor sits.
    OrvikInterfaceChannel* channel
        = event.mChannel && event.mChannel->GetSensor() ? AsChannel(event.mChannel) : nullptr;
    if (OrvikSensor* sensor = channel ? channel->GetOrvikSensor() : nullptr)
        sensor->ProcessDigitalEvent(event);
    // The custom timers receive the event even when its channel holds no sensor, because a timer's
    // tests name channels and not sensors.
    if (mCustomTimerSensor)
        mCustomTimerSensor->ProcessDigitalEvent(event);
    return true;
}

namespace {

// Each sensor of owners takes the events of the part it owns, in their order; only, when not null, is
// the one sensor that owns any.
void HandToPortSensors(const OrvikTimerEvent* part, int size, OrvikSensor** owners, OrvikSensor* only)
{
    // One buffer is enough because size never exceeds BlockRows, the length of the parts that
    // DispatchDigitalEvents cuts. It is refilled for each sensor, so a sensor must be done with
    // the rows when ProcessDigitalEvents returns.
    std::array<OrvikTimerEvent, OrvikMeasurementMacro::BlockRows> own;
    if (only) {
        int taken = 0;
        for (int at = 0; at < size; ++at) {
            if (owners[at])
                own[taken++] = part[at];
        }
        // When all the events belong to the sensor, it gets the original rows; otherwise it gets
        // the copy without the ownerless ones.
        only->ProcessDigitalEvents(taken == size ? part : own.data(), taken);
        return;
    }
    for (int at = 0; at < size; ++at) {
        OrvikSensor* sensor = owners[at];
        if (!sensor)
            continue;
        // Gathers all later events of this sensor and clears their owners so that they are not
        // handed over again. For owners A, B, A the first pass gives A events 0 and 2, the second
        // gives B event 1, and the third finds null and moves on.
        int taken = 0;
        for (int later = at; later < size; ++later) {
            if (owners[later] == sensor) {
                own[taken++] = part[later];
                owners[later] = nullptr;
            }
        }
        sensor->ProcessDigitalEvents(own.data(), taken);
    }
}

} // namespace

bool OrvikDigitalInterface::DispatchDigitalEvents(
    const OrvikTimerEvent* events, int count, Korvel::IInterfaceChannel* const* sources, int sourceCount)
{
    constexpr int Part = OrvikMeasurementMacro::BlockRows;
    std::array<OrvikSensor*, Part> owners;
    // A list of channels that is missing, empty or longer than four is ignored, and the channels
    // are then searched for in the events.
    const bool given = sources && sourceCount > 0 && sourceCount <= 4;
    // The events are worked through in parts that fit the fixed arrays: Part + 3 events make two
    // rounds, of Part and of 3. Within a round the port sensors come before the custom timers, so
    // the timers see the first part before any port sensor sees the second.
    for (int first = 0; first < count; first += Part) {
        const OrvikTimerEvent* part = events + first;
        const int size = std::min(count - first, Part);
        // Events come from a few channels: the sensors of the four given, or of the first four met,
        // are looked up once. Most timed ports hold only a probe, and then no event needs an owner.
        std::array<Korvel::IInterfaceChannel*, 4> channels {};
        std::array<OrvikSensor*, 4> sensors {};
        int known = 0;
        bool many = false;
        for (; given && known < sourceCount; ++known)
            channels[std::size_t(known)] = sources[known];
        for (int at = 0; !given && at < size && !many; ++at) {
            Korvel::IInterfaceChannel* channel = part[at].mChannel;
            // Unused slots are null, so comparing all four is correct at any fill level, and an
            // event without a channel matches an unused slot instead of taking one.
            if (channel == channels[0] || channel == channels[1] || channel == channels[2]
                || channel == channels[3])
                continue;
            // A fifth distinct channel does not fit. The search stops there, and events from
            // channels outside the table are looked up one by one below.
            many = known == int(channels.size());
            if (!many)
                channels[known++] = channel;
        }
        // With more than four channels, one outside the table may hold a sensor, so the owners
        // must be worked out even if the four known ones have none.
        bool owned = many;
        for (int slot = 0; slot < known; ++slot) {
            OrvikInterfaceChannel* port
                = channels[slot] && channels[slot]->GetSensor() ? AsChannel(channels[slot]) : nullptr;
            sensors[slot] = port ? port->GetOrvikSensor() : nullptr;
            owned = owned || sensors[slot];
        }
        if (owned) {
            // Changes from one sensor to another along the part: one sensor, or several.
            int changes = 0;
            OrvikSensor* only = nullptr;
            for (int at = 0; at < size; ++at) {
                Korvel::IInterfaceChannel* channel = part[at].mChannel;
                int slot = 0;
                while (slot < known && channels[slot] != channel)
                    ++slot;
                OrvikInterfaceChannel* port = slot < known ? nullptr
                    : channel && channel->GetSensor()      ? AsChannel(channel)
                                                           : nullptr;
                // A channel in the table uses the sensor found above; the cast for a single event
                // is made just for a channel outside it. Each entry up to size is written, null
                // included, because the array is not cleared between parts.
                owners[at] = slot < known ? sensors[slot] : port ? port->GetOrvikSensor() : nullptr;
                // Ownerless events do not count as a change. Owners A, null, A give 1 change and
                // take the one-sensor path; A, B, A give 3 and are sorted by sensor; no owner at
                // all gives 0 and nothing is handed over.
                if (owners[at] && owners[at] != only) {
                    only = owners[at];
                    ++changes;
                }
            }
            if (changes > 0)
                HandToPortSensors(part, size, owners.data(), changes == 1 ? only : nullptr);
        }
        // The timers get the whole part in its original order, including events whose channels
        // have no sensor, since one timer may combine several channels.
        if (mCustomTimerSensor)
            mCustomTimerSensor->ProcessDigitalEvents(part, size);
    }
    return true;
}

void OrvikDigitalInterface::RefreshMeasurements()
{
    for (Korvel::ICustomTimer* face : GetCustomTimers()) {
        auto* timer = static_cast<OrvikMacroCustomTimer*>(face);
        // The qualified name picks the macro base's GetMeasurement, which gives the
        // OrvikMeasurement needed below, over the one of the timer interface.
        OrvikMeasurement* measurement = timer->OrvikMeasurementMacro::GetMeasurement();
        const OrvikTimerTests* tests = timer->GetTimerTests();
        bool available = true;
        for (int index = 0; available && index < tests->GetTestCount(); ++index) {
            // A lost channel makes the timer unavailable at once, whereas a test that has no
            // channel and is not marked lost is passed over below. A timer without tests stays
            // available.
            if (tests->TestAt(index).mChannelLost) {
                available = false;
                break;
            }
            OrvikInterfaceChannel* channel = AsChannel(tests->TestAt(index).mChannel);
            if (!channel)
                continue;
            OrvikInterface* owner = channel->GetOrvikInterface();
            // A port without plug detection cannot report an empty socket, so just its interface's
            // connection counts; a channel without an owning interface is judged by its plug
            // alone.
            if ((channel->HasPlugDetect() && !channel->IsPlugged()) || (owner && !owner->IsConnected()))
                available = false;
        }
        if (!measurement)
            continue;
        // The state is set before the event is raised, so a listener that asks the measurement
        // already sees the new value.
        measurement->SetActive(available);
        RaiseHubEvent(
            available ? &OrvikHardware::OnMeasurementConnected : &OrvikHardware::OnMeasurementDisconnected,
            measurement);
    }
}

bool OrvikDigitalInterface::IsChannelUsedByCustomTimer(Korvel::IInterfaceChannel* channel)
{
    if (!channel)
        return false;
    for (Korvel::ICustomTimer* face : GetCustomTimers()) {
        const OrvikTimerTests* tests = static_cast<OrvikMacroCustomTimer*>(face)->GetTimerTests();
        for (int index = 0; index < tests->GetTestCount(); ++index) {
            // The stored channel pointers are compared, so a test whose channel is gone matches
            // nothing; null was turned away above for the same reason.
            if (tests->TestAt(index).mChannel == channel)
                return true;
        }
    }
    return false;
}

bool OrvikDigitalInterface::BuildChannelMap(QMap<int, Korvel::IInterfaceChannel*>& map)
{
    for (Korvel::IInterfaceChannel* channel : GetDigitalChannels())
        map.insert(channel->GetChannelNumber(), channel);
    return !map.isEmpty();
}

bool OrvikDigitalInterface::Save(QDomElement& element)
{
    XmlWriteIntAttribute(element, QStringLiteral("Type"), InterfaceType);
    QDomDocument document = element.ownerDocument();
    QDomElement channel = document.createElement(ChannelTag);
    XmlWriteIntAttribute(channel, IndexKey, 0);
    // QDom elements are handles to shared nodes: what is added to channel after this still lands
    // in the document, as it does for sensor and saved below. With no custom-timer sensor the
    // channel element stays empty, which Load accepts as nothing to restore.
    element.appendChild(channel);
    if (!mCustomTimerSensor)
        return false;
    QDomElement sensor = document.createElement(SensorTag);
    XmlWriteIntAttribute(sensor, QStringLiteral("ID"), mCustomTimerSensor->GetSensorID());
    sensor.setAttribute(QStringLiteral("Name"), mCustomTimerSensor->GetName());
    sensor.setAttribute(QStringLiteral("EUID"), mCustomTimerSensor->GetEUID().toString());
    channel.appendChild(sensor);
    for (OrvikMeasurement* measurement : mCustomTimerSensor->GetMeasurements(true)) {
        QDomElement saved = document.createElement(MeasurementTag);
        measurement->Save(saved);
        sensor.appendChild(saved);
        const OrvikTimerTests* tests
            = measurement->GetMacro() ? measurement->GetMacro()->GetTimerTests() : nullptr;
        if (!tests || tests->GetTestCount() == 0)
            continue;
        QDomElement list = document.createElement(EventListTag);
        for (int index = 0; index < tests->GetTestCount(); ++index) {
            const OrvikTimerTests::Test& test = tests->TestAt(index);
            QDomElement event = document.createElement(EventTag);
            XmlWriteIntAttribute(event, EventTypeKey, test.mKind);
            // A test whose channel went keeps its channel's number.
            XmlWriteIntAttribute(
                event, IndexKey, test.mChannel ? test.mChannel->GetChannelNumber() : test.mChannelIndex);
            list.appendChild(event);
        }
        saved.appendChild(list);
    }
    return false;
}

bool OrvikDigitalInterface::LoadTests(Korvel::ICustomTimer* timer, const QDomElement& measurement,
    const QMap<int, Korvel::IInterfaceChannel*>& channels)
{
    const QDomElement list = measurement.firstChildElement(EventListTag);
    if (!timer || list.isNull())
        return false;
    bool complete = true;
    for (QDomElement event = list.firstChildElement(EventTag); !event.isNull();
         event = event.nextSiblingElement(EventTag)) {
        bool typeRead = false;
        bool indexRead = false;
        const int type = XmlIntAttributeOr(event, EventTypeKey, 0, &typeRead);
        const int index = XmlIntAttributeOr(event, IndexKey, 0, &indexRead);
        // Both attributes must have been read, since the fallback 0 could otherwise pass for a
        // real channel number. A number missing from the map gives null.
        Korvel::IInterfaceChannel* channel = typeRead && indexRead ? channels.value(index) : nullptr;
        if (!channel) {
            // The unusable test is dropped and the rest are still loaded, so a false result can
            // leave a timer with part of its tests.
            complete = false;
            continue;
        }
        // The channel is told of the timer as well as the timer of the channel; the channel's list
        // is what a timer is taken out of when it is freed.
        if (auto* own = AsChannel(channel))
            own->AddCustomTimer(timer);
        timer->AddChannelTest(channel, type);
    }
    return complete;
}

bool OrvikDigitalInterface::Load(const QDomElement& element)
{
    const QDomElement channel = element.firstChildElement(ChannelTag);
    if (channel.isNull())
        return false;
    const QDomElement sensor = channel.firstChildElement(SensorTag);
    if (sensor.isNull())
        return true;
    // A second element of the kind adds its timers to the sensor the first one made.
    const bool announced = mCustomTimerSensor != nullptr;
    if (!announced) {
        if (!MakeCustomTimerSensor())
            return false;
        // The saved identity is taken just by a sensor made here; one that already exists keeps
        // its own when a further element is loaded.
        mCustomTimerSensor->LoadIdentity(sensor);
    }
    bool complete = true;
    if (!sensor.firstChildElement(MeasurementTag).isNull()) {
        QMap<int, Korvel::IInterfaceChannel*> channels;
        // Built once for all the timers of the element, and only when there is at least one
        // measurement to load.
        BuildChannelMap(channels);
        for (QDomElement saved = sensor.firstChildElement(MeasurementTag); !saved.isNull();
             saved = saved.nextSiblingElement(MeasurementTag)) {
            // On a sensor that existed before, each timer is added with the flag set, as
            // CreateCustomTimer does; on a new one the flag is false, and Announce follows once
            // everything is loaded.
            OrvikMeasurement* measurement = mCustomTimerSensor->AddCustomTimerMeasurement(
                saved.attribute(QStringLiteral("Name")), announced);
            measurement->Load(saved);
            // LoadTests stands before the && so that it runs for every timer; the other way round,
            // one incomplete timer would leave all later ones without tests.
            complete
                = LoadTests(dynamic_cast<OrvikMacroCustomTimer*>(measurement->GetMacro()), saved, channels)
                && complete;
        }
    }
    // Announced last, so that listeners meet the sensor with its saved identity, timers and tests
    // in place. This happens even when some tests could not be loaded.
    if (!announced)
        mCustomTimerSensor->Announce();
    return complete;
}
