/*
 * Carries a custom timer's steps between the set-up helper and the sequence editor. Entering the
 * page passes the chosen inputs to the editor and may load the current timer; CommitSequence
 * passes the edited steps back. Two editor signals lead to completeChanged: the validity change,
 * wired for the page's whole life, and the state change, wired after a load and cut when it first
 * fires. A hardware event reloads the editor and, while the name page is shown, can turn Next off.
 */
#include "CrossPlatform/timers/DesignTimerPage.h"

#include "CrossPlatform/timers/CustomTimerWidget.h"
#include "CrossPlatform/timers/SetTimerNamePage.h"
#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/CustomerTimerEventArgs.h"

namespace {

constexpr int DesignPrompt = 17009;

} // namespace

DesignTimerPage::DesignTimerPage(TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
{
    SetTitleText(ZResourceManager::GetString(DesignPrompt));
    mTimerEditor = new CustomTimerWidget(this);
    mTimerEditor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    SetContentWidget(mTimerEditor);
    connect(mTimerEditor, &CustomTimerWidget::timerValidityChanged, this, &DesignTimerPage::completeChanged);
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->OnCustomTimerChanged.AddHandler(ZTwoArgDelegate(this, &DesignTimerPage::OnCustomTimerEvent));
}

DesignTimerPage::~DesignTimerPage()
{
    // The hub is looked up again because it may be gone by now. The delegate names the same object
    // and method as the one added in the constructor.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->OnCustomTimerChanged.RemoveHandler(ZTwoArgDelegate(this, &DesignTimerPage::OnCustomTimerEvent));
}

bool DesignTimerPage::IsComplete() const
{
    return mTimerEditor->IsValid();
}

int DesignTimerPage::NextId() const
{
    return TimerSetupWizard::NamePage;
}

void DesignTimerPage::OnEnterPage(int)
{
    TimerSetupHelper* helper = GetHelper();
    mTimerEditor->SetInputs(helper->GetChosenDevices());
    Korvel::ICustomTimer* timer = helper->GetCurrentTimer().customTimer;
    // UniqueConnection matters when the page is entered again before an edit: a second connection
    // would make one change call the slot twice.
    if (timer && helper->mLoadCurrentTimer) {
        mTimerEditor->LoadTimer(timer);
        // The first change of an opened timer's sequence lets the wizard apply it.
        connect(mTimerEditor, &CustomTimerWidget::timerStateChanged, this,
            &DesignTimerPage::OnTimerStateChanged, Qt::UniqueConnection);
    }
}

void DesignTimerPage::OnTimerStateChanged()
{
    // Works once per load: later edits stay silent here until a load wires the signal again.
    disconnect(
        mTimerEditor, &CustomTimerWidget::timerStateChanged, this, &DesignTimerPage::OnTimerStateChanged);
    emit completeChanged();
}

void DesignTimerPage::ResetEditor()
{
    mTimerEditor->Reset();
}

void DesignTimerPage::CommitSequence(bool& changed)
{
    TimerSetupHelper* helper = GetHelper();
    QVector<TimerInput> steps;
    mTimerEditor->GetSequence(steps);
    Korvel::ICustomTimer* timer = helper->GetCurrentTimer().customTimer;
    // Outside the custom timer state, or with no timer to compare with, the sequence counts as
    // changed.
    changed = helper->IsCustomTimerState() && timer ? CustomTimerWidget::SequenceDiffers(timer, steps) : true;
    helper->SetSequence(steps);
}

void DesignTimerPage::OnCustomTimerEvent(Korvel::IKorvel&, Korvel::CustomerTimerEventArgs&)
{
    TimerSetupHelper* helper = GetHelper();
    Korvel::ICustomTimer* timer = helper ? helper->GetCurrentTimer().customTimer : nullptr;
    if (!timer)
        return;
    // A state change reported during the load would pass for a user's edit, so the signal is cut
    // first and wired again afterwards.
    disconnect(
        mTimerEditor, &CustomTimerWidget::timerStateChanged, this, &DesignTimerPage::OnTimerStateChanged);
    mTimerEditor->LoadTimer(timer);
    connect(mTimerEditor, &CustomTimerWidget::timerStateChanged, this, &DesignTimerPage::OnTimerStateChanged,
        Qt::UniqueConnection);
    TimerSetupWizard* wizard = GetTimerWizard();
    if (!wizard || !helper->IsEditingExistingTimer() || !helper->IsCustomTimerState()
        || wizard->GetCurrentId() != TimerSetupWizard::NamePage)
        return;
    // The reloaded timer holds nothing to apply.
    auto* namePage = dynamic_cast<SetTimerNamePage*>(wizard->CurrentPage());
    // A changed name is still waiting to be applied, so Next is then left as it is.
    if (namePage && !namePage->IsNameChanged())
        wizard->DisableNext();
}
