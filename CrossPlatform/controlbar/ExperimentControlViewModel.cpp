#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/graph/PlaybackPositionCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/format/ZTimeFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/timers/ZTimer.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"

#include <QScopedValueRollback>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace ExperimentControls;

namespace {

struct ActionRow
{
    int mId;
    bool mCheckable;
    int mText;
    int mToolTip;
    const char* mIcon;
    // 0 shown and enabled, 1 hidden, 2 disabled.
    int mInitial;
};

// In the order the actions are made; 0 means no text.
const ActionRow ActionTable[] = {
    { ExperimentControlViewModel::BarFrame, false, 0, 0, nullptr, 1 },
    { ExperimentControlViewModel::ErrorNotice, false, 0, 0, nullptr, 1 },
    { ExperimentControlViewModel::SampleRateControl, false, 12126, 0, "control_SampleRateControl.ico", 0 },
    { ExperimentControlViewModel::SensorControl, false, 12128, 0, "control_AllSensors.ico", 0 },
    { ExperimentControlViewModel::ExperimentTime, false, 12130, 0, "calculator_TimerMode.ico", 0 },
    { ExperimentControlViewModel::DeleteLastRun, false, 10033, 11729, "control_DeleteLastRun.ico", 0 },
    { ExperimentControlViewModel::DeleteAllRuns, false, 10037, 0, nullptr, 2 },
    { ExperimentControlViewModel::PlaybackRun, false, 0, 0, nullptr, 0 },
    { ExperimentControlViewModel::Record, true, 0, 0, nullptr, 0 },
    { ExperimentControlViewModel::KeepSample, false, 10092, 12131, "control_Keepsample.ico", 0 },
    { ExperimentControlViewModel::SamplingMode, false, 12132, 0, nullptr, 0 },
    { ExperimentControlViewModel::ContinuousSampling, true, 10048, 10048, "control_PeriodicSampling.ico", 0 },
    { ExperimentControlViewModel::ManualSampling, true, 10049, 10049, "control_ManualSampling.ico", 0 },
    { ExperimentControlViewModel::MonitorSampling, true, 10050, 10050, "control_FastMonitoring.ico", 0 },
    { ExperimentControlViewModel::CommonSampleRate, false, 10121, 0, "control_AllSensors.ico", 0 },
    { ExperimentControlViewModel::IncreaseSampleRate, false, 0, 10122, "UpArrow.ico", 0 },
    { ExperimentControlViewModel::DecreaseSampleRate, false, 0, 10123, "DownArrow.ico", 0 },
    { ExperimentControlViewModel::SamplingRateTarget, false, 0, 0, nullptr, 0 },
    { ExperimentControlViewModel::SampleRateValue, false, 0, 10124, nullptr, 0 },
    { ExperimentControlViewModel::RecordReplayMode, false, 12133, 12134, "control_RecordReplayModeSelect.ico",
        0 },
    { ExperimentControlViewModel::RecordMode, true, 10098, 10098, "control_RecordMode.png", 0 },
    { ExperimentControlViewModel::PlaybackMode, true, 10099, 10099, "control_PlaybackMode.png", 0 },
    { ExperimentControlViewModel::StatusText, false, 0, 0, nullptr, 0 },
    { ExperimentControlViewModel::TimeText, false, 0, 0, nullptr, 0 },
    { ExperimentControlViewModel::StartStopConditions, false, 0, 11723, "control_StartStopConditions.ico",
        0 },
    { ExperimentControlViewModel::ZeroSensor, false, 0, 10673, "control_ZeroSensor.ico", 0 },
    { ExperimentControlViewModel::BLETimesync, true, 0, 13120, "timesync.png", 0 },
    { ExperimentControlViewModel::PlaybackRewind, false, 0, 0, nullptr, 0 },
    { ExperimentControlViewModel::PlaybackStepBack, false, 0, 0, nullptr, 0 },
    { ExperimentControlViewModel::PlaybackPageBack, false, 0, 0, nullptr, 0 },
    { ExperimentControlViewModel::PlaybackPageForward, false, 0, 0, nullptr, 0 },
    { ExperimentControlViewModel::PlaybackStepForward, false, 0, 0, nullptr, 0 },
    { ExperimentControlViewModel::PlaybackGotoEnd, false, 0, 0, nullptr, 0 },
    { ExperimentControlViewModel::PlaybackGotoTime, false, 0, 0, nullptr, 0 },
    { ExperimentControlViewModel::PlaybackPlayPause, true, 0, 0, nullptr, 0 },
    { ExperimentControlViewModel::PlaybackSpeed, false, 0, 10306, nullptr, 0 },
    { ExperimentControlViewModel::PlaybackRepeat, true, 0, 12845, nullptr, 0 },
    { ExperimentControlViewModel::PlaybackVolume, false, 0, 0, nullptr, 0 },
    { ExperimentControlViewModel::PlaybackSpanStart, false, 0, 0, nullptr, 0 },
    { ExperimentControlViewModel::PlaybackSpanEnd, false, 0, 0, nullptr, 0 },
};

// The two halves of one twin device; each is the catalog's twin of the other.
constexpr int TwinSensorLeft = 2501;
constexpr int TwinSensorRight = 2502;

const QString DragBegin = QStringLiteral("dragBegin");
const QString Dragging = QStringLiteral("dragging");
const QString DragEnd = QStringLiteral("dragEnd");

// Not a number equals not a number here, so an unset bound is not told twice.
bool SameTime(const QVariant& tag, double time)
{
    if (!tag.isValid())
        return false;
    const double old = tag.toDouble();
    return old == time || (std::isnan(old) && std::isnan(time));
}

void SetTimeTag(ViewModelAction* action, double time)
{
    if (!SameTime(action->GetTag(), time))
        action->SetTag(time);
}

QString Text(int id)
{
    return id == 0 ? QString() : ZResourceManager::GetString(id);
}

QIcon Icon(const char* file)
{
    return file == nullptr ? QIcon() : ZImageIcon::Load(QString::fromLatin1(file));
}

// The clock text of the time label: minutes, seconds and hundredths, rounded to the millisecond; an
// unknown time shows nothing.
QString ClockText(double seconds)
{
    if (!std::isfinite(seconds))
        return QString();
    const double milliseconds = seconds * 1000.0 + (seconds < 0.0 ? -0.5 : 0.5);
    constexpr double Limit = 9.0e15;
    ZTimeFormatter formatter(1, 2);
    return formatter.FormatTime(qint64(std::max(-Limit, std::min(milliseconds, Limit))));
}

ViewModelActionState LookOf(const char* icon, const QString& text, int toolTip, bool checked)
{
    ViewModelActionState state;
    state.mHasIcon = true;
    state.mIcon = Icon(icon);
    state.mHasText = true;
    state.mText = text;
    state.mHasToolTip = true;
    state.mToolTip = Text(toolTip);
    state.mHasEnabled = true;
    state.mEnabled = true;
    state.mHasChecked = true;
    state.mChecked = checked;
    return state;
}

} // namespace

