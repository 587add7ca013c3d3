/*
 * Presents the ports of digital adapters, which are themselves sensors on another interface, as
 * the channels of one interface. Each record ties an adapter to a run of consecutive channels
 * starting at mFirst, and the lookups translate between channel, port and adapter through these
 * runs, so records and channels must stay in step. Detaching an adapter only empties its record;
 * the ports stay, and a later adapter of the same size takes them over. Polling turns the host's
 * status bits into plug events, and Save and Load carry the layout of the records.
 */
#include "hardware/manager/TolvaneDigitalInterface.h"

#include "framework/core/format/LabelTexts.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/HardwareGlobals.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/events/ChannelEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

// The adapters' records and port channels, the ports' names and plugs, and the Kobri Gate spacing.

namespace {

constexpr int KobriGateAdapter = 266;
constexpr int KobriGateStateAdapter = 2055;
constexpr int TwoPortAdapter = 1128;
constexpr int KobriGatePorts = 4;
constexpr int TwoPorts = 2;
// The port of a Kobri Gate adapter that is no gate.
constexpr int KobriGateThirdPort = 2;
// Catalog entries that list the probes a port accepts.
constexpr int GateThirdPortProbes = 12;
constexpr int GateFourthPortProbes = 11;
constexpr int GatePortProbes = 13;
constexpr int TwoPortProbes = 10;
constexpr int OtherPortProbes = 8;
// Saved channel numbers from here on are refused: no adapter set-up has that many ports.
constexpr int MostSavedPorts = 256;
// Taken for a gate whose factory value cannot be read or does not lie strictly between the two
// bounds below.
constexpr double DefaultSpacing = 0.015;
constexpr double LowestSpacing = 0.013;
constexpr double HighestSpacing = 0.017;

// Both kinds have four ports and a factory spacing; they differ in how many calibration values are
// read, see ReadFactoryCalibration.
bool IsKobriGate(int adapterId)
{
    return adapterId == KobriGateAdapter || adapterId == KobriGateStateAdapter;
}

} // namespace

TolvaneDigitalInterface::TolvaneDigitalInterface()
{
    SetType(InterfaceType);
}

TolvaneDigitalInterface::~TolvaneDigitalInterface()
{
    ClearAdapters();
    // Called on the base class by name, since this class's own ResetInterface would only clear the
    // adapters once more.
    OrvikInterface::ResetInterface();
    mRecords.clear();
    if (OrvikHardware* hub = OrvikHardware::Instance())
        hub->ForgetTolvaneDigitalInterface(this);
}

QString TolvaneDigitalInterface::GetName()
{
    return QStringLiteral("Tolvane Digital");
}

// Zero also serves as the answer "not an adapter", and the attach methods and Load use it as that
// test. A digital adapter that is no Kobri Gate counts as having two ports.
int TolvaneDigitalInterface::PortCountOf(OrvikSensor* adapter)
{
    if (!adapter || !adapter->IsDigitalAdapter())
        return 0;
    return IsKobriGate(adapter->GetSensorID()) ? KobriGatePorts : TwoPorts;
}

// Guards indexing into the channel list: a record starting at 4 with four ports needs at least
// eight channels. Loaded records may reach past the channels that exist, so code that walks a
// record's ports asks this first or checks each position.
bool TolvaneDigitalInterface::HasAllPorts(const AdapterRecord& record) const
{
    return record.mFirst >= 0 && record.mFirst + record.mPorts.size() <= GetOrvikChannels().size();
}

const AdapterRecord* TolvaneDigitalInterface::RecordOf(const OrvikSensor* adapter) const
{
    if (!adapter)
        return nullptr;
    for (const AdapterRecord& record : mRecords) {
        if (record.mAdapter == adapter)
            return &record;
    }
    return nullptr;
}

// Finds the last record that starts at or before the position, which relies on the records
// standing in ascending order of mFirst. With records starting at 0 and 4, position 5 gives record
// 1, and callers subtract mFirst to get port 1. The length of a record is not looked at, only its
// start.
int TolvaneDigitalInterface::RecordAtPosition(int position) const
{
    if (position < 0 || position >= GetOrvikChannels().size())
        return -1;
    int found = -1;
    for (int index = 0; index < mRecords.size(); ++index) {
        if (mRecords[index].mFirst <= position)
            found = index;
    }
    return found;
}

