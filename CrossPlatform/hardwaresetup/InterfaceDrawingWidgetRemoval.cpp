/*
 * Removes sensors, probes, outputs and whole interfaces from the hardware drawing by pushing
 * commands on the shared undo stack. A chosen port is copied into a PortTarget, which carries
 * identities next to its pointers, because menus and dialogs let the hardware change while they
 * are open. After such a wait Refresh finds the port again or stops the removal. Per-port removal
 * then splits into a plain path and one that also deals with custom timers and the digital timer
 * tool. Removing an interface first collects commands for its ports, asks if timers or their
 * sensors are affected, and then pushes everything as one macro.
 */
#include "CrossPlatform/hardwaresetup/InterfaceDrawingWidget.h"

#include "CrossPlatform/hardwaresetup/HardwareUndoRemoveCommands.h"
#include "CrossPlatform/hardwaresetup/RemoveOutputUndoCommand.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/propertyadapters/commands/RemoveCustomTimersUndoCmd.h"
#include "CrossPlatform/propertyadapters/commands/RemoveDisconnectedSensorUndoCmd.h"
#include "CrossPlatform/propertyadapters/commands/RemoveSensorUndoCommand.h"
#include "CrossPlatform/sensorsetup/ExperimentSetupConfirmDialog.h"
#include "CrossPlatform/sensorsetup/SetupChannelInfo.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "CrossPlatform/timers/DigitalTimerTool.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>
#include <QDialog>
#include <QMenu>

#include <algorithm>
#include <utility>

namespace {

// String resource ids, turned into text by RemovalText each time a menu, message or macro label is
// built.
constexpr int RemoveInterfaceMenuText = 10465;
constexpr int RemoveText = 10467;
constexpr int RemoveAbsentText = 10468;
constexpr int RemoveMotorPortText = 12731;
constexpr int TimersLostText = 11910;
constexpr int TimersLostTailText = 11911;
constexpr int RemoveTimersMacroText = 11912;
constexpr int InterfaceTimersText = 11738;
constexpr int InterfaceTimersTailText = 11739;
constexpr int InterfaceTimersTitleText = 11740;
constexpr int MotorPortType = 1057;
constexpr int WiredUsbConnection = 1;
// Probe types that CountTimingDevices counts. All of them lie inside the range IsTimingId accepts,
// but that range is far wider, so the two tests are not interchangeable.
constexpr qint32 ProbeTimingIds[] = { 21022, 22016, 22020, 22128, 22133 };

QString RemovalText(int id)
{
    return ZResourceManager::GetString(id);
}

// A text that names what it is about when it has the place for it.
QString WithArgument(const QString& text, const QString& argument)
{
    // QString::arg on a text without a place marker prints a warning and inserts nothing, so such
    // a text is returned as it is.
    return text.contains(QLatin1String("%1")) ? text.arg(argument) : text;
}

bool IsTimingId(qint32 id)
{
    // Both ends belong to the range: 21000 and 22999 pass, 23000 does not.
    return id >= 21000 && id <= 22999;
}

// Sensors with these ids are judged in ShowInterfaceMenu by what sits on the ports assigned to
// them, not by their own state alone.
bool IsAdapterId(qint32 id)
{
    return id == 1129 || id == 1128 || id == 266 || id == 2055;
}

QVector<Korvel::ICustomTimer*> TimersOf(Korvel::IInterfaceChannel* channel)
{
    // The timer list is read from the concrete channel class. A null channel or another
    // implementation fails the cast and gives an empty list, so callers can loop without a check.
    auto* own = dynamic_cast<OrvikInterfaceChannel*>(channel);
    return own ? own->GetCustomTimers() : QVector<Korvel::ICustomTimer*>();
}

// Gives an empty string for a null timer or one without a measurement.
QString NameOf(Korvel::ICustomTimer* timer)
{
    Korvel::IMeasurement* measurement = timer ? timer->GetMeasurement() : nullptr;
    return measurement ? measurement->GetName() : QString();
}

// One channel with a timer is enough. A null sensor counts as unused, which lets callers pass the
// result of a failed cast directly.
bool UsedByCustomTimers(OrvikSensor* sensor)
{
    if (!sensor)
        return false;
    for (OrvikInterfaceChannel* channel : sensor->GetOrvikChannels()) {
        if (channel && !channel->GetCustomTimers().isEmpty())
            return true;
    }
    return false;
}

QVector<Korvel::IInterfaceChannel*> ChannelsOf(Korvel::ISensor* sensor)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    auto* own = dynamic_cast<OrvikSensor*>(sensor);
    // Empty when there is no hub or the sensor is not an OrvikSensor.
    return hub && own ? hub->GetSensorChannels(own) : QVector<Korvel::IInterfaceChannel*>();
}

