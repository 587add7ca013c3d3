/*
 * Builds the page's control bar, ties its widgets to the view model's actions and keeps menus,
 * timeline and offered items in step with them. SetupTitleBar runs from the constructor and needs
 * the menus and view model to exist; it finds the form's widgets by object name, fills the id maps
 * and then binds. After that, control arrives through signals: menus refill as they open, and
 * slider moves go through TriggerGotoTime to the go-to-time action, whose tag changes come back to
 * the slider. mTimeScale converts between seconds and slider steps, and mDragging keeps the view
 * model from moving a slider the user holds.
 */
#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/RecordingConditionsCommand.h"
#include "CrossPlatform/controlbar/StartConditionsQAdapter.h"
#include "CrossPlatform/controlbar/StopConditionsQAdapter.h"
#include "CrossPlatform/controlbar/TimelineScale.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/propertyadapters/DerivativeSettingsValues.h"
#include "CrossPlatform/propertyadapters/PropertyDerivativeSettingsAdapter.h"
#include "CrossPlatform/workbook/ChangeWidgetsVisibilityCommand.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/IDerivativeSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SensorSettingsCollection.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/XmlAttributeNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/SensorEventArgs.h"

#include <QDomElement>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <memory>

using ExperimentControls::IExperimentSettings;
using VM = ExperimentControlViewModel;

namespace {

// The phase travels as the text of the go-to-time action and stays there until it is replaced, so
// a trigger without a phase of its own carries on with the last one.
const QString DragBeginPhase = QStringLiteral("dragBegin");
const QString DraggingPhase = QStringLiteral("dragging");
const QString DragEndPhase = QStringLiteral("dragEnd");

// The ids are the keys of mButtons and appear as bare numbers throughout the bar, so a changed id
// must change everywhere. The names have to match the form's object names: findChild gives null
// for a mismatch, and the bindings use the buttons without testing them. Ids may have gaps, such
// as 10.
const struct
{
    int mId;
    const char* mName;
} ButtonNames[] = { { 0, "KeepSampleButton" }, { 1, "RecordStartStopButton" }, { 2, "RecordModeButton" },
    { 3, "SamplingModesButton" }, { 4, "OptionsButton" }, { 5, "DeleteRunButton" }, { 6, "RunSelector" },
    { 7, "SamplingRateTargetSelector" }, { 8, "IncreaseSampleRateButton" }, { 9, "DecreaseSampleRateButton" },
    { 11, "ReplayModeButton" }, { 12, "ReplayRewindButton" }, { 13, "ReplayPageBackButton" },
    { 14, "ReplayStepBackButton" }, { 15, "ReplayStepForwardButton" }, { 16, "ReplayPageForwardButton" },
    { 17, "ReplayGotoEndButton" }, { 18, "ReplayPlayPauseButton" }, { 19, "ReplaySpeedSelector" },
    { 20, "ReplayRepeatButton" }, { 21, "ZeroSensorButton" }, { 22, "CalRecordStartStopButton" },
    { 23, "CalIncreaseSampleRateButton" }, { 24, "CalDecreaseSampleRateButton" },
    { 25, "CalZeroSensorButton" }, { 26, "CalOptionsButton" }, { 27, "BLETimesync" } };

// Ids are the keys of mLabels and are separate from the button ids: label 0 and button 0 are
// different widgets.
const struct
{
    int mId;
    const char* mName;
} LabelNames[] = { { 0, "TimeStatusLabel" }, { 2, "TimeLabel" }, { 3, "SamplingRateLabel" },
    { 6, "CalSamplingRateLabel" } };

// Button id and the view-model action it takes as default action.
const struct
{
    // One action may dress several buttons: Record serves both 1 and 22, so the recording and
    // calibration buttons change together. Each button appears once, as a second entry would
    // replace its default action.
    int mButton;
    int mAction;
} DefaultActions[] = { { 6, 41 }, { 1, VM::Record }, { 22, VM::Record }, { 0, VM::KeepSample },
    { 3, VM::SamplingMode }, { 4, VM::StartStopConditions }, { 26, VM::StartStopConditions },
    { 5, VM::DeleteLastRun }, { 2, VM::RecordMode }, { 11, VM::PlaybackMode }, { 12, 29 }, { 13, 31 },
    { 14, 30 }, { 15, 33 }, { 16, 32 }, { 17, 34 }, { 18, 36 }, { 19, 37 }, { 20, 38 },
    { 7, VM::SamplingRateTarget }, { 8, VM::IncreaseSampleRate }, { 23, VM::IncreaseSampleRate },
    { 9, VM::DecreaseSampleRate }, { 24, VM::DecreaseSampleRate }, { 21, VM::ZeroSensor },
    { 25, VM::ZeroSensor }, { 27, VM::BLETimesync } };

// The items the user may show or hide in record mode, in the order offered: the object name the
// action gets (and its saved element's name), the user setting of its first visibility, and whether
// replay mode offers it too.
const struct
{
    // Also the key by which ShowConfigurableItems finds the item, so renaming one loses the
    // visibility saved under the old name.
    const char* mName;
    int mAction;
    // Read once, in SetFirstItemVisibility, with shown as the default; this bar doesn't write it
    // back.
    const char* mSettingsKey;
    bool mInReplayMode;
} RecordModeItems[] = { { "RecordReplayModeSelector", VM::RecordReplayMode, "ModeSelector", true },
    { "ContinuousMode", VM::SamplingMode, "SamplingModes", false },
    { "Clock", VM::ExperimentTime, "ClockVisible", true },
    { "SampleRateSensorSelector", VM::SensorControl, "SensorSelector", false },
    { "SampleRateControl", VM::SampleRateControl, "SamplingRate", false },
    { "RecordingConditions", VM::StartStopConditions, "RecordConditions", false },
    { "DeleteLastRun", VM::DeleteLastRun, "DeleteRunsVisible", false } };

const int RecordButtonId = 1;
const int CalRecordButtonId = 22;
const QString VisibleAttribute = QStringLiteral("Visible");
// Inclusive bound for CopyButtonVisibility. An id in the range without a button gives null there
// and is skipped.
const int LastButtonId = 28;

// Buttons that show their text under the icon only while control labels are on.
const int LabelledButtons[] = { 0, 1, 2, 3, 4, 5, 21, 22, 25, 26 };

QString BarText(int id)
{
    return ZResourceManager::GetString(id);
}

} // namespace

