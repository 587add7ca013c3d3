// ZExperimentControl: recording and monitoring. The start actions of the state table, the condition
// handlers, the start of sampling on the sensors and the hardware, the stop procedure and manual
// samples.
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataAnnouncement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/ZDuration.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/IDataTimer.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionXml.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateList.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SensorSettingsCollection.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZConditionTriggeredEventArgs.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/platform/ZKeepAwake.h"
#include "hardware/manager/IKorvel.h"
#include "hardware/manager/ISensor.h"
#include "hardware/measurements/IFrameMode.h"

#include <QDomElement>

#include <cmath>
#include <limits>

using namespace ExperimentControls;

namespace {
// Passed to BeginTimedCollection as the stop time when a collection has no threshold to end at. It
// is the largest finite double, so no sample time can reach it in practice.
constexpr double NoStopTime = std::numeric_limits<double>::max();
// A run created without sampling came out without a unique id; the code has no name.
constexpr int RunWithoutUid = 21;
constexpr int KeepAwakeOff = 0;
constexpr int KeepAwakeRecording = 1;
constexpr int KeepAwakeMonitoring = 2;
// Seconds a hardware-triggered capture runs after the trigger when no stop condition limits it.
constexpr double DefaultRecordLength = 10000.0;

// Converts a copy, so the length kept in the condition keeps its own unit. An unset length, or one
// that will not convert, gives NaN and not 0, and PreTriggerLength passes that NaN on to its
// callers.
double LengthInSeconds(const ZDuration& length)
{
    ZDuration seconds(length);
    if (seconds.IsUnset() || !seconds.ConvertToUnit(SamplingRate::Seconds))
        return std::nan("");
    return seconds.GetValue();
}

bool IsTimeBase(ZCondition& condition)
{
    return ZCondition::IsOnElapsedTime(condition.GetDataSourceId());
}

// Seconds of data to keep from before the trigger. A condition that does not keep pre-data gives
// 0.0, whatever length it still stores.
double PreTriggerLength(ZCondition& condition)
{
    return condition.GetKeepPreData() ? LengthInSeconds(condition.GetDataLengths().first) : 0.0;
}
} // namespace

// Requests

bool ZExperimentControl::CanStartRecording()
{
    // A harvest's download lets events through; a start reaching it would download again into a run of
    // its own, end the harvest's collection and leave the controller recording nothing.
    if (IsHarvesting())
        return false;
    // Either flag waives both the sensor check and the hardware check, but not the state table.
    // Recording without sampling waives only the hardware check, so such settings still need an
    // active sensor or one of the flags here.
    const bool allowed = mAllowRecordingWithoutSensors || mCodeExecutionRun;
    return (HasActiveSensors(true, false, false) || allowed) && CanChangeState(Recording)
        && (GetActiveSettings()->GetRecordWithoutSampling() || HasConnectedHardware() || allowed);
}

// Starts a recording into a new run and hands its id back through run, which is written only when
// the start succeeded. The harvest test is repeated here because settings that record without
// sampling skip CanStartRecording altogether.
bool ZExperimentControl::RecordNewRun(ZNumberedObjectID& run)
{
    if (IsHarvesting() || (!GetActiveSettings()->GetRecordWithoutSampling() && !CanStartRecording()))
        return false;
    // A change the state table refuses is reported as such and leaves the run in progress and its
    // target alone: the stop of that acquisition would otherwise take the last run for its own.
    if (!CanChangeState(Recording))
        return ChangeState(Recording);
    // While calibrating the new run is the current calibration run; the experiment's stays as it is.
    ZNumberedObjectID& current = IsCalibrationMode() ? mCurrentCalibrationRun : mCurrentRun;
    // Cleared so that the comparison at the end means something: StartRecordingTransition fills
    // the id in again through SetCurrentRun, and an id that is still empty after the change means
    // no run was made.
    current = ZNumberedObjectID();
    mConditionTriggered = false;
    // The target tells StartRecordingTransition where the data goes: 1 takes a fresh id from
    // NextRunId, 3 resumes mCurrentRun. StopSampling sets it back to 0, so it has to be set before
    // each start.
    mRunTarget = 1;
    // A failed start may leave an earlier run current: only a successful change made a new run.
    if (!ChangeState(Recording))
        return false;
    run = current;
    return current != ZNumberedObjectID();
}

