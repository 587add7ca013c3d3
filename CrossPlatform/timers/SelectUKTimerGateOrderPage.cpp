#include "CrossPlatform/timers/SelectUKTimerGateOrderPage.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "framework/core/language/ZResourceManager.h"

SelectUKTimerGateOrderPage::SelectUKTimerGateOrderPage(TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
{
    SetTitleText(ZResourceManager::GetString(17057));
}

int SelectUKTimerGateOrderPage::NextId() const
{
    return 5;
}
