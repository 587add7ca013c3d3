// ExperimentControlViewModel: the action table, construction with the subscriptions, the elapsed-time
// clock and destruction.
#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"

#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZTimeFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timing/ZStopwatch.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/ISensorInfo.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/MeasurementAddedEventArgs.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/manager/events/MeltTempCommandEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/IMeasurementInfo.h"

#include <QCoreApplication>
#include <QMovie>
#include <QScopedValueRollback>
#include <QWidget>

#include <cmath>
#include <limits>
#include <utility>

using namespace ExperimentControls;

namespace {

// One action to make: its id, whether it can be checked, the string ids of its text and tool tip,
// its icon file and how it starts. CreateActions turns every row into one ViewModelAction.
struct ControlBarActionRow
{
    // An ActionId, used once in the table: mActions is keyed by it, and a second row with the same
    // id would replace the first action in the map without deleting it.
    int mId;
    bool mCheckable;
    int mText;
    // With 0 no tool tip is set, and QAction then falls back on the action's text.
    int mToolTip;
    // Null leaves the action without an icon here; it may still get one later, as the two rate
    // arrows do at the end of CreateActions.
    const char* mIcon;
    // 0 shown and enabled, 1 hidden, 2 disabled.
    int mInitial;
};

using VM = ExperimentControlViewModel;

// In the order the actions are made; 0 means no text.
const ControlBarActionRow ControlBarActions[] = {
    { VM::BarFrame, false, 0, 0, nullptr, 1 },
    { VM::ErrorNotice, false, 0, 0, nullptr, 1 },
    { VM::SampleRateControl, false, 12126, 0, "control_SampleRateControl.ico", 0 },
    { VM::SensorControl, false, 12128, 0, "control_AllSensors.ico", 0 },
    { VM::ExperimentTime, false, 12130, 0, "calculator_TimerMode.ico", 0 },
    { VM::DeleteLastRun, false, 10033, 11729, "control_DeleteLastRun.ico", 0 },
    { VM::DeleteAllRuns, false, 10037, 0, nullptr, 2 },
    { VM::ManageExperiments, false, 0, 0, nullptr, 1 },
    { VM::PlaybackRun, false, 0, 0, nullptr, 0 },
    { VM::NoRunName, false, 0, 0, nullptr, 1 },
    { VM::Record, true, 0, 0, nullptr, 0 },
    { VM::KeepSample, false, 10092, 12131, "control_Keepsample.ico", 0 },
    { VM::SamplingMode, false, 12132, 0, nullptr, 0 },
    { VM::ContinuousSampling, true, 10048, 10048, "control_PeriodicSampling.ico", 0 },
    { VM::ManualSampling, true, 10049, 10049, "control_ManualSampling.ico", 0 },
    { VM::MonitorSampling, true, 10050, 10050, "control_FastMonitoring.ico", 0 },
    { VM::CommonSampleRate, false, 10121, 0, "control_AllSensors.ico", 0 },
    { VM::IncreaseSampleRate, false, 0, 10122, nullptr, 0 },
    { VM::DecreaseSampleRate, false, 0, 10123, nullptr, 0 },
    { VM::SamplingRateTarget, false, 0, 0, nullptr, 0 },
    { VM::SampleRateValue, false, 0, 10124, nullptr, 0 },
    { VM::RecordReplayMode, false, 12133, 12134, "control_RecordReplayModeSelect.ico", 0 },
    { VM::RecordMode, true, 10098, 10098, "control_RecordMode.png", 0 },
    { VM::PlaybackMode, true, 10099, 10099, "control_PlaybackMode.png", 0 },
    { VM::PlaybackRewind, false, 10106, 10106, "control_JumpToBeginning.ico", 0 },
    { VM::PlaybackPageBack, false, 10107, 10107, "control_PreviousFrame.ico", 0 },
    { VM::PlaybackStepBack, false, 10108, 10108, "control_PreviousFrame.ico", 0 },
    { VM::PlaybackStepForward, false, 10109, 10109, "control_NextFrame.ico", 0 },
    { VM::PlaybackPageForward, false, 10110, 10110, "control_NextFrame.ico", 0 },
    { VM::PlaybackGotoEnd, false, 10111, 10111, "control_JumpToEnd.ico", 0 },
    { VM::PlaybackPlayPause, true, 10112, 0, "control_Play.ico", 0 },
    { VM::PlaybackSpanStart, false, 0, 0, nullptr, 0 },
    { VM::PlaybackSpanEnd, false, 0, 0, nullptr, 0 },
    { VM::PlaybackGotoTime, false, 0, 0, nullptr, 0 },
    { VM::PlaybackVolume, false, 0, 0, nullptr, 0 },
    { VM::PlaybackSpeed, false, 0, 10306, "control_PlaybackSpeed.ico", 0 },
    { VM::PlaybackRepeat, true, 0, 12845, "control_PlaybackRepeat.ico", 0 },
    { VM::PlaybackMute, false, 0, 0, nullptr, 1 },
    { VM::StatusText, false, 0, 0, nullptr, 0 },
    { VM::TimeText, false, 0, 0, nullptr, 0 },
    { VM::StartStopConditions, false, 0, 11723, "control_StartStopConditions.ico", 0 },
    { VM::ZeroSensor, false, 0, 10673, "control_ZeroSensor.ico", 0 },
    { VM::BLETimesync, true, 0, 13120, "timesync.png", 0 },
};

// The sensor type whose measurements coming and going change what the bar offers.
constexpr int RefreshingSensorType = 21000;

// Id 0 never reaches the resource manager; it gives a null string, matching the table's "no text".
QString ControlBarText(int id)
{
    return id == 0 ? QString() : ZResourceManager::GetString(id);
}

// The name is read as Latin-1, so icon files need plain names. A null name gives an empty icon
// rather than a failed load.
QIcon ControlBarIcon(const char* file)
{
    return file == nullptr ? QIcon() : ZImageIcon::Load(QString::fromLatin1(file));
}

// An arrow of the rate stepper: its own picture when disabled, both 11 by 11.
QIcon ArrowIcon(const char* normal, const char* disabled)
{
    QIcon icon;
    const QSize size(11, 11);
    icon.addPixmap(ZImageIcon::Load(QString::fromLatin1(normal)).pixmap(size), QIcon::Normal, QIcon::Off);
    // Without a picture of its own for Disabled, QIcon would derive a greyed one from the normal
    // picture.
    icon.addPixmap(ZImageIcon::Load(QString::fromLatin1(disabled)).pixmap(size), QIcon::Disabled, QIcon::Off);
    return icon;
}

// Builds a named look for AddState. The mHas flags say which parts the look carries: icon, tool
// tip, enabled and checked always, the text only with hasText. A tag is not set here; callers that
// need one add it to the returned state.
ViewModelActionState LookOf(const char* icon, const QString& text, bool hasText, int toolTip, bool checked)
{
    ViewModelActionState state;
    state.mHasIcon = true;
    state.mIcon = ControlBarIcon(icon);
    state.mHasText = hasText;
    state.mText = text;
    state.mHasToolTip = true;
    state.mToolTip = ControlBarText(toolTip);
    // Every look built here is an enabled one, so a disabled action has to be made so apart from
    // its look.
    state.mHasEnabled = true;
    state.mEnabled = true;
    state.mHasChecked = true;
    state.mChecked = checked;
    return state;
}

// Walks from the measurement to its sensor by casts that may fail. A null measurement, one without
// IMeasurementInfo or one without a sensor ends in a null pointer and answers false.
bool HasRefreshingSensor(Korvel::IMeasurement* measurement)
{
    auto* info = dynamic_cast<Korvel::IMeasurementInfo*>(measurement);
    auto* sensor = info != nullptr ? dynamic_cast<Korvel::ISensorInfo*>(info->GetSensor()) : nullptr;
    return sensor != nullptr && sensor->GetSensorID() == RefreshingSensorType;
}

} // namespace

