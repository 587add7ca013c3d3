#include "CrossPlatform/timers/SetTimerNamePage.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"

SetTimerNamePage::SetTimerNamePage(TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
{
    SetTitleText(ZResourceManager::GetString(17010));
}

int SetTimerNamePage::NextId() const
{
    return -1;
}

void SetTimerNamePage::OnEnterPage(int)
{
    TimerSetupHelper* helper = GetHelper();
    helper->mLoadCurrentTimer = false;
    if (helper->IsEditingExistingTimer()) {
        mName = helper->GetCurrentTimerName();
        SetTitleText(ZResourceManager::GetString(17011));
    } else if (mName.isEmpty() && helper->IsPreconfiguredState()) {
        mName = ZHWResourceInfo::Instance().GetSensorName(helper->GetSelectedTimerId());
    }
}
