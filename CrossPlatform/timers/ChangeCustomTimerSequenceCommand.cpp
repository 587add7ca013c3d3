/*
 * Stores the timer's present steps and the wanted ones as pairs of channel index and event kind,
 * both lists pointing into one shared channel table. Redo and undo hand their list to the same
 * routine, which clears the timer's tests, adds the listed steps, updates the channels' timer
 * lists and raises one change event. The command must be built before the steps are changed, since
 * undo relies on what it read then.
 */
#include "CrossPlatform/timers/ChangeCustomTimerSequenceCommand.h"

#include "CrossPlatform/timers/TimerIdentity.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/CustomerTimerEventArgs.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QDebug>

namespace {

constexpr int SequenceText = 17054;
constexpr int32_t SequenceBlockedKind = 1;
constexpr int32_t SequenceUnblockedKind = 2;

} // namespace

ChangeCustomTimerSequenceCommand::ChangeCustomTimerSequenceCommand(
    Korvel::ICustomTimer* timer, const QVector<TimerInput>& newSequence)
    : QUndoCommand(ZResourceManager::GetString(SequenceText))
{
    if (timer && timer->GetMeasurement())
        mTimer = timer->GetMeasurement()->GetEUID();
    for (int index = 0; timer && index < timer->GetTestCount(); ++index) {
        Korvel::IInterfaceChannel* channel = nullptr;
        int kind = 0;
        if (timer->GetTest(index, &channel, &kind))
            mOldSteps.append({ IndexOf(channel), kind });
    }
    for (const TimerInput& input : newSequence)
        mNewSteps.append(
            { IndexOf(input.channel), input.blocked ? SequenceBlockedKind : SequenceUnblockedKind });
}

// Gives the channel's place in mChannels, appending its identity at first sight. Steps on channels
// A, B and A yield 0, 1 and 0 with two entries. Entries are never removed or moved, so stored
// indexes stay valid.
int32_t ChangeCustomTimerSequenceCommand::IndexOf(Korvel::IInterfaceChannel* channel)
{
    const ChannelIdentity identity = ChannelIdentity::Of(channel);
    int32_t index = mChannels.indexOf(identity);
    if (index < 0) {
        index = mChannels.size();
        mChannels.append(identity);
    }
    return index;
}

void ChangeCustomTimerSequenceCommand::Apply(const QVector<Step>& steps)
{
    Korvel::ICustomTimer* timer = TimerIdentity::FindCustomTimer(mTimer);
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!timer || !hub) {
        qDebug().noquote() << QStringLiteral("\"%1\": the custom timer is gone; its steps stay").arg(text());
        return;
    }
    // Looked up in the order of mChannels, so that a step's index fits both. A lost channel keeps
    // its place as null; leaving it out would shift the later ones.
    QVector<OrvikInterfaceChannel*> table;
    for (const ChannelIdentity& identity : qAsConst(mChannels))
        table.append(identity.Find());
    timer->ClearTests();
    QVector<OrvikInterfaceChannel*> used;
    for (const Step& step : steps) {
        OrvikInterfaceChannel* channel = table.value(step.channel);
        if (!channel) {
            qDebug().noquote()
                << QStringLiteral("\"%1\": a step's channel is gone; the step is left out").arg(text());
            continue;
        }
        timer->AddChannelTest(channel, step.kind);
        if (!used.contains(channel))
            used.append(channel);
    }
    // The channels' timer lists follow the steps, so that removing the timer later bares the right ones.
    QVector<Korvel::IInterfaceChannel*> channels;
    // Walks the whole table, not just the used channels, so that one named by the other list alone
    // loses the timer. With old steps on A and B and new ones on B and C, redo takes the timer
    // from A and undo takes it from C. The event names all three.
    for (OrvikInterfaceChannel* channel : qAsConst(table)) {
        if (!channel)
            continue;
        if (used.contains(channel))
            channel->AddCustomTimer(timer);
        else
            channel->RemoveCustomTimer(timer);
        channels.append(channel);
    }
    Korvel::CustomerTimerEventArgs arguments(timer, channels);
    hub->OnCustomTimerChanged.Raise(*hub, arguments);
}

void ChangeCustomTimerSequenceCommand::redo()
{
    Apply(mNewSteps);
}

void ChangeCustomTimerSequenceCommand::undo()
{
    Apply(mOldSteps);
}
