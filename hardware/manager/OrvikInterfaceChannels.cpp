/*
 * Builds an interface's channel list from its catalog entry, checks which channels a sensor can
 * use, moves outputs on and off channels, and tears everything down again. mChannels is the shared
 * state: BuildChannels and AddOutputChannel fill it, the lookups walk it and ClearChannels deletes
 * its entries. Channel numbers serve as positions in that list when neighbours are collected for a
 * sensor with several inputs, so the two must agree. Teardown first makes sensors and the hub drop
 * their channel pointers, then deletes sensors, outputs and channels in that order.
 */
#include "hardware/manager/OrvikInterface.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/FaceList.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/HardwareDatasheetNames.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/measurements/OrvikTriggerState.h"

#include <QDebug>
#include <QDomElement>

#include <cmath>
#include <utility>

// The channels of an interface: their layout from the catalog, the sensors and outputs on them, and
// their teardown.

namespace {

// The digital adapter interface pairs its ports two by two.
constexpr int DigitalAdapterInterfaceType = 1;
constexpr int UniversalInterfaceType = 13;

int ChannelKindOf(const QString& type)
{
    if (type == QLatin1String("Tolvane"))
        return OrvikInterfaceChannel::SensorBusPort;
    if (type == QLatin1String("CIAnalog"))
        return OrvikInterfaceChannel::AnalogInput;
    if (type == QLatin1String("CIDigital"))
        return OrvikInterfaceChannel::DigitalInput;
    if (type == QLatin1String("Output"))
        return OrvikInterfaceChannel::OutputKind;
    return OrvikInterfaceChannel::OtherKind;
}

// "NumInputs" of the sensor's datasheet, 1 when it gives none; false when the catalog does not know a
// positive id.
bool InputCountOfSensor(int sensorId, int& inputs)
{
    inputs = 1;
    // An id of zero or below is not looked up: it succeeds with one input, so the given channel is
    // enough for it.
    if (sensorId <= 0)
        return true;
    QDomElement element;
    if (!ZDatasheetCatalog::Instance().GetSensorElement(sensorId, element))
        return false;
    // Text that is no number becomes 0, which works like 1 because the callers look for neighbours
    // only when more inputs are wanted than channels are at hand.
    inputs = element.attribute(HardwareDatasheetNames::NumInputs, QStringLiteral("1")).toInt();
    return true;
}

} // namespace

void OrvikInterface::AppendChannel(OrvikInterfaceChannel* channel)
{
    channel->SetInterface(this);
    mChannels.append(channel);
}

// Takes the channel out of the list without deleting it, so after a true the caller owns it.
bool OrvikInterface::TakeChannel(OrvikInterfaceChannel* channel)
{
    return mChannels.removeOne(channel);
}

