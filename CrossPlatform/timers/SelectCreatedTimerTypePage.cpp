/*
 * Lets the user pick the kind of timer from a button's menu and keeps that choice in the set-up
 * helper, not in the page. Entering the page settles a default state, and the button's text is
 * then derived from the helper. Either menu entry sets the state, updates the text and moves the
 * wizard on.
 */
#include "CrossPlatform/timers/SelectCreatedTimerTypePage.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "framework/core/language/ZResourceManager.h"

#include <QMenu>
#include <QPushButton>

namespace {

constexpr int TypePrompt = 17001;
constexpr int PreconfiguredChoiceText = 17019;
constexpr int CustomChoiceText = 17020;
constexpr int PreconfiguredButtonText = 17021;
constexpr int CustomButtonText = 17022;

} // namespace

SelectCreatedTimerTypePage::SelectCreatedTimerTypePage(TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
    , mChoiceMenu(std::make_unique<QMenu>())
{
    SetTitleText(ZResourceManager::GetString(TypePrompt));
    mChoiceMenu->addAction(ZResourceManager::GetString(PreconfiguredChoiceText), this,
        &SelectCreatedTimerTypePage::OnPreConfiguredTimerSelected);
    mChoiceMenu->addAction(ZResourceManager::GetString(CustomChoiceText), this,
        &SelectCreatedTimerTypePage::OnCustomTimerSelected);
    mChoiceButton = new QPushButton(this);
    // QPushButton does not take ownership of a menu, so the unique_ptr keeps it.
    mChoiceButton->setMenu(mChoiceMenu.get());
    SetContentWidget(mChoiceButton);
}

// Defined here, where QMenu is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
SelectCreatedTimerTypePage::~SelectCreatedTimerTypePage() = default;

void SelectCreatedTimerTypePage::OnEnterPage(int)
{
    TimerSetupHelper* helper = GetHelper();
    if (!helper->IsEditingExistingTimer()) {
        // A state already set for a new timer is kept, so coming back to this page does not undo a
        // custom choice.
        if (helper->GetState() != TimerSetupState::None)
            return;
        helper->SetState(TimerSetupState::NewPreconfigured);
    }
    UpdateButtonText();
}

void SelectCreatedTimerTypePage::UpdateButtonText()
{
    TimerSetupHelper* helper = GetHelper();
    const TimerRef& current = helper->GetCurrentTimer();
    // An existing timer is judged by its parts: one with a sensor counts as pre-configured, even
    // if customTimer is set too.
    const bool custom = helper->IsEditingExistingTimer() ? !current.sensor && current.customTimer
                                                         : helper->GetState() == TimerSetupState::NewCustom;
    mChoiceButton->setText(ZResourceManager::GetString(custom ? CustomButtonText : PreconfiguredButtonText));
}

void SelectCreatedTimerTypePage::OnPreConfiguredTimerSelected()
{
    // The state comes first because UpdateButtonText reads it, and so does the choice of later
    // pages.
    GetHelper()->SetState(TimerSetupState::NewPreconfigured);
    UpdateButtonText();
    GetWizard()->next();
}

void SelectCreatedTimerTypePage::OnCustomTimerSelected()
{
    GetHelper()->SetState(TimerSetupState::NewCustom);
    UpdateButtonText();
    GetWizard()->next();
}