// The order of the steps counts: the actions are made before anything is connected or subscribed,
// because the slots and handlers look them up in mActions, and the first Refresh comes last, when
// the named looks exist.
ExperimentControlViewModel::ExperimentControlViewModel(const ZNumberedObjectID& settingsId)
    : mSettingsId(settingsId.GetNumber())
    , mRefreshTimer(std::make_unique<ZTimer>())
{
    // Owned through the QObject parent, so the destructor does not delete it. The movie is only
    // prepared here, not started; its frames become the icon of BLETimesync.
    mBusyAnimation = new QMovie(this);
    mBusyAnimation->setScaledSize(QSize(24, 24));
    mBusyAnimation->setFileName(ZResourceManager::GetImagePath(QStringLiteral("wait.gif")));
    connect(mBusyAnimation, &QMovie::frameChanged, this, &ExperimentControlViewModel::slotSetButtonIcon);

    mRefreshTimer->SetInterval(RefreshIntervalMs);
    // The handler runs at every tick, 100 ms apart, but the timer stays stopped until
    // StartRefreshTimer is called.
    mRefreshTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &ExperimentControlViewModel::OnRefreshElapsed));
    CreateActions();
    ConnectActions();

    ZExperimentControl* control = ZExperimentControl::Instance();
    // The page's own settings, which need not be the active ones while the bar is being made.
    IExperimentSettings* own = OwnSettings();
    // An absent entry is made at 0. A bar made during a replay starts where the replay stands.
    mPlaybackPosition = own->GetPlaybackPositions()[own->GetPlaybackRun().GetNumber()];
    if (control->GetState() == Playback)
        mPlaybackPosition = control->GetPlaybackPosition();

    // Number 0 is the null identifier: such a bar hears neither the controller, the settings nor
    // the hardware. For a real page the timer is started by hand during a replay, since no
    // StateChanged will announce a state that already holds.
    if (mSettingsId != 0) {
        if (control->GetState() == Playback)
            StartRefreshTimer();
        Subscribe();
    }
    // With an application object of another type the cast gives null and no document is followed
    // until FollowDocument is called.
    if (auto* app = qobject_cast<VelmarinApp*>(QCoreApplication::instance()))
        FollowDocument(app->GetDocument());

    // The rate target starts as the common rate or as the active sensor's name. When neither
    // applies, its text stays empty.
    ViewModelAction* target = mActions[SamplingRateTarget];
    if (own->IsUsingCommonSamplingRate())
        target->setText(ControlBarText(10121));
    else if (ISensorSettings* active = own->GetActiveSensorSettings())
        target->setText(SensorDisplayName(active->GetSensor()));
    BuildActionStates();
    Refresh();
}