// Appends to mChannels without emptying it, so the list must be cleared before a second build. An
// unknown id returns false before any member is changed.
bool OrvikInterface::BuildChannels(int interfaceId)
{
    QDomElement element;
    if (!ZDatasheetCatalog::Instance().GetInterfaceElement(interfaceId, element)) {
        qDebug().noquote() << QStringLiteral(
            "OrvikInterface::BuildChannels : the catalog has no interface %1")
                                  .arg(interfaceId);
        return false;
    }
    const ZHWResourceInfo& strings = ZHWResourceInfo::Instance();
    mMutuallyExclusive = element.attribute(QStringLiteral("MutuallyExclusive")).toInt() != 0;
    mName = strings.TranslateInterfaceString(element.attribute(QStringLiteral("NameTag")));
    mSensorDisplayOrder = element.attribute(QStringLiteral("HasSensorDisplayOrder")).toInt() == 1;
    for (QDomElement child = element.firstChildElement(QStringLiteral("Channel")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("Channel"))) {
        auto* channel = new OrvikInterfaceChannel;
        AppendChannel(channel);
        channel->SetChannelNumber(child.attribute(QStringLiteral("ID")).toInt());
        const bool plugDetect = child.attribute(QStringLiteral("PlugDetect")).toInt() != 0;
        channel->SetPlugDetect(plugDetect);
        channel->SetPlugged(!plugDetect);

        const QString label = child.attribute(QStringLiteral("ChannelIDTag"));
        channel->SetChannelLabel(label);
        // Without a ChannelIDTag the label falls back to the translated qualifier, and the channel
        // counts as having an id only if that translation gives text.
        if (label.isEmpty()) {
            const QString qualifier = child.attribute(QStringLiteral("ChannelQualifier"));
            const QString translated
                = qualifier.isEmpty() ? QString() : strings.TranslateMeasurementString(qualifier);
            channel->SetHasChannelId(!translated.isEmpty());
            channel->SetQualifier(!translated.isEmpty());
            channel->SetChannelLabel(translated);
        }

        int ordinal = child.attribute(QStringLiteral("Ordinal")).toInt();
        QString name = strings.TranslateSensorString(child.attribute(QStringLiteral("NameTag")));
        // A nonzero Ordinal fills the placeholder in the translated name: 2 turns "CH %1" into "CH
        // 2". Otherwise the name stays as it is and OrdinalPos supplies the number for the output
        // below.
        if (ordinal != 0)
            name = name.arg(ordinal);
        else
            ordinal = child.attribute(QStringLiteral("OrdinalPos")).toInt();
        channel->SetName(name);
        channel->SetKind(ChannelKindOf(child.attribute(QStringLiteral("Type"))));
        if (mSensorDisplayOrder)
            channel->SetSensorDisplayOrder(child.attribute(QStringLiteral("SensorDisplayOrder")).toInt());

        const int outputType = child.attribute(QStringLiteral("OutputType")).toInt();
        if (outputType != 0) {
            auto* output = new OrvikOutput(outputType);
            output->SetName(name);
            output->SetInterface(this);
            output->SetOrdinal(ordinal);
            channel->SetOutput(output);
        }
    }
    return true;
}

// Lists a sensor once however many channels it has. With a display order, the orders 0 to channel
// count less one are searched in turn and the first occupied channel with that order wins, so
// orders must be distinct between sensors and lie in that range: 0 to 3 for 4 channels.
void OrvikInterface::GetSensorsInOrder(QVector<OrvikSensor*>& sensors)
{
    sensors.clear();
    if (mSensorDisplayOrder) {
        for (int order = 0; order < mChannels.size(); ++order) {
            for (OrvikInterfaceChannel* channel : qAsConst(mChannels)) {
                if (channel->GetOrvikSensor() && channel->GetSensorDisplayOrder() == order) {
                    // A sensor on several channels carries several orders; it is listed once.
                    if (!sensors.contains(channel->GetOrvikSensor()))
                        sensors.append(channel->GetOrvikSensor());
                    break;
                }
            }
        }
        return;
    }
    for (int index = 0; index < mChannels.size(); ++index) {
        OrvikSensor* sensor = mChannels[index]->GetOrvikSensor();
        if (!sensor)
            continue;
        // The last channel of a sensor decides its place: channels holding A, B, A give the list
        // B, A.
        const bool laterToo = std::any_of(mChannels.cbegin() + index + 1, mChannels.cend(),
            [sensor](OrvikInterfaceChannel* later) { return later->GetOrvikSensor() == sensor; });
        if (!laterToo)
            sensors.append(sensor);
    }
}

QVector<Korvel::ISensor*> OrvikInterface::GetSensors()
{
    QVector<OrvikSensor*> sensors;
    GetSensorsInOrder(sensors);
    return AsFaces<Korvel::ISensor>(sensors);
}

QVector<Korvel::IInterfaceChannel*> OrvikInterface::GetChannels()
{
    return AsFaces<Korvel::IInterfaceChannel>(mChannels);
}

// Extends channels with neighbours until it holds as many as inputs asks for. The first channel's
// number is used as an index into mChannels: channel 1 with three inputs gives 1, 2, 3. If the
// channels run out the result is false, and those already appended stay in the list.
bool OrvikInterface::CollectInputChannels(int inputs, QVector<OrvikInterfaceChannel*>& channels)
{
    if (channels.isEmpty())
        return false;
    OrvikInterfaceChannel* first = channels.first();
    int index = first->GetChannelNumber();
    while (channels.size() < inputs) {
        if (mType == DigitalAdapterInterfaceType) {
            // The partner is the channel before an odd position or after an even one, so starting
            // from 2 or from 3 both give 2, 3 in ascending order. At most one partner is added,
            // whatever inputs says.
            const int position = std::max(0, mChannels.indexOf(first));
            if (position % 2 == 1) {
                if (index > 0 && index - 1 < mChannels.size())
                    channels.prepend(mChannels[index - 1]);
            } else if (index + 1 < mChannels.size()) {
                channels.append(mChannels[index + 1]);
            }
            return true;
        }
        if (index + 1 >= mChannels.size())
            return false;
        channels.append(mChannels[++index]);
    }
    return true;
}