ExperimentControlViewModel::ExperimentControlViewModel(const ZNumberedObjectID& settingsId)
    : mSettingsId(settingsId.GetNumber())
    , mRefreshTimer(std::make_unique<ZTimer>())
{
    mRefreshTimer->SetInterval(RefreshIntervalMs);
    mRefreshTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &ExperimentControlViewModel::OnRefreshElapsed));
    CreateActions();
    if (mSettingsId != 0) {
        ZExperimentControl* control = ZExperimentControl::Instance();
        control->StateChanged.AddHandler(ZTwoArgDelegate(this, &ExperimentControlViewModel::OnStateChanged));
        control->RecordingModeChanged.AddHandler(
            ZTwoArgDelegate(this, &ExperimentControlViewModel::OnControlChanged));
        control->ActiveSettingsChanging.AddHandler(
            ZTwoArgDelegate(this, &ExperimentControlViewModel::OnControlChanged));
        control->SettingsChanged.AddHandler(
            ZTwoArgDelegate(this, &ExperimentControlViewModel::OnControlChanged));
        control->ErrorOccurred.AddHandler(ZTwoArgDelegate(this, &ExperimentControlViewModel::OnError));
        for (auto* event : { &control->RunCreated, &control->RunResumed, &control->RunRemoved,
                 &control->RunDeleted, &control->RunRestored, &control->RunParameterChanged })
            event->AddHandler(ZTwoArgDelegate(this, &ExperimentControlViewModel::OnRunChanged));
        control->PlaybackChanged.AddHandler(
            ZTwoArgDelegate(this, &ExperimentControlViewModel::OnPlaybackChanged));
    }
    BuildActionStates();
    Update();
}

