/*
 * Links one port to its interface, sensor, output, bindings and timers. Questions about the
 * hardware are passed to mInterface with the channel or its number, and get a neutral answer when
 * no interface is set. Changes of sensor, probe, output and place are announced through the hub's
 * events, which are skipped when no hub is available. Timer lists are kept in step from both
 * sides: adding, removing and destroying a channel also tells the timer. TakeOverFrom uses these
 * parts to move the probe, then the bindings, then the timers from another channel.
 */
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include "framework/core/format/LabelTexts.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/macros/OrvikMacroCustomTimer.h"
#include "hardware/macros/OrvikTimerTests.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/ChannelSwappedEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/ProbeEventArgs.h"
#include "hardware/manager/events/SensorClearedEventArgs.h"
#include "hardware/measurements/IChannelBinding.h"
#include "hardware/measurements/OrvikOutput.h"

namespace {

constexpr int UniversalInterfaceType = 13;
constexpr int SmallUniversalInterfaceType = 22;
constexpr int HL450Type = 9;
constexpr int HL300Type = 10;
// Wireless devices that show a channel by its label alone.
constexpr int LabelOnlyWirelessType = 1048;
constexpr int ActuvoBoardType = 1057;

} // namespace

// The list holds plain pointers and the cast reads the object behind each one, so listed timers
// must still exist here. Only OrvikMacroCustomTimer objects are told; the list itself goes with
// the channel.
OrvikInterfaceChannel::~OrvikInterfaceChannel()
{
    for (Korvel::ICustomTimer* timer : qAsConst(mCustomTimers)) {
        if (auto* own = dynamic_cast<OrvikMacroCustomTimer*>(timer))
            own->NoteUnlistedFrom(this);
    }
    OrvikTimerTests::ForgetChannel(this);
}

int OrvikInterfaceChannel::InterfaceType() const
{
    // 0 equals none of the type constants above, so a channel without an interface fails each type
    // test.
    return mInterface ? mInterface->GetType() : 0;
}

Korvel::IInterface* OrvikInterfaceChannel::GetInterface()
{
    return mInterface;
}

Korvel::ISensor* OrvikInterfaceChannel::GetSensor()
{
    return mSensor;
}

void OrvikInterfaceChannel::SetSensor(Korvel::ISensor* sensor)
{
    // The cast is not checked: the argument must be an OrvikSensor or null. Call SetInterface
    // first, since the sensor is attached to whatever mInterface holds now.
    mSensor = static_cast<OrvikSensor*>(sensor);
    if (mSensor) {
        mSensor->AttachToInterface(mInterface);
        return;
    }
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        Korvel::SensorClearedEventArgs arguments;
        hub->OnSensorCleared.Raise(*hub, arguments);
    }
}

Korvel::IOutput* OrvikInterfaceChannel::GetOutput()
{
    return mOutput;
}

bool OrvikInterfaceChannel::DetachOutput()
{
    if (!mOutput)
        return false;
    // Disabled before the removal is announced. mOutput keeps its pointer, so AttachOutput can
    // bring the same output back.
    mOutput->SetEnabled(false);
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        Korvel::OutputChangedEventArgs arguments(mInterface, false);
        hub->OnOutputRemoved.Raise(*mOutput, arguments);
    }
    return true;
}

bool OrvikInterfaceChannel::AttachOutput()
{
    if (!mOutput)
        return false;
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        Korvel::OutputChangedEventArgs arguments(mInterface, false);
        hub->OnOutputAdded.Raise(*mOutput, arguments);
    }
    // The reverse order of DetachOutput: the handlers of OnOutputAdded run before this line
    // enables the output.
    mOutput->SetEnabled(true);
    return true;
}

QString OrvikInterfaceChannel::GetDisplayName()
{
    const QString interfaceName = mInterface ? mInterface->GetName() : QString();
    if (interfaceName.isEmpty())
        return mChannelLabel;
    // A device with a subtype presents itself as a single channel.
    if (mInterface->GetSubType() != 0 || mChannelLabel.isEmpty())
        return interfaceName;
    const int type = mInterface->GetType();
    if (type == LabelOnlyWirelessType || type == ActuvoBoardType)
        return mChannelLabel;
    // The two-argument arg() fills both places in one pass, so a "%1" inside the interface's name
    // is not replaced by the label.
    return ZHWResourceInfo::Instance()
        .TranslateInterfaceString(QStringLiteral("IfChanJoin"))
        .arg(interfaceName, mChannelLabel);
}