// Keeps the first place of each key.
template <typename Key, typename Value>
void AddOnce(std::vector<std::pair<Key, Value>>& pairs, Key key, Value value)
{
    // The linear search over a vector keeps the pairs in the order they were met, which later sets
    // the order of the timer commands and of the names in the question.
    const auto known = std::find_if(
        pairs.begin(), pairs.end(), [key](const std::pair<Key, Value>& pair) { return pair.first == key; });
    if (known == pairs.end())
        pairs.emplace_back(key, value);
}

} // namespace

// Takes a snapshot of the drawing's entry so that later steps need not touch the entry itself. The
// EUID is stored beside the sensor pointer because only the identity can still be compared once
// the object may be gone. A sensor of another class becomes null here, with a null EUID.
InterfaceDrawingWidget::PortTarget InterfaceDrawingWidget::TargetOf(const SetupChannelInfo& entry)
{
    PortTarget target;
    target.mChannel = entry.mChannel;
    target.mChannelId = ChannelIdentity::Of(entry.mChannel);
    target.mSensor = dynamic_cast<OrvikSensor*>(entry.mSensor);
    target.mSensorEuid = target.mSensor ? target.mSensor->GetEUID() : QUuid();
    target.mSensorId = entry.mSensorId;
    target.mProbeId = entry.mProbeId;
    target.mKind = entry.mKind;
    return target;
}

// Looks the port up again by identity and replaces the target's pointers. Returns false if the
// port is gone or holds a different sensor than before. Call it after anything that runs an event
// loop and before using the target again.
bool InterfaceDrawingWidget::Refresh(PortTarget& target)
{
    // Without an identity there is nothing to look up. The target passes unchanged if it has a
    // channel and no sensor; one with a sensor is refused.
    if (target.mChannelId.IsNull())
        return target.mChannel != nullptr && !target.mSensor;
    OrvikInterfaceChannel* channel = target.mChannelId.Find();
    OrvikSensor* sensor = channel ? channel->GetOrvikSensor() : nullptr;
    const QUuid euid = sensor ? sensor->GetEUID() : QUuid();
    // An empty port has a null EUID, so the comparison catches all three changes: a sensor
    // removed, a sensor exchanged, and a sensor plugged into a port that was empty.
    if (!channel || euid != target.mSensorEuid) {
        qWarning().noquote() << QStringLiteral(
            "InterfaceDrawingWidget : the port changed meanwhile; nothing removed");
        return false;
    }
    target.mChannel = channel;
    target.mSensor = sensor;
    // Only the pointers and the probe type are renewed; the sensor id and the kind stay as they
    // were in the snapshot.
    target.mProbeId = channel->GetProbeType();
    return true;
}

// Waits for the user's answer, and hardware can come or go meanwhile. Callers therefore follow an
// accepted answer with Refresh before they push a command.
bool InterfaceDrawingWidget::Confirm(const QString& text)
{
    ExperimentSetupConfirmDialog dialog(text, this);
    return IUserAsker::Instance().RunDialog(&dialog) == QDialog::Accepted;
}

void InterfaceDrawingWidget::ShowSensorMenu(SetupChannelInfo& entry)
{
    // Taken before the menu opens: after RunMenu the entry is not read again, only this copy.
    PortTarget target = TargetOf(entry);
    Korvel::IInterface* iface = entry.mChannel ? entry.mChannel->GetInterface() : nullptr;
    const bool motorPort = iface && iface->GetType() == MotorPortType && entry.mSensor
        && (entry.mChannel->GetChannelNumber() == 0 || entry.mChannel->GetChannelNumber() == 1);
    QMenu menu;
    menu.setObjectName(QStringLiteral("SensorMenu"));
    // A name's "&" is shown, not taken as the action's shortcut mark.
    QString name = motorPort ? entry.mSensor->GetName() : QString();
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* remove = motorPort ? menu.addAction(RemovalText(RemoveMotorPortText).arg(name))
                                : menu.addAction(RemovalText(RemoveText));
    if (RunMenu(menu) != remove)
        return;
    // The menu's loop may have seen the hub take the sensor away and the drawing laid out again.
    if (!Refresh(target))
        return;
    // Timing sensors, probes without a sensor and outputs take the path that knows about timers.
    // Sensor id 22016 goes there, while sensor id 2003 on a port that is not an output goes to
    // RemoveTarget. Outputs must go this way, as RemoveTarget has no case for them.
    if (IsTimingId(target.mSensorId) || (!target.mSensor && target.mProbeId != 0)
        || target.mKind == SetupChannelInfo::OutputKind)
        RemoveTargetWithTimers(target);
    else
        RemoveTarget(target);
}