ExperimentControlViewModel::~ExperimentControlViewModel()
{
    mRefreshTimer->Stop();
    qDeleteAll(mTargetActions);
    mTargetActions.clear();
    qDeleteAll(mActions);
    mActions.clear();
}

void ExperimentControlViewModel::CreateActions()
{
    for (const ActionRow& row : ActionTable) {
        auto* action = new ViewModelAction(nullptr);
        action->setCheckable(row.mCheckable);
        if (row.mText != 0)
            action->setText(Text(row.mText));
        if (row.mToolTip != 0)
            action->setToolTip(Text(row.mToolTip));
        if (row.mIcon != nullptr)
            action->setIcon(Icon(row.mIcon));
        if (row.mInitial == 1)
            action->setVisible(false);
        else if (row.mInitial == 2)
            action->setEnabled(false);
        mActions.insert(row.mId, action);
    }
    mActions[StartStopConditions]->setText(Text(13232) + QLatin1Char('\n') + Text(13233));
    mActions[CommonSampleRate]->setTag(QUuid().toString());
    mActions[RecordMode]->SetCheckedSilently(true);

    connect(mActions[Record], &QAction::toggled, this, &ExperimentControlViewModel::slotRecord);
    connect(mActions[KeepSample], &QAction::triggered, this, &ExperimentControlViewModel::slotKeepSample);
    connect(
        mActions[DeleteLastRun], &QAction::triggered, this, &ExperimentControlViewModel::slotDeleteLastRun);
    connect(
        mActions[DeleteAllRuns], &QAction::triggered, this, &ExperimentControlViewModel::slotDeleteAllRuns);
    connect(mActions[ContinuousSampling], &QAction::triggered, this,
        &ExperimentControlViewModel::slotContinuousSampling);
    connect(
        mActions[ManualSampling], &QAction::triggered, this, &ExperimentControlViewModel::slotManualSampling);
    connect(mActions[MonitorSampling], &QAction::triggered, this,
        &ExperimentControlViewModel::slotMonitorSampling);
    connect(mActions[CommonSampleRate], &QAction::triggered, this,
        &ExperimentControlViewModel::slotSamplingRateTargetChanged);

    const struct
    {
        int mId;
        void (ExperimentControlViewModel::*mSlot)();
    } playback[] = {
        { PlaybackRewind, &ExperimentControlViewModel::slotPlaybackRewind },
        { PlaybackStepBack, &ExperimentControlViewModel::slotPlaybackStepBack },
        { PlaybackPageBack, &ExperimentControlViewModel::slotPlaybackPageBack },
        { PlaybackPageForward, &ExperimentControlViewModel::slotPlaybackPageForward },
        { PlaybackStepForward, &ExperimentControlViewModel::slotPlaybackStepForward },
        { PlaybackGotoEnd, &ExperimentControlViewModel::slotReplayGotoEnd },
        { PlaybackGotoTime, &ExperimentControlViewModel::slotPlaybackGotoTime },
        { PlaybackPlayPause, &ExperimentControlViewModel::slotReplayPlayPause },
        { PlaybackVolume, &ExperimentControlViewModel::slotReplaySetVolume },
    };
    for (const auto& entry : playback)
        connect(mActions[entry.mId], &QAction::triggered, this, entry.mSlot);
    connect(
        mActions[PlaybackRepeat], &QAction::triggered, this, &ExperimentControlViewModel::slotReplayRepeat);
}

void ExperimentControlViewModel::BuildActionStates()
{
    ViewModelAction* record = mActions[Record];
    record->AddState(QStringLiteral("RecordData"),
        LookOf("control_Record.ico", Text(13312) + QLatin1Char('\n') + Text(13313), 12135, false));
    record->AddState(QStringLiteral("PreviewData"), LookOf("control_Monitor.ico", Text(12136), 12137, false));
    record->AddState(QStringLiteral("StopRecording"), LookOf("control_Stop.ico", Text(12138), 12138, false));
    record->AddState(QStringLiteral("MonitorData"), LookOf("control_Monitor.ico", Text(12139), 12140, false));
    record->AddState(QStringLiteral("ExecuteCode"), LookOf("control_Execute.png", Text(42103), 42103, false));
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
        ViewModelActionState state = LookOf(mode.mIcon, Text(mode.mText), mode.mToolTip, false);
        state.mHasTag = true;
        state.mTag = mode.mMode;
        mActions[SamplingMode]->AddState(QString::fromLatin1(mode.mName), state);
    }
}

