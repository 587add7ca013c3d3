#include "CrossPlatform/timers/SelectTimerPage.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "framework/core/language/ZResourceManager.h"

SelectTimerPage::SelectTimerPage(TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
{
    SetTitleText(ZResourceManager::GetString(17005));
}

int SelectTimerPage::NextId() const
{
    return mLastPickWasUK ? 4 : 5;
}

void SelectTimerPage::OnEnterPage(int)
{
    TimerSetupHelper* helper = GetHelper();
    if (helper->IsNewTimer() && helper->GetValidTimerCount() == 0)
        helper->FindValidTimers(true);
}

void SelectTimerPage::PickTimer(int index)
{
    TimerSetupHelper* helper = GetHelper();
    helper->SelectTimer(index);
    helper->SetTimerChosen(true);
    const int id = helper->GetSelectedTimerId();
    mLastPickWasUK = id >= 23050 && id <= 23053;
    emit completeChanged();
}
