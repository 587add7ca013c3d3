/*
 * Offers the catalog timers that suit the chosen inputs in a picture menu and hands the pick to
 * the shared setup helper. A menu entry carries its index in the helper's list of valid timers;
 * OnTimerSelected passes that index back, works out the next page and repaints the button.
 * mChoiceShown records that the button shows a real pick, and the page is complete only while it
 * is set. Probe events from the hardware hub refresh the menu and the button while a new timer is
 * being set up.
 */
#include "CrossPlatform/timers/SelectTimerPage.h"

#include "CrossPlatform/timers/ImageTextWidgetAction.h"
#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ProbeEventArgs.h"

#include <QIcon>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr int NewTimerPrompt = 17005;
constexpr int EditedTimerPrompt = 17006;
constexpr int NothingPickedText = 17025;
constexpr int ChoicePictureSize = 64;
constexpr int FirstUKChoice = 23050;
constexpr int LastUKChoice = 23053;

QPixmap TimerPicture(int timerId)
{
    // The aspect ratio is ignored so that the picture fills the whole 64 by 64 square; a 128 by 64
    // image is squeezed to half its width.
    return QPixmap(ZHWResourceInfo::Instance().GetIconPath(timerId))
        .scaled(ChoicePictureSize, ChoicePictureSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool IsUKTimer(int timerId)
{
    // Both ends belong to the range: 23050 and 23053 count as UK timers, 23054 does not.
    return timerId >= FirstUKChoice && timerId <= LastUKChoice;
}

} // namespace

SelectTimerPage::SelectTimerPage(TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
    , mTimerMenu(std::make_unique<QMenu>())
    , mNextPageId(TimerSetupWizard::MeasurementsPage)
{
    SetTitleText(ZResourceManager::GetString(NewTimerPrompt));
    mTimerMenu->setObjectName(QStringLiteral("TimerChoicesMenu"));
    connect(mTimerMenu.get(), &QMenu::triggered, this, &SelectTimerPage::OnTimerSelected);
    mTimerButton = new QPushButton(this);
    mTimerButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    mTimerButton->setMinimumHeight(ChoicePictureSize);
    mTimerButton->setMenu(mTimerMenu.get());
    SetContentWidget(mTimerButton);
    // Without a hub the page is still built but follows no probes. The destructor detaches the
    // same handler, so the hub does not call into a destroyed page.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->OnProbeChanged.AddHandler(ZTwoArgDelegate(this, &SelectTimerPage::OnProbeEvent));
}

SelectTimerPage::~SelectTimerPage()
{
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->OnProbeChanged.RemoveHandler(ZTwoArgDelegate(this, &SelectTimerPage::OnProbeEvent));
}

void SelectTimerPage::InitializePage()
{
    RebuildTimerMenu();
    SetTitleText(ZResourceManager::GetString(GetHelper()->IsNewTimer() ? NewTimerPrompt : EditedTimerPrompt));
}

void SelectTimerPage::RebuildTimerMenu()
{
    // The actions have the menu as parent, so clearing it also deletes them; no pointer to an old
    // entry may be kept across a rebuild.
    mTimerMenu->clear();
    const bool ukTiming = ZSettings().ReadBool(QStringLiteral("EnableUKTimingMode"), false);
    TimerSetupHelper* helper = GetHelper();
    const int count = helper->FindValidTimers(true);
    for (int index = 0; index < count; ++index) {
        const int id = helper->GetValidTimerId(index);
        // Skipped timers leave gaps, so an entry stores its list index and not its menu position.
        // If index 0 is the plain timing entry, the first action shown carries 1.
        if (id == TimerSetupHelper::PlainTimingId || (!ukTiming && IsUKTimer(id)))
            continue;
        QString text;
        helper->GetValidTimerName(index, text);
        mTimerMenu->addAction(new ImageTextWidgetAction(TimerPicture(id), text, index, mTimerMenu.get()));
    }
}

void SelectTimerPage::UpdateTimerButton()
{
    TimerSetupHelper* helper = GetHelper();
    if (helper->GetSelectedTimerId() == TimerSetupHelper::NoTimerId) {
        mTimerButton->setIcon(QIcon());
        mTimerButton->setText(ZResourceManager::GetString(NothingPickedText));
        mChoiceShown = false;
        return;
    }
    const QPixmap picture = TimerPicture(helper->GetSelectedTimerId());
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal);
    // The disabled icon gets the same picture, or Qt would draw a greyed one.
    icon.addPixmap(picture, QIcon::Disabled);
    QString text;
    for (int index = 0; index < helper->GetValidTimerCount(); ++index) {
        // The first match by index or by id supplies the caption; without a match the text stays
        // empty.
        if (helper->IsTimerSelected(index)
            || helper->GetValidTimerId(index) == helper->GetSelectedTimerId()) {
            helper->GetValidTimerName(index, text);
            break;
        }
    }
    mTimerButton->setIcon(icon);
    mTimerButton->setText(text);
    mTimerButton->setIconSize(picture.size());
    mChoiceShown = true;
}

void SelectTimerPage::OnEnterPage(int)
{
    UpdateTimerButton();
}

void SelectTimerPage::OnLeavePage(int nextPageId)
{
    // Going anywhere but to the expected next page, such as back, drops the pick in the helper and
    // here.
    if (nextPageId != mNextPageId) {
        GetHelper()->ClearSelectedTimer();
        mChoiceShown = false;
    }
}

void SelectTimerPage::OnTimerSelected(QAction* action)
{
    TimerSetupHelper* helper = GetHelper();
    if (auto* entry = qobject_cast<ImageTextWidgetAction*>(action)) {
        mChoiceShown = true;
        // The helper must take the pick first, because the lines below read the selected id from
        // it. Id 23052 leads to the gate order page, an id outside the UK range to the
        // measurements page.
        helper->SelectTimer(entry->GetValue());
        helper->SetTimerChosen(true);
        mNextPageId = IsUKTimer(helper->GetSelectedTimerId()) ? TimerSetupWizard::GateOrderPage
                                                              : TimerSetupWizard::MeasurementsPage;
        UpdateTimerButton();
    } else {
        // Nothing was chosen: the page stays where it is.
        emit completeChanged();
        return;
    }
    emit completeChanged();
    // A new timer moves on without a click on Next; an opened one stays on this page.
    if (helper->IsNewTimer())
        GetWizard()->next();
}

bool SelectTimerPage::IsComplete() const
{
    TimerSetupHelper* helper = GetHelper();
    return mChoiceShown && helper->GetState() == TimerSetupState::NewPreconfigured
        && helper->IsSelectedTimerValid();
}

void SelectTimerPage::OnProbeEvent(Korvel::IKorvel&, Korvel::ProbeEventArgs&)
{
    TimerSetupHelper* helper = GetHelper();
    if (!helper->IsNewTimer())
        return;
    // The helper no longer has a selected timer, so the page becomes incomplete before the menu is
    // filled from a fresh search.
    if (helper->GetSelectedTimerId() == TimerSetupHelper::NoTimerId) {
        if (mChoiceShown) {
            mChoiceShown = false;
            emit completeChanged();
        }
        RebuildTimerMenu();
    }
    // A single valid timer that the helper already has selected is shown as if the user had picked
    // it, but the wizard does not move on by itself.
    if (helper->GetValidTimerCount() == 1 && helper->IsTimerSelected(0)) {
        RebuildTimerMenu();
        UpdateTimerButton();
        mChoiceShown = true;
        emit completeChanged();
    }
}
