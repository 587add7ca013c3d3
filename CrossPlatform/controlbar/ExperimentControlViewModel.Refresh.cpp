// ExperimentControlViewModel: the refresh that sets every action from the controller and the active
// settings.
#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"

#include <QScopedValueRollback>

using namespace ExperimentControls;

namespace {
// The unit the rate label names when it shows no rate.
constexpr int NoRateUnit = 7936;
// Both texts depend on NeedsASensor, so the status line and the record button's tip explain the
// same situation.
constexpr int NoSensorStatusText = 10040;
constexpr int RecordNeedsSensorTipText = 10045;
} // namespace

// Reads the controller and settings afresh on each call and keeps nothing between calls, so it can
// also put back an action that a click has toggled. Checked states go through SetCheckedSilently,
// because the slots behind these actions push commands.
void ExperimentControlViewModel::Refresh()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    IExperimentSettings* active = control->GetActiveSettings();
    IExperimentSettings* recording = control->GetInUseSettings();
    // The settings on display need not be the ones the controller is using. While a run goes on
    // under other settings, own is false and several locks below are lifted for the displayed
    // ones.
    const bool own = active->GetSettingsId() == recording->GetSettingsId();
    const int mode = active->GetRecordingMode();
    const int state = control->GetState();
    const int tool = active->GetToolMode();
    const bool runs = !control->GetRunNumbers().isEmpty();
    const bool idle = state == Idle;
    const bool playing = state == Playback;
    // Waiting for a start condition counts as recording here. Monitoring is kept apart, so the
    // lines below name it where it matters.
    const bool recordingState = state == WaitingForStart || state == Recording;
    const bool monitoring = state == Monitoring;

    RefreshRecordAction(state, mode, tool);
    mActions[DeleteLastRun]->setEnabled(runs && idle);
    mActions[DeleteAllRuns]->setEnabled(!control->GetRunNumbers().isEmpty() && idle);

    // A mode that is neither Manual nor Continuous is shown as Monitor.
    mActions[SamplingMode]->ApplyState(QString::fromLatin1(mode == Manual ? "Manual"
            : mode == Continuous                                          ? "Continuous"
                                                                          : "Monitor"));
    mActions[SamplingMode]->setEnabled(idle || !own);
    // A sample can be kept while a Manual run is recording under these settings. Outside that the
    // button is greyed, and in the other modes it is hidden.
    mActions[KeepSample]->setEnabled(own && state == Recording && mode == Manual);
    mActions[KeepSample]->setVisible(mode == Manual);
    mActions[PlaybackRepeat]->ApplyState(
        QString::fromLatin1(active->GetPlaybackRepeat() ? "ReplayRepeat" : "ReplayOnce"));

    mActions[RecordMode]->setEnabled(true);
    mActions[RecordMode]->SetCheckedSilently(tool == ToolMode::Record);
    // The first test keeps the action enabled while playback is the chosen tool, even if a new
    // playback could not start now.
    mActions[PlaybackMode]->setEnabled(tool == PlaybackTool || control->CanStartPlayback());
    // Reads the state set two lines above, so the order matters. One of the pair is checked and
    // the other is not, which slotRecordReplayMode relies on to recognise a switch.
    mActions[PlaybackMode]->SetCheckedSilently(!mActions[RecordMode]->isChecked());

    RefreshPlayback(active, playing, runs);
    mActions[StatusText]->setText(StateText(state));
    // The condition groups as (!idle && own) ? false : mode == Continuous. During a run under
    // these settings it gives false; when idle it gives true for Continuous and false for Manual.
    mActions[StartStopConditions]->setEnabled(!idle && own ? false : mode == Continuous);

    // With a Continuous run recording under these settings all three parts are false and the rate
    // is locked. The same run under other settings leaves it open, and FastMonitor leaves it open
    // in every state.
    mActions[SampleRateControl]->setEnabled(
        ((recordingState || monitoring) && !own) || idle || mode == FastMonitor);
    mActions[CommonSampleRate]->setEnabled(active->CanUseCommonSamplingRate());
    // The result says whether the rate label may show a rate. RefreshRateStepping needs it further
    // down, so this call has to come first.
    const bool rateText = RefreshSamplingRateTarget(active);

    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    mActions[BLETimesync]->setVisible(tool != PlaybackTool && hub != nullptr && hub->HasMixedWirelessLinks());
    mActions[BLETimesync]->setEnabled(!recordingState && !monitoring);
    RefreshRateStepping(active, state, rateText);

    // The entry of the current mode is checked and disabled, so choosing it again cannot push a
    // command that changes nothing.
    mActions[ContinuousSampling]->setEnabled(mode != Continuous);
    mActions[ContinuousSampling]->SetCheckedSilently(mode == Continuous);
    mActions[ManualSampling]->setEnabled(mode != Manual);
    mActions[ManualSampling]->SetCheckedSilently(mode == Manual);
    mActions[MonitorSampling]->setEnabled(mode != FastMonitor);
    mActions[MonitorSampling]->SetCheckedSilently(mode == FastMonitor);
    // In the other states the time text is left as it is by this method.
    if (idle)
        UpdateTimeText();

    ShowGroup(mPlaybackWidgets, tool == PlaybackTool);
    ShowGroup(mRecordWidgets, tool == ToolMode::Record);
    // Recording and playback share these widgets, so they are hidden in calibration alone.
    ShowGroup(mModeWidgets, tool != Calibrate);
    ShowGroup(mCalibrationWidgets, tool == Calibrate);
    // Sent last, so that listeners find every action already set.
    emit signalUpdated();
}