// The outcome of the neighbour search is ignored, so near the end of the list the result can be
// shorter than the input count. A sensor unknown to the catalog gets the given channel alone.
QVector<OrvikInterfaceChannel*> OrvikInterface::GetChannelsForSensor(
    int sensorId, OrvikInterfaceChannel* channel)
{
    QVector<OrvikInterfaceChannel*> channels { channel };
    int inputs = 1;
    if (!InputCountOfSensor(sensorId, inputs)) {
        qDebug().noquote()
            << QStringLiteral("AddSensor: Could not find datasheet for sensor %1").arg(sensorId);
        return channels;
    }
    if (inputs > 1)
        CollectInputChannels(inputs, channels);
    return channels;
}

// Entries that are null or of another class are dropped first. A list that is too short is
// extended with neighbours, so the first channel alone may be passed.
bool OrvikInterface::CanAssignSensorToChannels(int sensorId, const QVector<Korvel::IInterfaceChannel*>& list)
{
    QVector<OrvikInterfaceChannel*> channels;
    for (Korvel::IInterfaceChannel* entry : list) {
        if (auto* channel = dynamic_cast<OrvikInterfaceChannel*>(entry))
            channels.append(channel);
    }
    int inputs = 1;
    if (channels.isEmpty() || !InputCountOfSensor(sensorId, inputs))
        return false;
    if (inputs > channels.size() && !CollectInputChannels(inputs, channels))
        return false;
    // A single channel is accepted without a look at its kind or at a sensor already on it; the
    // conditions below concern sensors that span several channels.
    if (channels.size() < 2)
        return true;
    return std::all_of(channels.cbegin(), channels.cend(), [this](OrvikInterfaceChannel* channel) {
        return channel->GetKind() == OrvikInterfaceChannel::DigitalInput && channel->HasChannelId()
            && !channel->GetOrvikSensor()
            && !(mType == UniversalInterfaceType && channel->IsExpansionDigitalChannel());
    });
}

bool OrvikInterface::IsChannelActive(Korvel::IInterfaceChannel* channel)
{
    auto* own = dynamic_cast<OrvikInterfaceChannel*>(channel);
    if (!own || !mChannels.contains(own))
        return false;
    return IsConnected() && !(own->HasPlugDetect() && !own->IsPlugged());
}

bool OrvikInterface::IsChannelReady(OrvikInterfaceChannel* channel)
{
    if (!channel || !mChannels.contains(channel) || !IsConnected() || !IsChannelEnabled(channel))
        return false;
    auto ok = [](OrvikInterfaceChannel* ch) { return !ch->HasPlugDetect() || ch->IsPlugged(); };
    OrvikSensor* sensor = channel->GetOrvikSensor();
    const int position = mChannels.indexOf(channel);
    // A sensor on two neighbouring channels needs both plugged. With it on positions 2 and 3,
    // asking for 2 checks both, while asking for 3 finds no further channel of it and checks 3
    // alone.
    if (sensor && sensor->GetInputCount() > 1 && position + 1 < mChannels.size()
        && mChannels[position + 1]->GetOrvikSensor() == sensor)
        return ok(channel) && ok(mChannels[position + 1]);
    return ok(channel);
}

OrvikInterfaceChannel* OrvikInterface::FindChannelOfSensor(const OrvikSensor* sensor) const
{
    return OrvikInterfaceChannel::FindChannelBySensor(mChannels, sensor);
}

OrvikInterfaceChannel* OrvikInterface::FindChannelOfOutput(const OrvikOutput* output) const
{
    // Without this test a null output would match the first channel that has none.
    if (!output)
        return nullptr;
    for (OrvikInterfaceChannel* channel : mChannels) {
        if (channel->GetOrvikOutput() == output)
            return channel;
    }
    return nullptr;
}