ViewModelAction* ExperimentControlViewModel::GetAction(int id) const
{
    return mActions.value(id, nullptr);
}

IExperimentSettings* ExperimentControlViewModel::Settings() const
{
    return ZExperimentControl::Instance()->GetActiveSettings();
}

bool ExperimentControlViewModel::IsCollecting(int state)
{
    return state == WaitingForStart || state == Recording || state == Monitoring;
}

void ExperimentControlViewModel::ShowGroup(const QList<QPointer<QWidget>>& widgets, bool visible)
{
    for (QWidget* widget : widgets) {
        if (widget != nullptr)
            widget->setVisible(visible);
    }
}

void ExperimentControlViewModel::Update()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    IExperimentSettings* settings = Settings();
    const int state = control->GetState();
    const bool collecting = IsCollecting(state);
    const int toolMode = settings ? settings->GetToolMode() : int(ToolMode::Record);
    const int recordingMode = settings ? settings->GetRecordingMode() : int(Continuous);
    const bool runs = !control->GetRunNumbers().isEmpty();

    QString look;
    if (mCodeExecution)
        look = QStringLiteral("ExecuteCode");
    else if (state == Recording || state == WaitingForStart)
        look = QStringLiteral("StopRecording");
    else if (state == Monitoring)
        look = QStringLiteral("StopRecording");
    else if (recordingMode == FastMonitor)
        look = QStringLiteral("MonitorData");
    else
        look = QStringLiteral("RecordData");
    mActions[Record]->ApplyState(look);
    mActions[Record]->SetCheckedSilently(collecting);

    const char* modeState = recordingMode == Manual ? "Manual"
        : recordingMode == FastMonitor              ? "Monitor"
                                                    : "Continuous";
    mActions[SamplingMode]->ApplyState(QString::fromLatin1(modeState));
    mActions[SamplingMode]->setEnabled(!collecting);
    mActions[ContinuousSampling]->SetCheckedSilently(recordingMode == Continuous);
    mActions[ManualSampling]->SetCheckedSilently(recordingMode == Manual);
    mActions[MonitorSampling]->SetCheckedSilently(recordingMode == FastMonitor);
    mActions[KeepSample]->setVisible(recordingMode == Manual);
    mActions[KeepSample]->setEnabled(recordingMode == Manual && state == Recording);
    mActions[DeleteLastRun]->setEnabled(runs && !collecting);
    mActions[DeleteAllRuns]->setEnabled(runs && !collecting);
    mActions[StartStopConditions]->setEnabled(!collecting);
    mActions[RecordMode]->SetCheckedSilently(toolMode != PlaybackTool);
    mActions[PlaybackMode]->SetCheckedSilently(toolMode == PlaybackTool);

    if (settings != nullptr)
        UpdateSamplingRateTarget(settings);
    SetTextIfChanged(mActions[StatusText], StateText(state, control->IsPlaying()));
    if (state == Idle)
        UpdateTimeText();

    mActions[PlaybackPlayPause]->SetCheckedSilently(control->IsPlaying());
    mActions[PlaybackRepeat]->SetCheckedSilently(settings != nullptr && settings->GetPlaybackRepeat());
    UpdatePlaybackRun(settings);
    UpdatePlaybackTags();

    ShowGroup(mPlaybackWidgets, toolMode == PlaybackTool);
    ShowGroup(mRecordWidgets, toolMode == ToolMode::Record);
    ShowGroup(mModeWidgets, toolMode != Calibrate);
    ShowGroup(mCalibrationWidgets, toolMode == Calibrate);
    if (toolMode != mToolMode) {
        mToolMode = toolMode;
        emit signalToolModeChanged();
    }
    emit signalUpdated();
}

