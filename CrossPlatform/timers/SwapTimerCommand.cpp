#include "CrossPlatform/timers/SwapTimerCommand.h"

#include <QDebug>

SwapTimerCommand::SwapTimerCommand(ITimerSetupWizard* wizard, const TimerRef& previous, const TimerRef& next)
    : QUndoCommand(QStringLiteral("Swap timers"))
    , mWizard(wizard)
    , mPrevious(TimerIdentity::Of(previous))
    , mNext(TimerIdentity::Of(next))
{
}

void SwapTimerCommand::Edit(const TimerIdentity& identity)
{
    ITimerSetupWizard* wizard = mWizard.Get();
    if (identity.IsNull() || !wizard)
        return;
    const TimerRef timer = identity.Find();
    if (timer.IsEmpty()) {
        qDebug().noquote() << QStringLiteral("\"Swap timers\": the timer is gone; the wizard stays");
        return;
    }
    wizard->EditTimer(timer, true);
}

void SwapTimerCommand::redo()
{
    Edit(mNext);
}

void SwapTimerCommand::undo()
{
    Edit(mPrevious);
}
