#pragma once
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"
#include "CrossPlatform/timers/TimerInput.h"

#include <QUndoCommand>
#include <QUuid>
#include <QVector>

#include <cstdint>

namespace Korvel {
class ICustomTimer;
}

// Replaces the steps of a custom timer; undo gives it back the steps it had when the command was made,
// read from the timer itself. The channels of both step lists are kept once each in a table of
// channel identities, the timer by its measurement's EUID; all are found again at every step, and a
// timer that is gone makes the step do nothing. Main thread.
class ChangeCustomTimerSequenceCommand : public QUndoCommand
{
public:
    ChangeCustomTimerSequenceCommand(Korvel::ICustomTimer* timer, const QVector<TimerInput>& newSequence);

    void undo() override;
    void redo() override;

    int GetChannelCount() const { return mChannels.size(); }

private:
    struct Step
    {
        int32_t channel = 0;
        // 1 blocked, 2 unblocked, or another event kind a loaded timer carries.
        int32_t kind = 1;
    };
    int32_t IndexOf(Korvel::IInterfaceChannel* channel);
    void Apply(const QVector<Step>& steps);

    QUuid mTimer;
    QVector<ChannelIdentity> mChannels;
    QVector<Step> mOldSteps;
    QVector<Step> mNewSteps;
};