// Continues an existing run. The run is checked before any member changes, so a refused call
// leaves the current run, the target and the manual targets as they were.
bool ZExperimentControl::RecordIntoRun(const ZNumberedObjectID& run)
{
    if (run == ZNumberedObjectID() || IsUnknownRun(run)) {
        EXPERIMENT_CONTROL_REPORT(NoRunsExits);
        return false;
    }
    if (!CanStartRecording())
        return false;
    mConditionTriggered = false;
    mRunTarget = 3;
    mCurrentRun = run;
    // Emptied directly, so ActiveManualTargetsChanged is not raised here. The next non-empty list
    // given to SetActiveManualTargets then counts as a change, even if it equals the one dropped.
    mActiveManualTargets.clear();
    return ChangeState(Recording);
}

// Unlike CanStartRecording, this has no exemption for settings that record without sampling:
// monitoring needs connected hardware unless one of the two flags is set.
bool ZExperimentControl::CanStartMonitoring()
{
    if (IsHarvesting())
        return false;
    const bool allowed = mAllowRecordingWithoutSensors || mCodeExecutionRun;
    return (HasActiveSensors(true, false, false) || allowed) && CanChangeState(Monitoring)
        && (HasConnectedHardware() || allowed);
}

bool ZExperimentControl::StartMonitoring()
{
    if (!CanStartMonitoring())
        return false;
    mConditionTriggered = false;
    return ChangeState(Monitoring);
}

// Start actions

void ZExperimentControl::CopyActiveIntoWorkingSettings()
{
    // The active settings, or the default ones when the active id names none.
    mWorkingSettings->CopyFrom(*static_cast<ZExperimentSettings*>(GetActiveSettings()));
}

// Creates the id in the calibration or the run namespace. In Manual mode it also points sampling
// back at mManualSampleTarget, so a new run does not go on at the row the previous one had
// reached.
ZNumberedObjectID ZExperimentControl::NextRunId()
{
    const ZNumberedObjectID run
        = ZNumberedObjectID::Create(IsCalibrationMode() ? CalibrationRunNamespaceName : RunNamespaceName);
    if (GetActiveSettings()->GetRecordingMode() == Manual)
        SetActiveManualTargets({ mManualSampleTarget });
    return run;
}

// Checks the conditions of the working settings and subscribes to them, so the active settings
// must have been copied there first. With hardware triggering or in Manual mode nothing is
// subscribed, because the device or the user decides when data is taken. DisarmConditions removes
// the handlers again.
int ZExperimentControl::StartRecordingChecks(ZExperimentSettings& settings)
{
    ZStartCondition& start = settings.GetStartCondition();
    ZStopCondition& stop = settings.GetStopCondition();
    if (start.GetUseHardwareTriggering() || settings.GetRecordingMode() == Manual)
        return Ok;
    if (start.GetActive()) {
        if (!start.IsAvailable())
            return BadStartCondition;
        start.ConditionTriggered.AddHandler(
            ZTwoArgDelegate(this, &ZExperimentControl::OnStartConditionTriggered));
    }
    if (stop.GetActive()) {
        if (!stop.IsAvailable())
            return BadStopCondition;
        stop.ConditionTriggered.AddHandler(
            ZTwoArgDelegate(this, &ZExperimentControl::OnStopConditionTriggered));
    }
    return Ok;
}

// Goes straight to the repository because the monitor run is not among the listed runs, and
// DeleteRun would refuse it. Recording discards it restorably, a new monitoring for good.
void ZExperimentControl::DiscardMonitorRun(bool restorable)
{
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl())
        runControl->DeleteRunByNumber(MonitorRunNumber, restorable, MonitorReplacedReason);
}

// Call it after StopSampling. An empty id ends the collection and deletes nothing, which is how a
// failed resume keeps its run and a failed monitoring start keeps the monitor run.
void ZExperimentControl::DeleteRunAfterFailedStart(const ZNumberedObjectID& run)
{
    // The stop ran while the state still read Idle, so it left the repository collecting; the
    // repository begins no collection while one runs, so it is ended here.
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl())
        runControl->FinishTimedCollection();
    if (run != ZNumberedObjectID())
        DeleteRun(run, false, FailedStartReason, QUuid());
}