bool OrvikInterfaceChannel::IsConnected()
{
    return mInterface && mInterface->IsChannelReady(this);
}

// names[i] belongs to ids[i]. Without an interface both lists keep their old content; otherwise
// they are replaced, even when the result is false.
bool OrvikInterfaceChannel::GetSensorChoices(QVector<int>& ids, QStringList& names)
{
    if (!mInterface)
        return false;
    QVector<QPair<QString, int>> choices;
    const bool result = mInterface->GetProbeChoices(mChannelNumber, choices);
    ids.clear();
    names.clear();
    for (const auto& choice : qAsConst(choices)) {
        names.append(choice.first);
        ids.append(choice.second);
    }
    return result;
}

Korvel::ISensor* OrvikInterfaceChannel::AddSensor(int sensorId)
{
    return mInterface ? mInterface->AddSensorToChannel(this, sensorId, false) : nullptr;
}

void OrvikInterfaceChannel::SetProbeType(int sensorId)
{
    if (sensorId == mProbeType)
        return;
    // Type and label are stored before the event, so handlers already read the new probe, and one
    // that sets the same probe again returns at once. An adapter interface makes its own label,
    // even for 0; elsewhere 0 clears it.
    mProbeType = sensorId;
    if (auto* adapters = dynamic_cast<TolvaneDigitalInterface*>(mInterface))
        mProbeLabel = adapters->ProbeLabelOf(this, sensorId);
    else if (sensorId != 0)
        mProbeLabel = JoinValueAndUnit(
            ZHWResourceInfo::Instance().GetSensorName(sensorId), GetDisplayName(), false, false);
    else
        mProbeLabel.clear();
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        Korvel::ProbeEventArgs arguments(sensorId, this);
        hub->OnProbeChanged.Raise(*hub, arguments);
    }
    if (mInterface)
        mInterface->UpdateScanList(0, 0);
}

// Unlike SetProbeType(0), this raises no event and leaves the interface's scan list alone.
void OrvikInterfaceChannel::ClearProbe()
{
    mProbeType = 0;
    mProbeLabel.clear();
}

bool OrvikInterfaceChannel::IsAnalogInput()
{
    return mInterface && mInterface->IsAnalogInput(mChannelNumber);
}

int OrvikInterfaceChannel::ReadSensorId()
{
    return mInterface ? mInterface->ReadSensorId(mChannelNumber) : -1;
}

bool OrvikInterfaceChannel::WriteAnalogInputWord(uint16_t word)
{
    return mInterface && mInterface->WriteAnalogInputWord(mChannelNumber, word);
}

// Each binding is listed once; a repeated call changes nothing and gives true as well.
bool OrvikInterfaceChannel::AddBinding(Korvel::IChannelBinding* binding)
{
    if (!mBindings.contains(binding))
        mBindings.append(binding);
    return true;
}

bool OrvikInterfaceChannel::RemoveBinding(Korvel::IChannelBinding* binding)
{
    return mBindings.removeOne(binding);
}

bool OrvikInterfaceChannel::IsExpansionChannel()
{
    return IsExpansionAnalogChannel() || IsExpansionDigitalChannel();
}

// The kind counts as well as the number: on the universal interface, channel 9 is an expansion
// channel as an AnalogInput but not as a DigitalInput.
bool OrvikInterfaceChannel::IsExpansionAnalogChannel()
{
    return InterfaceType() == UniversalInterfaceType && mKind == AnalogInput
        && ((mChannelNumber >= 8 && mChannelNumber <= 10) || (mChannelNumber >= 45 && mChannelNumber <= 47));
}

bool OrvikInterfaceChannel::IsExpansionDigitalChannel()
{
    return InterfaceType() == UniversalInterfaceType && mKind == DigitalInput && mChannelNumber >= 27
        && mChannelNumber <= 34;
}