int TolvaneDigitalInterface::EffectiveHostChannel(const AdapterRecord& record) const
{
    // An adapter that moved to another port of its host takes over its old record: the channel it sits
    // on now is the one to address.
    if (record.mAdapter && !record.mAdapter->GetChannels().isEmpty())
        return record.mAdapter->GetChannels().first()->GetChannelNumber();
    // Reached when the record is empty or its adapter sits on no channel at present.
    return record.mHostChannel;
}

void TolvaneDigitalInterface::AppendPortChannels(int count)
{
    for (int port = 0; port < count; ++port) {
        auto* channel = new OrvikInterfaceChannel;
        // The number is the channel's own index, taken before it is appended, so each channel has
        // to join the list before the next one is numbered.
        channel->SetChannelNumber(GetOrvikChannels().size());
        channel->SetKind(OrvikInterfaceChannel::DigitalInput);
        channel->SetPlugDetect(true);
        // A new port starts unplugged, so the first poll that finds its bit set announces the
        // plug.
        channel->SetPlugged(false);
        channel->SetHasChannelId(true);
        AppendChannel(channel);
    }
}

// Fills the first empty record with the same number of ports before adding a new one, so the
// channels, and the sensors and probes on them, pass to the new adapter. Returns false for null,
// for a sensor that is no digital adapter and for an adapter that already has a record.
bool TolvaneDigitalInterface::AttachAdapter(OrvikSensor* adapter, int hostChannel)
{
    const int ports = PortCountOf(adapter);
    if (ports == 0 || IndexOfAdapter(adapter) >= 0)
        return false;
    int total = 0;
    for (AdapterRecord& record : mRecords) {
        total += record.mPorts.size();
        if (!record.mAdapter && record.mPorts.size() == ports) {
            record.mAdapter = adapter;
            // A reused record brings no new channels, so only the names are refreshed and no
            // interface event is raised. The host channel is not stored either, as
            // EffectiveHostChannel asks the adapter itself first.
            UpdatePortJoins();
            return true;
        }
    }
    AppendPortChannels(ports);
    AdapterRecord record;
    record.mAdapter = adapter;
    record.mHostChannel = hostChannel;
    // The loop ran through all records without a match, so total is the number of ports they hold:
    // after records of four and two ports the new one starts at 6. This is the first appended
    // channel as long as the records cover the channel list without gaps.
    record.mFirst = total;
    record.mPorts.resize(ports);
    mRecords.append(record);
    UpdatePortJoins();
    RaiseHubEvent(&OrvikHardware::OnInterfaceAdded, this);
    return true;
}

// Puts the adapter into a record the caller has chosen, replacing whichever adapter is there. The
// caller answers for the port count matching the record and for refreshing the port names.
bool TolvaneDigitalInterface::AttachAdapterAt(OrvikSensor* adapter, int recordIndex)
{
    if (PortCountOf(adapter) == 0 || IndexOfAdapter(adapter) >= 0 || recordIndex < 0
        || recordIndex >= mRecords.size())
        return false;
    mRecords[recordIndex].mAdapter = adapter;
    return true;
}

// Only the pointer is cleared. Taking the record out would leave its channels without an owner and
// break the match between the later records and their channels.
void TolvaneDigitalInterface::DetachAdapter(OrvikSensor* adapter)
{
    const int index = IndexOfAdapter(adapter);
    if (index >= 0)
        mRecords[index].mAdapter = nullptr;
}

void TolvaneDigitalInterface::ClearAdapters()
{
    // The records go first, so lookups made while the channels are being cleared find no record
    // that points at them.
    mRecords.clear();
    // The channels go like every interface's: the timer tests that name them are told first.
    ClearChannels();
}

// A sensor may occupy several ports, so the loop does not stop at the first, and the link is cut
// on both the channel's and the sensor's side. The measurements are dropped once, after the last
// port, and not at all for a sensor that held no port here.
void TolvaneDigitalInterface::DetachSensor(OrvikSensor* sensor)
{
    if (!sensor)
        return;
    bool held = false;
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        if (channel->GetOrvikSensor() != sensor)
            continue;
        held = true;
        channel->SetSensor(nullptr);
        sensor->RemoveChannel(channel);
    }
    if (held)
        sensor->DropMeasurements(false);
}

