#include "CrossPlatform/hardwaresetup/DragDropSensorUndoCommandBase.h"

#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QDebug>

DragDropSensorUndoCommandBase::DragDropSensorUndoCommandBase(
    Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
    : mFromChannel(from)
    , mToChannel(to)
{
}

void DragDropSensorUndoCommandBase::MoveSensor(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to)
{
    if (!from || !to)
        return;
    Korvel::ISensor* sensor = from->GetSensor();
    to->SetSensor(sensor);
    if (const int probe = from->GetProbeType())
        to->SetProbeType(probe);
    auto* own = dynamic_cast<OrvikSensor*>(sensor);
    auto* target = dynamic_cast<OrvikInterfaceChannel*>(to);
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
    RaiseHubEvent<Korvel::SensorEventArgs>(&Korvel::IKorvel::OnSensorConnected, sensor);
    RaiseHubEvent<Korvel::SensorEventArgs>(&Korvel::IKorvel::OnSensorDisplayNameChanged, sensor);
}

void DragDropSensorUndoCommandBase::SetSensorText(int withSensor, int withoutSensor)
{
    Korvel::ISensor* sensor = mFromChannel ? mFromChannel->GetSensor() : nullptr;
    setText(sensor ? ZResourceManager::GetString(withSensor).arg(sensor->GetName(), 0, QLatin1Char(' '))
                   : ZResourceManager::GetString(withoutSensor));
}

bool DragDropSensorUndoCommandBase::IsSensorMovePossible() const
{
    return mFromChannel && mToChannel && mFromChannel != mToChannel && mFromChannel->GetSensor()
        && mFromChannel->GetInterface() && mFromChannel->GetInterface() == mToChannel->GetInterface();
}

bool DragDropSensorUndoCommandBase::Refuse(const char* why)
{
    qDebug("Drag refused: %s", why);
    setObsolete(true);
    return true;
}
