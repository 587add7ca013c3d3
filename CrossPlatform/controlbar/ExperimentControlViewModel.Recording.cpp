// ExperimentControlViewModel: record, monitor and stop, the recording and tool modes, run deletion,
// zeroing and the wireless sensors' time synchronisation, each change that can be undone pushed as a
// command on the main undo stack.
#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/DeleteRunCommand.h"
#include "CrossPlatform/controlbar/MonitorRunCommand.h"
#include "CrossPlatform/controlbar/RecordRunCommand.h"
#include "CrossPlatform/controlbar/SetRecordingModeCommand.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/movie/SetToolModeCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SensorSettingsCollection.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/BLETimeSynceEventArgs.h"

#include <QDebug>
#include <QMovie>

using namespace ExperimentControls;

namespace {

// These numbers are string ids for ZResourceManager::GetString. The texts behind the two deletion
// questions take one argument each: the run's shown name for DeleteQuestionText and the number of
// runs for DeleteAllRunsQuestionText.
constexpr int RecordDuringFirmwareUpgradeTitle = 11743;
constexpr int RecordDuringFirmwareUpgradeText = 12986;
constexpr int DeleteRunTitle = 11825;
constexpr int DeleteQuestionText = 10039;
// The same id, written as a bare 10037, also names the undo macro in DeleteAllRunsWithUndo, so the
// dialog title and the undo text change together only if both places are edited.
constexpr int DeleteAllRunsTitle = 10037;
constexpr int DeleteAllRunsQuestionText = 62380;

// Gives the undo text for one deletion. DeleteRunWithUndo calls it before pushing the delete
// command, so the name is looked up before the deletion starts.
QString DeletionText(const ZNumberedObjectID& run)
{
    const QString name = ZExperimentControl::Instance()->GetRunName(run);
    return ZResourceManager::GetString(12225).arg(DeleteRunCommand::ShownRunName(name));
}

} // namespace

// The commands made in these methods all leave through here. A caller gives the pointer away with
// the call and must not use or delete it afterwards; a command that was not pushed stays the
// caller's to delete.
void ExperimentControlViewModel::PushControlCommand(QUndoCommand* command)
{
    ZUndoStack::PushOrRun(command);
}

// Without an undo stack there is no macro to open, yet the commands inside still go through
// PushOrRun. Each call needs a matching EndControlMacro, and pairs may nest, as they do when all
// runs are deleted.
void ExperimentControlViewModel::BeginControlMacro(const QString& text)
{
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->BeginMacro(text);
}

void ExperimentControlViewModel::EndControlMacro()
{
    if (ZUndoStack* stack = ZUndoStack::Instance())
        stack->EndMacro();
}

// The flag decides whether the record button can offer a run that only executes code, so a change
// must reach the button at once. An unchanged value returns early and touches no action.
void ExperimentControlViewModel::SetCodeExecutionEnabled(bool enabled)
{
    if (enabled == mCodeExecution)
        return;
    mCodeExecution = enabled;
    IExperimentSettings* active = Settings();
    RefreshRecordAction(
        ZExperimentControl::Instance()->GetState(), active->GetRecordingMode(), active->GetToolMode());
}