// A port whose probe has been chosen counts as used even before a sensor sits on it.
// FirstFreePortChannel and IsInUse are narrower and look at the sensor alone.
bool TolvaneDigitalInterface::IsPortInUse(OrvikInterfaceChannel* channel) const
{
    return channel->GetOrvikSensor() || channel->GetProbeType() != 0;
}

// Also true for an adapter without a record or with ports missing, because the list of its ports
// is then empty.
bool TolvaneDigitalInterface::AreAdapterPortsFree(OrvikSensor* adapter)
{
    for (OrvikInterfaceChannel* channel : GetPortAssignments(adapter)) {
        if (IsPortInUse(channel))
            return false;
    }
    return true;
}

// Ports of a record that has lost its adapter count as well, since what is set on them waits for
// the next adapter. Passing null leaves those empty records out.
bool TolvaneDigitalInterface::IsAnyOtherAdapterPortInUse(OrvikSensor* adapter)
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    for (const AdapterRecord& record : qAsConst(mRecords)) {
        if (record.mAdapter == adapter || !HasAllPorts(record))
            continue;
        for (int port = 0; port < record.mPorts.size(); ++port) {
            if (IsPortInUse(channels[record.mFirst + port]))
                return true;
        }
    }
    return false;
}

int TolvaneDigitalInterface::CountAttachedAdapters() const
{
    return int(std::count_if(mRecords.cbegin(), mRecords.cend(),
        [](const AdapterRecord& record) { return record.mAdapter != nullptr; }));
}

OrvikSensor* TolvaneDigitalInterface::GetAdapterAt(int recordIndex) const
{
    return recordIndex >= 0 && recordIndex < mRecords.size() ? mRecords[recordIndex].mAdapter : nullptr;
}

int TolvaneDigitalInterface::IndexOfAdapter(const OrvikSensor* adapter) const
{
    if (!adapter)
        return -1;
    for (int index = 0; index < mRecords.size(); ++index) {
        if (mRecords[index].mAdapter == adapter)
            return index;
    }
    return -1;
}

// A null result means either that no record covers the position or that the record is empty; port
// is written in the second case but left alone in the first.
OrvikSensor* TolvaneDigitalInterface::FindAdapterAtChannel(int position, int* port) const
{
    const int index = RecordAtPosition(position);
    if (index < 0)
        return nullptr;
    if (port)
        *port = position - mRecords[index].mFirst;
    return mRecords[index].mAdapter;
}

// Compares pointers only, so a channel of another interface simply matches nothing. The port is
// left untouched if there is no match, which is why callers that read it set a start value.
OrvikSensor* TolvaneDigitalInterface::FindPortOfChannel(const OrvikInterfaceChannel* channel, int* port) const
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    for (const AdapterRecord& record : mRecords) {
        for (int index = 0; index < record.mPorts.size(); ++index) {
            const int position = record.mFirst + index;
            if (position >= 0 && position < channels.size() && channels[position] == channel) {
                if (port)
                    *port = index;
                return record.mAdapter;
            }
        }
    }
    return nullptr;
}

OrvikSensor* TolvaneDigitalInterface::FindPortAssignment(const OrvikInterfaceChannel* channel) const
{
    return FindPortOfChannel(channel, nullptr);
}

// Gives all of the adapter's ports or none: if even one channel is missing the list is empty.
// GetPortChannel checks just the one port it is asked for.
QVector<OrvikInterfaceChannel*> TolvaneDigitalInterface::GetPortAssignments(const OrvikSensor* adapter) const
{
    QVector<OrvikInterfaceChannel*> ports;
    const AdapterRecord* record = RecordOf(adapter);
    if (!record || !HasAllPorts(*record))
        return ports;
    for (int port = 0; port < record->mPorts.size(); ++port)
        ports.append(GetOrvikChannels()[record->mFirst + port]);
    return ports;
}

OrvikInterfaceChannel* TolvaneDigitalInterface::GetPortChannel(const OrvikSensor* adapter, int port) const
{
    const AdapterRecord* record = RecordOf(adapter);
    if (!record || port < 0 || port >= record->mPorts.size())
        return nullptr;
    const int position = record->mFirst + port;
    return position >= 0 && position < GetOrvikChannels().size() ? GetOrvikChannels()[position] : nullptr;
}

