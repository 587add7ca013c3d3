#pragma once
#include "CrossPlatform/timers/TimerSetupWizardPage.h"

// Page 8 of the timer set-up wizard. The timer's name, the last step: Next finishes the wizard. Until its
// editor is built the name is the current timer's, or the chosen catalog timer's. Main thread.
class SetTimerNamePage : public TimerSetupWizardPage
{
    Q_OBJECT

public:
    SetTimerNamePage(TimerSetupWizard* wizard, TimerSetupHelper* helper);

    int NextId() const override;
    bool IsEditableForExistingTimer() const override { return true; }
    bool IsCommitPage() const override { return true; }
    void OnEnterPage(int prevPageId) override;
    QString GetName() const { return mName; }
    void SetName(const QString& name) { mName = name; }

private:
    QString mName;
};