// Carries out the move to Recording: copy the settings, check the conditions, set the sensor
// periods, choose the run, open the repository's collection, announce the run and only then start
// the hardware. The state is written just before the successful return, as Recording or
// WaitingForStart, so each error return leaves the caller's value untouched.
int ZExperimentControl::StartRecordingTransition(int& state)
{
    CopyActiveIntoWorkingSettings();
    ZExperimentSettings& settings = *mWorkingSettings;
    ZStartCondition& start = settings.GetStartCondition();
    ZStopCondition& stop = settings.GetStopCondition();
    const int mode = settings.GetRecordingMode();
    const bool withoutSampling = GetActiveSettings()->GetRecordWithoutSampling();

    // Logged data waiting to be harvested takes the place of sampling.
    const bool harvest = !mPendingLoggedData.isEmpty();
    if (!harvest) {
        const int checks = StartRecordingChecks(settings);
        if (checks != Ok)
            return checks;
        mHardwareResult = StartSensorSampling(Continuous);
        // Raised before the result is looked at, so listeners hear of the start even when a sensor
        // refused its period; StopSampling then follows at once.
        ZEventArgs started;
        SamplingStarted.Raise(*this, started);
        if (mHardwareResult != Ok) {
            StopSampling();
            return HardwareError;
        }
    }

    DiscardMonitorRun(true);
    // Target 1 takes a new id and target 3 the run chosen by RecordIntoRun; any other target gives
    // the empty id.
    const ZNumberedObjectID run
        = mRunTarget == 1 ? NextRunId() : (mRunTarget == 3 ? mCurrentRun : ZNumberedObjectID());
    const QString name = Namespaces::ZNamespaceFactory::Instance().FormatName(run);
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    const bool hardwareTriggered = start.GetUseHardwareTriggering();
    // Only a software start condition in Continuous mode holds the recording back. With hardware
    // triggering the device does the waiting, and the state goes directly to Recording.
    const bool waitForStart = start.GetActive() && mode == Continuous && !hardwareTriggered;
    // A hardware-triggered capture timed by a stop condition on the time base ends at its threshold.
    const double stopTime = hardwareTriggered && stop.GetActive() && IsTimeBase(stop)
        ? PlainNumber(stop.GetThreshold())
        : NoStopTime;
    if (!harvest) {
        // Released first even when nothing is to be armed, so that a trigger left from an earlier
        // recording cannot act on this one and OnFrameComplete is not attached twice.
        ReleaseHardwareTrigger();
        if (hardwareTriggered)
            ArmHardwareTrigger(start, stop);
    }
    int next = Recording;
    if (harvest) {
        if (runControl)
            runControl->BeginHarvest(mPendingLoggedData, run.GetNumber(), name);
    } else if (waitForStart) {
        next = WaitingForStart;
        // On the time base the start is known beforehand: a threshold of 5 is passed as 5 with
        // knownStart true. For a sensor condition it is not, so the length of pre-data is passed
        // instead, for example 2 with knownStart false, or 0.0 when none is kept.
        const bool knownStart = IsTimeBase(start);
        const double preStart = knownStart ? PlainNumber(start.GetThreshold()) : PreTriggerLength(start);
        start.BeginWatching();
        if (runControl)
            runControl->BeginTimedCollection(
                mRunDataGroup, run.GetNumber(), name, PreStart, preStart, knownStart, NoStopTime);
    } else if (mRunTarget == 1) {
        // Creates a run that holds parameters but opens no collection, and the hardware start
        // further down is skipped too. The null id test is what detects that the repository did
        // not create the run.
        if (withoutSampling) {
            if (runControl)
                runControl->CreateParameterRun(mode, run.GetNumber(), name);
            if (GetRunUid(run).isNull()) {
                StopSampling();
                return RunWithoutUid;
            }
        } else {
            if (runControl)
                runControl->BeginTimedCollection(
                    mRunDataGroup, run.GetNumber(), name, mode, 0.0, false, stopTime);
            // The stop condition is watched from here only when recording begins at once. When a
            // start condition is pending, OnStartConditionTriggered begins the watch, so the stop
            // cannot be met before the start.
            if (stop.GetActive() && !hardwareTriggered)
                stop.BeginWatching();
        }
    } else if (mRunTarget == 3 && runControl) {
        runControl->ResumeCollection(run.GetNumber());
    }

    ZRunEventArgs announced(run.GetNumber(), 0);
    if (mRunTarget == 1) {
        // Raised before SetCurrentRun, so a listener that asks for the current run here still gets
        // the earlier value and should use the number in the event.
        RunCreated.Raise(*this, announced);
        SetCurrentRun(run);
    } else if (mRunTarget == 3) {
        RunResumed.Raise(*this, announced);
    }

    if (harvest) {
        StartHarvesting();
    } else if (!withoutSampling && StartHardwareSampling() != Ok) {
        // Only a new run goes; the stop forgets the target.
        const bool newRun = mRunTarget == 1;
        StopSampling();
        DeleteRunAfterFailedStart(newRun ? run : ZNumberedObjectID());
        return HardwareError;
    }
    state = next;
    SetKeepAwake(KeepAwakeRecording);
    return Ok;
}

