#pragma once
#include "CrossPlatform/timers/TimerSetupWizardPage.h"

// Page 4 of the timer set-up wizard. The gate order of a UK timer. Until its menus are built it keeps the
// model's gate order. Main thread.
class SelectUKTimerGateOrderPage : public TimerSetupWizardPage
{
    Q_OBJECT

public:
    SelectUKTimerGateOrderPage(TimerSetupWizard* wizard, TimerSetupHelper* helper);

    int NextId() const override;
};