ExperimentControlViewModel::~ExperimentControlViewModel()
{
    // Stopped before the actions go, because a tick writes to TimeText through mActions.
    mRefreshTimer->Stop();
    // The subscriptions go with the event handler host.
    qDeleteAll(mTargetActions);
    // Cleared so that no lookup during the rest of the destruction can find a deleted action.
    mTargetActions.clear();
    // The actions were made without a parent, so nothing else deletes them.
    qDeleteAll(mActions);
    mActions.clear();
}

// Fills mActions from the table, then adds what a row cannot hold: texts joined from two strings,
// arrows with two pictures, object names and a tag. It must run before ConnectActions,
// BuildActionStates and Refresh.
void ExperimentControlViewModel::CreateActions()
{
    for (const ControlBarActionRow& row : ControlBarActions) {
        auto* action = new ViewModelAction(nullptr);
        action->setCheckable(row.mCheckable);
        // Zero and null columns are skipped rather than set, so the action keeps QAction's own
        // defaults for them.
        if (row.mText != 0)
            action->setText(ControlBarText(row.mText));
        if (row.mToolTip != 0)
            action->setToolTip(ControlBarText(row.mToolTip));
        if (row.mIcon != nullptr)
            action->setIcon(ControlBarIcon(row.mIcon));
        if (row.mInitial == 1)
            action->setVisible(false);
        else if (row.mInitial == 2)
            action->setEnabled(false);
        // From here the map holds the only lasting pointer to the action; the destructor deletes
        // it from there.
        mActions.insert(row.mId, action);
    }
    // These two actions carry a second resource text in the object name, beside the text set from
    // the table.
    mActions[SampleRateControl]->setObjectName(ControlBarText(12127));
    mActions[SensorControl]->setObjectName(ControlBarText(12129));
    // The controller is asked for the name it gives a default-constructed id, so the wording for
    // "no run" stays in one place.
    mActions[NoRunName]->setText(ZExperimentControl::Instance()->GetRunName(ZNumberedObjectID()));
    mActions[IncreaseSampleRate]->setIcon(ArrowIcon("UpArrow.ico", "UpArrowDisabled.ico"));
    mActions[DecreaseSampleRate]->setIcon(ArrowIcon("DownArrow.ico", "DownArrowDisabled.ico"));
    mActions[StartStopConditions]->setText(ControlBarText(13232) + QLatin1Char('\n') + ControlBarText(13233));
    mActions[CommonSampleRate]->setTag(QUuid().toString());
    // RecordMode is the mode checked at the start. ConnectActions has not run yet, so no slot of
    // this class can answer.
    mActions[RecordMode]->SetCheckedSilently(true);
}

