#pragma once

class QObject;
class TimerSetupHelper;
struct TimerRef;

// What the timer commands ask of the timer set-up wizard that pushed them: its model, to edit a timer,
// to start a new one, to refill its timer menu and whether it shows its start page. The wizard owns the
// model; a command holds the wizard through the guard object and does nothing with it once it is gone.
// Main thread.
class ITimerSetupWizard
{
public:
    virtual TimerSetupHelper* GetSetupHelper() = 0;
    // Makes a timer that is not empty the model's current timer and opens it; an empty one is ignored.
    virtual void EditTimer(const TimerRef& timer, bool timerChosen) = 0;
    virtual void OnCreateNewTimer() = 0;
    virtual void FillTimerMenu(bool reread) = 0;
    virtual bool IsOnStartPage() = 0;
    // The object whose destruction ends the wizard.
    virtual QObject* GetGuardObject() = 0;

protected:
    ~ITimerSetupWizard() = default;
};