// Empty records are passed over, as a sensor placed there would have no adapter to be read
// through.
OrvikInterfaceChannel* TolvaneDigitalInterface::FirstFreePortChannel() const
{
    for (const AdapterRecord& record : mRecords) {
        if (!record.mAdapter || !HasAllPorts(record))
            continue;
        for (int port = 0; port < record.mPorts.size(); ++port) {
            OrvikInterfaceChannel* channel = GetOrvikChannels()[record.mFirst + port];
            if (!channel->GetOrvikSensor())
                return channel;
        }
    }
    return nullptr;
}

QString TolvaneDigitalInterface::ProbeLabelOf(OrvikInterfaceChannel* channel, int probeId) const
{
    if (probeId == 0)
        return QString();
    const QString label = JoinValueAndUnit(
        ZHWResourceInfo::Instance().GetSensorName(probeId), channel->GetName(), false, false);
    int port = -1;
    OrvikSensor* adapter = FindPortOfChannel(channel, &port);
    const QString gate = HardwareGlobals::GetText(HardwareGlobals::GatePortTemplate);
    // Ports count from zero, so on a Kobri Gate the ports 0, 1 and 3 get the gate wording and port
    // 2 keeps the plain label. With no template text the plain label is used, because filling an
    // empty template would lose it.
    if (adapter && IsKobriGate(adapter->GetSensorID()) && port != KobriGateThirdPort && !gate.isEmpty())
        return gate.arg(label);
    return label;
}

void TolvaneDigitalInterface::UpdatePortJoins()
{
    const QString join = ZHWResourceInfo::Instance().TranslateInterfaceString(QStringLiteral("DAPortJoin"));
    for (const AdapterRecord& record : qAsConst(mRecords)) {
        // Records stand in ascending order, so once one reaches past the channel list the later
        // ones do too.
        if (!HasAllPorts(record))
            break;
        const QString adapter = record.mAdapter ? record.mAdapter->GetDisplayName() : QString();
        for (int port = 0; port < record.mPorts.size(); ++port) {
            OrvikInterfaceChannel* channel = GetOrvikChannels()[record.mFirst + port];
            // Ports are shown counting from 1. The name has to be set before the probe label,
            // which is built from the channel's name.
            const QString name = join.arg(adapter, QString::number(port + 1));
            channel->SetName(name);
            channel->SetChannelLabel(name);
            channel->SetProbeLabel(ProbeLabelOf(channel, channel->GetProbeType()));
        }
    }
}

bool TolvaneDigitalInterface::Connect(const QString&)
{
    // There is no device of its own to open; the ports are read through the interface that hosts
    // each adapter.
    return true;
}

bool TolvaneDigitalInterface::IsConnected()
{
    return !mRecords.isEmpty() && mRecords.first().mAdapter;
}

bool TolvaneDigitalInterface::IsChannelActive(Korvel::IInterfaceChannel* channel)
{
    // A channel of another type becomes null in the cast, finds no port and so counts as inactive.
    OrvikSensor* adapter = FindPortAssignment(dynamic_cast<OrvikInterfaceChannel*>(channel));
    return adapter && adapter->IsConnected() && OrvikInterface::IsChannelActive(channel);
}

// A port is ready only while its adapter is connected. If its sensor uses two or more inputs, the
// sensor's other ports further along the same adapter must be ready as well.
bool TolvaneDigitalInterface::IsChannelReady(OrvikInterfaceChannel* channel)
{
    OrvikSensor* adapter = FindPortAssignment(channel);
    if (!adapter || !adapter->IsConnected())
        return false;
    OrvikSensor* sensor = channel->GetOrvikSensor();
    if (sensor && sensor->GetInputCount() >= 2) {
        const QVector<OrvikInterfaceChannel*> ports = GetPortAssignments(adapter);
        const int position = ports.indexOf(channel);
        // Looking only at later ports makes the mutual calls end: with one sensor on ports 0 and
        // 1, port 0 asks port 1, and port 1 looks beyond itself and finds none. Asking earlier
        // ports too would recurse without end. A channel that is not in the list starts at the end
        // and skips the loop.
        for (int later = position >= 0 ? position + 1 : ports.size(); later < ports.size(); ++later) {
            if (ports[later]->GetOrvikSensor() != sensor)
                continue;
            auto* own = dynamic_cast<OrvikInterface*>(sensor->GetInterface());
            if (!own || !own->IsChannelReady(ports[later]))
                return false;
        }
    }
    return OrvikInterface::IsChannelReady(channel);
}