// Record is connected to toggled, which QAction emits at any change of its checked state, also one
// made by code. The other actions use triggered, which comes from a click or trigger() but not
// from setChecked(), so showing a state on them starts no command.
void ExperimentControlViewModel::ConnectActions()
{
    connect(mActions[Record], &QAction::toggled, this, &ExperimentControlViewModel::slotRecord);
    // Kept out of the table below because its slot takes the checked value, while the table holds
    // slots without arguments.
    connect(
        mActions[PlaybackRepeat], &QAction::triggered, this, &ExperimentControlViewModel::slotReplayRepeat);
    const struct
    {
        int mId;
        // Slots without arguments; Qt drops the checked flag that triggered carries. A slot shared
        // by several rows, such as slotRecordReplayMode, has to find out by other means which
        // action called it.
        void (ExperimentControlViewModel::*mSlot)();
    } triggered[] = {
        { DeleteLastRun, &ExperimentControlViewModel::slotDeleteLastRun },
        { DeleteAllRuns, &ExperimentControlViewModel::slotDeleteAllRuns },
        { ManageExperiments, &ExperimentControlViewModel::slotManageExperiments },
        { KeepSample, &ExperimentControlViewModel::slotKeepSample },
        { ContinuousSampling, &ExperimentControlViewModel::slotContinuousSampling },
        { ManualSampling, &ExperimentControlViewModel::slotManualSampling },
        { MonitorSampling, &ExperimentControlViewModel::slotMonitorSampling },
        { CommonSampleRate, &ExperimentControlViewModel::slotSamplingRateTargetChanged },
        { IncreaseSampleRate, &ExperimentControlViewModel::slotIncreaseSampleRate },
        { DecreaseSampleRate, &ExperimentControlViewModel::slotDecreaseSampleRate },
        { ZeroSensor, &ExperimentControlViewModel::slotZeroSensor },
        { BLETimesync, &ExperimentControlViewModel::slotBLETimesync },
        { RecordReplayMode, &ExperimentControlViewModel::slotRecordReplayMode },
        { RecordMode, &ExperimentControlViewModel::slotRecordReplayMode },
        { PlaybackMode, &ExperimentControlViewModel::slotRecordReplayMode },
        { PlaybackRewind, &ExperimentControlViewModel::slotPlaybackRewind },
        { PlaybackStepBack, &ExperimentControlViewModel::slotPlaybackStepBack },
        { PlaybackPageBack, &ExperimentControlViewModel::slotPlaybackPageBack },
        { PlaybackPageForward, &ExperimentControlViewModel::slotPlaybackPageForward },
        { PlaybackStepForward, &ExperimentControlViewModel::slotPlaybackStepForward },
        { PlaybackGotoEnd, &ExperimentControlViewModel::slotReplayGotoEnd },
        { PlaybackGotoTime, &ExperimentControlViewModel::slotPlaybackGotoTime },
        { PlaybackPlayPause, &ExperimentControlViewModel::slotReplayPlayPause },
        { PlaybackMute, &ExperimentControlViewModel::slotReplayMute },
        { PlaybackVolume, &ExperimentControlViewModel::slotReplaySetVolume },
        { PlaybackRun, &ExperimentControlViewModel::slotPlaybackRun },
    };
    // Every id in the table above must also have a row in ControlBarActions: operator[] on a QMap
    // inserts a null pointer for a missing key, and the connection would then fail.
    for (const auto& entry : triggered)
        connect(mActions[entry.mId], &QAction::triggered, this, entry.mSlot);
}

// Gives the actions with changing looks their named states. The names are the keys by which a look
// is chosen later, so a name changed here must change wherever it is used.
void ExperimentControlViewModel::BuildActionStates()
{
    ViewModelAction* play = mActions[PlaybackPlayPause];
    // Makes "Paused" first, then "Playing". The tool tip names differ by state: 10114 while
    // paused, 10113 while playing.
    for (const bool playing : { false, true }) {
        ViewModelActionState state = LookOf(playing ? "control_PlayOn.ico" : "control_Play.ico", QString(),
            false, playing ? 10113 : 10114, playing);
        // The tag repeats the state as a bool, so it can be read from the action without comparing
        // names.
        state.mHasTag = true;
        state.mTag = playing;
        play->AddState(QString::fromLatin1(playing ? "Playing" : "Paused"), state);
    }
    ViewModelAction* repeat = mActions[PlaybackRepeat];
    for (const bool repeating : { false, true }) {
        // Both looks share one icon; only the tool tip, the checked flag and the tag tell them
        // apart. The "ReplayOnce" tool tip, 12845, is also the one the action starts with.
        ViewModelActionState state
            = LookOf("control_PlaybackRepeat.ico", QString(), false, repeating ? 12844 : 12845, repeating);
        state.mHasTag = true;
        state.mTag = repeating;
        repeat->AddState(QString::fromLatin1(repeating ? "ReplayRepeat" : "ReplayOnce"), state);
    }
    // All five Record looks are built unchecked, "StopRecording" too, so the checked flag of a
    // look says nothing about a running recording.
    ViewModelAction* record = mActions[Record];
    record->AddState(QStringLiteral("RecordData"),
        LookOf("control_Record.ico", ControlBarText(13312) + QLatin1Char('\n') + ControlBarText(13313), true,
            12135, false));
    record->AddState(QStringLiteral("PreviewData"),
        LookOf("control_Monitor.ico", ControlBarText(12136), true, 12137, false));
    record->AddState(QStringLiteral("StopRecording"),
        LookOf("control_Stop.ico", ControlBarText(12138), true, 12138, false));
    record->AddState(QStringLiteral("MonitorData"),
        LookOf("control_Monitor.ico", ControlBarText(12139), true, 12140, false));
    record->AddState(QStringLiteral("ExecuteCode"),
        LookOf("control_Execute.png", ControlBarText(42103), true, 42103, false));
    // The texts and icons are those of the three sampling mode actions, but the tool tips are
    // others: 10051 to 10053 instead of 10048 to 10050.
    const struct
    {
        const char* mName;
        const char* mIcon;
        int mText;
        int mToolTip;
        int mMode;
    } modes[] = {
        { "Continuous", "control_PeriodicSampling.ico", 10048, 10051, Continuous },
        { "Manual", "control_ManualSampling.ico", 10049, 10052, Manual },
        { "Monitor", "control_FastMonitoring.ico", 10050, 10053, FastMonitor },
    };
    for (const auto& mode : modes) {
        ViewModelActionState state
            = LookOf(mode.mIcon, ControlBarText(mode.mText), true, mode.mToolTip, false);
        state.mHasTag = true;
        // The tag holds the recording mode's value, so the mode shown can be read back from the
        // action.
        state.mTag = mode.mMode;
        mActions[SamplingMode]->AddState(QString::fromLatin1(mode.mName), state);
    }
}