// One button starts and stops, so the click is sorted by mode and controller state. The state is
// read once at the top and compared again at the end, which is how a start that did not happen is
// noticed.
void ExperimentControlViewModel::slotRecord(bool isChecked)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    const int mode = Settings()->GetRecordingMode();
    const int state = control->GetState();
    // A click means what the button showed: pressed as Stop, it never starts a run, even when the run
    // ended by itself (its program's end, a stop condition) before the release. Without a press the
    // action was checked, so shown as Stop, before this toggle.
    bool showedStop = !isChecked;
    // Example: the button is pressed as Stop, the run ends and a refresh unchecks the action
    // before the release. The release then checks it, so isChecked is true and the first guess is
    // false. The value remembered from the press turns it back to true, and with the controller
    // idle the next test returns without starting a run.
    mActions[Record]->WasCheckedWhenPressed(showedStop);
    if (showedStop && !IsCollecting(state)) {
        qInfo() << "Stop was clicked after the run had ended: no run is started";
        // The click has already toggled the action, so its checked state must be set back from the
        // controller.
        Refresh();
        return;
    }
    // An upgrade writes its device's firmware on a worker: no recording may talk to the devices.
    const FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Existing();
    // The block covers starts from Idle alone, so a run that is already going can still be stopped
    // during an upgrade. A null manager counts as no upgrade.
    if (state == Idle && firmware && firmware->IsStepRunning()) {
        ZAskRequest request;
        request.mId = QStringLiteral("RecordDuringFirmwareUpgrade");
        request.mKind = ZAskKind::Information;
        request.mTitle = ZResourceManager::GetString(RecordDuringFirmwareUpgradeTitle);
        request.mText = ZResourceManager::GetString(RecordDuringFirmwareUpgradeText);
        request.mButtons = ZAskButton::Ok;
        IUserAsker::Instance().Ask(request);
        Refresh();
        return;
    }
    // When neither a recording nor a code-only run is possible, this branch does nothing and the
    // state check at the end restores the button. A recording with data is preferred: the
    // code-only run is tried when CanStartRecording says no.
    if ((mode == Continuous || mode == Manual) && state == Idle) {
        if (control->CanStartRecording())
            StartRecordRun(false);
        else if (mCodeExecution)
            StartRecordRun(true);
    } else if (state == Recording) {
        // The run holds the sound up to the click, which a sound server hands out a while later.
        control->FinishRecording();
    } else if (mode != FastMonitor || state != Idle) {
        // States other than Idle and Recording end here whatever the mode. With Manual and
        // Monitoring, for example, the first test fails on the state, the second as well, and
        // state != Idle holds, so the preview is stopped. In FastMonitor an idle controller falls
        // through to the two starts below.
        control->Stop();
    } else if (control->CanStartMonitoring()) {
        StartMonitorRun(false);
    } else if (mCodeExecution) {
        StartMonitorRun(true);
    }
    // A start that was refused leaves the button as the controller is.
    if (control->GetState() == state)
        Refresh();
}

// The command is created first because it supplies the run id that RecordNewRun records under. It
// is pushed after the recording has started, so a refused start leaves nothing on the undo stack.
void ExperimentControlViewModel::StartRecordRun(bool codeOnly)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    auto* command = new RecordRunCommand();
    if (codeOnly)
        control->SetCodeExecutionRun(true);
    // The question is asked again although slotRecord has just asked it: for a code-only run the
    // answer there was no, and the flag set above has to be in place before this call. The flag is
    // cleared below on success and failure alike, so it does not leak into the next start.
    if (control->CanStartRecording() && control->RecordNewRun(command->GetRun()))
        PushControlCommand(command);
    else
        delete command;
    if (codeOnly)
        control->SetCodeExecutionRun(false);
}

// Works like StartRecordRun, except that StartMonitoring takes no run id, so the command receives
// its parameter row id after the start and before the push.
void ExperimentControlViewModel::StartMonitorRun(bool codeOnly)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    auto* command = new MonitorRunCommand();
    if (codeOnly)
        control->SetCodeExecutionRun(true);
    // The tests stop at the first failure, so StartMonitoring is not called unless the controller
    // is idle and ready.
    if (control->GetState() == Idle && control->CanStartMonitoring() && control->StartMonitoring()) {
        // The row id is looked up under the fixed monitor run number. Without a parameter manager
        // the command is still pushed, just without an id set here.
        if (ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager())
            command->SetParameterId(parameters->GetRunRowId(uint32_t(ZExperimentControl::MonitorRunNumber)));
        PushControlCommand(command);
    } else {
        // The command was not pushed, so it still belongs to this method.
        delete command;
    }
    if (codeOnly)
        control->SetCodeExecutionRun(false);
}

