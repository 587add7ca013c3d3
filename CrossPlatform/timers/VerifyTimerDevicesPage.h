#pragma once
#include "CrossPlatform/timers/TimerSetupWizardPage.h"

// Page 2 of the timer set-up wizard. The existing timers that the new timer will displace. Until its list is
// built it only leads on. Main thread.
class VerifyTimerDevicesPage : public TimerSetupWizardPage
{
    Q_OBJECT

public:
    VerifyTimerDevicesPage(TimerSetupWizard* wizard, TimerSetupHelper* helper);

    int NextId() const override;
    // The timers to displace are found again on entry.
    void OnEnterPage(int prevPageId) override;
};
