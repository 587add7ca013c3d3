#pragma once
#include "CrossPlatform/timers/TimerIdentity.h"
#include "CrossPlatform/timers/TimerWizardHandle.h"

#include <QUndoCommand>

// Moves the timer set-up wizard from one timer to another, when inputs of the timer it shows are going
// away; undo moves it back. Either timer may be empty, and a timer that is gone is not opened. Main
// thread.
class SwapTimerCommand : public QUndoCommand
{
public:
    SwapTimerCommand(ITimerSetupWizard* wizard, const TimerRef& previous, const TimerRef& next);

    void undo() override;
    void redo() override;

private:
    void Edit(const TimerIdentity& timer);

    TimerWizardHandle mWizard;
    TimerIdentity mPrevious;
    TimerIdentity mNext;
};