// Acts on the entry as it stands, without a Refresh first, so the entry must be current when this
// is called.
bool InterfaceDrawingWidget::RemoveSensor(const SetupChannelInfo& entry)
{
    return RemoveTarget(TargetOf(entry));
}

void InterfaceDrawingWidget::RemoveSensorWithTimers(const SetupChannelInfo& entry)
{
    RemoveTargetWithTimers(TargetOf(entry));
}

// Returns true once a command is on the undo stack, and false if there was nothing to remove, the
// user declined or the port changed. The target is passed by value because Refresh rewrites it.
bool InterfaceDrawingWidget::RemoveTarget(PortTarget target)
{
    OrvikSensor* sensor = target.mSensor;
    ZUndoStack* undo = ZUndoStack::Instance();
    // Ids 2003 and 2001 are let through even while available, so those sensors can be removed when
    // connected. For any other available sensor, a port with probe type 0 ends here with false.
    if (!sensor || (sensor->IsAvailable() && target.mSensorId != 2003 && target.mSensorId != 2001)) {
        // A connected, working sensor stays; only its probe goes.
        if (target.mProbeId == 0 || !target.mChannel)
            return false;
        undo->Push(new RemoveSensorUndoCommand(nullptr, target.mChannel, target.mProbeId, false));
        return true;
    }
    if (!sensor->CanRemove()) {
        if (!Confirm(RemovalText(RemoveAbsentText)) || !Refresh(target))
            return false;
        // Uses target.mSensor and not the local pointer, since Refresh may have found a new object
        // with the same EUID.
        undo->Push(new RemoveDisconnectedSensorUndoCmd(target.mSensor, target.mChannel));
        return true;
    }
    undo->Push(
        new RemoveSensorUndoCommand(sensor, target.mChannel, target.mSensorId, !sensor->IsConnected()));
    return true;
}

// Pushes the removal of a sensor, or of the bare probe if the target has no sensor. If no other
// timing device would be left, the visible timer tool is hidden in the same macro.
void InterfaceDrawingWidget::PushRemoveSensorCommand(const PortTarget& target)
{
    QUndoCommand* command = target.mSensor
        ? new RemoveSensorUndoCommand(
            target.mSensor, target.mChannel, target.mSensorId, !target.mSensor->IsConnected())
        : new RemoveSensorUndoCommand(nullptr, target.mChannel, target.mProbeId, false);
    ZUndoStack* undo = ZUndoStack::Instance();
    PageToolManager* tools = PageToolManager::Instance();
    DigitalTimerTool* timers = tools ? tools->GetDigitalTimerTool() : nullptr;
    // Counted before the command runs, so the device about to go is still included: a count of 1
    // can be that device itself.
    if (CountTimingDevices() <= 1 && timers && timers->isVisible()) {
        // The macro borrows the command's text, so the undo entry reads the same whether or not
        // the tool is hidden with it.
        undo->BeginMacro(command->text());
        tools->SetToolWidgetVisible(timers, false, true);
        undo->Push(command);
        undo->EndMacro();
        return;
    }
    undo->Push(command);
}