// Follows the order of StartRecordingTransition without conditions, hardware trigger or new run
// id. Data goes to the fixed MonitorRunNumber, so each monitoring replaces the data of the one
// before, under the name that OnRunParameterChanged last picked up.
int ZExperimentControl::StartMonitoringTransition(int& state)
{
    CopyActiveIntoWorkingSettings();
    mHardwareResult = StartSensorSampling(FastMonitor);
    DiscardMonitorRun(false);
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl())
        runControl->BeginTimedCollection(
            mRunDataGroup, MonitorRunNumber, mMonitorRunName, FastMonitor, 0.0, false, NoStopTime);
    ZRunEventArgs created(MonitorRunNumber, 0);
    RunCreated.Raise(*this, created);
    SetCurrentRun(ZNumberedObjectID(MonitorRunNumber, RunNamespaceName));
    if (StartHardwareSampling() != Ok) {
        StopSampling();
        // The monitor run stays; only the collection it began ends.
        DeleteRunAfterFailedStart(ZNumberedObjectID());
        return HardwareError;
    }
    state = Monitoring;
    SetKeepAwake(KeepAwakeMonitoring);
    return Ok;
}

// Only sets the sample period of each sensor in use; StartHardwareSampling sets the data flowing.
// It reads the working settings, so they must be copied first. It returns at the first sensor that
// refuses, and the sensors after that one keep their old period.
int ZExperimentControl::StartSensorSampling(int collectionMode)
{
    mHardwareResult = Ok;
    for (Korvel::ISensor* sensor : ExperimentHardware::Sensors()) {
        if (!ExperimentHardware::IsInUse(sensor))
            continue;
        // A sensor samples at its own rate when the settings keep one for it and the common rate is off.
        SensorSettingsCollection& entries = mWorkingSettings->GetSensorSettingsCollection();
        ISensorSettings* own = entries.value(sensor->GetEUID(), nullptr);
        const SamplingRate common = mWorkingSettings->GetCommonSamplingRate();
        SamplingRate rate;
        // The common rate wins when it is switched on, then the sensor's own entry. In calibration
        // mode a sensor without an entry borrows the rate of the first one, and the common rate is
        // the last resort.
        if (collectionMode == Continuous || collectionMode == Manual) {
            if (mWorkingSettings->IsUsingCommonSamplingRate())
                rate = common;
            else if (own)
                rate = own->GetSamplingRate();
            else if (IsCalibrationMode() && !entries.isEmpty() && entries.first())
                rate = entries.first()->GetSamplingRate();
            else
                rate = common;
        } else if (collectionMode == FastMonitor) {
            if (own)
                rate = own->GetSamplingRate();
            // Monitoring prefers the sensor's own rate. A rate whose period equals that of a
            // default SamplingRate counts as unset and gives way to the common rate. The
            // comparison is negated so that a NaN difference also ends at the common rate.
            const double period = SamplingRateList::PeriodOf(rate);
            const double unset = SamplingRateList::PeriodOf(SamplingRate());
            if (!(std::fabs(period - unset) > std::numeric_limits<double>::epsilon()))
                rate = common;
        }
        const int result = sensor->SetSamplePeriod(SamplingRateList::PeriodOf(rate));
        if (result != Ok) {
            mHardwareResult = result;
            return result;
        }
    }
    return mHardwareResult;
}