// The order matters: the menus come first because SetupTitleBar connects their aboutToShow
// signals, and the view model comes before it because the bindings take its actions.
PageControlBar::PageControlBar(QWidget* parent)
    : ConfigurableToolBar(parent)
{
    for (QPointer<QMenu>* menu :
        { &mDeleteRunsMenu, &mRunMenu, &mSamplingModeMenu, &mRateTargetMenu, &mSpeedMenu })
        *menu = new QMenu(this);
    mWorkbookPage = qobject_cast<WorkbookPage*>(parent);
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->OnSensorNameChanged.AddHandler(ZTwoArgDelegate(this, &PageControlBar::OnSensorNameChanged));
    mViewModel = new ExperimentControlViewModel(
        mWorkbookPage ? mWorkbookPage->GetPageNumber() : ZNumberedObjectID());
    if (mWorkbookPage)
        connect(mWorkbookPage.data(), &WorkbookPage::PageShown, mViewModel,
            &ExperimentControlViewModel::slotPageShown);
    // A virtual call made in a constructor runs this class's version, so a class derived from this
    // one would not have its own override called here.
    SetupTitleBar();
}

// The delegate is built from the same object and method as in the constructor, which is how the
// handler to remove is named. Without the removal the hub would keep calling a destroyed bar.
PageControlBar::~PageControlBar()
{
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->OnSensorNameChanged.RemoveHandler(ZTwoArgDelegate(this, &PageControlBar::OnSensorNameChanged));
    // The widgets go after the view model: its groups only hold guarded pointers to them.
    delete mViewModel;
    mViewModel = nullptr;
}

QString PageControlBar::GetVisibilityToolTip() const
{
    return BarText(13516);
}