// Pushes no command, so keeping a sample adds no undo entry here. Refresh enables the action while
// a Manual run is recording under the active settings.
void ExperimentControlViewModel::slotKeepSample()
{
    ZExperimentControl::Instance()->KeepManualSample();
}

// Asks nothing itself: the slots confirm first. The macro is there to give the undo entry a text
// that names the run.
void ExperimentControlViewModel::DeleteRunWithUndo(const ZNumberedObjectID& run)
{
    BeginControlMacro(DeletionText(run));
    PushControlCommand(new DeleteRunCommand(run));
    EndControlMacro();
}

// The local map is a copy, so the loop is not disturbed when the deletions change the controller's
// runs. With three runs, one outer macro encloses three inner ones, each with its own run's text.
// An empty list returns before a macro is opened, which avoids an empty undo entry.
void ExperimentControlViewModel::DeleteAllRunsWithUndo()
{
    const QMap<int, ZNumberedObjectID> runs = ZExperimentControl::Instance()->GetRuns();
    if (runs.isEmpty())
        return;
    BeginControlMacro(ZResourceManager::GetString(10037));
    for (const ZNumberedObjectID& run : runs)
        DeleteRunWithUndo(run);
    EndControlMacro();
}

void ExperimentControlViewModel::slotDeleteLastRun()
{
    const QMap<int, ZNumberedObjectID> runs = ZExperimentControl::Instance()->GetRuns();
    // QMap is sorted by key, so last() is the run with the highest number: with keys 1, 2 and 5 it
    // is run 5. The question and the deletion use the same copied map, so the run named is the run
    // deleted.
    if (!runs.isEmpty() && ConfirmRunDeletion(QStringLiteral("DeleteLastRun"), runs.last()))
        DeleteRunWithUndo(runs.last());
    Refresh();
}

bool ExperimentControlViewModel::ConfirmRunDeletion(const QString& id, const ZNumberedObjectID& run)
{
    // Asked whatever the run holds and whether a display shows it: a run that no display shows would
    // otherwise go without a sign, and the button gives no other hint of which run it takes.
    // Names come from files and users: the asker shows them as plain text.
    return ConfirmDeletion(id, ZResourceManager::GetString(DeleteRunTitle),
        ZResourceManager::GetString(DeleteQuestionText)
            .arg(DeleteRunCommand::ShownRunName(ZExperimentControl::Instance()->GetRunName(run))));
}

// Shared by the single and the collective deletion. The result is true for Yes alone; Escape is
// mapped to No, so dismissing the question deletes nothing.
bool ExperimentControlViewModel::ConfirmDeletion(const QString& id, const QString& title, const QString& text)
{
    ZAskRequest request;
    request.mId = id;
    request.mKind = ZAskKind::Question;
    request.mTitle = title;
    request.mText = text;
    request.mButtons = ZAskButton::Yes | ZAskButton::No;
    request.mEscapeButton = ZAskButton::No;
    return IUserAsker::Instance().Ask(request).mButton == ZAskButton::Yes;
}

void ExperimentControlViewModel::slotDeleteAllRuns()
{
    const QMap<int, ZNumberedObjectID> runs = ZExperimentControl::Instance()->GetRuns();
    if (runs.isEmpty())
        return;
    // A class's runs go in one click: the question says how many, or names the only one.
    const bool confirmed = runs.size() == 1
        ? ConfirmRunDeletion(QStringLiteral("DeleteAllRuns"), runs.first())
        : ConfirmDeletion(QStringLiteral("DeleteAllRuns"), ZResourceManager::GetString(DeleteAllRunsTitle),
            ZResourceManager::GetString(DeleteAllRunsQuestionText).arg(runs.size()));
    if (confirmed)
        DeleteAllRunsWithUndo();
    Refresh();
}

