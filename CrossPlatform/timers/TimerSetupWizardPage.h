#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZResponsiveStepPage.h"

class TimerSetupHelper;
class TimerSetupWizard;

// The base of the timer set-up wizard's pages: a numbered step that shares the wizard's model. On entry
// it is enabled (for an existing timer only when it can change it) and, while an existing timer is
// opened, moves the wizard on at once; a page a new timer does not need is passed over going forward.
// The wizard owns its pages; main thread.
class TimerSetupWizardPage : public ZResponsiveStepPage
{
    Q_OBJECT

public:
    TimerSetupWizardPage(TimerSetupWizard* wizard, TimerSetupHelper* helper);

    void PageEntered(int prevPageId) override;
    void PageLeft(int nextPageId) override;
    virtual bool IsPageNeeded() const { return true; }
    virtual bool IsEditableForExistingTimer() const { return false; }

    TimerSetupHelper* GetHelper() const { return mHelper; }
    TimerSetupWizard* GetTimerWizard() const;

public slots:
    virtual void OnEnterPage(int prevPageId) { (void)prevPageId; }
    virtual void OnLeavePage(int nextPageId) { (void)nextPageId; }

private:
    TimerSetupHelper* mHelper;
};