// Tries the cases in a fixed order: a sensor that can be removed, a sensor that cannot, a probe
// without a sensor, and last an output. Just the second case, and a probe with timers, ask the
// user first.
void InterfaceDrawingWidget::RemoveTargetWithTimers(PortTarget target)
{
    ZUndoStack* undo = ZUndoStack::Instance();
    OrvikSensor* sensor = target.mSensor;
    if (sensor && sensor->CanRemove()) {
        PushRemoveSensorCommand(target);
        return;
    }
    if (sensor) {
        const bool used = UsedByCustomTimers(sensor);
        // Names from devices and files: the dialog shows its text as plain text.
        QString message = RemovalText(RemoveAbsentText);
        if (used) {
            // With one timer the message reads: intro, blank line, "-sensor", "-timer", blank
            // line, closing text.
            message = RemovalText(TimersLostText) + QStringLiteral("\n\n-") + sensor->GetName();
            for (Korvel::ICustomTimer* timer : TimersOf(target.mChannel))
                message += QStringLiteral("\n-") + NameOf(timer);
            message += QStringLiteral("\n\n") + RemovalText(TimersLostTailText);
        }
        if (!Confirm(message) || !Refresh(target))
            return;
        // Refresh may have exchanged the object, so the pointer from before the dialog must not be
        // used further.
        sensor = target.mSensor;
        // The timers are read once: a removal whose redo fails leaves them on the channel.
        const QVector<Korvel::ICustomTimer*> timers = TimersOf(target.mChannel);
        undo->BeginMacro(WithArgument(RemovalText(RemoveText), sensor->GetName()));
        PageToolManager* tools = PageToolManager::Instance();
        if (DigitalTimerTool* tool = tools ? tools->GetDigitalTimerTool() : nullptr) {
            bool usable = true;
            // The tool is told while the sensor and its timers are still in place, before the
            // commands below remove them. The flag goes in as true, and the tool is hidden only if
            // the call has cleared it.
            tool->SwapTimerForRemovedInputs({ sensor }, timers, true, usable);
            if (!usable && tool->isVisible() && CountTimingDevices() <= 1)
                tools->SetToolWidgetVisible(tool, false, true);
        }
        undo->Push(new RemoveDisconnectedSensorUndoCmd(sensor, target.mChannel));
        if (used) {
            for (Korvel::ICustomTimer* timer : timers)
                undo->Push(new RemoveCustomTimersUndoCmd(timer, target.mChannel, false));
        }
        undo->EndMacro();
        return;
    }
    if (target.mProbeId != 0) {
        const QVector<Korvel::ICustomTimer*> timers = TimersOf(target.mChannel);
        if (timers.isEmpty()) {
            PushRemoveSensorCommand(target);
            return;
        }
        QString message = RemovalText(TimersLostText) + QLatin1Char('\n');
        for (Korvel::ICustomTimer* timer : timers)
            message += QStringLiteral("\n-") + NameOf(timer);
        message += QStringLiteral("\n\n") + RemovalText(TimersLostTailText);
        if (!Confirm(message) || !Refresh(target))
            return;
        // Read again because the list shown in the question dates from before the dialog, and its
        // timers may have been deleted since.
        const QVector<Korvel::ICustomTimer*> still = TimersOf(target.mChannel);
        undo->BeginMacro(RemovalText(RemoveTimersMacroText));
        for (Korvel::ICustomTimer* timer : still)
            undo->Push(new RemoveCustomTimersUndoCmd(timer, target.mChannel, false));
        undo->EndMacro();
        return;
    }
    // Reached just when the port has neither sensor nor probe. An output goes without a question.
    if (target.mKind == SetupChannelInfo::OutputKind && target.mChannel) {
        if (Korvel::IOutput* output = target.mChannel->GetOutput())
            undo->Push(new RemoveOutputUndoCommand(output, this));
    }
}

// Counts ports, not distinct devices: a channel counts if its kind is 1 and its probe type is in
// ProbeTimingIds. Probe types 22016, 22128 and 0 on three such channels give 2. Without a hub the
// result is 0.
int InterfaceDrawingWidget::CountTimingDevices()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return 0;
    QVector<Korvel::IInterface*> interfaces;
    hub->CopyInterfaceList(interfaces);
    if (TolvaneDigitalInterface* adapters = hub->FindTolvaneDigitalInterface()) {
        // The adapter interface is added only if the hub's list lacks it; otherwise its ports
        // would be counted twice.
        if (!interfaces.contains(adapters))
            interfaces.append(adapters);
    }
    int count = 0;
    for (Korvel::IInterface* iface : interfaces) {
        for (Korvel::IInterfaceChannel* channel :
            iface ? iface->GetChannels() : QVector<Korvel::IInterfaceChannel*>()) {
            const int probe = channel ? channel->GetProbeType() : 0;
            if (channel && channel->GetKind() == 1
                && std::find(std::begin(ProbeTimingIds), std::end(ProbeTimingIds), probe)
                    != std::end(ProbeTimingIds))
                ++count;
        }
    }
    return count;
}

