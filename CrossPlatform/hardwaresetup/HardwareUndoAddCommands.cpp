/*
 * Adds an interface as an undoable step, where the first redo may tear down the present hardware
 * and later steps only take the same objects out and put them back. redo looks the interface up by
 * its stored identity and falls back to FirstRedo when there is none. FirstRedo picks a path by
 * type family: add beside what is there, or release, connect and hand over the signal generator
 * settings. Connect stores the identity that GetInterface, undo and later redos depend on, so it
 * must run before any of them can find anything.
 */
#include "CrossPlatform/hardwaresetup/HardwareUndoAddCommands.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/hardwaresetup/ExpansionPortManager.h"
#include "CrossPlatform/outputs/SignalGeneratorSettingsList.h"
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QMessageLogger>

namespace {

constexpr int SwitchHL450 = 9;
constexpr int SwitchHL300 = 10;
constexpr int SwitchFunctionGenerator = 11;
constexpr int SwitchRQ940 = 13;
constexpr int SwitchBalance = 18;
constexpr int SwitchPolarimeter = 21;
constexpr int SwitchStressStrain = 30;
constexpr int SwitchPolarimeterSensor = 3003;
// Both ends belong to the wireless range: 1024 and 1279 are inside, 1280 is not.
constexpr int SwitchFirstWireless = 1024;
constexpr int SwitchLastWireless = 1279;

// Null when the current workspace is not a main window; the generator settings are then neither
// collected nor applied.
Workbook* SwitchWorkbook()
{
    auto* window = dynamic_cast<MainWindow*>(GetCurrentWorkspace());
    return window ? window->GetWorkbook() : nullptr;
}

// Looks among the present sensors first and then among the removed ones, so that a redo can find a
// sensor its undo took out. A null identity means that the step added no sensor and gives null at
// once.
Korvel::ISensor* FindCommandSensor(OrvikHardware& hub, const QUuid& euid)
{
    if (euid.isNull())
        return nullptr;
    if (Korvel::ISensor* sensor = hub.FindSensorByEuid(euid))
        return sensor;
    return hub.FindRemovedSensor(euid);
}

} // namespace

// Only the type is stored; the identities stay null until the first redo has connected something.
HardwareUndoAddCommands::HardwareUndoAddCommands(int interfaceType)
    : HardwareUndoCommands(
        ZResourceManager::GetString(Text).arg(ZHWResourceInfo::Instance().GetInterfaceName(interfaceType)))
    , mInterfaceType(interfaceType)
{
}

Korvel::IInterface* HardwareUndoAddCommands::GetInterface() const
{
    return ChannelIdentity::FindInterface(mInterface, true);
}

Korvel::ISensor* HardwareUndoAddCommands::GetAddedSensor() const
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub ? FindCommandSensor(*hub, mAddedSensor) : nullptr;
}

// The result is an output id, not an interface type, though the number 9 occurs as both: types 9
// and 11 give output id 9, type 13 gives 1 and type 10 gives 0. Zero means no generator and is
// tested as such by the callers.
int HardwareUndoAddCommands::GeneratorOutputKind(int interfaceType)
{
    // The output ids the catalog gives these interfaces' generator channels.
    switch (interfaceType) {
    case SwitchHL450:
    case SwitchFunctionGenerator:
        return 9;
    case SwitchRQ940:
        return 1;
    default:
        return 0;
    }
}

// For type 13 this looks for output id 1 on interfaces of type 13 only. An interface of the type
// without that output is passed over and the search goes on with the next one.
Korvel::IOutput* HardwareUndoAddCommands::FindGeneratorOutput(OrvikHardware& hub, int interfaceType)
{
    const int kind = GeneratorOutputKind(interfaceType);
    if (kind == 0)
        return nullptr;
    for (Korvel::IInterface* iface : hub.GetInterfaces()) {
        if (!iface || iface->GetType() != interfaceType)
            continue;
        for (Korvel::IOutput* output : iface->GetOutputs()) {
            if (output && output->GetOutputID() == kind)
                return output;
        }
    }
    return nullptr;
}

