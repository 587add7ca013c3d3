#pragma once
#include "CrossPlatform/timers/TimerSetupWizardPage.h"

class QFrame;
class QLabel;

// Page 2 of the timer set-up wizard, shown when timer sensors already read a chosen input: it lists
// them under a warning mark, for the new timer displaces them. The wizard owns the page. Main thread.
class VerifyTimerDevicesPage : public TimerSetupWizardPage
{
    Q_OBJECT

public:
    VerifyTimerDevicesPage(TimerSetupWizard* wizard, TimerSetupHelper* helper);

    void InitializePage() override;
    int NextId() const override;
    // The list is as wide as the prompt above it, less a scroll bar.
    bool eventFilter(QObject* watched, QEvent* event) override;
    QFrame* GetListFrame() const { return mListFrame; }
    QLabel* GetWarningMark() const { return mWarningMark; }

private:
    void FillConflictList();

    QFrame* mListFrame = nullptr;
    QLabel* mWarningMark = nullptr;
};
