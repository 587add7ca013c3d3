#pragma once
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"

#include <QMap>
#include <QUndoCommand>
#include <QUuid>
#include <QVector>

namespace Korvel {
class ICustomTimer;
}

// Removes a custom timer from its channels and its measurement from the digital interface; the
// probes of the channels it leaves bare are kept by channel index and come back on undo. It has no
// text of its own: the views push it inside a macro of theirs, which carries the text. Main thread.
class RemoveCustomTimersUndoCmd : public QUndoCommand
{
public:
    // With allChannels clear only the channel is bared, and only when it holds no sensor and the timer
    // is its one timer; with it set every channel of the timer is.
    RemoveCustomTimersUndoCmd(
        Korvel::ICustomTimer* timer, Korvel::IInterfaceChannel* channel, bool allChannels);

    void undo() override;
    void redo() override;

    // The timer of the measurement EUID among the digital interface's custom timers; null when none.
    static Korvel::ICustomTimer* FindTimer(const QUuid& measurement);

private:
    // The command's timer; given up (null) when it is gone.
    Korvel::ICustomTimer* FindOwnTimer();

    // The timer's measurement names it.
    QUuid mTimer;
    QVector<ChannelIdentity> mTimerChannels;
    QMap<int, int> mSavedChannelProbes;
    ChannelIdentity mChannel;
    bool mAllChannels = false;
};
