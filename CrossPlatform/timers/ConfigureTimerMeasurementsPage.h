#pragma once
#include "CrossPlatform/timers/TimerSetupWizardPage.h"

// Page 5 of the timer set-up wizard. The measurements the timer shows. Until its list is built it keeps the
// model's visibility. Main thread.
class ConfigureTimerMeasurementsPage : public TimerSetupWizardPage
{
    Q_OBJECT

public:
    ConfigureTimerMeasurementsPage(TimerSetupWizard* wizard, TimerSetupHelper* helper);

    int NextId() const override;
    bool IsEditableForExistingTimer() const override { return true; }
};
