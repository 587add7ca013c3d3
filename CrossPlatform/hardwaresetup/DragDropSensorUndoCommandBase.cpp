/*
 * Holds what the drag steps share: finding both ports, checking the sensor, moving it, clearing a
 * port and announcing the result. A sensor step calls FindPorts() and CheckSensorMove() before its
 * first change, then MoveSensor(), ClearChannel() on the port left behind, and AnnounceChannel()
 * last, when the ports are in their final state. A failed check goes through Refuse(), which makes
 * the step obsolete.
 */
#include "CrossPlatform/hardwaresetup/DragDropSensorUndoCommandBase.h"

#include "CrossPlatform/propertyadapters/commands/SensorUndoBase.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QDebug>

DragDropSensorUndoCommandBase::DragDropSensorUndoCommandBase(
    Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
    : mFromChannel(ChannelIdentity::Of(from))
    , mToChannel(ChannelIdentity::Of(to))
{
}

bool DragDropSensorUndoCommandBase::FindPorts(Ports& ports)
{
    // Refuse() returns true every time, so in these conditions it only runs as a side effect once
    // the test before it has held.
    if ((mFromChannel.IsNull() || mToChannel.IsNull()) && Refuse("no source or no target port"))
        return false;
    if (mFromChannel == mToChannel && Refuse("onto its own port"))
        return false;
    // Looked up on every call, because a port object may have gone with its interface since the
    // last step.
    ports.mFrom = mFromChannel.Find();
    ports.mTo = mToChannel.Find();
    if ((!ports.mFrom || !ports.mTo) && Refuse("a port is gone with its interface"))
        return false;
    return true;
}

// The source keeps its sensor and probe here, so the caller has to clear it afterwards or both
// ports would refer to the same sensor.
void DragDropSensorUndoCommandBase::MoveSensor(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
{
    if (!from || !to)
        return;
    Korvel::ISensor* sensor = from->GetSensor();
    to->SetSensor(sensor);
    // Probe type 0 counts as no probe: the target then keeps the type it had instead of being
    // reset.
    if (const int probe = from->GetProbeType())
        to->SetProbeType(probe);
    auto* own = dynamic_cast<OrvikSensor*>(sensor);
    auto* target = dynamic_cast<OrvikInterfaceChannel*>(to);
    // Replaces the sensor's whole port list, so the sensor no longer names the source port.
    if (own && target)
        own->SetChannels({ target });
}

void DragDropSensorUndoCommandBase::ClearChannel(Korvel::IInterfaceChannel* channel)
{
    if (!channel)
        return;
    channel->SetSensor(nullptr);
    channel->SetProbeType(0);
}

void DragDropSensorUndoCommandBase::AnnounceChannel(Korvel::IInterfaceChannel* channel)
{
    Korvel::ISensor* sensor = channel ? channel->GetSensor() : nullptr;
    if (!sensor)
        return;
    // Connected goes out first, so handlers of the name change already know the sensor.
    RaiseHubEvent<Korvel::SensorEventArgs>(&Korvel::IKorvel::OnSensorConnected, sensor);
    RaiseHubEvent<Korvel::SensorEventArgs>(&Korvel::IKorvel::OnSensorDisplayNameChanged, sensor);
}

void DragDropSensorUndoCommandBase::SetSensorText(
    Korvel::IInterfaceChannel* from, int withSensor, int withoutSensor)
{
    Korvel::ISensor* sensor = from ? from->GetSensor() : nullptr;
    setText(sensor ? ZResourceManager::GetString(withSensor).arg(sensor->GetName(), 0, QLatin1Char(' '))
                   : ZResourceManager::GetString(withoutSensor));
}

bool DragDropSensorUndoCommandBase::CheckSensorMove(const Ports& ports, bool undoing)
{
    // A null identity marks the first redo. Only then are the interfaces compared; the sensor is
    // remembered once the move is found valid.
    if (mSensor.isNull()) {
        Korvel::ISensor* sensor = ports.mFrom->GetSensor();
        // The negated Refuse() is false, so the caller stops.
        if (!sensor || !ports.mFrom->GetInterface()
            || ports.mFrom->GetInterface() != ports.mTo->GetInterface())
            return !Refuse("no sensor, or not another port of its interface");
        mSensor = SensorUndoBase::UuidOf(sensor);
        return true;
    }
    // After a redo the sensor sits on the target, so undo looks there; a repeated redo expects it
    // back on the source. Another sensor on that port, or none, ends the step.
    OrvikInterfaceChannel* holder = undoing ? ports.mTo : ports.mFrom;
    if (SensorUndoBase::UuidOf(holder->GetSensor()) != mSensor)
        return !Refuse("the moved sensor is no longer on its port");
    return true;
}

bool DragDropSensorUndoCommandBase::Refuse(const char* why)
{
    qDebug().noquote()
        << QStringLiteral("Drag \"%1\" refused: %2; the step is dropped").arg(text(), QLatin1String(why));
    // QUndoStack deletes a command that is obsolete after its redo or undo, and the isObsolete()
    // tests in the derived steps stop any further call from acting.
    setObsolete(true);
    return true;
}
