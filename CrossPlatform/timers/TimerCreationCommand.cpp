#include "CrossPlatform/timers/TimerCreationCommand.h"

#include "CrossPlatform/propertyadapters/commands/SensorUndoBase.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QDebug>

namespace {

constexpr int CreationCommandText = 17049;

} // namespace

TimerCreationCommand::TimerCreationCommand(
    const QVector<Korvel::IInterfaceChannel*>& channels, int32_t timerId)
    : QUndoCommand(ZResourceManager::GetString(CreationCommandText))
    , mChannels(ChannelIdentity::OfAll(channels))
    , mTimerId(timerId)
{
    if (mChannels.isEmpty()) {
        qDebug().noquote()
            << QStringLiteral("\"%1\": timer %2 without channels is refused").arg(text()).arg(timerId);
        setObsolete(true);
    }
}

TimerCreationCommand::~TimerCreationCommand()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub && !mCreated.isNull())
        hub->DeleteRemovedSensor(mCreated);
}

void TimerCreationCommand::redo()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    QVector<Korvel::IInterfaceChannel*> channels;
    if (!hub || mChannels.isEmpty() || !ChannelIdentity::FindAll(mChannels, channels)) {
        qDebug().noquote()
            << QStringLiteral("\"%1\": a channel of the timer is gone; nothing is added").arg(text());
        return;
    }
    if (!mCreated.isNull()) {
        for (const QUuid& replaced : qAsConst(mReplaced)) {
            if (OrvikSensor* sensor = SensorUndoBase::FindSensor(replaced))
                hub->RemoveSensor(sensor, true, nullptr);
        }
        if (OrvikSensor* created = SensorUndoBase::FindSensor(mCreated))
            hub->RestoreSensor(created);
        return;
    }
    mReplaced.clear();
    for (Korvel::IInterfaceChannel* channel : qAsConst(channels)) {
        Korvel::ISensor* sensor = channel->GetSensor();
        if (!sensor || mReplaced.contains(sensor->GetEUID()))
            continue;
        mReplaced.append(sensor->GetEUID());
        hub->RemoveSensor(sensor, true, nullptr);
    }
    Korvel::IInterface* iface = channels.first()->GetInterface();
    OrvikSensor* created = iface ? iface->AddSensor(channels, mTimerId, 0, false) : nullptr;
    if (created)
        mCreated = created->GetEUID();
    else
        qDebug().noquote()
            << QStringLiteral("\"%1\": the interface made no timer %2").arg(text()).arg(mTimerId);
}

void TimerCreationCommand::undo()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    if (OrvikSensor* created = SensorUndoBase::FindSensor(mCreated))
        hub->RemoveSensor(created, true, nullptr);
    for (const QUuid& replaced : qAsConst(mReplaced)) {
        if (OrvikSensor* sensor = SensorUndoBase::FindSensor(replaced))
            hub->RestoreSensor(sensor);
    }
}
