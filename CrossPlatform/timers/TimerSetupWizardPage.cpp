/*
 * Takes a wizard page through entry and exit: entry sets whether it is enabled, runs the page's
 * own hook, then may send the wizard straight on.
 */
#include "CrossPlatform/timers/TimerSetupWizardPage.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"

TimerSetupWizardPage::TimerSetupWizardPage(TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : ZResponsiveStepPage(wizard)
    , mHelper(helper)
{
}

TimerSetupWizard* TimerSetupWizardPage::GetTimerWizard() const
{
    return static_cast<TimerSetupWizard*>(GetWizard());
}

void TimerSetupWizardPage::PageEntered(int prevPageId)
{
    const bool editing = mHelper && mHelper->IsEditingExistingTimer();
    setEnabled(!editing || IsEditableForExistingTimer());
    OnEnterPage(prevPageId);
    ZNonModalWizard* wizard = GetWizard();
    if (!wizard || !mHelper)
        return;
    // Asked again instead of reusing editing, since the hook above may have changed the model.
    if (mHelper->IsEditingExistingTimer() && mHelper->mLoadCurrentTimer) {
        wizard->next();
        return;
    }
    // Going back from page 3 to 2 gives 2 > 3, false, so the page stays.
    if (mHelper->IsNewTimer() && !IsPageNeeded() && wizard->GetCurrentId() > prevPageId)
        wizard->next();
}

void TimerSetupWizardPage::PageLeft(int nextPageId)
{
    if (mHelper && mHelper->IsNewTimer())
        setEnabled(false);
    OnLeavePage(nextPageId);
}