void OrvikInterfaceChannel::TakeOverFrom(Korvel::IInterfaceChannel* other)
{
    if (!other || other == this)
        return;
    // A source without a probe leaves this channel's own probe as it is. Otherwise both channels
    // change through SetProbeType, first this one, then the source.
    if (const int probe = other->GetProbeType()) {
        SetProbeType(probe);
        other->SetProbeType(0);
    }
    // A copy, taken before the source is cleared, so ChannelMoved may change either channel's list
    // without disturbing the loop.
    const QVector<Korvel::IChannelBinding*> moved = other->GetBindings();
    other->ClearBindings();
    const int fromNumber = other->GetChannelNumber();
    for (Korvel::IChannelBinding* binding : moved) {
        mBindings.append(binding);
        // The binding is already listed here when it hears of the move, and it gets the old
        // channel's number. Each moved object raises its own swap event: two bindings and one
        // timer make three.
        binding->ChannelMoved(fromNumber, this);
        RaiseChannelSwapped(other);
    }
    // The user-built timers follow too: their tests name this channel from now on.
    auto* source = dynamic_cast<OrvikInterfaceChannel*>(other);
    // Only another OrvikInterfaceChannel gives access to its timers. For other channels the copy
    // is empty, so the loop never uses a null source. RemoveCustomTimer shortens the source's own
    // list, hence the copy.
    const QVector<Korvel::ICustomTimer*> timers
        = source ? source->mCustomTimers : QVector<Korvel::ICustomTimer*>();
    for (Korvel::ICustomTimer* timer : timers) {
        source->RemoveCustomTimer(timer);
        AddCustomTimer(timer);
        timer->SetChannelByIndex(fromNumber, this);
        RaiseChannelSwapped(other);
    }
}

void OrvikInterfaceChannel::RaiseChannelSwapped(Korvel::IInterfaceChannel* from)
{
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        Korvel::ChannelSwappedEventArgs arguments(from, this);
        hub->OnChannelSwapped.Raise(*hub, arguments);
    }
}

// Older interfaces are judged by kind and by a name without "Output" (case matters), universal
// ones by the channel number alone: 4 to 7, or 2 and 3 on the small one.
bool OrvikInterfaceChannel::IsPlainAnalogChannel()
{
    const int type = InterfaceType();
    if (type == HL300Type || type == HL450Type)
        return mKind == AnalogInput && !mName.contains(QLatin1String("Output"));
    if (type == UniversalInterfaceType)
        return mChannelNumber >= 4 && mChannelNumber <= 7;
    return type == SmallUniversalInterfaceType && (mChannelNumber == 2 || mChannelNumber == 3);
}

bool OrvikInterfaceChannel::IsAnalogOutputChannel() const
{
    return mKind == AnalogInput && mChannelLabel.contains(QLatin1String("Output"));
}

OrvikInterfaceChannel* OrvikInterfaceChannel::FindChannelBySensor(
    const QVector<OrvikInterfaceChannel*>& channels, const Korvel::ISensor* sensor)
{
    // Without this check a null sensor would match the first channel that has no sensor.
    if (!sensor)
        return nullptr;
    for (OrvikInterfaceChannel* channel : channels) {
        if (channel && channel->mSensor == sensor)
            return channel;
    }
    return nullptr;
}

bool OrvikInterfaceChannel::AddCustomTimer(Korvel::ICustomTimer* timer)
{
    if (!timer || mCustomTimers.contains(timer))
        return true;
    // Reached only for a timer not yet listed, so each NoteListedOn is matched by one
    // NoteUnlistedFrom, from RemoveCustomTimer or the destructor.
    mCustomTimers.append(timer);
    if (auto* own = dynamic_cast<OrvikMacroCustomTimer*>(timer))
        own->NoteListedOn(this);
    return true;
}

bool OrvikInterfaceChannel::RemoveCustomTimer(Korvel::ICustomTimer* timer)
{
    if (!mCustomTimers.removeOne(timer))
        return false;
    if (auto* own = dynamic_cast<OrvikMacroCustomTimer*>(timer))
        own->NoteUnlistedFrom(this);
    return true;
}