bool ExperimentControlViewModel::IsRefreshTimerActive() const
{
    return mRefreshTimer->IsActive();
}

void ExperimentControlViewModel::SetCodeExecutionEnabled(bool enabled)
{
    if (enabled == mCodeExecution)
        return;
    mCodeExecution = enabled;
    Update();
}

QList<QAction*> ExperimentControlViewModel::GetSamplingModeActions() const
{
    return { mActions[ContinuousSampling], mActions[ManualSampling], mActions[MonitorSampling] };
}

bool ExperimentControlViewModel::IsSamplingRateTarget(Korvel::ISensor* sensor)
{
    auto* own = dynamic_cast<OrvikSensor*>(sensor);
    return own != nullptr && !ExperimentHardware::IsSpecialType(sensor) && !own->IsPhotogateTimer()
        && ExperimentHardware::HasSelectableRate(sensor) && ExperimentHardware::IsEnabled(sensor)
        && !ExperimentHardware::IsInGroup30(sensor);
}

QString ExperimentControlViewModel::SensorDisplayName(Korvel::ISensor* sensor)
{
    auto* own = dynamic_cast<OrvikSensor*>(sensor);
    if (own == nullptr)
        return sensor != nullptr ? sensor->GetName() : QString();
    QString name = own->GetName();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    const int type = own->GetSensorID();
    if (hub == nullptr || !hub->HasDuplicateSensor(type))
        return name;
    Korvel::IInterface* iface = own->GetInterface();
    // The halves of a twin device join their channel compactly and, spread over interfaces, name theirs.
    const bool twin = type == TwinSensorLeft || type == TwinSensorRight;
    name = JoinValueAndUnit(name, own->GetChannelText(), iface != nullptr && iface->GetSubType() != 0, twin);
    if (twin && iface != nullptr && hub->HasSensorOnTwoInterfaces(type))
        name = JoinValueAndUnit(name, iface->GetName(), true, false);
    return name;
}

QList<QAction*> ExperimentControlViewModel::GetSamplingRateTargetActions()
{
    qDeleteAll(mTargetActions);
    mTargetActions.clear();
    QList<QAction*> actions;
    IExperimentSettings* settings = Settings();
    if (settings == nullptr)
        return actions;
    mActions[CommonSampleRate]->setEnabled(!settings->IsUsingCommonSamplingRate());
    if (settings->CanUseCommonSamplingRate())
        actions.append(mActions[CommonSampleRate]);
    ISensorSettings* active = settings->GetActiveSensorSettings();
    const QUuid current = active != nullptr ? ExperimentHardware::UidOf(active->GetSensor()) : QUuid();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub == nullptr)
        return actions;
    for (Korvel::ISensor* sensor : hub->GetConnectedSensors()) {
        if (!IsSamplingRateTarget(sensor))
            continue;
        const QUuid uid = sensor->GetEUID();
        auto* action = new ViewModelAction(nullptr);
        connect(
            action, &QAction::triggered, this, &ExperimentControlViewModel::slotSamplingRateTargetChanged);
        action->setTag(uid.toString());
        action->setText(SensorDisplayName(sensor));
        action->setCheckable(true);
        action->SetCheckedSilently(ExperimentHardware::QueryFlag(sensor));
        action->setIcon(ZImageIcon::LoadPath(sensor->GetIconPath()));
        action->setEnabled(uid != current);
        mTargetActions.append(action);
        actions.append(action);
    }
    return actions;
}

QList<QAction*> ExperimentControlViewModel::GetDeleteRunActions()
{
    QList<QAction*> actions;
    ZExperimentControl* control = ZExperimentControl::Instance();
    for (int number : control->GetRunNumbers()) {
        auto* action = new ViewModelAction(nullptr);
        action->setText(Text(10034).arg(control->GetRunNameByNumber(number)));
        action->setTag(number);
        connect(action, &QAction::triggered, this, &ExperimentControlViewModel::slotDeleteRun);
        actions.append(action);
    }
    return actions;
}

