#include "CrossPlatform/timers/ConfigureTimerMeasurementsPage.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "framework/core/language/ZResourceManager.h"

ConfigureTimerMeasurementsPage::ConfigureTimerMeasurementsPage(
    TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
{
    SetTitleText(ZResourceManager::GetString(17008));
}

int ConfigureTimerMeasurementsPage::NextId() const
{
    return 6;
}