// Depends on sender(), so it has to be reached through an action's signal; a direct call finds no
// action and returns. The run number travels in the action's tag, set in BuildDeleteRunsMenu.
void ExperimentControlViewModel::slotDeleteRun()
{
    auto* action = qobject_cast<ViewModelAction*>(sender());
    const QMap<int, ZNumberedObjectID> runs = ZExperimentControl::Instance()->GetRuns();
    if (action == nullptr || runs.isEmpty())
        return;
    // An entry of a run deleted meanwhile pushes nothing: its macro would undo nothing.
    const auto found = runs.constFind(int(action->GetTag().toUInt()));
    if (found == runs.constEnd())
        return;
    // The iterator points into the local copy of the runs, so it stays valid while the question is
    // open, whatever happens to the controller's list.
    if (ConfirmRunDeletion(QStringLiteral("DeleteRun"), *found))
        DeleteRunWithUndo(*found);
    Refresh();
}

// Builds one action per run and keeps no pointer to them, so the caller has to look after their
// lifetime. The receiver needs a slot named slotDeleteRun, which the string-based connect looks up
// at run time; with a null receiver the actions are left unconnected.
QList<QAction*> ExperimentControlViewModel::BuildDeleteRunsMenu(QObject* receiver)
{
    QList<QAction*> actions;
    ZExperimentControl* control = ZExperimentControl::Instance();
    for (int number : control->GetRunNumbers()) {
        auto* action = new ViewModelAction(nullptr);
        // Menus take "&" for a shortcut mark; a run's own "&" stays a character.
        QString name = DeleteRunCommand::ShownRunName(control->GetRunNameByNumber(number));
        // A run named "A&B" becomes "A&&B" here, which the menu draws as "A&B".
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        action->setText(ZResourceManager::GetString(10034).arg(name));
        // slotDeleteRun reads this back with toUInt and uses it as the key into the map of runs.
        action->setTag(uint(number));
        if (receiver != nullptr)
            connect(action, SIGNAL(triggered()), receiver, SLOT(slotDeleteRun()));
        actions.append(action);
    }
    return actions;
}

QList<QAction*> ExperimentControlViewModel::GetSamplingModeActions() const
{
    return { mActions[ContinuousSampling], mActions[ManualSampling], mActions[MonitorSampling] };
}

// The current mode is read before the push and stored as the old one, so the command knows both
// ends of the change. A mode without a text of its own is still pushed, with the marker text; the
// three sampling slots pass known modes.
void ExperimentControlViewModel::PushRecordingModeCommand(int newMode)
{
    QString text;
    switch (newMode) {
    case Continuous:
        text = ZResourceManager::GetString(10048);
        break;
    case Manual:
        text = ZResourceManager::GetString(10049);
        break;
    case FastMonitor:
        text = ZResourceManager::GetString(10050);
        break;
    default:
        text = QStringLiteral("***Bad value***");
        break;
    }
    PushControlCommand(new SetRecordingModeCommand(Settings()->GetRecordingMode(), newMode, text));
}

void ExperimentControlViewModel::slotContinuousSampling()
{
    PushRecordingModeCommand(Continuous);
}

void ExperimentControlViewModel::slotManualSampling()
{
    PushRecordingModeCommand(Manual);
}

void ExperimentControlViewModel::slotMonitorSampling()
{
    PushRecordingModeCommand(FastMonitor);
}

// Makes two checkable actions behave as a pair. In record mode, a click on playback leaves both
// checked, which means a switch, and the old mode follows from which action was clicked. A click
// on the already checked record action unchecks it, so both is false and the last branch checks it
// again without pushing a command.
void ExperimentControlViewModel::slotRecordReplayMode()
{
    ViewModelAction* rec = mActions[RecordMode];
    ViewModelAction* play = mActions[PlaybackMode];
    QObject* from = sender();
    const bool both = rec->isChecked() && play->isChecked();
    if (from == rec && both)
        PushToolModeCommand(mSettingsId, PlaybackTool, ToolMode::Record);
    else if (from == play && both)
        PushToolModeCommand(mSettingsId, ToolMode::Record, PlaybackTool);
    else if (auto* action = qobject_cast<ViewModelAction*>(from))
        // The mode that is already chosen stays chosen.
        action->SetCheckedSilently(!action->isChecked());
}

