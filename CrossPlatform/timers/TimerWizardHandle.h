#pragma once
#include "CrossPlatform/timers/ITimerSetupWizard.h"

#include <QObject>
#include <QPointer>

// A timer command's hold on the wizard that pushed it, and through it on the wizard's model: both read
// as null once the wizard's guard object is gone. Main thread.
class TimerWizardHandle
{
public:
    explicit TimerWizardHandle(ITimerSetupWizard* wizard)
        : mWizard(wizard)
        , mGuard(wizard ? wizard->GetGuardObject() : nullptr)
    {
    }

    ITimerSetupWizard* Get() const { return mGuard ? mWizard : nullptr; }
    TimerSetupHelper* Model() const { return Get() ? mWizard->GetSetupHelper() : nullptr; }

private:
    ITimerSetupWizard* mWizard;
    QPointer<QObject> mGuard;
};