// Idle polling is switched off before the hub starts, and StopSampling turns it on again once it
// has stopped the hub. Without a hub the result is FailedToStartSampling, which both start
// transitions turn into HardwareError.
int ZExperimentControl::StartHardwareSampling()
{
    mHardwareResult = Ok;
    ExperimentHardware::SetIdlePolling(false);
    Korvel::IKorvel* hub = ExperimentHardware::Hub();
    mHardwareResult = hub ? hub->StartSampling(false) : int(FailedToStartSampling);
    return mHardwareResult;
}

// Hardware triggering

void ZExperimentControl::ReleaseHardwareTrigger()
{
    if (Korvel::IKorvel* hub = ExperimentHardware::Hub())
        hub->OnFrameComplete.RemoveHandler(ZOneArgDelegate(this, &ZExperimentControl::OnFrameComplete));
    // Only a trigger this controller armed (the capture events muted) is taken back.
    Korvel::IFrameMode* trigger = ExperimentHardware::TriggerState();
    // The mute flag set by ArmHardwareTrigger serves as the mark of ownership, so a trigger
    // configured elsewhere without it keeps its measurement and condition.
    if (!trigger || !trigger->GetMuteCaptureEvents())
        return;
    trigger->SetTriggerMeasurement(nullptr);
    trigger->SetTriggerCondition(0);
}

// Hands start and stop over to the device. The start condition's source must be a sensor
// measurement with a hardware counterpart; otherwise the method returns before it has changed
// anything on the trigger.
void ZExperimentControl::ArmHardwareTrigger(ZStartCondition& start, ZStopCondition& stop)
{
    Korvel::IFrameMode* trigger = ExperimentHardware::TriggerState();
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::ISensorMeasurement* source
        = repository ? repository->GetSensorMeasurement(start.GetDataSourceId()) : nullptr;
    Korvel::IMeasurement* measurement = source ? source->GetHardwareMeasurement() : nullptr;
    if (!trigger || !measurement)
        return;
    trigger->SetMuteCaptureEvents(true);
    trigger->SetStopAfterCapture(true);
    trigger->SetTriggerMeasurement(measurement);
    trigger->SetTriggerLevel(PlainNumber(start.GetThreshold()));
    trigger->SetTriggerCondition(start.GetBehavior());
    trigger->SetPreTriggerTime(PreTriggerLength(start));
    // The stop threshold is used as the seconds after the trigger: 30 captures 30 seconds, and an
    // inactive stop condition gives DefaultRecordLength.
    trigger->SetPostTriggerTime(stop.GetActive() ? PlainNumber(stop.GetThreshold()) : DefaultRecordLength);
    ExperimentHardware::Hub()->OnFrameComplete.AddHandler(
        ZOneArgDelegate(this, &ZExperimentControl::OnFrameComplete));
}

// Ends a hardware-triggered recording when its capture is complete. The mute flag filters out
// frames from captures this controller did not arm, and the handler is removed before Stop so that
// one capture stops the recording once.
void ZExperimentControl::OnFrameComplete(int)
{
    Korvel::IFrameMode* trigger = ExperimentHardware::TriggerState();
    if (!trigger || !trigger->GetMuteCaptureEvents())
        return;
    ExperimentHardware::Hub()->OnFrameComplete.RemoveHandler(
        ZOneArgDelegate(this, &ZExperimentControl::OnFrameComplete));
    Stop();
}

// Conditions

void ZExperimentControl::OnStartConditionTriggered(
    Conditions::ICondition&, Conditions::ZConditionTriggeredEventArgs& args)
{
    ZStartCondition& start = mWorkingSettings->GetStartCondition();
    start.ConditionTriggered.RemoveHandler(
        ZTwoArgDelegate(this, &ZExperimentControl::OnStartConditionTriggered));
    // The offset shifts the start away from the moment the condition was met: met at 3.0 with an
    // offset of 0.5, the run starts at 3.5.
    const double startTime = PlainNumber(args.Time) + PlainNumber(start.GetOffset());
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl())
        runControl->EndPreStart(startTime, PreTriggerLength(start));
    ZStopCondition& stop = mWorkingSettings->GetStopCondition();
    if (stop.GetActive())
        stop.BeginWatching();
    mConditionTriggered = true;
    ChangeState(Recording);
}

