/*
 * Runs the timer wizard: its tool bar of existing timers, its pages, and what happens when it is
 * finished, cancelled or told of hardware changes. Pages and wizard share one TimerSetupHelper,
 * which holds the state. EditTimer and OnCreateNewTimer are the two ways into a set-up; both
 * prepare the helper, refresh the tool bar and restart the pages. On finishing, a new timer goes
 * through CreateTimerCommand and an existing one through ApplyToCurrentTimer.
 */
#include "CrossPlatform/timers/TimerSetupWizard.h"

#include "CrossPlatform/propertyadapters/commands/SensorUndoBase.h"
#include "CrossPlatform/timers/ConfigureTimerConstantsPage.h"
#include "CrossPlatform/timers/ConfigureTimerMeasurementsPage.h"
#include "CrossPlatform/timers/CreateTimerCommand.h"
#include "CrossPlatform/timers/DeleteTimerCommand.h"
#include "CrossPlatform/timers/DesignTimerPage.h"
#include "CrossPlatform/timers/SelectCreatedTimerTypePage.h"
#include "CrossPlatform/timers/SelectTimerDevicesPage.h"
#include "CrossPlatform/timers/SelectTimerPage.h"
#include "CrossPlatform/timers/SelectUKTimerGateOrderPage.h"
#include "CrossPlatform/timers/SetTimerNamePage.h"
#include "CrossPlatform/timers/SwapTimerCommand.h"
#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/VerifyTimerDevicesPage.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/manager/ISensor.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/IMeasurement.h"

#include <QDebug>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int EditingNextText = 17012;
constexpr int PickerTip = 17013;
constexpr int NewTip = 17014;
constexpr int DeleteTip = 17015;
constexpr int EditingTask = 17016;
constexpr int CreatingTask = 17017;
constexpr int PickerCaption = 17018;
constexpr int FirstUKTimer = 23050;
constexpr int LastUKTimer = 23053;
const QString UKTimingKey = QStringLiteral("EnableUKTimingMode");
// The palette opens its tools 400 px wide: a longer timer name would push New and Delete out of the
// tool bar. The panel's width follows what its tool asks for, so the bound is fixed, not measured.
constexpr int PickerMostWidth = 270;

} // namespace

TimerSetupWizard::TimerSetupWizard(QWidget* parent)
    : ZNonModalWizard(parent, ResponsiveMode)
    , mHelper(std::make_unique<TimerSetupHelper>())
    , mTimerMenu(std::make_unique<QMenu>())
{
    setObjectName(QStringLiteral("TimerSetupWizard"));
    mHelper->RefreshDevices(true);
    mHelper->RefreshTimers(false);
    mHelper->mLoadCurrentTimer = false;
    BuildToolBar();
    SetStartId(TypePage);
    TimerSetupHelper* helper = mHelper.get();
    SetPage(TypePage, new SelectCreatedTimerTypePage(this, helper));
    SetPage(DevicesPage, new SelectTimerDevicesPage(this, helper));
    SetPage(VerifyPage, new VerifyTimerDevicesPage(this, helper));
    SetPage(DesignPage, new DesignTimerPage(this, helper));
    SetPage(TimerPage, new SelectTimerPage(this, helper));
    SetPage(GateOrderPage, new SelectUKTimerGateOrderPage(this, helper));
    SetPage(MeasurementsPage, new ConfigureTimerMeasurementsPage(this, helper));
    SetPage(ConstantsPage, new ConfigureTimerConstantsPage(this, helper));
    SetPage(NamePage, new SetTimerNamePage(this, helper));
    for (int id : PageIds())
        connect(
            Page(id), &ZNonModalWizardPage::completeChanged, this, &TimerSetupWizard::OnPageCompleteChanged);
    connect(this, &ZNonModalWizard::helpRequested, this, &TimerSetupWizard::OnShowHelp);
    connect(this, &ZNonModalWizard::wizardFinished, this, &TimerSetupWizard::OnWizardAccepted);
    connect(this, &ZNonModalWizard::wizardAborted, this, &TimerSetupWizard::OnWizardReset);
    // Opens on the last timer of the list, not yet marked as chosen; without timers it starts a
    // new one.
    if (mHelper->GetTimerCount() > 0)
        EditTimer(mHelper->GetTimer(mHelper->GetTimerCount() - 1), false);
    else
        OnCreateNewTimer();
}