// Called once, from the constructor. Handlers come in two kinds: RefreshOn puts its refresh off
// while the page is hidden, while the named handlers that refresh do so at once, most of them
// after checking whether the event concerns this page.
void ExperimentControlViewModel::Subscribe()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    control->ErrorOccurred.AddHandler(ZTwoArgDelegate(this, &ExperimentControlViewModel::OnError));
    control->StateChanged.AddHandler(ZTwoArgDelegate(this, &ExperimentControlViewModel::OnStateChanged));
    control->ActiveSettingsChanging.AddHandler(
        ZTwoArgDelegate(this, &ExperimentControlViewModel::OnActiveSettingsChanged));
    // One loop serves only events of one type, because the list in braces must deduce a single
    // pointer type. Events with other argument classes therefore get loops of their own.
    for (auto* event : { &control->RecordingModeChanged, &control->SettingsChanged })
        event->AddHandler(ZTwoArgDelegate(
            this, &ExperimentControlViewModel::RefreshOn<IExperimentControl, ZExperimentControlEventArgs>));
    for (auto* event :
        { &control->RunCreated, &control->RunResumed, &control->RunRemoved, &control->RunDeleted,
            &control->RunRestored, &control->RunParameterChanged, &control->CurrentRunChanged })
        event->AddHandler(
            ZTwoArgDelegate(this, &ExperimentControlViewModel::RefreshOn<IExperimentControl, ZRunEventArgs>));
    for (auto* event :
        { &control->VideoSensorAdded, &control->VideoSensorRemoved, &control->VideoSensorRestored })
        event->AddHandler(ZTwoArgDelegate(
            this, &ExperimentControlViewModel::RefreshOn<IExperimentControl, ZVideoSensorEventArgs>));
    for (auto* event : { &control->VideoSensorConnected, &control->VideoSensorDisconnected })
        event->AddHandler(ZTwoArgDelegate(this,
            &ExperimentControlViewModel::RefreshOn<IExperimentControl, ZVideoSensorConnectionEventArgs>));
    control->PlaybackChanged.AddHandler(
        ZTwoArgDelegate(this, &ExperimentControlViewModel::OnPlaybackChanged));
    control->SamplingRateChanged.AddHandler(
        ZTwoArgDelegate(this, &ExperimentControlViewModel::OnOwnSamplingRateChanged));

    // Fetched by this page's id, so the events below come from its own settings even while another
    // page is active.
    IExperimentSettings* own = OwnSettings();
    // A sensor coming to settings that already name it (a worksheet opened before it was plugged in)
    // changes no rate and no active sensor, only the sensors the settings can record.
    for (auto* event : { &own->CommonSamplingRateChanged, &own->ActiveSensorChanged,
             &own->PlaybackSpeedChanged, &own->SensorSettingsChanged })
        event->AddHandler(ZTwoArgDelegate(
            this, &ExperimentControlViewModel::RefreshOn<IExperimentSettings, ZExperimentSettingsEventArgs>));
    // A step of the target sensor's rate shows at once, with the arrows it leaves.
    own->SensorSamplingRateChanged.AddHandler(ZTwoArgDelegate(this,
        &ExperimentControlViewModel::RefreshOn<IExperimentControl,
            Conditions::ZSensorSamplingRateEventArgs>));
    // Has its own handler because a change of tool mode is also passed on to the bar as a signal.
    own->ToolModeChanged.AddHandler(ZTwoArgDelegate(this, &ExperimentControlViewModel::OnToolModeChanged));
    own->PlaybackRepeatChanged.AddHandler(
        ZTwoArgDelegate(this, &ExperimentControlViewModel::OnRepeatChanged));
    own->PlaybackRunChanged.AddHandler(ZTwoArgDelegate(this, &ExperimentControlViewModel::OnOwnRunChanged));
    own->SensorSettingsAdded.AddHandler(ZTwoArgDelegate(
        this, &ExperimentControlViewModel::RefreshOn<ISensorSettings, ZExperimentSensorSettingsEventArgs>));
    own->SensorSettingsRemoved.AddHandler(
        ZTwoArgDelegate(this, &ExperimentControlViewModel::OnSensorSettingsRemoved));

    // The hub may be absent; these subscriptions are then left out and the bar follows the
    // controller and the settings alone.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        hub->OnMeasurementAdded.AddHandler(
            ZTwoArgDelegate(this, &ExperimentControlViewModel::OnMeasurementAdded));
        hub->OnMeasurementRemoved.AddHandler(
            ZTwoArgDelegate(this, &ExperimentControlViewModel::OnMeasurementRemoved));
        hub->OnMeltTempCommand.AddHandler(
            ZTwoArgDelegate(this, &ExperimentControlViewModel::OnMeltTempCommand));
        // A sensor turned on or off changes what Record Data can record.
        for (auto* event : { &hub->OnSensorTurnedOn, &hub->OnSensorTurnedOff })
            event->AddHandler(ZTwoArgDelegate(
                this, &ExperimentControlViewModel::RefreshOn<Korvel::IKorvel, Korvel::SensorEventArgs>));
    }
}

