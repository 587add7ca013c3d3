/*
 * Creates or attaches the hardware an import asks for, working on the one available OrvikHardware
 * and, for the other kinds of interface and for sensors on a channel, through short-lived undo
 * commands. Interfaces come first, since accessories, outputs and channel sensors are attached to
 * one. Failure shows only in the return value: null for interfaces and sensors, 0 for outputs, and
 * the unchanged interface for accessories.
 */
#include "CrossPlatform/codetool/UndoableBlocklyXMLHardwareConstructor.h"

#include "CrossPlatform/hardwaresetup/HardwareUndoAddCommands.h"
#include "CrossPlatform/propertyadapters/commands/AddSensorUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/manager/IHardwareAsset.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IHardwareAccessory.h"
#include "hardware/measurements/IInterfaceChannel.h"

#include <QDebug>

bool UndoableBlocklyXMLHardwareConstructor::IsDirectType(int type)
{
    // Both ends of the range count, and CartType, 1029, lies inside it, so carts are made directly
    // too.
    return type == 24 || type == 29 || (type >= 1024 && type <= 1279);
}

Korvel::IInterface* UndoableBlocklyXMLHardwareConstructor::ConstructInterface(int type, int)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return nullptr;
    if (IsDirectType(type))
        return hub->CreateBLEInterface(type, type == CartType ? 1 : 0, QString(), false, false);

    // The command lives only for this call: redo() does the connecting, and the interface has to
    // be fetched from it before it goes out of scope.
    HardwareUndoAddCommands command(type);
    command.redo();
    // The command goes unpushed, but its redo may have released the old set-up: older steps name
    // hardware that is gone, so the history goes now, as it would after a push.
    if (command.ClearsUndoHistory()) {
        ZUndoStack* stack = ZUndoStack::Instance();
        // While an undo or redo is running the history is left alone, since its steps are then in
        // use.
        if (!stack->mUndoRedoInProgress)
            stack->Clear();
    }
    Korvel::IInterface* iface = command.GetInterface();
    if (!iface)
        qWarning() << "The block import could not connect an interface of type" << type;
    return iface;
}

Korvel::IInterface* UndoableBlocklyXMLHardwareConstructor::ApplyAccessoryType(
    Korvel::IInterface* iface, int accessoryDeviceType)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!iface || !hub)
        return iface;
    if (hub->AttachCartAccessory(accessoryDeviceType, iface)) {
        const QVector<Korvel::IHardwareAccessory*> accessories = iface->GetAccessories(accessoryDeviceType);
        // A use is counted only when the interface holds exactly one accessory of this type after
        // the attach; with none or several, no asset's count changes.
        if (accessories.size() == 1 && accessories.first()) {
            if (Korvel::IHardwareAsset* asset = accessories.first()->GetAsset())
                asset->AddUse();
        }
    }
    return iface;
}

int UndoableBlocklyXMLHardwareConstructor::ConstructOutput(Korvel::IInterface* iface, int outputId)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!iface || !hub)
        return 0;
    return hub->AddCartOutputAccessory(outputId, iface) ? 1 : 0;
}

Korvel::ISensor* UndoableBlocklyXMLHardwareConstructor::ConstructSensor(
    Korvel::IInterface* iface, int sensorId, int channel)
{
    if (!iface) {
        // Listed among the unconnected sensors, so that the hardware manager owns it.
        OrvikHardware* hub = OrvikHardware::AvailableInstance();
        return hub ? hub->AddUnconnectedSensor(sensorId) : nullptr;
    }
    // The first channel with the wanted number ends the search, and the sensor is read back from
    // that channel after redo(), so null can still come out. If no channel matches, nothing is
    // created, unlike the case without an interface above.
    for (Korvel::IInterfaceChannel* candidate : iface->GetChannels()) {
        if (!candidate || candidate->GetChannelNumber() != channel)
            continue;
        AddSensorUndoCommand command(candidate, sensorId, true);
        command.redo();
        return candidate->GetSensor();
    }
    return nullptr;
}