// The stored identity decides between connecting anew and restoring. On restoring, the interface
// goes back before its sensor, the reverse of undo.
void HardwareUndoAddCommands::redo()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    OrvikInterface* iface = ChannelIdentity::FindInterface(mInterface, true);
    if (!iface) {
        // Nothing was connected yet (or it is gone): start from the beginning.
        mInterface = QUuid();
        // The old sensor belonged to the lost interface; clearing its identity keeps
        // GetAddedSensor from reporting it if the new connection adds none.
        mAddedSensor = QUuid();
        FirstRedo(*hub);
        return;
    }
    hub->ReAddInterface(iface);
    if (Korvel::ISensor* sensor = FindCommandSensor(*hub, mAddedSensor))
        hub->RestoreSensor(sensor);
}

void HardwareUndoAddCommands::undo()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    OrvikInterface* iface = hub ? ChannelIdentity::FindInterface(mInterface, true) : nullptr;
    if (!iface)
        return;
    // The sensor is taken out while its interface is still there. Passing true here, unlike in
    // ReleaseAnalogHardware, goes with the redo that restores this same sensor.
    if (Korvel::ISensor* sensor = FindCommandSensor(*hub, mAddedSensor))
        hub->RemoveSensor(sensor, true, nullptr);
    // Kept by the manager (not deleted) so that the next redo puts the same object back.
    hub->RemoveInterface(iface, true, true);
}

// A failed connection leaves a null identity and a warning, so GetInterface has nothing to find
// and a later redo begins again with FirstRedo.
void HardwareUndoAddCommands::Connect(OrvikHardware& hub, int type)
{
    Korvel::IInterface* iface = hub.AddInterface(type, 0);
    mInterface = iface ? iface->GetEUID() : QUuid();
    if (!iface)
        qWarning("Interface of type %d could not be connected", type);
}

// The order matters: the previous type and its generator settings are read before anything is
// released, because the old output goes with its interface. A type in none of the families below
// connects nothing.
void HardwareUndoAddCommands::FirstRedo(OrvikHardware& hub)
{
    const int previous = hub.GetCurrentInterfaceType();
    const int next = mInterfaceType;
    QVector<SignalGeneratorSettings> carried;
    // Settings are collected only if both sides have a generator. From type 9 to 13 the kinds are
    // 9 and 1, so they are read; from type 10 to 13 the first kind is 0 and the list stays empty.
    if (GeneratorOutputKind(previous) != 0 && GeneratorOutputKind(next) != 0) {
        Korvel::IOutput* output = FindGeneratorOutput(hub, previous);
        Workbook* workbook = output ? SwitchWorkbook() : nullptr;
        if (workbook)
            workbook->CollectSignalGeneratorSettings(output, carried);
    }

    // These two are added beside the present hardware: nothing is released and the undo history
    // stays.
    if (next == SwitchFunctionGenerator || next == SwitchBalance) {
        Connect(hub, next);
        return;
    }
    if (next == SwitchStressStrain) {
        Connect(hub, next);
        // This interface can have a sensor right after connecting. The first one is remembered so
        // that undo and redo move it together with the interface.
        Korvel::IInterface* iface = GetInterface();
        const QVector<Korvel::ISensor*> sensors = iface ? iface->GetSensors() : QVector<Korvel::ISensor*>();
        if (!sensors.isEmpty() && sensors.first())
            mAddedSensor = sensors.first()->GetEUID();
        return;
    }
    if (OrvikHardware::IsTolvaneInterfaceType(next)) {
        // Within the same family the old interfaces stay, so earlier undo steps remain valid and
        // the history is kept.
        if (OrvikHardware::IsTolvaneInterfaceType(previous)) {
            Connect(hub, next);
            Korvel::IInterface* iface = GetInterface();
            // For type 21 one sensor is added over all the interface's channels, and its identity
            // is kept for undo and redo.
            if (iface && next == SwitchPolarimeter) {
                if (OrvikSensor* sensor
                    = iface->AddSensor(iface->GetChannels(), SwitchPolarimeterSensor, 0, false))
                    mAddedSensor = sensor->GetEUID();
            }
            return;
        }
        ReleaseAnalogHardware(hub);
        Connect(hub, next);
        mClearsUndoHistory = true;
        ApplyCarryOver(hub, carried);
        // redo runs inside the push of this command, so clearing is only requested here and takes
        // place once the push is done.
        ZUndoStack::Instance()->ClearAfterPush();
        return;
    }
    if (OrvikHardware::IsHalvexInterfaceType(next)) {
        ReleaseForAnalogInterface(hub);
        Connect(hub, next);
        if (OrvikInterface* iface = ChannelIdentity::FindInterface(mInterface, true)) {
            // The pending channel records have to be used before they are cleared below. That is
            // why ReleaseForAnalogInterface leaves them alone, while ReleaseAnalogHardware clears
            // them itself.
            hub.AttachPendingChannels(iface);
            if (!iface->IsConnected())
                hub.AnnounceChannels(iface, false);
        }
        hub.ClearPendingChannelRecords();
        mClearsUndoHistory = true;
        ApplyCarryOver(hub, carried);
        ZUndoStack::Instance()->ClearAfterPush();
    }
}