// The last test matters for recordings that can start without an active sensor: they need none, so
// neither the status line nor the tip asks for one.
bool ExperimentControlViewModel::NeedsASensor(int state)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    return state == Idle && !control->HasActiveSensors(true, false, false) && !control->CanStartRecording();
}

// Also called on its own from SetCodeExecutionEnabled, so it takes its inputs as arguments and
// asks the controller for the rest. While data is collected the button is Stop and stays enabled.
void ExperimentControlViewModel::RefreshRecordAction(int state, int mode, int tool)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ViewModelAction* record = mActions[Record];
    bool enabled = true;
    if (IsCollecting(state)) {
        record->ApplyState(QStringLiteral("StopRecording"));
    } else if (mode == Manual || mode == Continuous) {
        // Manual sampling previews what a sample would keep.
        const bool ok = mode == Manual ? control->CanStartMonitoring() : control->CanStartRecording();
        // In Continuous mode with nothing to record, code execution turns the button into
        // ExecuteCode and leaves it enabled. Without code execution it stays RecordData and is
        // disabled.
        if (ok || !mCodeExecution) {
            record->ApplyState(QString::fromLatin1(mode == Manual ? "PreviewData" : "RecordData"));
            enabled = ok;
        } else {
            record->ApplyState(QStringLiteral("ExecuteCode"));
        }
    } else if (mode == FastMonitor) {
        const bool ok = control->CanStartRecording();
        record->ApplyState(QString::fromLatin1(ok || !mCodeExecution ? "MonitorData" : "ExecuteCode"));
        enabled = ok;
    }
    // A start refused for want of anything to record says what it needs.
    if (!enabled && NeedsASensor(state))
        record->setToolTip(ZResourceManager::GetString(RecordNeedsSensorTipText));
    // The checked state follows the controller, for the widgets that show it.
    record->SetCheckedSilently(IsCollecting(state));
    record->setEnabled(enabled);
    // Hidden in playback, where there is nothing to record; calibration keeps it.
    record->setVisible(tool == ToolMode::Record || tool == Calibrate);
}

// Readiness is tested before the missing sensor, so it wins when both apply. An idle controller
// with nothing to report gives an empty text, and an unknown state gives a visible marker.
QString ExperimentControlViewModel::StateText(int state)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    switch (state) {
    case Idle:
        if (control->HasIdleReadiness())
            return ZResourceManager::GetString(10041);
        return NeedsASensor(state) ? ZResourceManager::GetString(NoSensorStatusText) : QString();
    case WaitingForStart:
        return ZResourceManager::GetString(10043);
    case Recording:
        return ZResourceManager::GetString(10042);
    case Playback:
        // Playback is one state for both running and paused; IsPlaying tells them apart.
        return ZResourceManager::GetString(control->IsPlaying() ? 10046 : 10047);
    case Monitoring:
        return ZResourceManager::GetString(10044);
    default:
        return QStringLiteral("***Bad State***");
    }
}