// Counts occupied channels, not sensors: with A, A, empty, B the index of B is 2, so it is no
// position in the GetSensorsInOrder list. Null gives -1.
int OrvikInterface::GetSensorIndex(OrvikSensor* sensor)
{
    int occupied = 0;
    for (OrvikInterfaceChannel* channel : qAsConst(mChannels)) {
        if (!channel->GetOrvikSensor())
            continue;
        if (channel->GetOrvikSensor() == sensor)
            return occupied;
        ++occupied;
    }
    return -1;
}

void OrvikInterface::SetPreferredColor(int colour)
{
    mPreferredColor = colour;
    QVector<OrvikSensor*> sensors;
    GetSensorsInOrder(sensors);
    for (OrvikSensor* sensor : qAsConst(sensors)) {
        for (OrvikMeasurement* measurement : sensor->GetMeasurements(false)) {
            if (!measurement->IsHidden())
                measurement->SetPreferredColor(true, colour);
        }
    }
}

// Acts only where the catalog marks the sensors as mutually exclusive, and ignores events about
// sensors of other interfaces.
void OrvikInterface::OnSensorTurnedOn(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    if (!mMutuallyExclusive)
        return;
    auto* turnedOn = static_cast<OrvikSensor*>(arguments.mSensor);
    if (!turnedOn || turnedOn->GetOrvikInterface() != this)
        return;
    // Turning a sensor off raises the hub's turned-off event, whose handlers may change the channels.
    const QVector<OrvikInterfaceChannel*> channels = mChannels;
    for (OrvikInterfaceChannel* channel : channels) {
        OrvikSensor* other = channel->GetOrvikSensor();
        if (other && other != turnedOn)
            other->SetUserTurnedOn(false);
    }
}

bool OrvikInterface::AddOutputChannel(int outputType, bool)
{
    auto* channel = new OrvikInterfaceChannel;
    // Read before the channel is appended, so the number equals its coming position: a fifth
    // channel gets 4.
    channel->SetChannelNumber(mChannels.size());
    channel->SetPlugDetect(false);
    channel->SetPlugged(false);
    channel->SetHasChannelId(true);
    channel->SetKind(OrvikInterfaceChannel::OutputKind);
    auto* output = new OrvikOutput(outputType);
    output->SetInterface(this);
    channel->SetOutput(output);
    AppendChannel(channel);
    return true;
}

bool OrvikInterface::RemoveOutput(OrvikInterfaceChannel* channel, bool keep)
{
    if (!channel || !mChannels.contains(channel))
        return false;
    // Fetched first because the channel forgets it below. With keep set the output is not deleted
    // and the caller has to take it over, for example through KeepRemovedOutput.
    OrvikOutput* output = channel->GetOrvikOutput();
    channel->DetachOutput();
    channel->SetOutput(nullptr);
    if (!keep)
        delete output;
    return true;
}

// The list owns the output from here on. With a null channel nothing is recorded and the caller
// still owns it.
void OrvikInterface::KeepRemovedOutput(OrvikOutput* output, OrvikInterfaceChannel* channel)
{
    if (output && channel)
        mKeptOutputs.append({ output, channel });
}

void OrvikInterface::RestoreKeptOutputs()
{
    // The member is emptied first, so handlers of the event that SetOutput raises find no kept
    // entries and cannot disturb this loop.
    const auto kept = std::exchange(mKeptOutputs, {});
    for (const auto& entry : kept) {
        // The channel may have left the list since, so it is looked up before it is dereferenced.
        // If it is gone or has a new output, the kept one is deleted.
        if (mChannels.contains(entry.second) && entry.second->GetOutput() == nullptr)
            SetOutput(entry.first, entry.second);
        else
            delete entry.first;
    }
}

// The output is stored and attached before the event, so handlers find it in place. A null output
// raises no event.
bool OrvikInterface::SetOutput(OrvikOutput* output, OrvikInterfaceChannel* channel)
{
    if (!channel || !mChannels.contains(channel))
        return false;
    channel->SetOutput(output);
    channel->AttachOutput();
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance(); hub && output) {
        Korvel::OutputChangedEventArgs arguments(this, true);
        hub->OnOutputAdded.Raise(*output, arguments);
    }
    return true;
}