// Adds a document to those followed; it does not drop one followed before. Null is ignored.
void ExperimentControlViewModel::FollowDocument(VelmarinDocument* document)
{
    if (document != nullptr)
        document->mLoaded.AddHandler(ZTwoArgDelegate(this, &ExperimentControlViewModel::OnDocumentLoaded));
}

ViewModelAction* ExperimentControlViewModel::GetAction(int id) const
{
    // value() leaves the map as it is for an unknown id, where operator[] would insert a null
    // entry.
    return mActions.value(id, nullptr);
}

// The active settings, which may belong to another page; OwnSettings() gives this page's whether
// active or not.
IExperimentSettings* ExperimentControlViewModel::Settings() const
{
    return ZExperimentControl::Instance()->GetActiveSettings();
}

IExperimentSettings* ExperimentControlViewModel::OwnSettings() const
{
    return ZExperimentControl::Instance()->GetSettings(mSettingsId);
}

// The controller reports for all pages, so its handlers use this test to pass over events meant
// for another page's bar.
bool ExperimentControlViewModel::IsOwn() const
{
    return Settings()->GetSettingsId() == mSettingsId;
}

// Waiting for the start condition counts as collecting, though no run is being recorded yet. Idle
// and Playback do not count.
bool ExperimentControlViewModel::IsCollecting(int state)
{
    return state == WaitingForStart || state == Recording || state == Monitoring;
}

// Shows or hides one group of bar widgets. The lists hold QPointers, so a widget deleted by its
// owner reads as null and is skipped.
void ExperimentControlViewModel::ShowGroup(const QList<QPointer<QWidget>>& widgets, bool visible)
{
    for (QWidget* widget : widgets) {
        if (widget == nullptr)
            continue;
        // A widget bound to an item the user hid stays hidden in its mode, so the bar keeps its layout.
        bool itemHidden = false;
        // Only ViewModelActions count; any other action added to the widget has no say. One hidden
        // ViewModelAction is enough to keep the widget hidden.
        for (QAction* action : widget->actions())
            itemHidden = itemHidden || (qobject_cast<ViewModelAction*>(action) && !action->isVisible());
        widget->setVisible(visible && !itemHidden);
    }
}

void ExperimentControlViewModel::OnError(IExperimentControl&, ZExperimentControlErrorEventArgs& args)
{
    // Hardware errors of these kinds are reported by the hardware itself.
    if (args.ResultCode == 13 && args.HardwareError >= 7 && args.HardwareError <= 9)
        return;
    // The text is set first because trigger() runs directly connected slots before it returns, and
    // they may read it.
    mActions[ErrorNotice]->setText(ControlBarText(12141));
    mActions[ErrorNotice]->trigger();
}

// Events count when the active settings are this page's or carry its id as their tag. For page 3,
// active settings 7 with tag 3 pass, while settings 7 with tag 5 return at once.
void ExperimentControlViewModel::OnStateChanged(IExperimentControl& sender, ZExperimentControlEventArgs&)
{
    IExperimentSettings* active = Settings();
    if (active->GetSettingsId() != mSettingsId && active->GetTag() != mSettingsId)
        return;
    // The timer is only started here. It stops itself in OnRefreshElapsed at the first tick that
    // finds the controller idle, after the final time has been written.
    if (sender.GetState() != Idle)
        StartRefreshTimer();
    Refresh();
}

// Brings the controller in line with the tool mode of the settings now active: Record ends a
// replay, the playback tool activates its run.
void ExperimentControlViewModel::OnActiveSettingsChanged(IExperimentControl&, ZExperimentControlEventArgs&)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    IExperimentSettings* active = Settings();
    const int tool = active->GetToolMode();
    // Settings in Calibrate mode are let through even when they are not this page's.
    if (!IsOwn() && tool != Calibrate)
        return;
    const int state = control->GetState();
    if (tool == ToolMode::Record && state == Playback)
        control->StopPlayback();
    else if (tool == PlaybackTool && !IsCollecting(state))
        active->ActivatePlaybackRun(true);
    Refresh();
}