// Works in three stages: sort the interface's sensors and timers into commands and a keep map, ask
// if timers are involved, then push it all as one macro. Nothing reaches the undo stack before the
// last stage, so cancelling leaves the hardware as it was.
void InterfaceDrawingWidget::ShowInterfaceMenu(SetupInterfaceInfo* record)
{
    Korvel::IInterface* iface = record ? record->mInterface : nullptr;
    QMenu menu;
    menu.setObjectName(QStringLiteral("InterfaceMenu"));
    UsbDriver* driver = iface ? iface->GetUsbDriver() : nullptr;
    QAction* remove = nullptr;
    // An interface on a wired USB connection gets no remove action; one without a USB driver does.
    if (iface && !(driver && driver->GetConnectionKind() == WiredUsbConnection)) {
        remove = menu.addAction(QIcon(), RemovalText(RemoveInterfaceMenuText));
        remove->setData(2);
    }
    QAction* chosen = RunMenu(menu);
    if (!remove || chosen != remove || record->mInterfaceType == 0)
        return;
    // The menu's loop may have seen the interface go.
    const QUuid euid = iface->GetEUID();
    if (ChannelIdentity::FindInterface(euid) != iface || mInterfaceInfo != record) {
        qWarning().noquote() << QStringLiteral("InterfaceDrawingWidget : the interface left meanwhile");
        return;
    }
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    TolvaneDigitalInterface* adapters = hub ? hub->GetTolvaneDigitalInterface(true) : nullptr;

    // Keyed by timer, so a timer listed by several channels gets one entry, and one removal
    // command, with the first channel it was met on.
    std::vector<std::pair<Korvel::ICustomTimer*, Korvel::IInterfaceChannel*>> timerMap;
    // Owned by this function until they are pushed, so an early return after this point has to
    // delete them.
    std::vector<QUndoCommand*> commands;
    // Sensors that get no removal command of their own, with their channels; handed to the
    // interface's command at the end.
    HardwareUndoRemoveCommands::SensorChannelMap keep;
    std::vector<OrvikSensor*> timerSensors;
    const auto addTimers = [&timerMap](Korvel::IInterfaceChannel* channel) {
        for (Korvel::ICustomTimer* timer : TimersOf(channel))
            AddOnce(timerMap, timer, channel);
    };
    for (SetupChannelInfo* entry : record->mChannels) {
        if (!entry)
            continue;
        // Done before the sensor tests, so timers on ports that have only a probe are collected
        // too.
        addTimers(entry->mChannel);
        auto* sensor = dynamic_cast<OrvikSensor*>(entry->mSensor);
        if (!sensor || entry->mSensorId == SetupChannelInfo::AnalogAdapterSensorId)
            continue;
        if (sensor->CanRemove()) {
            commands.push_back(new RemoveSensorUndoCommand(sensor, entry->mChannel, entry->mSensorId, false));
            continue;
        }
        if (!IsAdapterId(sensor->GetSensorID())) {
            keep.insert(sensor, ChannelsOf(sensor));
            continue;
        }
        std::vector<OrvikSensor*> used;
        bool other = false;
        // An adapter is judged by its ports. Say port A has a sensor with timers. If port B has a
        // probe, the adapter is kept and A's sensor alone gets a removal command. If B is empty,
        // one command removes the adapter itself.
        const QVector<OrvikInterfaceChannel*> ports
            = adapters ? adapters->GetPortAssignments(sensor) : QVector<OrvikInterfaceChannel*>();
        for (OrvikInterfaceChannel* port : ports) {
            OrvikSensor* behind = port ? port->GetOrvikSensor() : nullptr;
            // Only a sensor with timers counts as used. A sensor without timers, or a probe with
            // no sensor behind it, makes the adapter worth keeping.
            if (behind && UsedByCustomTimers(behind)) {
                if (std::find(used.begin(), used.end(), behind) == used.end())
                    used.push_back(behind);
            } else if (behind || (port && port->GetProbeType() != 0)) {
                other = true;
            }
        }
        for (OrvikInterfaceChannel* port : ports)
            addTimers(port);
        // No sensor with timers behind the adapter: it is kept if something else is plugged in,
        // and an empty adapter gets neither a command nor a place in the map.
        if (used.empty()) {
            if (other)
                keep.insert(sensor, ChannelsOf(sensor));
            continue;
        }
        timerSensors.insert(timerSensors.end(), used.begin(), used.end());
        if (other) {
            keep.insert(sensor, ChannelsOf(sensor));
            for (OrvikSensor* behind : used) {
                const QVector<Korvel::IInterfaceChannel*> channels = behind->GetChannels();
                commands.push_back(new RemoveDisconnectedSensorUndoCmd(
                    behind, channels.isEmpty() ? nullptr : channels.first()));
            }
        } else {
            const QVector<Korvel::IInterfaceChannel*> channels = sensor->GetChannels();
            commands.push_back(
                new RemoveDisconnectedSensorUndoCmd(sensor, channels.isEmpty() ? nullptr : channels.first()));
        }
    }
    // Added after the sensor commands, so within the macro the timers go after the sensors.
    for (const auto& pair : timerMap)
        commands.push_back(new RemoveCustomTimersUndoCmd(pair.first, pair.second, true));
    // Kept sensors that feed timers must also be named in the question and reported to the timer
    // tool. The search avoids listing a sensor twice that the adapter branch already added.
    for (auto it = keep.cbegin(); it != keep.cend(); ++it) {
        auto* kept = dynamic_cast<OrvikSensor*>(it.key());
        if (UsedByCustomTimers(kept)
            && std::find(timerSensors.begin(), timerSensors.end(), kept) == timerSensors.end())
            timerSensors.push_back(kept);
    }

    QStringList names;
    // Compares by name, so two timers with the same name appear as one line.
    const auto addName = [&names](const QString& name) {
        if (!names.contains(name))
            names.append(name);
    };
    for (const auto& pair : timerMap)
        addName(NameOf(pair.first));
    for (OrvikSensor* sensor : timerSensors)
        addName(sensor->GetName());
    // With no timer and no timer sensor affected, the removal goes ahead without a question.
    if (!names.isEmpty()) {
        ZAskRequest request;
        request.mId = QStringLiteral("RemoveInterfaceTimers");
        request.mKind = ZAskKind::Warning;
        request.mTitle = RemovalText(InterfaceTimersTitleText);
        request.mText = RemovalText(InterfaceTimersText) + QLatin1Char('\n');
        for (const QString& name : names)
            request.mText += QStringLiteral("\n- ") + name;
        request.mText += QStringLiteral("\n\n") + RemovalText(InterfaceTimersTailText);
        request.mButtons = ZAskButton::Ok | ZAskButton::Cancel;
        request.mEscapeButton = ZAskButton::Cancel;
        if (IUserAsker::Instance().Ask(request).mButton != ZAskButton::Ok) {
            qDeleteAll(commands);
            return;
        }
        // The interface may have left while the question was open. The EUID was copied earlier, so
        // iface is only compared here, not dereferenced.
        if (ChannelIdentity::FindInterface(euid) != iface) {
            qDeleteAll(commands);
            qWarning().noquote() << QStringLiteral("InterfaceDrawingWidget : the interface left meanwhile");
            return;
        }
    }

    ZUndoStack* undo = ZUndoStack::Instance();
    undo->BeginMacro(RemovalText(RemoveInterfaceMenuText) + iface->GetName());
    PageToolManager* tools = PageToolManager::Instance();
    if (DigitalTimerTool* tool = tools ? tools->GetDigitalTimerTool() : nullptr) {
        QVector<Korvel::ISensor*> sensors;
        for (OrvikSensor* sensor : timerSensors)
            sensors.append(sensor);
        QVector<Korvel::ICustomTimer*> timers;
        for (const auto& pair : timerMap)
            timers.append(pair.first);
        bool usable = true;
        tool->SwapTimerForRemovedInputs(sensors, timers, true, usable);
        // Counts this interface's timing ports with the same test as CountTimingDevices; the two
        // must stay alike for the comparison below to hold.
        int onInterface = 0;
        for (Korvel::IInterfaceChannel* channel : iface->GetChannels()) {
            const int probe = channel ? channel->GetProbeType() : 0;
            if (channel && channel->GetKind() == 1
                && std::find(std::begin(ProbeTimingIds), std::end(ProbeTimingIds), probe)
                    != std::end(ProbeTimingIds))
                ++onInterface;
        }
        // Equal counts mean no timing device is left elsewhere. With 3 in total and 3 here the
        // tool is hidden if it has become unusable; with 3 in total and 2 here it stays.
        if (!usable && tool->isVisible() && CountTimingDevices() == onInterface)
            tools->SetToolWidgetVisible(tool, false, true);
    }
    // From here on the undo stack owns the commands.
    for (QUndoCommand* command : commands)
        undo->Push(command);
    // The interface goes last, after the commands for its sensors and timers, so undoing the macro
    // in reverse brings it back before them.
    undo->Push(new HardwareUndoRemoveCommands(iface, keep));
    undo->EndMacro();
}
