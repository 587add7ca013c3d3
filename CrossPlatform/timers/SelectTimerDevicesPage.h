#pragma once
#include "CrossPlatform/timers/TimerSetupWizardPage.h"

// Page 1 of the timer set-up wizard. The timing devices of the new timer. Until its check list is built it
// takes the inputs the model has chosen, and refuses inputs on two interfaces. Main thread.
class SelectTimerDevicesPage : public TimerSetupWizardPage
{
    Q_OBJECT

public:
    SelectTimerDevicesPage(TimerSetupWizard* wizard, TimerSetupHelper* helper);

    int NextId() const override;
    // Inputs on two interfaces are refused with an information box (texts 17034, 17035).
    bool ValidatePage() override;
    void OnEnterPage(int prevPageId) override;
};