// Defined here, where TimerSetupHelper and QMenu are complete types, which deleting them through
// the smart pointers needs.
TimerSetupWizard::~TimerSetupWizard() = default;

void TimerSetupWizard::BuildToolBar()
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("TimerSetupToolsFrame"));
    auto* layout = new QVBoxLayout(frame);
    layout->setSpacing(20);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* toolBar = new QToolBar(frame);
    toolBar->setObjectName(QStringLiteral("TimerSetupToolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    mTimerPicker = new QToolButton(toolBar);
    mTimerPicker->setObjectName(QStringLiteral("TimerPickerButton"));
    // setMenu does not take ownership; mTimerMenu keeps the menu alive.
    mTimerPicker->setMenu(mTimerMenu.get());
    mTimerPicker->setPopupMode(QToolButton::InstantPopup);
    mTimerPicker->setToolButtonStyle(Qt::ToolButtonTextOnly);
    mTimerPicker->setToolTip(ZResourceManager::GetString(PickerTip));
    toolBar->addWidget(mTimerPicker);
    mNewAction = toolBar->addAction(
        QIcon(ZResourceManager::GetImagePath(QStringLiteral("timer_New.ico"))), QString());
    mNewAction->setToolTip(ZResourceManager::GetString(NewTip));
    connect(mNewAction, &QAction::triggered, this, &TimerSetupWizard::OnCreateNewTimer);
    mDeleteAction = toolBar->addAction(
        QIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Delete.ico"))), QString());
    mDeleteAction->setToolTip(ZResourceManager::GetString(DeleteTip));
    connect(mDeleteAction, &QAction::triggered, this, &TimerSetupWizard::OnDeleteSelectedTimer);
    connect(mTimerMenu.get(), &QMenu::triggered, this, &TimerSetupWizard::OnTimerSelected);
    mTaskDescription = new QLabel(frame);
    mTaskDescription->setObjectName(QStringLiteral("TimerWizardTaskDescription"));
    mTaskDescription->setWordWrap(true);
    layout->addWidget(toolBar);
    layout->addWidget(mTaskDescription);
    InsertTopWidget(frame);
}

// Loads an existing timer into the wizard; an empty reference changes nothing. The helper is given
// the timer before UpdateToolBar, which takes the button states and the picker's text from it.
void TimerSetupWizard::EditTimer(const TimerRef& timer, bool timerChosen)
{
    if (timer.IsEmpty())
        return;
    mHelper->mLoadCurrentTimer = true;
    mHelper->SetCurrentTimer(timer);
    mHelper->SetTimerChosen(timerChosen);
    UpdateToolBar();
    restart();
    SetButtonIconText(NextButton, QIcon(), ZResourceManager::GetString(EditingNextText));
    // Disabled after restart, because a completeChanged arriving during it would enable Cancel
    // again through OnPageCompleteChanged. Both buttons then wait for a page to report a change.
    SetButtonEnabled(NextButton, false);
    SetButtonEnabled(CancelButton, false);
}

void TimerSetupWizard::OnCreateNewTimer()
{
    mHelper->ResetSetup(true);
    mHelper->mLoadCurrentTimer = false;
    UpdateToolBar();
    // Before Cancel takes its state: the emptied editor reports a change, which enables Cancel.
    if (auto* design = dynamic_cast<DesignTimerPage*>(Page(DesignPage)))
        design->ResetEditor();
    restart();
    // Cancel leads back to an existing timer through OnWizardReset, so it is offered only if there
    // is one.
    SetButtonEnabled(CancelButton, mHelper->GetTimerCount() > 0);
}

bool TimerSetupWizard::EditLatestTimer()
{
    const TimerRef latest = mHelper->GetLastListedTimer();
    if (latest.IsEmpty())
        return false;
    EditTimer(latest, true);
    return true;
}

// Drops the set-up in progress and rebuilds it from the hardware. The old state goes first, then
// the inputs and timers are re-read, and only then is a timer picked from the fresh list.
void TimerSetupWizard::ReloadTimers()
{
    mHelper->ResetSetup(true);
    mHelper->RefreshDevices(true);
    mHelper->RefreshTimers(false);
    if (!EditLatestTimer())
        OnCreateNewTimer();
}

// A new sensor takes the wizard to the latest timer only while a preconfigured set-up is still on
// its start page; past that page the work in progress is left alone.
void TimerSetupWizard::OnSensorAdded()
{
    if (mHelper->GetState() == TimerSetupState::NewPreconfigured && IsOnStartPage())
        OnWizardReset();
}

// Cancelling a new timer goes to the latest listed one, or starts afresh if there is none;
// cancelling an edit loads the same timer again.
void TimerSetupWizard::OnWizardReset()
{
    if (mHelper->IsNewTimer()) {
        if (!EditLatestTimer())
            OnCreateNewTimer();
    } else if (mHelper->IsEditingExistingTimer()) {
        EditTimer(mHelper->GetCurrentTimer(), true);
    }
}

void TimerSetupWizard::OnTimerSelected(QAction* action)
{
    if (!action)
        return;
    bool ok = false;
    // The action holds the position in the helper's list, not in the menu, because FillTimerMenu
    // leaves some timers out: if timer 0 is hidden, the first entry carries 1.
    const int index = action->data().toInt(&ok);
    const TimerRef timer = ok ? mHelper->GetTimer(index) : TimerRef();
    if (!timer.IsEmpty())
        EditTimer(timer, true);
}

void TimerSetupWizard::OnDeleteSelectedTimer()
{
    if (!mHelper->IsEditingExistingTimer())
        return;
    auto* command = new DeleteTimerCommand(this);
    // mDeleting is set around the push, so that IsTimerBeingDeleted can recognise the timer
    // meanwhile, and cleared afterwards so that no pointer to a removed timer stays behind.
    mDeleting = mHelper->GetTimer(mHelper->IndexOfCurrentTimer());
    ZUndoStack::PushOrRun(command);
    mDeleting = TimerRef();
}

// A custom timer is recognised by the id of its measurement, a sensor by its own id. With
// mDeleting empty the answer is false.
bool TimerSetupWizard::IsTimerBeingDeleted(const QUuid& id) const
{
    if (mDeleting.customTimer) {
        Korvel::IMeasurement* measurement = mDeleting.customTimer->GetMeasurement();
        return measurement && measurement->GetEUID() == id;
    }
    return mDeleting.sensor && mDeleting.sensor->GetEUID() == id;
}

// Next is set here only while an existing timer is edited; Cancel becomes available on any report,
// as there may then be something to take back.
void TimerSetupWizard::OnPageCompleteChanged()
{
    if (mHelper->IsEditingExistingTimer()) {
        ZNonModalWizardPage* page = CurrentPage();
        SetButtonEnabled(NextButton, page && page->IsComplete());
    }
    SetButtonEnabled(CancelButton, true);
}

// Checks, collects, then writes. The name is confirmed first, so a refused name returns before the
// pages hand over values or a command is made. Finishing from any page but the name page does
// nothing.
void TimerSetupWizard::OnWizardAccepted()
{
    if (GetCurrentId() != NamePage)
        return;
    QString name;
    if (auto* namePage = dynamic_cast<SetTimerNamePage*>(CurrentPage())) {
        // The forward button follows the page; a finish asked for otherwise must not pass it by.
        if (!namePage->IsComplete()) {
            qDebug().noquote() << QStringLiteral("The timer set-up is not complete; nothing is finished");
            return;
        }
        if (mHelper->IsNewTimer()) {
            if (!namePage->ConfirmName(name))
                return;
        } else if (mHelper->IsEditingExistingTimer()) {
            name = namePage->GetTimerName();
            if (namePage->IsNameChanged() && !namePage->ConfirmName(name))
                return;
        }
    }
    // CommitSequence sets the flag, and ApplyToCurrentTimer pushes a sequence command only if it
    // is true. For a preconfigured timer it stays false.
    bool sequenceChanged = false;
    if (mHelper->IsPreconfiguredState()) {
        if (auto* constants = dynamic_cast<ConfigureTimerConstantsPage*>(Page(ConstantsPage)))
            constants->ApplyConstants();
    } else if (auto* design = dynamic_cast<DesignTimerPage*>(Page(DesignPage))) {
        design->CommitSequence(sequenceChanged);
    }
    if (mHelper->IsNewTimer()) {
        auto* command = new CreateTimerCommand(this, name);
        if (mHelper->IsPreconfiguredState()) {
            // Timers that conflict with the new one travel in its command, each with a flag for
            // whether it has recorded data, so creating and displacing are handled by one command.
            for (int index = 0; index < mHelper->GetConflictingTimerCount(); ++index) {
                const TimerRef conflict = mHelper->GetConflictingTimer(index);
                command->AddDisplacedSensor(conflict, CheckChannelsInRepository(conflict.sensor));
            }
        }
        ZUndoStack::PushOrRun(command);
    } else if (mHelper->IsEditingExistingTimer()) {
        mHelper->ApplyToCurrentTimer(name, sequenceChanged);
        // The edits are applied, so both buttons go off until the next change, and the tool bar is
        // rebuilt to show a new name.
        SetButtonEnabled(NextButton, false);
        SetButtonEnabled(CancelButton, false);
        UpdateToolBar();
    }
}

bool TimerSetupWizard::CheckChannelsInRepository(Korvel::ISensor* sensor)
{
    if (!sensor)
        return false;
    for (Korvel::IMeasurement* measurement : sensor->GetMeasurementList(false)) {
        if (SensorUndoBase::HasRecordedData(measurement))
            return true;
    }
    return false;
}

void TimerSetupWizard::UpdateToolBar()
{
    mTimerMenu->clear();
    // The three controls start disabled and come back only for an existing timer, so while a timer
    // is being created the tool bar cannot switch or delete.
    mNewAction->setEnabled(false);
    mDeleteAction->setEnabled(false);
    mTimerPicker->setEnabled(false);
    if (mHelper->IsEditingExistingTimer()) {
        mDeleteAction->setEnabled(true);
        mNewAction->setEnabled(true);
        mTimerPicker->setEnabled(true);
        mTaskDescription->setText(ZResourceManager::GetString(EditingTask));
    } else if (mHelper->IsNewTimer() || mHelper->GetState() == TimerSetupState::None) {
        mTaskDescription->setText(ZResourceManager::GetString(CreatingTask));
        SetPickerText(ZResourceManager::GetString(PickerCaption));
    }
    FillTimerMenu(false);
}

void TimerSetupWizard::FillTimerMenu(bool reread)
{
    mTimerMenu->clear();
    if (reread) {
        // RefreshTimers(false) is not asked to keep the current timer, so it is remembered here
        // and set again if it is still listed.
        const TimerRef remembered = mHelper->GetCurrentTimer();
        mHelper->RefreshTimers(false);
        if (!remembered.IsEmpty() && mHelper->IsTimerListed(remembered))
            mHelper->SetCurrentTimer(remembered);
    }
    QString currentText;
    if (mHelper->GetTimerCount() > 0) {
        const bool ukTiming = ZSettings().ReadBool(UKTimingKey, false);
        for (int index = 0; index < mHelper->GetTimerCount(); ++index) {
            const int id = mHelper->GetTimerId(index);
            // Plain timing is never offered, and ids 23050 to 23053 only with the UK setting on:
            // without that setting 23051 is left out.
            if (id == TimerSetupHelper::PlainTimingId
                || (!ukTiming && id >= FirstUKTimer && id <= LastUKTimer))
                continue;
            QString text;
            mHelper->GetTimerDisplayName(index, text);
            QAction* action = mTimerMenu->addAction(text);
            action->setData(index);
            if (mHelper->GetTimer(index) == mHelper->GetCurrentTimer())
                currentText = text;
        }
    }
    if (mHelper->IsEditingExistingTimer())
        SetPickerText(currentText);
}

void TimerSetupWizard::SetPickerText(const QString& text)
{
    mTimerPicker->setText(text);
    // What the button adds around its text: frame, padding and the menu's arrow.
    const QFontMetrics metrics(mTimerPicker->font());
    // The full text is set first, since the size hint depends on it. A hint of 330 for a text 300
    // wide gives a chrome of 30, which leaves 240 for the text, and the name is elided to that.
    // The lower bound of 0 covers a chrome wider than the limit.
    const int chrome = mTimerPicker->sizeHint().width() - metrics.horizontalAdvance(text);
    mTimerPicker->setText(metrics.elidedText(text, Qt::ElideRight, std::max(PickerMostWidth - chrome, 0)));
}

// Moves the wizard off a timer that loses its inputs. Returns whether a swap was made; found is
// false only when one was needed and no other timer was left. A current timer that is in neither
// list gives false with found true.
bool TimerSetupWizard::SwapTimerForRemovedInputs(const QVector<Korvel::ISensor*>& sensors,
    const QVector<Korvel::ICustomTimer*>& timers, bool useUndo, bool& found)
{
    const TimerRef current = mHelper->GetCurrentTimer();
    const bool affected = current.sensor ? sensors.contains(current.sensor)
                                         : current.customTimer && timers.contains(current.customTimer);
    found = true;
    if (!affected)
        return false;
    TimerRef target;
    for (int index = 0; index < mHelper->GetTimerCount() && target.IsEmpty(); ++index) {
        const TimerRef timer = mHelper->GetTimer(index);
        // The first survivor in list order wins. Plain timing does not count, so if it is the only
        // timer left, target stays empty.
        const bool survives = timer.sensor ? !sensors.contains(timer.sensor)
                && timer.sensor->GetSensorID() != TimerSetupHelper::PlainTimingId
                                           : timer.customTimer && !timers.contains(timer.customTimer);
        if (survives)
            target = timer;
    }
    found = !target.IsEmpty();
    // An empty target is handed on too; keeping the old one would leave the helper with a timer
    // whose inputs are gone.
    if (useUndo)
        ZUndoStack::PushOrRun(new SwapTimerCommand(this, current, target));
    else
        mHelper->SetCurrentTimer(target);
    return true;
}

void TimerSetupWizard::OnShowHelp()
{
    QString text;
    switch (GetCurrentId()) {
    case TypePage:
        text = QStringLiteral("Create or Edit help.");
        break;
    case DevicesPage:
        text = QStringLiteral("Select Devices help.");
        break;
    case TimerPage:
        text = QStringLiteral("Select Timer help.");
        break;
    case ConstantsPage:
        text = QStringLiteral("Configure Timer help.");
        break;
    case DesignPage:
        text = QStringLiteral("Design Timer help.");
        break;
    // Reached from the verify, gate order, measurements and name pages, which have no text of
    // their own.
    default:
        text = QStringLiteral("No help.");
        break;
    }
    ZAskRequest request;
    request.mId = QStringLiteral("TimerSetupHelp");
    request.mKind = ZAskKind::Information;
    request.mTitle = QStringLiteral("Timer Setup");
    request.mText = text;
    request.mButtons = ZAskButton::Ok;
    IUserAsker::Instance().Ask(request);
}