void ExperimentControlViewModel::PushToolModeCommand(int settingsId, int oldMode, int newMode)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    // A command pushed from within an undo or redo would change the stack while it is being
    // stepped through, so the mode is set directly and oldMode is not needed.
    if (stack != nullptr && stack->mUndoRedoInProgress) {
        ZExperimentControl::Instance()->GetSettings(settingsId)->SetToolMode(newMode);
        return;
    }
    auto* command = new SetToolModeCommand(settingsId, oldMode, newMode);
    command->setText(ZResourceManager::GetString(newMode == PlaybackTool ? 12231 : 12232));
    PushControlCommand(command);
}

// The zeroing goes straight to the sensor, with no command pushed, so it leaves no undo entry.
// Without an active sensor nothing happens.
void ExperimentControlViewModel::slotZeroSensor()
{
    IExperimentSettings* active = Settings();
    // The settings keep no calibration sensors of their own yet: in calibration the active sensor is
    // zeroed as elsewhere.
    if (ISensorSettings* sensor = active->GetActiveSensorSettings())
        sensor->ZeroSensor();
}

void ExperimentControlViewModel::slotBLETimesync()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub == nullptr)
        return;
    // The handler is added before the sync is asked for, so the end of the sync cannot be missed.
    // The flag keeps repeated clicks from adding it twice.
    if (!mTimeSyncSubscribed) {
        hub->OnBLETimeSynced.AddHandler(ZTwoArgDelegate(this, &ExperimentControlViewModel::OnTimeSynced));
        mTimeSyncSubscribed = true;
    }
    // A refused sync leaves the actions as they are. The handler stays subscribed and the flag
    // stays set, so the next click uses the same subscription.
    if (!hub->SyncBLETime())
        return;
    // Recording and mode changes are held back during the sync. OnTimeSynced enables the two
    // actions again, each under its own condition.
    mActions[Record]->setEnabled(false);
    mActions[SamplingMode]->setEnabled(false);
    if (ViewModelAction* sync = mActions.value(BLETimesync, nullptr)) {
        // The plain setter: the bar must not follow this disabling.
        sync->QAction::setEnabled(false);
        sync->setIcon(QIcon(mBusyAnimation->currentPixmap()));
        mBusyAnimation->start();
    }
}

void ExperimentControlViewModel::OnTimeSynced(Korvel::IKorvel& sender, Korvel::BLETimeSynceEventArgs&)
{
    // The handler serves one sync. A newly built delegate with the same object and method
    // identifies the one added in slotBLETimesync, so the two must be kept alike; clearing the
    // flag lets the next click subscribe again.
    sender.OnBLETimeSynced.RemoveHandler(ZTwoArgDelegate(this, &ExperimentControlViewModel::OnTimeSynced));
    mTimeSyncSubscribed = false;
    mBusyAnimation->stop();
    ZExperimentControl* control = ZExperimentControl::Instance();
    const bool idle = control->GetState() == Idle;
    const bool own = Settings()->GetSettingsId() == control->GetInUseSettings()->GetSettingsId();
    // The same rule as in Refresh: the mode is locked only while the controller is busy under the
    // settings being shown.
    if (idle || !own)
        mActions[SamplingMode]->setEnabled(true);
    // The collecting case matters because the button is then Stop and must be usable even though
    // nothing new can start. If no condition holds, the button is left as it is.
    if (control->CanStartMonitoring() || control->CanStartRecording() || IsCollecting(control->GetState()))
        mActions[Record]->setEnabled(true);
    if (ViewModelAction* sync = mActions.value(BLETimesync, nullptr)) {
        // Signals are held back so that the bar does not react to the enabling and unchecking,
        // just as it was kept from following the disabling. The earlier blocking state is put
        // back, not simply switched off.
        const bool blocked = sync->blockSignals(true);
        sync->QAction::setEnabled(true);
        sync->setChecked(false);
        sync->setIcon(ZImageIcon::Load(QStringLiteral("timesync.png")));
        sync->blockSignals(blocked);
    }
}