QList<QAction*> ExperimentControlViewModel::GetPlaybackSpeedActions()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    IExperimentSettings* settings = Settings();
    const int current = settings ? settings->GetPlaybackSpeed() : control->GetPlaybackSpeed();
    int slowest = 0;
    int fastest = 0;
    control->GetPlaybackSpeedRange(slowest, fastest);
    QString slowText = Text(12976);
    if (!ZLocaleSettings::UsesWesternDigits())
        ZLocaleSettings::LocalizeNumberText(slowText, QStringLiteral("1"), false);
    QList<QAction*> actions;
    for (int exponent = fastest; exponent >= slowest; --exponent) {
        auto* action = new ViewModelAction(nullptr);
        action->setCheckable(true);
        action->SetCheckedSilently(exponent == current);
        action->setEnabled(exponent != current);
        action->setTag(exponent);
        // The range stops far below 31 bits.
        const QString factor
            = ZNumberFormatter::IntegerToString(1 << std::min(std::abs(exponent), 30), false, false);
        action->setText((exponent >= 0 ? Text(12975) : slowText).arg(factor));
        connect(action, &QAction::triggered, this, &ExperimentControlViewModel::slotPlaybackSetSpeed);
        actions.append(action);
    }
    return actions;
}

QList<QAction*> ExperimentControlViewModel::GetPlaybackRunActions()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    IExperimentSettings* settings = Settings();
    const int replayed = settings ? settings->GetPlaybackRun().GetNumber() : 0;
    QList<QAction*> actions;
    for (int number : control->GetRunNumbers()) {
        auto* action = new ViewModelAction(nullptr);
        action->setCheckable(true);
        action->setText(control->GetRunNameByNumber(number));
        action->setTag(uint(number));
        action->SetCheckedSilently(number == replayed);
        action->setEnabled(number != replayed);
        connect(action, &QAction::triggered, this, &ExperimentControlViewModel::slotPlaybackRunChanged);
        actions.append(action);
    }
    return actions;
}

void ExperimentControlViewModel::StartRefreshTimer()
{
    if (!mRefreshTimer->IsActive())
        mRefreshTimer->Start();
}

void ExperimentControlViewModel::slotPageShown(bool shown)
{
    IExperimentSettings* settings = Settings();
    if (shown && IsCollecting(ZExperimentControl::Instance()->GetState()) && settings != nullptr
        && settings->GetToolMode() == ToolMode::Record)
        StartRefreshTimer();
}

void ExperimentControlViewModel::slotRecord(bool checked)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!checked) {
        control->Stop();
        return;
    }
    IExperimentSettings* settings = Settings();
    bool started = false;
    if (settings != nullptr && settings->GetRecordingMode() == FastMonitor) {
        started = control->StartMonitoring();
    } else {
        ZNumberedObjectID run;
        started = control->RecordNewRun(run);
    }
    // A refused start leaves the button unchecked.
    if (!started)
        Update();
}

void ExperimentControlViewModel::slotKeepSample()
{
    ZExperimentControl::Instance()->KeepManualSample();
}

void ExperimentControlViewModel::slotDeleteLastRun()
{
    ZExperimentControl::Instance()->DeleteLastRun(true, 0);
}

void ExperimentControlViewModel::slotDeleteAllRuns()
{
    ZExperimentControl::Instance()->DeleteAllRuns(true, 0);
}

void ExperimentControlViewModel::slotDeleteRun()
{
    auto* action = qobject_cast<ViewModelAction*>(sender());
    if (action == nullptr)
        return;
    ZExperimentControl* control = ZExperimentControl::Instance();
    const QMap<int, ZNumberedObjectID> runs = control->GetRuns();
    const auto found = runs.constFind(action->GetTag().toInt());
    if (found != runs.constEnd())
        control->DeleteRun(*found, true, 0, QUuid());
}

void ExperimentControlViewModel::SetRecordingMode(int mode)
{
    if (IExperimentSettings* settings = Settings())
        settings->SetRecordingMode(mode);
    Update();
}

void ExperimentControlViewModel::slotContinuousSampling()
{
    SetRecordingMode(Continuous);
}

void ExperimentControlViewModel::slotManualSampling()
{
    SetRecordingMode(Manual);
}

void ExperimentControlViewModel::slotMonitorSampling()
{
    SetRecordingMode(FastMonitor);
}