void TolvaneDigitalInterface::AnnouncePlug(OrvikInterfaceChannel* channel, bool connected)
{
    // Set before anything is told, so handlers see the new state and a poll started from one of
    // them does not announce the same change again. The sensor's availability is likewise updated
    // before its event, and the channel's event comes last.
    channel->SetPlugged(connected);
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->GetDigitalInterface()->RefreshMeasurements();
    if (OrvikSensor* sensor = channel->GetOrvikSensor()) {
        sensor->UpdateAvailability();
        RaiseHubEvent(
            connected ? &OrvikHardware::OnSensorConnected : &OrvikHardware::OnSensorDisconnected, sensor);
    }
    RaiseHubEvent(
        connected ? &OrvikHardware::OnChannelConnected : &OrvikHardware::OnChannelDisconnected, channel);
}

void TolvaneDigitalInterface::PollForConnections()
{
    int position = 0;
    // The records are read anew for each step: the events may change them.
    for (int index = 0; index < mRecords.size(); ++index) {
        // The mask stays 0 when the adapter is gone, has no host or is not connected, so its ports
        // that were plugged are announced as unplugged.
        int32_t mask = 0;
        OrvikSensor* adapter = mRecords[index].mAdapter;
        OrvikInterface* host = adapter ? adapter->GetOrvikInterface() : nullptr;
        if (adapter && host && adapter->IsConnected())
            mask = host->ReadSensorStatus(adapter);
        // The position runs on across the records, one step per port, and so relies on them lying
        // end to end. The sizes are checked on each turn because a handler called by AnnouncePlug
        // may have removed records or channels.
        for (int port = 0; index < mRecords.size() && port < mRecords[index].mPorts.size()
             && position < GetOrvikChannels().size();
             ++port, ++position) {
            OrvikInterfaceChannel* channel = GetOrvikChannels()[position];
            if (!channel->HasPlugDetect())
                continue;
            // Bit n stands for port n: a mask of 5 means that ports 0 and 2 are plugged. The
            // unsigned cast keeps a negative mask from being shifted with its sign.
            const bool plugged = (uint32_t(mask) >> port) & 1u;
            if (plugged != channel->IsPlugged())
                AnnouncePlug(channel, plugged);
        }
    }
}

bool TolvaneDigitalInterface::IsInUse()
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    for (const AdapterRecord& record : qAsConst(mRecords)) {
        if (!record.mAdapter || !HasAllPorts(record))
            continue;
        for (int port = 0; port < record.mPorts.size(); ++port) {
            if (channels[record.mFirst + port]->GetOrvikSensor())
                return true;
        }
    }
    return false;
}

// Appends to the caller's list without emptying it, and returns false only when no record covers
// the position. The entry depends on the adapter's kind and, for a Kobri Gate, on the port: port 2
// uses entry 12, port 3 entry 11, ports 0 and 1 entry 13. An empty record has adapter id 0 and
// falls to the general entry.
bool TolvaneDigitalInterface::GetProbeChoices(int channelIndex, QVector<QPair<QString, int>>& choices)
{
    const int index = RecordAtPosition(channelIndex);
    if (index < 0)
        return false;
    const int port = channelIndex - mRecords[index].mFirst;
    const int adapterId = mRecords[index].mAdapter ? mRecords[index].mAdapter->GetSensorID() : 0;
    int entry = OtherPortProbes;
    if (IsKobriGate(adapterId))
        entry = port == KobriGateThirdPort   ? GateThirdPortProbes
            : port == KobriGateThirdPort + 1 ? GateFourthPortProbes
                                             : GatePortProbes;
    else if (adapterId == TwoPortAdapter)
        entry = TwoPortProbes;
    QList<QPair<QString, int>> entries;
    ZDatasheetCatalog::Instance().GetSensorMeasurementIds(entry, entries);
    for (const auto& probe : qAsConst(entries))
        choices.append(probe);
    return true;
}

