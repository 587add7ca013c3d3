#pragma once
#include "CrossPlatform/timers/TimerSetupWizardPage.h"

// Page 7 of the timer set-up wizard. The timing sequence of a custom timer. Until its editor is built it
// keeps the model's sequence. Main thread.
class DesignTimerPage : public TimerSetupWizardPage
{
    Q_OBJECT

public:
    DesignTimerPage(TimerSetupWizard* wizard, TimerSetupHelper* helper);

    int NextId() const override;
    bool IsEditableForExistingTimer() const override { return true; }
};