void OrvikInterface::ApplyAutoOutputs(int first, int last, bool starting)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub && static_cast<OrvikTriggerState*>(hub->GetTriggerState())->mRestarting)
        return;
    // Both ends are inclusive and clamped: with 4 channels, -1 to 9 covers 0 to 3.
    for (int index = std::max(0, first); index <= last && index < mChannels.size(); ++index) {
        OrvikOutput* output = mChannels[index]->GetOrvikOutput();
        if (!output || output->GetMode() != OrvikOutput::Auto)
            continue;
        output->SetEnabled(starting);
        if (starting && output->GetToolFlag())
            output->ClearDCVoltage();
    }
}

void OrvikInterface::ResetInterface()
{
    const QVector<OrvikInterfaceChannel*> channels = mChannels;
    for (OrvikInterfaceChannel* channel : channels)
        RemoveSensor(channel, false, false, nullptr);
    ClearChannels();
}

void OrvikInterface::ClearChannels()
{
    for (const auto& entry : std::exchange(mKeptOutputs, {}))
        delete entry.first;
    // Sensors off the channels (unconnected ones, ones kept for undo) must not keep listing them.
    for (OrvikSensor* sensor : QVector<OrvikSensor*>(mNamingSensors)) {
        if (!FindChannelOfSensor(sensor))
            sensor->ForgetChannels(mChannels);
    }
    if (OrvikHardware* registry = OrvikHardware::Instance())
        registry->ForgetRemovedChannels(mChannels);
    // The channels must still exist here, because each sensor is taken off them before it is
    // deleted.
    DeleteChannelSensors();
    for (OrvikInterfaceChannel* channel : qAsConst(mChannels)) {
        if (!channel)
            continue;
        if (OrvikOutput* output = channel->GetOrvikOutput()) {
            // A NaN level counts as a level to take down.
            if (!(output->GetDCVoltage() == 0.0)) {
                output->SetDCVoltage(0.0);
                UpdateOutputDcVoltage(output);
            }
            delete output;
            channel->SetOutput(nullptr);
        }
    }
    qDeleteAll(mChannels);
    mChannels.clear();
}

void OrvikInterface::DeleteChannelSensors()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    for (OrvikInterfaceChannel* channel : qAsConst(mChannels)) {
        OrvikSensor* sensor = channel ? channel->GetOrvikSensor() : nullptr;
        if (!sensor)
            continue;
        // A sensor with several inputs leaves every channel before it is deleted, once.
        for (OrvikInterfaceChannel* holder : qAsConst(mChannels)) {
            // Clearing every holder also makes the outer loop skip the sensor's other channels,
            // where it would otherwise meet a deleted sensor.
            if (holder && holder->GetOrvikSensor() == sensor) {
                sensor->RemoveChannel(holder);
                holder->StoreSensor(nullptr);
            }
        }
        // Handlers run while the sensor still exists but is already off its channels. They must
        // not keep the pointer, as the sensor is deleted next.
        if (hub && hub->OnSensorRemoved.HandlerCount() > 0) {
            sensor->DropMeasurements(false);
            Korvel::SensorEventArgs arguments(sensor);
            hub->OnSensorRemoved.Raise(*hub, arguments);
        }
        delete sensor;
    }
}

void OrvikInterface::AddNamingSensor(OrvikSensor* sensor)
{
    if (sensor && !mNamingSensors.contains(sensor))
        mNamingSensors.append(sensor);
}

void OrvikInterface::RemoveNamingSensor(OrvikSensor* sensor)
{
    mNamingSensors.removeOne(sensor);
}

void OrvikInterface::ForgetNamingSensors()
{
    // Sensors that outlive their interface (unconnected ones, ones kept for undo) must not keep a
    // pointer to it.
    const QVector<OrvikSensor*> sensors = mNamingSensors;
    // Cleared before the loop, so a RemoveNamingSensor call during ForgetInterface finds nothing
    // to remove, and the loop runs on the copy.
    mNamingSensors.clear();
    for (OrvikSensor* sensor : sensors)
        sensor->ForgetInterface(this);
}

// Adds to the end of choices and keeps what the caller has already put there.
void OrvikInterface::AppendGroupChoices(int group, QVector<QPair<QString, int>>& choices)
{
    QList<QPair<QString, int>> entries;
    ZDatasheetCatalog::Instance().GetSensorGroupEntries(group, entries);
    for (const auto& entry : qAsConst(entries))
        choices.append(entry);
}