void TolvaneDigitalInterface::SensorsChanged(OrvikSensor* added, OrvikSensor* removed)
{
    // True for a sensor that sits on an adapter's port. A sensor may be null or already without an
    // interface, so both are tested before the type.
    const auto onAdapters = [](OrvikSensor* sensor) {
        return sensor && sensor->GetInterface() && sensor->GetInterface()->GetType() == InterfaceType;
    };
    if (onAdapters(added) || onAdapters(removed))
        UpdatePortJoins();
    PrepareSampling();
}

void TolvaneDigitalInterface::ResetInterface()
{
    ClearAdapters();
    OrvikInterface::ResetInterface();
}

// Leads from a sensor on a port to the channel its adapter occupies on the host: sensor to
// channel, channel to position, position to record. Returns -1 if a step finds nothing.
int TolvaneDigitalInterface::GetAdapterHostChannel(OrvikSensor* sensor)
{
    OrvikInterfaceChannel* channel = FindChannelOfSensor(sensor);
    const int index = channel ? RecordAtPosition(GetOrvikChannels().indexOf(channel)) : -1;
    return index >= 0 ? EffectiveHostChannel(mRecords[index]) : -1;
}

void TolvaneDigitalInterface::RemovePortSensors(OrvikSensor* adapter)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    // GetPortAssignments returns a list of its own, so removing a sensor cannot upset the loop,
    // and each port's sensor is read only when its turn comes.
    for (OrvikInterfaceChannel* channel : GetPortAssignments(adapter)) {
        if (OrvikSensor* sensor = channel->GetOrvikSensor())
            hub->RemoveSensor(sensor, true, nullptr);
    }
}

// Works only for a Kobri Gate that has a record and an interface. On failure it returns false and
// leaves spacing untouched, which lets ApplyFactoryCalibration put its default there beforehand. A
// null spacing merely tests whether a valid value can be read.
bool TolvaneDigitalInterface::ReadFactoryCalibration(OrvikSensor* adapter, double* spacing)
{
    const AdapterRecord* found = nullptr;
    for (const AdapterRecord& record : qAsConst(mRecords)) {
        if (record.mAdapter == adapter && adapter && IsKobriGate(adapter->GetSensorID())
            && adapter->GetInterface()) {
            found = &record;
            break;
        }
    }
    if (!found)
        return false;
    const bool pair = adapter->GetSensorID() == KobriGateStateAdapter;
    QVector<double> values;
    if (!adapter->GetOrvikInterface()->ReadFactoryCalibration(EffectiveHostChannel(*found), 1, values)
        || values.size() < (pair ? 2 : 1)) {
        qDebug().noquote() << QStringLiteral("Failed to read factory calibration data from the Kobri Gate\n");
        return false;
    }
    // The state adapter delivers two values and their mean is used: 0.014 and 0.016 give 0.015.
    // The size check above ensures that both are present.
    const double value = pair ? (values[0] + values[1]) / 2.0 : values[0];
    // Written as a negated range so that a value that is not a number is refused too, since its
    // comparisons are false. The bounds themselves are also refused.
    if (!(value > LowestSpacing && value < HighestSpacing)) {
        qDebug().noquote() << QStringLiteral("Invalid factory calibration value from the Kobri Gate\n");
        return false;
    }
    if (spacing)
        *spacing = value;
    return true;
}

void TolvaneDigitalInterface::ApplyFactoryCalibration()
{
    // Works on a copy, so a change to mRecords while the constants are being set does not disturb
    // the loop.
    const QVector<AdapterRecord> records = mRecords;
    for (const AdapterRecord& record : records) {
        OrvikSensor* adapter = record.mAdapter;
        if (!adapter || !IsKobriGate(adapter->GetSensorID()) || !adapter->GetInterface() || record.mFirst < 0
            || record.mFirst >= GetOrvikChannels().size())
            continue;
        // Only the sensor on the adapter's first port receives the spacing.
        OrvikSensor* gate = GetOrvikChannels()[record.mFirst]->GetOrvikSensor();
        if (!gate)
            continue;
        double spacing = DefaultSpacing;
        // The result can be ignored: after a failure spacing still holds the default, which is
        // then written to the measurements.
        ReadFactoryCalibration(adapter, &spacing);
        for (OrvikMeasurement* measurement : gate->GetMeasurements(true)) {
            if (measurement->IsPhotogateSpacing())
                measurement->SetConstantValue(spacing);
        }
    }
}