// States 0 and 1 only refresh; state 2 also carries a time to take over; any other state is
// ignored.
void ExperimentControlViewModel::OnPlaybackChanged(IExperimentControl&, PlaybackEventArgs& args)
{
    if (!IsOwn())
        return;
    if (args.mState == 0 || args.mState == 1) {
        Refresh();
        return;
    }
    if (args.mState != 2)
        return;
    // The later of the two times counts: 2.0 and 2.5 give 2.5. If one of them is positive infinity
    // the result is too, and ResolvedPlaybackPosition() replaces it when the clock next needs it.
    mPlaybackPosition = std::max(args.mTime, args.mReplayTime);
    {
        // The flag is set only while the tag changes. The inner block ends before Refresh, which
        // thus runs with the flag back at its former value.
        const QScopedValueRollback<bool> guard(mSuppressTimeJumps, true);
        mActions[PlaybackGotoTime]->setTag(mPlaybackPosition);
    }
    Refresh();
}

void ExperimentControlViewModel::OnOwnSamplingRateChanged(IExperimentControl&, ZSamplingRateEventArgs&)
{
    if (IsOwn())
        Refresh();
}

// Refreshes before emitting, so whoever answers the signal finds the actions already set for the
// new mode.
void ExperimentControlViewModel::OnToolModeChanged(IExperimentSettings&, ZExperimentSettingsEventArgs&)
{
    Refresh();
    emit signalToolModeChanged();
}

void ExperimentControlViewModel::OnRepeatChanged(IExperimentSettings&, ZExperimentSettingsEventArgs&)
{
    // The page's settings can change while another page is active; the bar then leaves its actions
    // as they are.
    if (IsOwn())
        Refresh();
}

void ExperimentControlViewModel::OnOwnRunChanged(IExperimentSettings&, ZRunEventArgs&)
{
    if (IsOwn())
        Refresh();
}

void ExperimentControlViewModel::OnSensorSettingsRemoved(
    ISensorSettings& sender, ZExperimentSensorSettingsEventArgs&)
{
    // The target sensor went: the target returns to the common rate.
    ISensorSettings* active = Settings()->GetActiveSensorSettings();
    // Compared by address, so only the removal of the very settings that are the target counts.
    // trigger() runs slotSamplingRateTargetChanged before returning, just as a click would, and
    // the Refresh below then shows the new target.
    if (active != nullptr && active == &sender)
        mActions[CommonSampleRate]->trigger();
    Refresh();
}

void ExperimentControlViewModel::OnMeasurementAdded(Korvel::IKorvel&, Korvel::MeasurementAddedEventArgs& args)
{
    if (HasRefreshingSensor(args.mMeasurement))
        Refresh();
}

void ExperimentControlViewModel::OnMeasurementRemoved(
    Korvel::IKorvel&, Korvel::MeasurementRemovedEventArgs& args)
{
    if (HasRefreshingSensor(args.mMeasurement))
        Refresh();
}

void ExperimentControlViewModel::OnMeltTempCommand(Korvel::IKorvel&, Korvel::MeltTempCommandEventArgs& args)
{
    // Commands 6 to 9, both included, change the bar; others are passed over.
    if (args.mCommand >= 6 && args.mCommand <= 9)
        Refresh();
}

void ExperimentControlViewModel::OnDocumentLoaded(VelmarinDocument&, ZDocumentLoadEventArgs&)
{
    // Once per run, then once more, so that what each run brings settles.
    const int runs = ZExperimentControl::Instance()->GetRunNumbers().size();
    for (int i = 0; i < runs; ++i)
        Refresh();
    Refresh();
}

// Several places ask for the timer, among them each state change that is not to Idle, so one
// already running is left alone.
void ExperimentControlViewModel::StartRefreshTimer()
{
    if (!mRefreshTimer->IsActive())
        mRefreshTimer->Start();
}

bool ExperimentControlViewModel::IsRefreshTimerActive() const
{
    return mRefreshTimer->IsActive();
}

// Writes the clock text at each tick. During a replay the time is the playback position, otherwise
// the controller's current time, adjusted while recording.
void ExperimentControlViewModel::OnRefreshElapsed(ZTimer&, ZTimerElapsedEventArgs&)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    // Stays NaN when the controller has no current time, and TimeTextOf then gives the no-time
    // text.
    double seconds = std::nan("");
    if (control->GetState() == Playback) {
        seconds = ResolvedPlaybackPosition();
    } else {
        const ZPhysicalQuantity now = control->GetCurrentTime();
        if (now.GetState() == ZDataValue::StateSet)
            seconds = now.GetValue();
        seconds = ShownRecordingTime(seconds);
    }
    mActions[TimeText]->setText(TimeTextOf(ShownReplayTime(seconds)));
    // Checked after the text is written, so the last tick still shows the time at which the run or
    // replay ended.
    if (control->GetState() == Idle)
        mRefreshTimer->Stop();
}