// The playing argument means the controller is in the Playback state, which includes a pause, so
// the transport buttons stay enabled while paused. Whether playback is running is asked separately
// through IsPlaying.
void ExperimentControlViewModel::RefreshPlayback(IExperimentSettings* settings, bool playing, bool runs)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    mActions[PlaybackRun]->setEnabled(playing && runs);
    const ZNumberedObjectID run = settings->GetPlaybackRun();
    // Run number 0 means that no particular run is chosen, and a fixed text takes the place of a
    // name.
    mActions[PlaybackRun]->setText(
        run.GetNumber() == 0 ? ZResourceManager::GetString(12142) : control->GetRunName(run));
    if (playing) {
        double first = 0.0;
        double last = 0.0;
        control->GetPlaybackRange(first, last);
        // The tags below are set from the controller, and the flag marks them as no jump asked for
        // by the user. The guard restores the earlier value at the end of the block, so an outer
        // suppression is kept.
        const QScopedValueRollback<bool> guard(mSuppressTimeJumps, true);
        mActions[PlaybackSpanStart]->setTag(first);
        mActions[PlaybackSpanEnd]->setTag(last);
        mActions[PlaybackGotoTime]->setTag(ResolvedPlaybackPosition());
    }
    mActions[PlaybackPageBack]->setVisible(false);
    mActions[PlaybackPageForward]->setVisible(false);
    for (int id : { PlaybackRewind, PlaybackStepBack, PlaybackStepForward, PlaybackGotoEnd })
        mActions[id]->setEnabled(playing);
    mActions[PlaybackPlayPause]->ApplyState(QString::fromLatin1(control->IsPlaying() ? "Playing" : "Paused"));
    mActions[PlaybackPlayPause]->setEnabled(playing);
    mActions[PlaybackSpeed]->setEnabled(playing);
}

// Points the rate controls at the active sensor or, without a usable one, at the common rate. It
// returns true for a sensor; otherwise the answer depends on whether there are any sampling rate
// targets.
bool ExperimentControlViewModel::RefreshSamplingRateTarget(IExperimentSettings* settings)
{
    ISensorSettings* sensorSettings = settings->GetActiveSensorSettings();
    Korvel::ISensor* sensor = sensorSettings != nullptr ? sensorSettings->GetSensor() : nullptr;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    ViewModelAction* target = mActions[SamplingRateTarget];
    ViewModelAction* zero = mActions[ZeroSensor];
    if (sensor != nullptr && hub != nullptr && !hub->AreAllSensorsOff()) {
        target->setTag(sensor->GetEUID().toString());
        target->setText(SensorDisplayName(sensor));
        target->ChangeIcon(ZImageIcon::LoadPath(sensor->GetIconPath()));
        // Fires the action as a click would, so whatever is connected to it takes over the new
        // tag, text and icon. They must therefore be set before this line.
        target->activate(QAction::Trigger);
        const bool canZero = sensorSettings->SupportsZeroOnStart();
        zero->setVisible(canZero);
        // A sensor that supports zeroing but is not usable now shows the button greyed; one
        // without support hides it.
        zero->setEnabled(canZero && sensorSettings->IsUsable());
        return true;
    }
    // A null id in the tag marks that no single sensor is the target.
    target->setTag(QUuid().toString());
    target->setText(mActions[CommonSampleRate]->text());
    target->ChangeIcon(QIcon());
    zero->setVisible(false);
    return HasSamplingRateTargets();
}

// Works out the rate to show and which way it can be stepped. In Playback both directions stay
// false, while the rate chosen here is still shown if rateText allows it.
void ExperimentControlViewModel::RefreshRateStepping(IExperimentSettings* settings, int state, bool rateText)
{
    const bool common = settings->IsUsingCommonSamplingRate();
    ISensorSettings* sensorSettings = settings->GetActiveSensorSettings();
    SamplingRate rate = sensorSettings != nullptr && !common ? sensorSettings->GetSamplingRate()
                                                             : settings->GetCommonSamplingRate();
    bool up = false;
    bool down = false;
    if (state != Playback) {
        // While idle or monitoring the common rate steps only when a sensor could take a rate too.
        const bool stepsCommon = state == WaitingForStart || state == Recording || HasSamplingRateTargets();
        // When idle with a common rate and no sampling rate targets, stepsCommon is false: the
        // next branch clears rateText, the label shows dashes with the unit, and both step buttons
        // are off. During a recording the common rate is handled even without targets.
        if (common && stepsCommon) {
            rate = settings->GetCommonSamplingRate();
            up = settings->CanStepCommonSamplingRateFaster();
            down = settings->CanStepCommonSamplingRateSlower();
        } else if (common) {
            rateText = false;
        } else if (sensorSettings != nullptr) {
            up = sensorSettings->CanIncreaseSamplingRate();
            down = sensorSettings->CanDecreaseSamplingRate();
            rate = sensorSettings->GetSamplingRate();
        }
    }
    // Calibration waives the test on the rate itself, but a step still needs up or down to be
    // true.
    const bool steppable = IsSteppableRate(rate) || settings->GetToolMode() == Calibrate;
    mActions[IncreaseSampleRate]->setEnabled(up && steppable);
    mActions[DecreaseSampleRate]->setEnabled(down && steppable);
    mActions[SampleRateValue]->setText(rateText
            ? rate.ToDisplayText(1, 2)
            : QStringLiteral("--") + ZHWResourceInfo::Instance().GetUnitName(NoRateUnit));
}
