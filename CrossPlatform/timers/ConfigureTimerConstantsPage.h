#pragma once
#include "CrossPlatform/timers/TimerSetupWizardPage.h"

// Page 6 of the timer set-up wizard. The timer's constants. Until its editors are built it keeps the model's
// constants; a new timer without an editable constant passes it over. Main thread.
class ConfigureTimerConstantsPage : public TimerSetupWizardPage
{
    Q_OBJECT

public:
    ConfigureTimerConstantsPage(TimerSetupWizard* wizard, TimerSetupHelper* helper);

    int NextId() const override;
    bool IsEditableForExistingTimer() const override { return true; }
    bool IsPageNeeded() const override;
};