// Gives the repository the time the condition was met, so the run can be cut there although the
// stop itself comes later. A time that is NaN is not passed on, and the stop still follows.
void ZExperimentControl::OnStopConditionTriggered(
    Conditions::ICondition&, Conditions::ZConditionTriggeredEventArgs& args)
{
    mConditionTriggered = true;
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl()) {
        const double stopTime = PlainNumber(args.Time);
        if (!std::isnan(stopTime))
            runControl->SetStopTime(stopTime);
    }
    // The condition is met inside the announcement of the rows that meet it: every listener hears
    // those rows before the run ends and is cut to its stop time.
    ZDataAnnouncement::RunWhenSettled([this] { Stop(); });
}

// Undoes both StartRecordingChecks and BeginWatching. It works on the working settings, where the
// handlers were attached, and so has to run before CopyActiveIntoWorkingSettings prepares another
// start.
void ZExperimentControl::DisarmConditions()
{
    ZStartCondition& start = mWorkingSettings->GetStartCondition();
    start.EndWatching();
    start.ConditionTriggered.RemoveHandler(
        ZTwoArgDelegate(this, &ZExperimentControl::OnStartConditionTriggered));
    ZStopCondition& stop = mWorkingSettings->GetStopCondition();
    stop.EndWatching();
    stop.ConditionTriggered.RemoveHandler(
        ZTwoArgDelegate(this, &ZExperimentControl::OnStopConditionTriggered));
}

// The hub reports that sampling has ended. StopSampling skips the hub when it is no longer
// sampling and still closes the collection, the conditions and the trigger.
void ZExperimentControl::OnSamplingStopped(Korvel::IKorvel&, const ZEventArgs&)
{
    StopSampling();
}

// Stopping

void ZExperimentControl::StopSampling()
{
    // Kept as a copy because deleting the empty run below can change mState through ChangeState,
    // while the later steps must still act on the state that was being left.
    const int state = mState;
    SetKeepAwake(KeepAwakeOff);
    Korvel::IKorvel* hub = ExperimentHardware::Hub();
    if (hub && hub->IsSampling()) {
        hub->StopSampling(state == Recording, false);
        ExperimentHardware::SetIdlePolling(true);
    }
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    if (runControl && (state == Monitoring || state == Recording || state == WaitingForStart))
        runControl->FinishTimedCollection();
    if (runControl && state == Playback)
        runControl->StopReplay();
    if (mWorkingSettings) {
        DisarmConditions();
        mWorkingSettings->ReleaseSensorSettings();
    }
    ZTriggerManager::ResetAllImplementations();
    // The capture armed for this recording ends with it, or the next monitoring would wait for its
    // trigger and end at its completion.
    ReleaseHardwareTrigger();
    // A recording stopped while it waits for its start is discarded even when mKeepEmptyRuns is
    // set, since that flag only covers Monitoring and Recording.
    const bool discardEmpty
        = ((state == Monitoring || state == Recording) && !mKeepEmptyRuns) || state == WaitingForStart;
    // A camera's movie is the run's data too, though the repository counts only samples.
    if (discardEmpty && mRunTarget == 1 && runControl && !ExperimentHardware::HasRecordingCamera()
        && !runControl->HasRecordedDataInGroup(mRunDataGroup, GetCurrentRun().GetNumber()))
        DeleteLastRun(false, EmptyRecordingReason);
    // The list is read again here because the deletion above may have emptied it. Infinity stands
    // for a position not chosen yet; RebindReplay replaces it with a real one when the run is
    // played.
    if (state == Recording || state == Monitoring) {
        const QList<int> runs = GetRunNumbers();
        if (!runs.isEmpty()) {
            IExperimentSettings* active = GetActiveSettings();
            active->SetPlaybackPosition(runs.last(), std::numeric_limits<double>::infinity());
            active->SetPlaybackRun(GetCurrentRun(), false);
        }
    }
    // Comes last because the test for an empty run above still needs the target.
    mRunTarget = 0;
}