double ExperimentControlViewModel::ResolvedPlaybackPosition()
{
    // A position not reported yet is where the replay stands.
    if (std::isinf(mPlaybackPosition) && mPlaybackPosition > 0.0) {
        ZData::IDataReplayControl* replay = ZExperimentControl::ReplayControl();
        // Stored, so the replay is asked once and later calls return the same position until a new
        // one is reported. Without a replay control the position becomes 0. NaN and negative
        // infinity pass through unchanged.
        mPlaybackPosition = replay != nullptr ? replay->GetReplayTime() : 0.0;
    }
    return mPlaybackPosition;
}

QString ExperimentControlViewModel::TimeTextOf(double seconds)
{
    ZTimeFormatter formatter(1, 2);
    // The limits are widened by 1 in the check below because the fraction is cut off only
    // afterwards: anything under 2147483648 still truncates to 2147483647, the largest int.
    constexpr double Lowest = double(std::numeric_limits<int>::min());
    constexpr double Highest = double(std::numeric_limits<int>::max());
    // Half a millisecond away from zero, then truncation, rounds to the nearest: 1.2346 s becomes
    // 1235.1 and then 1235, and -1.2346 s becomes -1235.
    const double milliseconds = seconds * 1000.0 + (seconds < 0.0 ? -0.5 : 0.5);
    // NaN fails both comparisons.
    if (!(milliseconds > Lowest - 1.0 && milliseconds < Highest + 1.0))
        return formatter.NoTimeText();
    return formatter.FormatTime(qint64(std::trunc(milliseconds)));
}

// Writes the clock at once instead of waiting for a tick, with the same recording and replay
// adjustments.
void ExperimentControlViewModel::UpdateTimeText()
{
    const ZPhysicalQuantity now = ZExperimentControl::Instance()->GetCurrentTime();
    const double seconds = now.GetState() == ZDataValue::StateSet ? now.GetValue() : std::nan("");
    mActions[TimeText]->setText(TimeTextOf(ShownReplayTime(ShownRecordingTime(seconds))));
}

double ExperimentControlViewModel::ShownRecordingTime(double dataSeconds)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (control->GetState() != Recording)
        return dataSeconds;
    // A sound server may hand the samples out in blocks of seconds: while recording the timer runs on
    // the clock from the run's start, up to the Stop while the run waits for the sound up to it. The
    // samples take over again when the run ends.
    const double nowMs = ZStopwatch().NowMs();
    // Once the Stop is asked for, the clock stands still at that moment. With a start at 10000, a
    // Stop at 15000 and now 17000, the clock time is 5.0 s, not 7.0.
    const double untilMs = control->IsFinishing() ? std::min(nowMs, control->GetStopAskedMs()) : nowMs;
    // Takes the difference of two readings, so NowMs() and GetRecordingSinceMs() have to count
    // from the same origin.
    const double clockSeconds = (untilMs - control->GetRecordingSinceMs()) / 1000.0;
    // Tested apart because std::max(NaN, x) returns NaN: the comparison inside it is false, and
    // the clock would show no time until the first sample.
    if (std::isnan(dataSeconds))
        return clockSeconds;
    // The samples win where they are ahead: 5.1 s of data against 5.0 s on the clock shows 5.1,
    // while 4.2 s of data shows 5.0.
    return std::max(dataSeconds, clockSeconds);
}

double ExperimentControlViewModel::ShownReplayTime(double seconds)
{
    // A replay opens a step before the run and a movie may start before its data: the run's clock
    // reads from 0.
    if (ZExperimentControl::Instance()->GetState() == Playback && seconds < 0.0)
        return 0.0;
    // Outside a replay negative times are kept, and NaN passes in any state because its comparison
    // with 0 is false.
    return seconds;
}

void ExperimentControlViewModel::slotPageShown(bool shown)
{
    // Read by RefreshOn, which while this is set only notes that a refresh was skipped.
    mPageHidden = !shown;
    // The mark is taken and cleared only when the page is shown, since && stops before the
    // exchange otherwise. However many events were skipped, one refresh makes up for them.
    if (shown && std::exchange(mRefreshSkipped, false))
        Refresh();
    // OnStateChanged ignores runs begun under another page's settings, so the timer may not be
    // running yet when this page appears during a collection.
    if (shown && IsCollecting(ZExperimentControl::Instance()->GetState())
        && Settings()->GetToolMode() == ToolMode::Record)
        StartRefreshTimer();
}

// Copies the movie's current frame to the BLETimesync icon; the frame number is not needed. The
// action is looked up without inserting, so a frame that finds no action is dropped.
void ExperimentControlViewModel::slotSetButtonIcon(int)
{
    if (ViewModelAction* sync = mActions.value(BLETimesync, nullptr))
        sync->setIcon(QIcon(mBusyAnimation->currentPixmap()));
}