// An empty record is written without an EUID, so its ports keep their place and Load makes an
// empty record from it again. The host channel is not saved; it is found through the adapter once
// that sits on a channel.
bool TolvaneDigitalInterface::Save(QDomElement& element)
{
    OrvikInterface::Save(element);
    QDomDocument document = element.ownerDocument();
    for (const AdapterRecord& record : qAsConst(mRecords)) {
        QDomElement adapter = document.createElement(QStringLiteral("Adapter"));
        if (record.mAdapter)
            adapter.setAttribute(QStringLiteral("EUID"), record.mAdapter->GetEUID().toString());
        XmlWriteIntAttribute(adapter, QStringLiteral("Index"), record.mFirst);
        XmlWriteIntAttribute(adapter, QStringLiteral("Size"), record.mPorts.size());
        element.appendChild(adapter);
    }
    return true;
}

bool TolvaneDigitalInterface::Load(const QDomElement& element)
{
    mRecords.clear();
    for (QDomElement channel = element.firstChildElement(QStringLiteral("Channel")); !channel.isNull();
         channel = channel.nextSiblingElement(QStringLiteral("Channel"))) {
        const int index = XmlIntAttributeOr(channel, QStringLiteral("Index"), -1);
        if (index >= MostSavedPorts) {
            qDebug().noquote()
                << QStringLiteral("TolvaneDigitalInterface::Load : port %1 skipped").arg(index);
            continue;
        }
        // A saved index of 5 with two channels present appends four, making 0 to 5 exist. A
        // missing index reads as -1 and adds nothing.
        if (index >= GetOrvikChannels().size())
            AppendPortChannels(index + 1 - GetOrvikChannels().size());
    }
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    int first = 0;
    for (QDomElement saved = element.firstChildElement(QStringLiteral("Adapter")); !saved.isNull();
         saved = saved.nextSiblingElement(QStringLiteral("Adapter"))) {
        int size = XmlIntAttributeOr(saved, QStringLiteral("Size"), 0);
        // A missing or zero size is read as two ports; after that only two and four are accepted.
        if (size == 0)
            size = TwoPorts;
        if (size != TwoPorts && size != KobriGatePorts) {
            qDebug().noquote() << QStringLiteral(
                "TolvaneDigitalInterface::Load : an adapter of %1 ports skipped")
                                      .arg(saved.attribute(QStringLiteral("Size")));
            continue;
        }
        const QUuid euid(saved.attribute(QStringLiteral("EUID")));
        // Without a hub, an EUID or a matching sensor the record is still made, but empty, so
        // AttachAdapter can fill it later.
        auto* adapter
            = hub && !euid.isNull() ? dynamic_cast<OrvikSensor*>(hub->FindSensorByEuid(euid)) : nullptr;
        // Only an adapter, and not one a record holds already, takes the record.
        if (adapter && (PortCountOf(adapter) == 0 || IndexOfAdapter(adapter) >= 0)) {
            qDebug().noquote() << QStringLiteral(
                "TolvaneDigitalInterface::Load : sensor %1 is no free adapter")
                                      .arg(euid.toString());
            adapter = nullptr;
        }
        AdapterRecord record;
        record.mAdapter = adapter;
        // The start is summed from the sizes in the order of the elements, not read from the saved
        // Index: sizes 4 and 2 give starts 0 and 4. This keeps the ascending order that
        // RecordAtPosition needs.
        record.mFirst = first;
        record.mPorts.resize(size);
        mRecords.append(record);
        first += size;
    }
    OrvikInterface::Load(element);
    if (mRecords.isEmpty()) {
        // With no adapter records loaded the channels are split into pairs without an adapter.
        // Five channels give records at 0 and 2, and the fifth stays without one.
        for (int pair = 0; pair + 1 < GetOrvikChannels().size(); pair += TwoPorts) {
            AdapterRecord record;
            record.mFirst = pair;
            record.mPorts.resize(TwoPorts);
            mRecords.append(record);
        }
    }
    return true;
}