QString ExperimentControlViewModel::StateText(int state, bool playing)
{
    switch (state) {
    case Idle:
        return QString();
    case WaitingForStart:
        return Text(10043);
    case Recording:
        return Text(10042);
    case Playback:
        return Text(playing ? 10046 : 10047);
    case Monitoring:
        return Text(10044);
    default:
        return QStringLiteral("***Bad State***");
    }
}

void ExperimentControlViewModel::SetTextIfChanged(ViewModelAction* action, const QString& text)
{
    if (action->text() != text)
        action->SetText(text);
}

void ExperimentControlViewModel::UpdateTimeText()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    const ZPhysicalQuantity now = control->GetCurrentTime();
    const double seconds = now.GetState() == ZDataValue::StateSet ? now.GetValue() : std::nan("");
    SetTextIfChanged(mActions[TimeText], ClockText(seconds));
}

void ExperimentControlViewModel::UpdateSamplingRateTarget(IExperimentSettings* settings)
{
    ISensorSettings* active = settings->GetActiveSensorSettings();
    Korvel::ISensor* sensor = active != nullptr ? active->GetSensor() : nullptr;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    ViewModelAction* target = mActions[SamplingRateTarget];
    QString tag = QUuid().toString();
    QString text = mActions[CommonSampleRate]->text();
    QIcon icon = mActions[CommonSampleRate]->icon();
    if (sensor != nullptr && hub != nullptr && !hub->AreAllSensorsOff()) {
        tag = sensor->GetEUID().toString();
        text = SensorDisplayName(sensor);
        icon = ZImageIcon::LoadPath(sensor->GetIconPath());
    }
    // Unchanged values are not told again: the bar rebuilds on each of them.
    if (target->GetTag().toString() != tag)
        target->setTag(tag);
    if (target->text() != text) {
        target->setText(text);
        target->setIcon(icon);
    }
}

void ExperimentControlViewModel::slotSamplingRateTargetChanged()
{
    auto* action = qobject_cast<ViewModelAction*>(sender());
    IExperimentSettings* settings = Settings();
    if (action == nullptr || settings == nullptr)
        return;
    const QUuid target(action->GetTag().toString());
    ISensorSettings* active = settings->GetActiveSensorSettings();
    const QUuid old = active != nullptr ? ExperimentHardware::UidOf(active->GetSensor()) : QUuid();
    if (target == old)
        return;
    // Leaving a sensor for the common rate hands the common rate to every sensor.
    settings->SetActiveSensor(target, !old.isNull() && target.isNull());
    Update();
}

void ExperimentControlViewModel::OnStateChanged(IExperimentControl& sender, ZExperimentControlEventArgs&)
{
    if (sender.GetState() != Idle)
        StartRefreshTimer();
    Update();
}

void ExperimentControlViewModel::OnControlChanged(IExperimentControl&, ZExperimentControlEventArgs&)
{
    Update();
}

void ExperimentControlViewModel::OnRunChanged(IExperimentControl&, ZRunEventArgs&)
{
    Update();
}

void ExperimentControlViewModel::OnError(IExperimentControl&, ZExperimentControlErrorEventArgs& args)
{
    // Hardware errors of these kinds are reported by the hardware itself.
    if (args.ResultCode == 13 && args.HardwareError >= 7 && args.HardwareError <= 9)
        return;
    mActions[ErrorNotice]->setText(Text(12141));
    mActions[ErrorNotice]->trigger();
}

void ExperimentControlViewModel::OnRefreshElapsed(ZTimer&, ZTimerElapsedEventArgs&)
{
    UpdateTimeText();
    if (!IsCollecting(ZExperimentControl::Instance()->GetState()))
        mRefreshTimer->Stop();
    Update();
}

void ExperimentControlViewModel::OnPlaybackChanged(IExperimentControl&, PlaybackEventArgs&)
{
    UpdatePlaybackTags();
    UpdateTimeText();
}

void ExperimentControlViewModel::UpdatePlaybackTags()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    double first = 0.0;
    double last = 0.0;
    control->GetPlaybackRange(first, last);
    const QScopedValueRollback<bool> guard(mSettingPlaybackTags, true);
    // The span first, so that the bar's slider can take the position.
    SetTimeTag(mActions[PlaybackSpanStart], first);
    SetTimeTag(mActions[PlaybackSpanEnd], last);
    SetTimeTag(mActions[PlaybackGotoTime], control->GetPlaybackPosition());
}

