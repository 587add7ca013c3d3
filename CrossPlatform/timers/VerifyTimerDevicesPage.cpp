#include "CrossPlatform/timers/VerifyTimerDevicesPage.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "framework/core/language/ZResourceManager.h"

VerifyTimerDevicesPage::VerifyTimerDevicesPage(TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
{
    SetTitleText(ZResourceManager::GetString(17055));
}

int VerifyTimerDevicesPage::NextId() const
{
    return GetHelper()->IsPreconfiguredState() ? 3 : 7;
}

void VerifyTimerDevicesPage::OnEnterPage(int)
{
    QStringList names;
    GetHelper()->FindConflictingTimers(names);
}
