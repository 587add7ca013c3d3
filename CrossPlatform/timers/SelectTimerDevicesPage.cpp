#include "CrossPlatform/timers/SelectTimerDevicesPage.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <algorithm>

SelectTimerDevicesPage::SelectTimerDevicesPage(TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
{
    SetTitleText(ZResourceManager::GetString(17002));
}

int SelectTimerDevicesPage::NextId() const
{
    return GetHelper()->IsPreconfiguredState() ? (GetHelper()->IsChosenInputUsedElsewhere() ? 2 : 3) : 7;
}

void SelectTimerDevicesPage::OnEnterPage(int)
{
    if (GetHelper()->IsNewTimer())
        GetHelper()->RefreshDevices(true);
}

bool SelectTimerDevicesPage::ValidatePage()
{
    TimerSetupHelper* helper = GetHelper();
    if (!helper->IsNewTimer())
        return true;
    QVector<bool> chosen;
    QVector<bool> free;
    helper->GetDeviceStates(chosen, free);
    const int count = int(std::count(chosen.begin(), chosen.end(), true));
    bool sameInterface = true;
    if (helper->ChooseDevices(true, count, chosen, sameInterface))
        return true;
    if (!sameInterface) {
        ZAskRequest request;
        request.mId = QStringLiteral("TimerInputsOnTwoInterfaces");
        request.mKind = ZAskKind::Information;
        request.mTitle = ZResourceManager::GetString(17034);
        request.mText = ZResourceManager::GetString(17035);
        request.mButtons = ZAskButton::Ok;
        IUserAsker::Instance().Ask(request);
    }
    return false;
}
