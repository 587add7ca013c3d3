#pragma once
#include "CrossPlatform/timers/TimerSetupWizardPage.h"

// Page 3 of the timer set-up wizard. The catalog timer of the new timer. Until its picture menu is built it
// takes the model's selected timer; after a UK timer the gate order follows. Main thread.
class SelectTimerPage : public TimerSetupWizardPage
{
    Q_OBJECT

public:
    SelectTimerPage(TimerSetupWizard* wizard, TimerSetupHelper* helper);

    int NextId() const override;
    // The user picked the valid timer of the index; a UK timer leads to the gate order.
    void PickTimer(int index);
    void OnEnterPage(int prevPageId) override;

private:
    bool mLastPickWasUK = false;
};
