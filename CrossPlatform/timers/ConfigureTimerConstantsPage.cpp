#include "CrossPlatform/timers/ConfigureTimerConstantsPage.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "framework/core/language/ZResourceManager.h"

ConfigureTimerConstantsPage::ConfigureTimerConstantsPage(TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
{
    SetTitleText(ZResourceManager::GetString(17007));
}

int ConfigureTimerConstantsPage::NextId() const
{
    return 8;
}

bool ConfigureTimerConstantsPage::IsPageNeeded() const
{
    QStringList names;
    QStringList units;
    QVector<TimerConstant> constants;
    QVector<bool> editable;
    GetHelper()->CheckConstants(names, units, constants, editable);
    return editable.contains(true);
}
