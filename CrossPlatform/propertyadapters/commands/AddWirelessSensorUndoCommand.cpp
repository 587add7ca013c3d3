/*
 * Creates a wireless interface once and afterwards only removes and restores it. The first redo
 * records the interface id, and from then on redo restores that interface while undo removes it
 * together with its removable sensors. Interface, sensors and channels are kept as ids and looked
 * up for each step, so the command holds no pointers to them. If the interface can't be found, the
 * command marks itself obsolete.
 */
#include "CrossPlatform/propertyadapters/commands/AddWirelessSensorUndoCommand.h"

#include "CrossPlatform/propertyadapters/commands/SensorUndoBase.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QDebug>

namespace {

// The Kobri Cart: a cart without a device id is the first one.
constexpr int CartModelCode = 1029;

} // namespace

AddWirelessSensorUndoCommand::AddWirelessSensorUndoCommand(const QString& name, int modelCode, int deviceId)
    : QUndoCommand(ZResourceManager::GetString(SensorUndoBase::AddSensorTextId).arg(name))
    , mModelCode(modelCode)
    , mDeviceId(modelCode == CartModelCode && deviceId == 0 ? 1 : deviceId)
{
}

OrvikInterface* AddWirelessSensorUndoCommand::FindInterfaceOrGiveUp()
{
    OrvikInterface* iface = ChannelIdentity::FindInterface(mInterface, true);
    if (!iface) {
        qDebug().noquote()
            << QStringLiteral("Undo of \"%1\": the interface is gone; the step is dropped").arg(text());
        // QUndoStack deletes an obsolete command after the undo or redo that marked it.
        setObsolete(true);
    }
    return iface;
}

// An entry is left out when its sensor or even one of its channels can't be found, so the result
// can be smaller than the record.
AddWirelessSensorUndoCommand::SensorChannelMap AddWirelessSensorUndoCommand::SensorChannels(
    bool alsoRemoved) const
{
    SensorChannelMap sensors;
    for (auto entry = mSensorChannels.cbegin(); entry != mSensorChannels.cend(); ++entry) {
        OrvikSensor* sensor = SensorUndoBase::FindSensor(entry.key());
        QVector<Korvel::IInterfaceChannel*> channels;
        if (sensor && ChannelIdentity::FindAll(entry.value(), channels, alsoRemoved))
            sensors.insert(sensor, channels);
    }
    return sensors;
}

void AddWirelessSensorUndoCommand::redo()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!mActive || !hub)
        return;
    if (mInterface.isNull()) {
        auto* iface = dynamic_cast<OrvikInterface*>(
            hub->CreateBLEInterface(mModelCode, mDeviceId, QString(), false, false));
        if (!iface) {
            // Nothing was added: no "Add" stays on the stack for it.
            qDebug().noquote() << QStringLiteral("\"%1\": no interface of model %2, device %3 could be added")
                                      .arg(text())
                                      .arg(mModelCode)
                                      .arg(mDeviceId);
            setObsolete(true);
            return;
        }
        mInterface = iface->GetEUID();
        return;
    }
    // Undo has moved the interface to the removed list, so its channels must be looked up there
    // too.
    if (OrvikInterface* iface = FindInterfaceOrGiveUp())
        hub->RestoreInterface(iface, SensorChannels(true));
}

void AddWirelessSensorUndoCommand::undo()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (mInterface.isNull() || !hub)
        return;
    OrvikInterface* iface = FindInterfaceOrGiveUp();
    if (!iface)
        return;
    // Nothing sets mActive to true again, so one undo with a connected device ends the command's
    // effect for good.
    if (iface->IsConnected())
        mActive = false;
    if (!mActive)
        return;
    // Recorded while the sensors still sit on their channels; later undos reuse the record once it
    // has an entry.
    if (mSensorChannels.isEmpty()) {
        for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
            OrvikSensor* sensor = channel->GetOrvikSensor();
            // A sensor on two channels turns up twice in this loop; the contains check keeps it to
            // one entry.
            if (sensor && !mSensorChannels.contains(sensor->GetEUID()) && sensor->CanRemove())
                mSensorChannels.insert(
                    sensor->GetEUID(), ChannelIdentity::OfAll(hub->GetSensorChannels(sensor)));
        }
    }
    // Kept on the manager's removed-interface list, so that redo finds the same interface again.
    hub->RemoveInterfaceWithSensors(iface, SensorChannels(false), true);
}