// The channels are walked before the interfaces are detached, while both analog types can still be
// looked up.
void HardwareUndoAddCommands::ReleaseAnalogHardware(OrvikHardware& hub)
{
    for (int type : { SwitchHL450, SwitchHL300 }) {
        OrvikInterface* analog = hub.FindInterfaceByType(type);
        if (!analog)
            continue;
        for (OrvikInterfaceChannel* channel : analog->GetOrvikChannels()) {
            // Off every channel (with its event) while the timer still exists, then its measurement goes.
            for (Korvel::ICustomTimer* timer : channel->GetCustomTimers()) {
                hub.RemoveCustomTimer(timer);
                hub.GetDigitalInterface()->RemoveCustomTimer(timer, false);
            }
            OrvikSensor* sensor = channel->GetOrvikSensor();
            // A sensor that cannot be removed is logged and the release goes on, so one failure
            // does not stop the switch.
            if (sensor && sensor->IsPhotogateTimer() && !hub.RemoveSensor(sensor, false, nullptr))
                qWarning("Photogate timer %s could not be removed", qUtf8Printable(sensor->GetName()));
        }
    }
    hub.DetachUnconnectedAdapterSensors();
    hub.DetachAllInterfaces();
    hub.ClearPendingChannelRecords();
    hub.ReleaseDevices();
}

void HardwareUndoAddCommands::ReleaseForAnalogInterface(OrvikHardware& hub)
{
    ExpansionPortManager::Instance().DeleteAllPanels();
    hub.DetachUnconnectedAdapterSensors();
    for (Korvel::IInterface* iface : hub.GetInterfaces()) {
        // A null entry gets type 0, which is outside the wireless range, so the pointer is not
        // used further on.
        const int type = iface ? iface->GetType() : 0;
        if (type >= SwitchFirstWireless && type <= SwitchLastWireless && iface->IsConnected())
            iface->Connect(QString());
    }
    hub.DetachAllInterfaces();
    hub.ReleaseDevices();
}

// Runs after Connect, because the output is looked up on the new interface. The list is fitted to
// that output in place before it is applied, which is why it is not const.
void HardwareUndoAddCommands::ApplyCarryOver(
    OrvikHardware& hub, QVector<SignalGeneratorSettings>& settings) const
{
    if (settings.isEmpty())
        return;
    Korvel::IOutput* output = FindGeneratorOutput(hub, mInterfaceType);
    Workbook* workbook = output ? SwitchWorkbook() : nullptr;
    if (!workbook)
        return;
    FitListToOutput(settings, output);
    workbook->ApplySignalGeneratorSettings(output, settings);
}