void ExperimentControlViewModel::UpdatePlaybackRun(IExperimentSettings* settings)
{
    const int run = settings ? settings->GetPlaybackRun().GetNumber() : 0;
    const QString name = run != 0 ? ZExperimentControl::Instance()->GetRunNameByNumber(run) : QString();
    if (name != mActions[PlaybackRun]->text())
        mActions[PlaybackRun]->SetText(name);
}

void ExperimentControlViewModel::slotPlaybackRewind()
{
    ZExperimentControl::Instance()->PlaybackSkip(0);
}

void ExperimentControlViewModel::slotPlaybackPageBack()
{
    ZExperimentControl::Instance()->PlaybackSkip(1);
}

void ExperimentControlViewModel::slotPlaybackStepBack()
{
    ZExperimentControl::Instance()->PlaybackSkip(2);
}

void ExperimentControlViewModel::slotPlaybackStepForward()
{
    ZExperimentControl::Instance()->PlaybackSkip(3);
}

void ExperimentControlViewModel::slotPlaybackPageForward()
{
    ZExperimentControl::Instance()->PlaybackSkip(4);
}

void ExperimentControlViewModel::slotReplayGotoEnd()
{
    ZExperimentControl::Instance()->PlaybackSkip(5);
}

void ExperimentControlViewModel::slotPlaybackGotoTime()
{
    auto* action = qobject_cast<ViewModelAction*>(sender());
    ZExperimentControl* control = ZExperimentControl::Instance();
    // A running replay would fight the slider.
    if (mSettingPlaybackTags || action == nullptr || control->IsPlaying())
        return;
    const double time = action->GetTag().toDouble();
    const QString phase = action->text();
    if (phase == DragBegin) {
        mDragStartTime = control->GetPlaybackPosition();
        return;
    }
    if (std::isnan(time))
        return;
    if (phase == Dragging) {
        control->SetPlaybackPosition(time);
        return;
    }
    PushPlaybackPositionCommand(time, phase == DragEnd ? mDragStartTime : control->GetPlaybackPosition());
}

void ExperimentControlViewModel::PushPlaybackPositionCommand(double newTime, double oldTime)
{
    auto* command = new PlaybackPositionCommand(newTime, oldTime, mSettingsId != 0 ? mSettingsId : -1);
    command->setText(Text(10302));
    if (ZUndoStack* stack = ZUndoStack::Instance()) {
        stack->Push(command);
        return;
    }
    command->redo();
    delete command;
}

void ExperimentControlViewModel::slotReplayPlayPause()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (control->IsPlaying())
        control->PausePlayback();
    else
        control->ResumePlayback();
    Update();
}

void ExperimentControlViewModel::slotReplayRepeat(bool)
{
    if (IExperimentSettings* settings = Settings())
        settings->SetPlaybackRepeat(!settings->GetPlaybackRepeat());
    Update();
}

void ExperimentControlViewModel::slotReplaySetVolume()
{
    if (auto* action = qobject_cast<ViewModelAction*>(sender()))
        ZExperimentControl::Instance()->SetPlaybackVolume(action->GetTag().toDouble());
}

void ExperimentControlViewModel::slotPlaybackSetSpeed()
{
    auto* action = qobject_cast<ViewModelAction*>(sender());
    IExperimentSettings* settings = Settings();
    if (action == nullptr || settings == nullptr)
        return;
    ZExperimentControl* control = ZExperimentControl::Instance();
    int slowest = 0;
    int fastest = 0;
    control->GetPlaybackSpeedRange(slowest, fastest);
    // The settings keep what the replay can do, so the menu always has its current entry.
    settings->SetPlaybackSpeed(std::max(slowest, std::min(action->GetTag().toInt(), fastest)));
    Update();
}

void ExperimentControlViewModel::slotPlaybackRunChanged()
{
    auto* action = qobject_cast<ViewModelAction*>(sender());
    IExperimentSettings* settings = Settings();
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (action == nullptr || settings == nullptr)
        return;
    const int number = int(action->GetTag().toUInt());
    if (!control->GetRunNumbers().contains(number))
        return;
    settings->SetPlaybackRun(ZNumberedObjectID(number, RunNamespaceName), false);
    Update();
}