// Manual samples

void ZExperimentControl::KeepManualSample()
{
    if (GetActiveSettings()->GetRecordingMode() != Manual) {
        EXPERIMENT_CONTROL_REPORT(ValidInManualRecordingModeOnly);
        return;
    }
    // Read once before the loop, so that the samples of all targets carry the same time.
    const ZPhysicalQuantity now = GetCurrentTime();
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    if (mActiveManualTargets.isEmpty() || !runControl)
        return;
    bool allSucceeded = true;
    QVector<ZDataToken> advanced;
    // Works on copies, so the member list stays unchanged until SetActiveManualTargets compares it
    // with the advanced one. A target at row 4 moves to row 5 after its sample succeeded, provided
    // no target before it failed.
    for (ZDataToken target : qAsConst(mActiveManualTargets)) {
        const int result = runControl->TakeManualSample(target, now);
        if (result != Ok)
            allSucceeded = false;
        else if (allSucceeded)
            target.SetRowIndex(target.GetRowIndex() + 1);
        advanced << target;
    }
    SetActiveManualTargets(advanced);
}

void ZExperimentControl::SetActiveManualTarget(const ZDataToken& target)
{
    SetActiveManualTargets({ target });
}

// Replaces the targets, tells the listeners and then the repository. Two lists count as the same
// when they have the same length and agree, position by position, in EUID and row index; then
// nothing is raised or passed on.
void ZExperimentControl::SetActiveManualTargets(const QVector<ZDataToken>& targets)
{
    if (&targets == &mActiveManualTargets)
        return;
    bool same = targets.size() == mActiveManualTargets.size();
    for (int i = 0; same && i < targets.size(); ++i) {
        same = targets[i].GetEUID() == mActiveManualTargets[i].GetEUID()
            && targets[i].GetRowIndex() == mActiveManualTargets[i].GetRowIndex();
    }
    if (same)
        return;
    // Copied before the assignment because the event carries both the old and the new list.
    const QVector<ZDataToken> old = mActiveManualTargets;
    mActiveManualTargets = targets;
    ZActiveManualTargetsEventArgs args(old, mActiveManualTargets);
    ActiveManualTargetsChanged.Raise(*this, args);
    if (ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl())
        runControl->SetManualSamplingTargets(mActiveManualTargets);
}

// The playback position during Playback, otherwise the time of the repository's data timer.
// Without a repository or timer the quantity wraps a default ZDataValue, so callers cannot count
// on a number.
ZPhysicalQuantity ZExperimentControl::GetCurrentTime()
{
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    if (mState == Playback)
        return ZPhysicalQuantity(ZDataValue::MakeSet(GetPlaybackPosition()), 0);
    ZData::IDataTimer* timer = runControl ? runControl->GetDataTimer() : nullptr;
    return ZPhysicalQuantity(timer ? timer->GetCurrentTime() : ZDataValue(), 0);
}

// Reads the mode straight from the stored settings without building settings objects. With active
// id 2 and entries 1 and 2, the loop reads the mode of 1, then that of 2, and stops there. If no
// entry with a mode has the active id, the last mode read is returned, or Continuous when there
// was none.
int ZExperimentControl::GetRecordingModeFromDocument(const QDomNode& element)
{
    const QDomElement collection = element.firstChildElement(SettingsCollectionElement);
    if (collection.isNull())
        return Continuous;
    const unsigned activeId = ConditionXml::ReadUInt(collection.attribute(ActiveSettingsIdAttribute));
    int mode = Continuous;
    for (QDomElement settings = collection.firstChildElement(); !settings.isNull();
         settings = settings.nextSiblingElement(SettingsElement)) {
        const QDomElement recordingMode
            = settings.firstChildElement(ZExperimentSettings::RecordingModeElement);
        if (recordingMode.isNull())
            continue;
        const QString value = recordingMode.attribute(ZExperimentSettings::ValueAttribute);
        // A value that is not a known mode name is read as the number of the mode.
        if (!RecordingModeFromName(value, mode))
            mode = int(ConditionXml::ReadUInt(value));
        if (ConditionXml::ReadUInt(settings.attribute(SettingsIdAttribute)) == activeId)
            break;
    }
    return mode;
}