// Runs once per bar. The sequence is form, base title bar, lookups into the id maps, bindings,
// then the offer of the items; each stage uses what the one before has set up.
void PageControlBar::SetupTitleBar()
{
    const bool controlLabels = ZSettings().ReadBool(QStringLiteral("ControlLabels"), true);
    connect(mRateTargetMenu.data(), &QMenu::aboutToShow, this,
        &PageControlBar::slotSamplingRateTargetMenuAboutToShow);
    connect(
        mDeleteRunsMenu.data(), &QMenu::aboutToShow, this, &PageControlBar::slotDeleteRunsMenuAboutToShow);
    // Must come first: the lookups below find widgets by object name, and BindReplayControls uses
    // mTimeline, which nothing else in this sequence sets.
    BuildForm();
    ConfigurableToolBar::SetupTitleBar();

    findChild<QWidget*>(QStringLiteral("PlaybackContainer"))->hide();
    // An explicit direction isn't inherited from the parent, so rewind stays on the left and
    // go-to-end on the right in right-to-left languages too.
    findChild<QWidget*>(QStringLiteral("ReplayControlsContainer"))->setLayoutDirection(Qt::LeftToRight);
    if (QLabel* title = GetTitleLabel()) {
        title->setText(BarText(10144));
        title->setVisible(controlLabels);
    }
    for (const auto& entry : LabelNames)
        mLabels.insert(entry.mId, findChild<QLabel*>(QString::fromLatin1(entry.mName)));
    findChild<QLabel*>(QStringLiteral("debugText"))->addAction(mViewModel->GetAction(VM::BarFrame));
    for (const auto& entry : ButtonNames)
        mButtons.insert(entry.mId, findChild<QToolButton*>(QString::fromLatin1(entry.mName)));
    connect(mViewModel, &VM::signalUpdated, this, &PageControlBar::slotExperimentControlViewModelUpdated);
    connect(mViewModel, &VM::signalToolModeChanged, this, &PageControlBar::slotToolModeChanged);

    mGroupBoxes.insert(
        SamplingControlsGroup, findChild<QGroupBox*>(QStringLiteral("SamplingControlsContainer")));
    mGroupBoxes.insert(ExperimentTimeGroup, findChild<QGroupBox*>(QStringLiteral("ExperimentTimeControl")));
    mRateControl = findChild<QWidget*>(QStringLiteral("SamplingRateControl"));
    mSensorControl = findChild<QWidget*>(QStringLiteral("SensorControl"));
    // Both frame pointers are set before the first filter is installed, because eventFilter
    // dereferences them as soon as the group is shown.
    mGroupBoxes[SamplingControlsGroup]->installEventFilter(this);
    mRateControl->addAction(mViewModel->GetAction(VM::SampleRateControl));
    mRateControl->installEventFilter(this);
    mSensorControl->addAction(mViewModel->GetAction(VM::SensorControl));
    mSensorControl->installEventFilter(this);

    // Also fills mRecordModeItems through SetFirstItemVisibility, which the loop at the end of
    // this method offers to the user.
    MakeBindings();
    BindReplayControls();

    // Only the style changes. The texts stay on the buttons and their actions, where tool tips and
    // menus can still use them.
    if (!controlLabels) {
        for (int id : LabelledButtons)
            mButtons[id]->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    // The record-mode items are offered first, hidden ones included, so that the user can bring
    // those back. slotToolModeChanged swaps the offer later.
    for (const Item& item : mRecordModeItems)
        AddConfigurableObject(item.mAction, item.mAction->text(), item.mAction->icon());
}

// Joins widgets and actions. Steps that adjust a button after the default-action loop depend on
// coming after it, since setDefaultAction copies text, icon, tool tip and checkable state from the
// action to the button.
void PageControlBar::MakeBindings()
{
    // Gives null for an unknown name, and the uses below don't test for it, so each name here must
    // exist in the form.
    const auto widget = [this](const char* name) { return findChild<QWidget*>(QString::fromLatin1(name)); };
    widget("ModeContainer")->addAction(mViewModel->GetAction(VM::RecordReplayMode));
    widget("ExperimentTimeControl")->addAction(mViewModel->GetAction(VM::ExperimentTime));
    mLabels[0]->addAction(mViewModel->GetAction(VM::StatusText));
    mLabels[0]->setAlignment(Qt::AlignCenter);
    mLabels[2]->addAction(mViewModel->GetAction(VM::TimeText));
    for (int id : { 3, 6 }) {
        mLabels[id]->setToolTip(BarText(10124));
        mLabels[id]->addAction(mViewModel->GetAction(VM::SampleRateValue));
    }
    // setDefaultAction further down replaces text and tool tip with the action's own, so what is
    // set here lasts only on a button whose action is null.
    mButtons[0]->setText(BarText(10092));
    mButtons[0]->hide();
    mButtons[5]->setText(BarText(10036));
    mButtons[5]->setToolTip(BarText(11729));
    for (int id : { 8, 23 })
        mButtons[id]->setToolTip(BarText(10122));
    for (int id : { 9, 24 }) {
        mButtons[id]->setText(BarText(10123));
        mButtons[id]->setToolTip(BarText(10123));
    }
    for (const auto& entry : DefaultActions) {
        ViewModelAction* action = mViewModel->GetAction(entry.mAction);
        if (action == nullptr)
            continue;
        mButtons[entry.mButton]->setDefaultAction(action);
        // Record's click acts on what the button showed when pressed.
        if (entry.mAction == VM::Record)
            action->FollowPressesOf(*mButtons[entry.mButton]);
    }
    // The record button never narrows as it changes face (Record Data, Stop, ...): what follows it
    // keeps its place, and so does the button under the pointer.
    for (int id : { RecordButtonId, CalRecordButtonId }) {
        QToolButton* button = mButtons[id];
        // expandedTo takes the larger value of each dimension: a minimum of 80x40 and a size hint
        // of 60x48 give 80x48. The minimum therefore only grows, whichever face the button shows.
        const auto keepSize
            = [button] { button->setMinimumSize(button->minimumSize().expandedTo(button->sizeHint())); };
        connect(mViewModel->GetAction(VM::Record), &QAction::changed, button, keepSize);
        // Sets the first minimum at once; the connection above acts only on later changes.
        keepSize();
    }
    // Keep sample waits for manual sampling, whatever its default action says.
    mButtons[0]->setVisible(mViewModel->GetAction(VM::KeepSample)->isVisible());

    mButtons[3]->setMenu(mSamplingModeMenu);
    connect(mSamplingModeMenu.data(), &QMenu::aboutToShow, this,
        &PageControlBar::slotSamplingModeMenuAboutToShow);
    // The click opens the menu too, so the user needn't hold the button down or aim for its arrow.
    connect(mButtons[3], &QToolButton::clicked, mButtons[3], &QToolButton::showMenu);
    // Comes after the default-action loop, because setDefaultAction copies the action's checkable
    // flag to the button.
    mButtons[3]->setCheckable(false);
    mButtons[7]->setMenu(mRateTargetMenu);
    connect(mButtons[7], &QToolButton::clicked, mButtons[7], &QToolButton::showMenu);
    // Connected once, here. slotSamplingRateTargetMenuAboutToShow leaves this action out when it
    // connects the others, as a second connection would run the slot twice.
    connect(mViewModel->GetAction(VM::CommonSampleRate), &QAction::triggered, this,
        &PageControlBar::slotSamplingRateActionTriggered);
    // These menus are still empty: their aboutToShow slots fill them each time they open.
    mButtons[5]->setMenu(mDeleteRunsMenu);
    mButtons[6]->setMenu(mRunMenu);
    mButtons[19]->setMenu(mSpeedMenu);
    connect(mViewModel->GetAction(VM::StartStopConditions), &QAction::triggered, this,
        &PageControlBar::slotEditExperimentSettings);
    connect(mViewModel->GetAction(VM::ErrorNotice), &QAction::triggered, this,
        &PageControlBar::slotViewModelError);

    // Gives the items their object names and fills the two lists that OfferItems, Save and Load
    // work on.
    SetFirstItemVisibility();

    for (const char* name :
        { "RecordContainer", "SamplingControlsContainer", "OptionsContainer", "DeleteContainer" })
        mViewModel->AddRecordWidget(widget(name));
    mViewModel->AddPlaybackWidget(widget("PlaybackContainer"));
    mViewModel->AddModeWidget(widget("ModeContainer"));
    // The calibration containers start hidden, before the view model gets hold of them.
    for (const char* name : { "CalRecordContainer", "CalSamplingControlsContainer", "CalOptionsContainer" }) {
        widget(name)->hide();
        mViewModel->AddCalibrationWidget(widget(name));
    }
}

ViewModelAction* PageControlBar::GetViewModelAction(int id) const
{
    return mViewModel ? mViewModel->GetAction(id) : nullptr;
}

QMenu* PageControlBar::GetDeleteRunsMenu() const
{
    return mDeleteRunsMenu;
}

QMenu* PageControlBar::GetSamplingModeMenu() const
{
    return mSamplingModeMenu;
}

QMenu* PageControlBar::GetRateTargetMenu() const
{
    return mRateTargetMenu;
}

QMenu* PageControlBar::GetPlaybackSpeedMenu() const
{
    return mSpeedMenu;
}

QMenu* PageControlBar::GetPlaybackRunMenu() const
{
    return mRunMenu;
}

QSlider* PageControlBar::GetTimeline() const
{
    return mTimeline;
}

bool PageControlBar::RefreshViewModel()
{
    if (mViewModel == nullptr)
        return false;
    mViewModel->Refresh();
    return true;
}

// Changes only the text colour, on a copy of the label's palette, and for all colour groups, so a
// disabled label shows it as well. An unknown label id is ignored.
void PageControlBar::SetLabelColor(int labelId, Qt::GlobalColor color)
{
    QLabel* label = mLabels.value(labelId, nullptr);
    if (label == nullptr)
        return;
    QPalette palette = label->palette();
    palette.setBrush(QPalette::WindowText, QBrush(color));
    label->setPalette(palette);
}

// The flag is kept here as well as passed on, because CopySettings reads it from the other bar and
// IsCodeExecutionEnabled answers without the view model.
void PageControlBar::SetCodeExecutionEnabled(bool enabled)
{
    mCodeExecution = enabled;
    if (mViewModel)
        mViewModel->SetCodeExecutionEnabled(enabled);
}

// Keeps the sampling group from standing empty. If the rate frame hides while the sensor frame
// still shows, the group stays; once the sensor frame hides too, the group goes, and showing
// either frame brings it back.
bool PageControlBar::eventFilter(QObject* watched, QEvent* event)
{
    QGroupBox* group = mGroupBoxes.value(SamplingControlsGroup, nullptr);
    const bool frame = watched == mRateControl || watched == mSensorControl;
    // isVisibleTo asks whether the frame would show if the bar did. Plain isVisible would be false
    // for both frames whenever the page is off screen, and the group would be hidden for no
    // reason.
    const auto bothHidden
        = [this] { return !mRateControl->isVisibleTo(this) && !mSensorControl->isVisibleTo(this); };
    // The ToParent events arrive when a frame is itself shown or hidden, even while its parent is
    // off screen. Returning false lets the frame handle the event as usual.
    if (frame && event->type() == QEvent::HideToParent) {
        if (group && bothHidden())
            group->hide();
        return false;
    }
    if (frame && event->type() == QEvent::ShowToParent) {
        if (group)
            group->show();
        return false;
    }
    // Something else may show the group while both frames are hidden, for instance a container
    // being switched back on. The group is hidden again at once, and the show event goes no
    // further.
    if (group && watched == group && event->type() == QEvent::Show && bothHidden()) {
        group->hide();
        return true;
    }
    return ConfigurableToolBar::eventFilter(watched, event);
}

void PageControlBar::moveEvent(QMoveEvent* event)
{
    ConfigurableToolBar::moveEvent(event);
    emit geometryChanged();
}

void PageControlBar::resizeEvent(QResizeEvent* event)
{
    ConfigurableToolBar::resizeEvent(event);
    emit geometryChanged();
}

// Brings the run selector and the speed button up to date after a change in the view model.
// BindReplayControls also calls it directly for the first state.
void PageControlBar::slotExperimentControlViewModelUpdated()
{
    if (mRunMenu) {
        // The menu has no default action: the selector keeps the text the run's name gave it.
        mButtons[6]->setDefaultAction(mRunMenu->defaultAction());
        // An open menu would go on listing the runs from before the update, since it is only
        // refilled on aboutToShow.
        mRunMenu->hide();
    }
    // The actions are built only to read which speed is checked. They never enter a menu, so no
    // menu would delete them, and this method does so itself.
    const QList<QAction*> speeds = mViewModel->BuildPlaybackSpeedMenu(mViewModel);
    for (QAction* speed : speeds) {
        if (speed->isChecked())
            mButtons[19]->setText(speed->text());
    }
    qDeleteAll(speeds);
}

// The actions are not given to the menu as children here, unlike the run and speed entries, so the
// menu does not become their owner.
void PageControlBar::slotSamplingModeMenuAboutToShow()
{
    mSamplingModeMenu->clear();
    mSamplingModeMenu->setEnabled(true);
    mSamplingModeMenu->addActions(mViewModel->GetSamplingModeActions());
}

void PageControlBar::slotSamplingRateTargetMenuAboutToShow()
{
    mRateTargetMenu->clear();
    mRateTargetMenu->setEnabled(true);
    QAction* common = mViewModel->GetAction(VM::CommonSampleRate);
    for (QAction* action : mViewModel->GetSamplingRateTargetActions()) {
        if (action != common)
            connect(action, &QAction::triggered, this, &PageControlBar::slotSamplingRateActionTriggered);
        mRateTargetMenu->addAction(action);
        if (action == common)
            mRateTargetMenu->addSeparator();
    }
}

// Gives the rate target button the face of the chosen entry. The slot depends on sender(), so a
// direct call does nothing.
void PageControlBar::slotSamplingRateActionTriggered()
{
    auto* action = qobject_cast<ViewModelAction*>(sender());
    ViewModelAction* target = mViewModel->GetAction(VM::SamplingRateTarget);
    if (action == nullptr)
        return;
    if (action == mViewModel->GetAction(VM::CommonSampleRate)) {
        target->setText(action->text());
        target->setIcon(action->icon());
        return;
    }
    // The entry's tag holds the sensor's id as text. Text that is no valid id gives a null QUuid,
    // and the button changes only if the active settings have an entry for the id.
    const QUuid sensor(action->GetTag().toString());
    IExperimentSettings* settings = ZExperimentControl::Instance()->GetActiveSettings();
    if (settings && settings->GetSensorSettingsCollection().contains(sensor)) {
        target->setText(action->text());
        target->setIcon(action->icon());
    }
}

// Called by the hub for any renamed sensor. Only the one whose id is in the target's tag matters;
// a missing sensor or another id leaves the text alone.
void PageControlBar::OnSensorNameChanged(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    ViewModelAction* target = mViewModel->GetAction(VM::SamplingRateTarget);
    if (args.mSensor == nullptr || QUuid(target->GetTag().toString()) != args.mSensor->GetEUID())
        return;
    QString text = args.mSensor->GetName();
    auto* sensor = dynamic_cast<OrvikSensor*>(args.mSensor);
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // With several sensors of one type the name alone may not tell them apart, so the channel text
    // joins it. Without an OrvikSensor or a hub the plain name is used.
    if (sensor != nullptr && hub != nullptr && hub->IsSensorTypeRepeated(sensor->GetSensorID())) {
        Korvel::IInterface* face = sensor->GetInterface();
        text = JoinValueAndUnit(
            text, sensor->GetChannelText(), face != nullptr && face->GetSubType() != 0, false);
    }
    target->setText(text);
}

void PageControlBar::slotDeleteRunsMenuAboutToShow()
{
    QAction* all = mViewModel->GetAction(VM::DeleteAllRuns);
    mViewModel->GetAction(VM::DeleteAllRuns)->setVisible(true);
    // Clearing deletes the run entries of the last opening: the menu owns them.
    mDeleteRunsMenu->clear();
    mDeleteRunsMenu->addAction(all);
    mDeleteRunsMenu->addSeparator();
    for (QAction* action : mViewModel->BuildDeleteRunsMenu(mViewModel)) {
        // The delete-all action is shared and must outlive the menu's contents. As a child of the
        // menu it would be deleted by the next clear(), and later openings would use a dangling
        // pointer.
        if (action != all)
            action->setParent(mDeleteRunsMenu);
        mDeleteRunsMenu->addAction(action);
    }
}

// Opens the condition dialog as one edit: the state before is read first, then the dialog works
// through the adapters, and last the state after is read and EndDialog receives the whole edit.
// Without active settings nothing opens.
void PageControlBar::slotEditExperimentSettings()
{
    IExperimentSettings* settings = ZExperimentControl::Instance()->GetActiveSettings();
    if (settings == nullptr)
        return;
    const int sourceId = settings->GetSettingsId();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    IDerivativeSettings* derivativeSettings = hub ? hub->GetDerivativeSettings() : nullptr;
    // The conditions are the experiment's: every page takes them, whichever page they were set on.
    QList<int> pages = PageSettingsIds();
    // The active settings may belong to no page of the workbook. With active id 7 and pages 1 and
    // 2 the list becomes 7, 1, 2; without a workbook it is just 7.
    if (!pages.contains(sourceId))
        pages.prepend(sourceId);
    auto edit = std::make_unique<RecordingConditionsCommand>(
        pages, mViewModel->GetAction(VM::StartStopConditions)->text());
    // A copy of the values, taken before the dialog can change them through the adapter. Without a
    // hub or derivative settings it stays default and isn't used.
    const DerivativeSettingsValues derivativesBefore = derivativeSettings
        ? DerivativeSettingsValues::From(*derivativeSettings)
        : DerivativeSettingsValues();
    const int stepBefore = ZUndoStack::Instance()->ActiveIndex();

    // The stop adapter is made first because the start adapter's constructor takes it.
    auto* stop = new StopConditionsQAdapter(&settings->GetStopCondition(), this);
    auto* start = new StartConditionsQAdapter(&settings->GetStartCondition(), QUuid(), stop, this);
    auto* derivatives = new PropertyDerivativeSettingsAdapter(this, derivativeSettings, false);
    const QList<QPair<QObject*, int>> objects { { start, 0 }, { stop, 0 }, { derivatives, 0 } };
    // The adapters are deleted right after this call, so it must not return before the dialog has
    // finished with them.
    if (IWorkspace* workspace = GetCurrentWorkspace())
        workspace->ShowWidgetPropertyDialog(this, objects, QRectF(rect()), QUuid());
    // Deleted here rather than left to their parent, or each opening would leave three more
    // objects on the bar until it closes. The start adapter goes before the stop adapter it was
    // given.
    delete start;
    delete stop;
    delete derivatives;
    if (derivativeSettings)
        edit->SetDerivatives(derivativesBefore, DerivativeSettingsValues::From(*derivativeSettings));
    RecordingConditionsCommand::EndDialog(std::move(edit), sourceId, stepBefore);
}

// Pages without settings of their own are skipped, so positions in the list need not match page
// numbers. Without a workbook the list is empty.
QList<int> PageControlBar::PageSettingsIds() const
{
    QList<int> pages;
    Workbook* workbook = mWorkbookPage ? mWorkbookPage->GetWorkbook() : nullptr;
    for (int i = 0; workbook && i < workbook->count(); ++i) {
        WorkbookPage* page = workbook->GetPage(i);
        if (IExperimentSettings* own = page ? page->GetPageSettings() : nullptr)
            pages << own->GetSettingsId();
    }
    return pages;
}

// The text of the error action is the message itself, so it must be set before the action is
// triggered.
void PageControlBar::slotViewModelError()
{
    auto* action = qobject_cast<QAction*>(sender());
    ZAskRequest request;
    request.mId = QStringLiteral("ControlBarError");
    request.mKind = ZAskKind::Critical;
    request.mTitle = BarText(10145);
    request.mText = action ? action->text() : QString();
    request.mButtons = ZAskButton::Ok;
    request.mParent = window();
    IUserAsker::Instance().Ask(request);
}

void PageControlBar::BindReplayControls()
{
    mTimeline->show();
    connect(mTimeline, &QSlider::actionTriggered, this, &PageControlBar::slotTimeLineActionTriggered);
    connect(mTimeline, &QSlider::sliderMoved, this, &PageControlBar::slotTimelineSliderMoved);
    connect(mTimeline, &QSlider::sliderPressed, this, &PageControlBar::slotTimelineDragBegin);
    connect(mTimeline, &QSlider::sliderReleased, this, &PageControlBar::slotTimelineDragEnd);
    connect(mTimeline, &QSlider::valueChanged, this, &PageControlBar::slotReplaySliderValueChanged);
    connect(mViewModel->GetAction(VM::PlaybackGotoTime), &ViewModelAction::signalTagChanged, this,
        &PageControlBar::slotReplayTimeChanged);
    for (int id : { VM::PlaybackSpanStart, VM::PlaybackSpanEnd })
        connect(mViewModel->GetAction(id), &ViewModelAction::signalTagChanged, this,
            &PageControlBar::slotOnPlaybackTimeSpanChanged);
    connect(mSpeedMenu.data(), &QMenu::aboutToShow, this, &PageControlBar::slotPlaybackSpeedMenuAboutToShow);
    connect(mRunMenu.data(), &QMenu::aboutToShow, this, &PageControlBar::slotPlaybackRunMenuAboutToShow);
    connect(mViewModel->GetAction(VM::PlaybackRun), &ViewModelAction::signalTextChanged, this,
        &PageControlBar::slotActionTextChanged);

    QToolButton* runSelector = mButtons[6];
    runSelector->setText(BarText(12142));
    runSelector->setToolTip(BarText(12143));
    runSelector->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    runSelector->setPopupMode(QToolButton::MenuButtonPopup);
    runSelector->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // MenuButtonPopup opens the menu only from the arrow; this makes the rest of the button open
    // it too.
    connect(runSelector, &QToolButton::clicked, runSelector, &QToolButton::showMenu);
    // The signals connected above report only later changes, so the tags already set are read here
    // once.
    ApplyPlaybackSpan();
    slotExperimentControlViewModelUpdated();
}

// At 1000 steps per second 2.5 seconds become 2500 steps. A tag that was never set converts to 0.
int PageControlBar::ToSteps(const QVariant& seconds) const
{
    return TimelineScale::ToSteps(seconds.toDouble(), mTimeScale);
}

// The scale has to be set before the first ToSteps, which uses it. A span from 2 to 10 seconds at
// 1000 steps gives the range 2000 to 10000; a slider still at 0 is then clamped to 2000, which
// unblocked would be sent on as a jump to 2 seconds.
void PageControlBar::ApplyPlaybackSpan()
{
    const QVariant first = mViewModel->GetAction(VM::PlaybackSpanStart)->GetTag();
    const QVariant last = mViewModel->GetAction(VM::PlaybackSpanEnd)->GetTag();
    mTimeScale = TimelineScale::StepsPerSecondFor(first.toDouble(), last.toDouble());
    // A value clamped by the new range is no user's go-to-time.
    const QSignalBlocker blocker(mTimeline);
    mTimeline->setRange(ToSteps(first), ToSteps(last));
    // During a drag the position belongs to the user, so only the range changes.
    if (!mDragging)
        mTimeline->setValue(ToSteps(mViewModel->GetAction(VM::PlaybackGotoTime)->GetTag()));
}

void PageControlBar::TriggerGotoTime(int steps, const QString* phase)
{
    ViewModelAction* gotoTime = mViewModel->GetAction(VM::PlaybackGotoTime);
    const QString& text = phase ? *phase : gotoTime->GetText();
    // Drops the second report of one move. With the phase already "dragging", a move to 2200
    // arrives first through actionTriggered and passes; valueChanged then brings 2200 and
    // "dragging" again and stops here. Outside a drag nothing is dropped, so the same time can be
    // requested again.
    if (mDragging) {
        if (steps == mLastDragSteps && text == mLastDragPhase)
            return;
        mLastDragSteps = steps;
        mLastDragPhase = text;
    }
    // Tag and text are set before the trigger, because whatever handles the action reads the time
    // and the phase from it.
    gotoTime->SetTag(TimelineScale::ToSeconds(steps, mTimeScale));
    if (phase)
        gotoTime->SetText(*phase);
    gotoTime->trigger();
}

// Clearing the last phase lets the first report of a new drag through even if it starts at the
// very step where the previous one ended.
void PageControlBar::slotTimelineDragBegin()
{
    mDragging = true;
    mLastDragPhase.clear();
    TriggerGotoTime(mTimeline->value(), &DragBeginPhase);
}

void PageControlBar::slotReplaySliderValueChanged(int value)
{
    TriggerGotoTime(value, mDragging ? &DraggingPhase : nullptr);
}

// The flag drops first, so the end is sent even when it repeats the last position of the drag.
// Clearing the text afterwards keeps later jumps from carrying "dragEnd".
void PageControlBar::slotTimelineDragEnd()
{
    mDragging = false;
    TriggerGotoTime(mTimeline->value(), &DragEndPhase);
    mViewModel->GetAction(VM::PlaybackGotoTime)->SetText(QString());
}

// Runs before the slider takes its new value. The two ends go to the view model's own rewind and
// go-to-end actions rather than to a computed time.
void PageControlBar::slotTimeLineActionTriggered(int action)
{
    switch (action) {
    case QAbstractSlider::SliderToMinimum:
        mViewModel->GetAction(VM::PlaybackRewind)->trigger();
        break;
    case QAbstractSlider::SliderToMaximum:
        mViewModel->GetAction(VM::PlaybackGotoEnd)->trigger();
        break;
    case QAbstractSlider::SliderMove:
        // The position is read, not the value: actionTriggered is emitted before the value
        // follows.
        TriggerGotoTime(mTimeline->sliderPosition(), nullptr);
        break;
    // Single and page steps need nothing here, as they change the value and
    // slotReplaySliderValueChanged sends that on.
    default:
        break;
    }
}

// Left empty because the same move already arrives through actionTriggered and valueChanged.
void PageControlBar::slotTimelineSliderMoved(int)
{
}

// Playback moves the slider, except during a drag, when it would pull the handle from under the
// pointer.
void PageControlBar::slotReplayTimeChanged()
{
    auto* action = qobject_cast<ViewModelAction*>(sender());
    if (action != nullptr && !mDragging)
        mTimeline->setValue(ToSteps(action->GetTag()));
}

void PageControlBar::slotOnPlaybackTimeSpanChanged()
{
    auto* action = qobject_cast<ViewModelAction*>(sender());
    if (action == nullptr)
        return;
    // Worked out from both tags, whichever one changed, because the scale depends on the whole
    // span.
    const double scale
        = TimelineScale::StepsPerSecondFor(mViewModel->GetAction(VM::PlaybackSpanStart)->GetTag().toDouble(),
            mViewModel->GetAction(VM::PlaybackSpanEnd)->GetTag().toDouble());
    // A new scale moves every step: both bounds and the position.
    if (scale != mTimeScale) {
        ApplyPlaybackSpan();
        return;
    }
    if (action == mViewModel->GetAction(VM::PlaybackSpanStart))
        mTimeline->setMinimum(ToSteps(action->GetTag()));
    else if (action == mViewModel->GetAction(VM::PlaybackSpanEnd))
        mTimeline->setMaximum(ToSteps(action->GetTag()));
}

void PageControlBar::slotPlaybackSpeedMenuAboutToShow()
{
    // Clearing deletes the entries of the last opening: the menu owns them.
    mSpeedMenu->clear();
    for (QAction* action : mViewModel->BuildPlaybackSpeedMenu(mViewModel)) {
        mSpeedMenu->addAction(action);
        action->setParent(mSpeedMenu);
        connect(action, &QAction::triggered, this, &PageControlBar::slotPlaybackSpeedChanged);
    }
}

void PageControlBar::slotPlaybackSpeedChanged()
{
    if (auto* action = qobject_cast<QAction*>(sender()))
        mButtons[19]->setText(action->text());
}

// As with the speed menu, each entry becomes the menu's child, so the next clear() deletes it and
// repeated openings don't pile up actions.
void PageControlBar::slotPlaybackRunMenuAboutToShow()
{
    mRunMenu->clear();
    for (QAction* action : mViewModel->BuildPlaybackRunMenu(mViewModel)) {
        mRunMenu->addAction(action);
        action->setParent(mRunMenu);
    }
}

void PageControlBar::slotActionTextChanged()
{
    ViewModelAction* run = mViewModel->GetAction(VM::PlaybackRun);
    if (sender() == run)
        mButtons[6]->setText(run->GetText());
}

void PageControlBar::SetFirstItemVisibility()
{
    ZSettings settings;
    for (const auto& entry : RecordModeItems) {
        ViewModelAction* action = mViewModel->GetAction(entry.mAction);
        const bool visible = settings.ReadBool(QString::fromLatin1(entry.mSettingsKey), true);
        action->SetVisible(visible);
        action->setObjectName(QString::fromLatin1(entry.mName));
        mRecordModeItems.append({ action, visible });
        // The mode selector and the clock get an entry in both lists for one shared action, so
        // each mode can remember its own visibility for them.
        if (entry.mInReplayMode)
            mPlaybackModeItems.append({ action, visible });
    }
}

// The leaving items must be read before the entering ones are set, because both lists share
// actions. If the clock is hidden in record mode but shown in replay, the record list first stores
// false and then the action is shown; the other way round it would store true.
void PageControlBar::OfferItems(QList<Item>& leaving, const QList<Item>& entering)
{
    for (Item& item : leaving)
        item.mVisible = item.mAction->isVisible();
    ClearConfigurableObjects();
    for (const Item& item : entering) {
        if (auto* action = qobject_cast<ViewModelAction*>(item.mAction))
            action->SetVisible(item.mVisible);
        AddConfigurableObject(item.mAction, item.mAction->text(), item.mAction->icon());
    }
}

// Without active settings the mode is Undefined, and the offer stays as it is.
void PageControlBar::slotToolModeChanged()
{
    IExperimentSettings* settings = ZExperimentControl::Instance()->GetActiveSettings();
    const int mode = settings ? settings->GetToolMode() : ExperimentControls::Undefined;
    // Calibration and data logging keep the items of the mode before.
    if (mode == ExperimentControls::Record)
        OfferItems(mPlaybackModeItems, mRecordModeItems);
    else if (mode == ExperimentControls::PlaybackTool)
        OfferItems(mRecordModeItems, mPlaybackModeItems);
}

// The record list is searched first, so for an action in both lists its record-mode value is the
// answer. It is the stored value and may differ from what the action shows now.
bool PageControlBar::GetRecordedVisibility(QAction* action) const
{
    for (const QList<Item>* items : { &mRecordModeItems, &mPlaybackModeItems }) {
        for (const Item& item : *items) {
            if (item.mAction == action)
                return item.mVisible;
        }
    }
    return false;
}

// Looks only at the items offered in the present mode; a name belonging to the other mode alone is
// ignored, as is an item already visible.
bool PageControlBar::ShowConfigurableItems(const QStringList& names, bool undoable)
{
    QList<QObject*> show;
    for (int i = 0; i < GetConfigurableObjectCount(); ++i) {
        auto* action = qobject_cast<ViewModelAction*>(GetConfigurableObject(i));
        if (action && names.contains(action->objectName()) && !action->isVisible())
            show.append(action);
    }
    if (show.isEmpty())
        return false;
    if (!undoable)
        return true;
    auto* command = new ChangeWidgetsVisibilityCommand(
        mWorkbookPage ? mWorkbookPage->GetWorkbook() : nullptr, mWorkbookPage, GetPaletteKind());
    // All objects go into one command, so a single undo takes back the whole change.
    for (QObject* object : show)
        command->RecordVisibility(object, true);
    ZUndoStack::PushOrRun(command);
    return true;
}

void PageControlBar::CopyButtonVisibility(PageControlBar* other)
{
    if (other == nullptr)
        return;
    for (int id = 0; id <= LastButtonId; ++id) {
        QToolButton* mine = GetButton(id);
        QToolButton* theirs = other->GetButton(id);
        // isHidden is the button's own flag and holds even while the other bar is off screen,
        // where isVisible would be false for every button.
        if (mine != nullptr && theirs != nullptr)
            mine->setHidden(theirs->isHidden());
    }
}

// An action in both lists is written twice under the same name. Both children have the same value,
// since it comes from the shared action and not from the lists' stored one.
void PageControlBar::Save(QDomElement& element)
{
    ConfigurableToolBar::Save(element);
    QDomDocument document = element.ownerDocument();
    for (const QList<Item>* items : { &mPlaybackModeItems, &mRecordModeItems }) {
        for (const Item& item : *items) {
            QDomElement child = document.createElement(item.mAction->objectName());
            XmlWriteBoolAttribute(child, VisibleAttribute, item.mAction->isVisible());
            element.appendChild(child);
        }
    }
}

void PageControlBar::Load(QDomElement& element)
{
    ConfigurableToolBar::Load(element);
    for (QList<Item>* items : { &mPlaybackModeItems, &mRecordModeItems }) {
        for (Item& item : *items) {
            // Finds the first child of that name, so both entries of a shared item read the same
            // one.
            const QDomElement child = element.firstChildElement(item.mAction->objectName());
            // An item without its element keeps its visibility.
            if (child.isNull())
                continue;
            // Shown unless it says hidden: a missing or garbled value is the default.
            const QString text = child.attribute(VisibleAttribute);
            // "0" and the exact false text hide the item; an empty text, "1" or anything else
            // shows it.
            const bool visible = text != XmlFalseText && text != QLatin1String("0");
            if (auto* action = qobject_cast<ViewModelAction*>(item.mAction))
                action->SetVisible(visible);
            // Stored as well as applied, so that the next mode change offers the loaded visibility
            // and not the one from before loading.
            item.mVisible = visible;
        }
    }
}
