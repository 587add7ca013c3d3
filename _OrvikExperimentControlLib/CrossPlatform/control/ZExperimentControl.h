#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStopCondition.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QVector>

#include <cstdint>
#include <map>
#include <memory>

class QDomNode;
class ZDataValue;
class ZTimer;
class ZTimerElapsedEventArgs;
class ZExperimentSettings;
class ZPhysicalQuantity;

namespace Conditions {
class ICondition;
class ZConditionTriggeredEventArgs;
} // namespace Conditions

namespace ExperimentControls {
class ZExperimentSettingsEventArgs;
class ZExperimentSettingsRecordingModeEventArgs;
} // namespace ExperimentControls

namespace ZData {
class IDataParameterControl;
class IDataReplayControl;
class ZDataParameterValueChangedEventArgs;
class ZDataReplayTimeUpdatedEventArgs;
class ZDataReplayVolumeChangedEventArgs;
} // namespace ZData

namespace Korvel {
class ChannelEventArgs;
class DigitalEventArgs;
class DownloadLoggedDataQueryArgs;
class EndLoggedDataRunArgs;
class ErrorEventArgs;
class IInterface;
class IKorvel;
class ISensor;
class InterfaceEventArgs;
class InterfaceRemovedEventArgs;
class SensorEventArgs;
class SensorQueryEventArgs;
class StartLoggedDataRunArgs;
class VideoSensorConnectionEventArgs;
class VideoSensorEventArgs;
class VideoSensorRemovedEventArgs;
} // namespace Korvel

// The experiment controller: a process-wide object made on first use, wired to the hardware hub at
// start-up, cleared for every new experiment and destroyed at exit. It owns the settings entries, the
// working copy of the settings in use, its own start and stop conditions, and the state machine that
// every acquisition goes through. Main thread only; takes no lock.
class ZExperimentControl : public ExperimentControls::IExperimentControl, public ZEventHandlerHost
{
public:
    // The controller, made on first use; a new, uninitialised one after Cleanup.
    static ZExperimentControl* Instance();
    static ZExperimentControl* GetInstance() { return Instance(); }
    // The entry that answers wherever no settings entry applies (settings id 0), made on first use.
    static ZExperimentSettings* GetDefaultSettings();

    ~ZExperimentControl() override;
    ZExperimentControl(const ZExperimentControl&) = delete;
    ZExperimentControl& operator=(const ZExperimentControl&) = delete;

    // The ExperimentControl section: every settings entry and which one is active.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    void Initialize() override;
    void Reset() override;
    // Stops, lets go of the hub, destroys the triggers and the default entry, then the controller.
    void Cleanup() override;

    // The operations of the interface, in its order.
    ZPhysicalQuantity GetCurrentTime() override;
    ExperimentControls::IExperimentSettings* CreateSettings(int settingsId, bool copyActive) override;
    bool HasSettings(int settingsId) override;
    // Logged code 17 for an id not held; with keep the object waits for RestoreSettings.
    void DeleteSettings(int settingsId, bool keep) override;
    void DeleteAllSettings(bool keep) override;
    void RestoreSettings(int settingsId) override;
    void ReservedSettingsOperation() override { }
    ExperimentControls::IExperimentSettings* GetSettings(int settingsId) override;
    ExperimentControls::IExperimentSettings* GetActiveSettings() override;
    ExperimentControls::IExperimentSettings* GetInUseSettings() override;
    // Deactivates the old object, raises ActiveSettingsChanging, activates the new one and raises
    // SettingsChanged; 0 leaves none active.
    void SetActiveSettings(int settingsId) override;
    ExperimentControls::IExperimentSettings* FindSettings(int settingsId) override;
    QList<int> GetSpareNumbers() override { return mSpareNumbers; }

    // Runs: the numbers of the run namespace in use and not released, oldest first.
    QList<int> GetRunNumbers() override;
    QMap<int, ZNumberedObjectID> GetRuns() override;
    ZNumberedObjectID GetCurrentRun() override;
    // Logs code 10 outside Idle and Playback and switches anyway; a run of the run namespace that is
    // not in the run list is refused (code 4).
    void SetCurrentRun(const ZNumberedObjectID& run) override;
    int CreateEmptyRun() override;
    QString GetRunNameByNumber(int number) override;
    QString GetRunName(const ZNumberedObjectID& run) override;
    QUuid GetRunUid(const ZNumberedObjectID& run) override;
    void DeleteRunByUid(const QUuid& runUid, bool restorable, int reason, const QUuid& undoKey) override;
    // A run not in the run list is refused (code 14) and nothing changes.
    void DeleteRun(const ZNumberedObjectID& run, bool restorable, int reason, const QUuid& undoKey) override;
    void DeleteAllRuns(bool restorable, int reason) override;
    void DeleteLastRun(bool restorable, int reason) override;
    void RestoreRun(int number, const QUuid& runUid, const QUuid& undoKey) override;
    void BeginRunDeletion(void*, ExperimentControls::ZRunDeletionEventArgs&) override { }
    void EndRunDeletion(void* sender, ExperimentControls::ZRunDeletionEventArgs& args) override;

    int CreateTrigger(ZTriggerManager*& trigger, int32_t kind) override;
    int RemoveTrigger(Conditions::ICondition* trigger, bool keep) override;
    int RestoreTrigger(Conditions::ICondition* trigger) override;

    bool IsIdle() override { return mState == ExperimentControls::Idle; }
    int GetState() override { return mState; }
    bool IsAcquiring() override;
    bool RecordNewRun(ZNumberedObjectID& run) override;
    // False, with code 4 logged, for a run not in the run list.
    bool RecordIntoRun(const ZNumberedObjectID& run) override;
    // Harvests the data logged on the sources into a new run, made current; false when none was
    // made (recording could not start and immediate is false, or the download failed).
    bool StartHarvestingData(
        const QVector<Korvel::ISensor*>& sources, ZNumberedObjectID& run, bool immediate) override;
    ZStartCondition& GetStartCondition() override { return mStartCondition; }
    ZStopCondition& GetStopCondition() override { return mStopCondition; }

    // Playback of a recorded run on the repository's replay control.
    bool StartPlayback() override;
    void StopPlayback() override;
    bool PausePlayback() override;
    bool ResumePlayback() override;
    bool IsPlaybackAvailable() override;
    bool IsPlaying() override;
    int SetPlaybackSpeed(int speed) override;
    int GetPlaybackSpeed() override;
    void GetPlaybackSpeedRange(int& slowest, int& fastest) override;
    int PlaybackFrameForward() override;
    int PlaybackFrameBackward() override;
    bool CanIncreasePlaybackSpeed() override;
    bool CanDecreasePlaybackSpeed() override;
    // Clamped into the replay's range; not a number moves nothing.
    void SetPlaybackPosition(double time) override;
    double GetPlaybackPosition() override;
    bool IsMovieTimeSync() override { return mMovieTimeSync; }
    void SetMovieTimeSync(bool on) override { mMovieTimeSync = on; }
    // Not a number for an unset bound.
    void GetPlaybackRange(double& first, double& last) override;
    // 0 start, 1 and 2 back, 3 and 4 forward, 5 end; any other kind does nothing.
    void PlaybackSkip(int kind) override;
    int SetPlaybackVolume(double volume) override;
    int SetPlaybackMute(bool muted) override;
    bool IsPlaybackMuted() override;
    bool IsAtPlaybackStart() override;
    bool IsAtPlaybackEnd() override;
    int SetPlaybackRepeat(bool repeat) override;

    bool StartMonitoring() override;
    void Stop() override;
    // The Stop a person clicks: a recording ends once the hub has the data taken up to this moment (a
    // sound server hands it out a latency later), waiting no longer than the hub says while its polls
    // go on; the window keeps answering. Any other state, a second click or any other stop ends at once.
    void FinishRecording();
    // A recording waits for its data up to the Stop, asked at that moment of the program clock (ms).
    bool IsFinishing() const { return mFinishing; }
    double GetStopAskedMs() const { return mStopAskedMs; }
    // When the state last became Recording (program clock, ms).
    double GetRecordingSinceMs() const { return mRecordingSinceMs; }
    void SetGraphTimePicking(bool on) override { mGraphTimePicking = on; }
    bool IsGraphTimePicking() override { return mGraphTimePicking; }
    void SetAllowRecordingWithoutSensors(bool allow) override { mAllowRecordingWithoutSensors = allow; }
    bool GetAllowRecordingWithoutSensors() override { return mAllowRecordingWithoutSensors; }
    // Raised by the control bar around a start that only runs the page's code: the start checks then
    // let a run begin without sensors or hardware.
    void SetCodeExecutionRun(bool on) { mCodeExecutionRun = on; }
    bool IsCodeExecutionRun() const { return mCodeExecutionRun; }
    // Recordings go into calibration runs: the one run mode besides the ordinary one.
    bool InAlternateRunMode() const { return IsCalibrationMode(); }
    // Logged data wait to be brought in and the hub still holds a sensor they come from.
    bool HasIdleReadiness();
    bool HasConnectedHardware() override;
    bool CanStartRecording() override;
    bool CanStartPlayback() override;
    bool CanStartMonitoring() override;
    int GetLastHardwareError() override { return mHardwareResult; }

    void KeepManualSample() override;
    void SetManualSampleTarget(const ZDataToken& target) override { mManualSampleTarget = target; }
    void SetActiveManualTarget(const ZDataToken& target) override;
    void SetActiveManualTargets(const QVector<ZDataToken>& targets) override;
    QVector<ZDataToken> GetActiveManualTargets() override { return mActiveManualTargets; }

    QVector<SamplingRate> GetAvailableSamplingRates(Korvel::ISensor* sensor, bool capAtOneHour) override;
    SamplingRate GetSensorSamplingRate(const QUuid& dataSourceId) override;
    SamplingRate GetFastestSensorSamplingRate() override;
    int SetAllSensorsSamplingRate(SamplingRate rate, bool apply) override;
    int SetSensorSamplingRate(const QUuid& dataSourceId, SamplingRate rate, bool apply) override;
    int GetTargetSamplingRate(SamplingRate& rate) override;
    void SetSingleSensorMode(bool on) override { mSingleSensorMode = on; }
    bool IsSingleSensorMode() override { return mSingleSensorMode; }
    void SetKeepEmptyRuns(bool keep) override { mKeepEmptyRuns = keep; }
    bool GetKeepEmptyRuns() override { return mKeepEmptyRuns; }

    bool HasSensors() override;
    bool HasComputerSensors() override;
    bool HasConnectedInterface() override;
    bool HasUnconnectedSensors() override;
    // Continuous when the element holds no settings entry.
    int GetRecordingModeFromDocument(const QDomNode& element) override;

    // The controller's own operations.
    // The active entry; the default entry while none is active; null when the active id names none.
    virtual ExperimentControls::IExperimentSettings* FindActiveSettings();
    // The live triggers made for that settings id.
    virtual QSet<ZTriggerManager*> GetTriggersOfSettings(int settingsId);
    virtual bool IsPlayingBack() { return mState == ExperimentControls::Playback; }
    // The requested states the state table holds an action for from the current state, ascending.
    virtual QVector<int> GetPossibleStates();
    virtual QVector<int> GetAllStates();
    virtual bool CanChangeState(int state);
    // Runs the table's action for the current and the requested state, announced by StateChanging and
    // StateChanged; false when the table has none or the action failed (the state is then Idle).
    virtual bool ChangeState(int state);
    virtual bool HasActiveSensors(bool allSensors, bool skipComputerDevices, bool skipDigitalInterface);
    // Ends an acquisition: keep-awake off, hardware sampling and the repository's collection stopped,
    // conditions disarmed, an empty new run discarded. Also runs nested from the hub's
    // sampling-stopped event.
    virtual void StopSampling();
    void OnFinishBeat(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void EndFinishing();
    virtual int StartSensorSampling(int collectionMode);
    virtual int StartHardwareSampling();
    // Downloads the pending sources inside a recording's start: 0, or Ignored when it failed.
    virtual int StartHarvesting();
    // The debug text of every settings entry, by ascending id, one a line.
    virtual QString DescribeSettings();
    virtual int NextFasterSamplingRate(SamplingRate& rate);
    virtual int NextSlowerSamplingRate(SamplingRate& rate);

    // Without restore: deletes (restorably) the runs no measurement holds a data set of, noting their
    // uids in the map; with restore: brings back released runs that have data sets again.
    void ReconcileEmptyRuns(bool restore, QMap<int, QUuid>* runUids = nullptr);
    double GetLastReplayTime() const { return mLastReplayTime; }
    // The repository's replay control; null without a repository.
    static ZData::IDataReplayControl* ReplayControl();
    // Binds the repository's replay to a run (nothing while one is bound) and lets it go.
    static void BindReplay(int runNumber);
    static void UnbindReplay();
    // The hardware downloads logged data only while a harvest is under way.
    void OnDownloadLoggedDataQuery(Korvel::IKorvel& sender, Korvel::DownloadLoggedDataQueryArgs& args);
    bool IsHarvesting() const { return !mPendingLoggedData.isEmpty(); }
    // Longest a download may take before it counts as failed.
    static constexpr int DefaultHarvestTimeoutMs = 120000;
    void SetHarvestTimeoutMs(int timeoutMs) { mHarvestTimeoutMs = timeoutMs; }
    // The runs set aside when a sensor or video sensor went, by its uid.
    const QMap<QUuid, QMap<int, QUuid>>& GetRemovedRunsBySource() const { return mRemovedRunsBySource; }
    int ApplyRateToSensor(Korvel::ISensor* sensor, SamplingRate& rate);
    // One sensor's change, announced before (cancellable) and after.
    int ApplySensorSamplingRate(Korvel::ISensor* sensor, SamplingRate rate, bool apply, void* requester);

    void SetCalibrationMode(bool on) { mRunDataGroup = on ? CalibrationRunDataGroup : RunDataGroup; }
    bool IsCalibrationMode() const { return mRunDataGroup == CalibrationRunDataGroup; }
    bool IsInitialized() const { return mInitialized; }
    const ZNumberedObjectID& GetCurrentRunId() const { return mCurrentRun; }
    QUuid GetLastRateSensorUid() const { return mLastRateSensorUid; }
    SamplingRate GetLastRateSensorRate() const { return mLastRateSensorRate; }
    const QString& GetMonitorRunName() const { return mMonitorRunName; }
    ZExperimentSettings* GetWorkingSettings() const { return mWorkingSettings.get(); }
    int GetActiveSettingsId() const { return mActiveSettingsId; }

    // The hub's error event: logged and kept; while recording or waiting for the start it stops the
    // recording when asked and raises ErrorOccurred if the recording goes on; while monitoring a
    // read or overflow error restarts sampling.
    void OnHardwareError(Korvel::IKorvel& sender, Korvel::ErrorEventArgs& args);

    static constexpr int RunDataGroup = 1;
    static constexpr int CalibrationRunDataGroup = 1536;
    static const QString SettingsCollectionElement;
    static const QString SettingsElement;
    static const QString ActiveSettingsIdAttribute;
    static const QString SettingsIdAttribute;
    static const QString RunsElement;
    static const QString CurrentRunIdAttribute;
    static const QString MonitorRunNameAttribute;
    static constexpr int MonitorRunNumber = -4;
    // Deletion reasons handed to the repository.
    static constexpr int MonitorReplacedReason = 0;
    static constexpr int FailedStartReason = 4;
    static constexpr int NoDataSetsReason = 5;
    static constexpr int EmptyRecordingReason = 7;

private:
    using Action = int (ZExperimentControl::*)(int& state);

    ZExperimentControl();

    // The number of a set real value; NaN for an unset or imaginary one.
    static double PlainNumber(const ZDataValue& value);

    // Transition actions of the state table.
    int StayIdleTransition(int& state);
    int StartRecordingTransition(int& state);
    int StartPlaybackTransition(int& state);
    int StartMonitoringTransition(int& state);
    int StartConditionMetTransition(int& state);
    int StopTransition(int& state);
    int StartRecordingChecks(ZExperimentSettings& settings);
    Action ActionFor(int from, int to) const;

    void DeleteAllSettingsObjects();
    void SubscribeToHub();
    void UnsubscribeFromHub();
    // The run-parameter manager's value changes: the monitor run's name follows run -4's, and every
    // change is passed on as RunParameterChanged.
    void SubscribeToRunParameters();
    void UnsubscribeFromRunParameters();
    void OnRunParameterChanged(
        ZData::IDataParameterControl& sender, ZData::ZDataParameterValueChangedEventArgs& args);
    void RaiseStateEvent(ZEvent<IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs&>& event,
        int oldState, int newState, int mode, bool byCondition);
    void OnSettingsEvent(ExperimentControls::IExperimentSettings& sender,
        ExperimentControls::ZExperimentSettingsEventArgs& args);
    void OnRecordingModeEvent(ExperimentControls::IExperimentSettings& sender,
        ExperimentControls::ZExperimentSettingsRecordingModeEventArgs& args);
    void LoadSettingsCollection(const QDomElement& collection);
    // Every page's settings (ids above 0) take the start and stop conditions of the active ones.
    void ShareActiveConditionsWithPages();
    void BindSettingsHandlers(ZExperimentSettings& settings, bool bind);
    void BindRunHandlers(ZExperimentSettings& settings);
    ZExperimentSettings* FindSettingsObject(int settingsId) const;
    void CopyActiveIntoWorkingSettings();
    ZNumberedObjectID NextRunId();
    // A run of the run namespace that is not in the run list; no run, the monitor run and other
    // namespaces are not unknown.
    bool IsUnknownRun(const ZNumberedObjectID& run);
    void DiscardMonitorRun(bool restorable);
    void DeleteRunAfterFailedStart(const ZNumberedObjectID& run);
    void DisarmConditions();
    // The recording's own hardware trigger: taken back before every recording start, set from the
    // start and stop conditions when the start condition triggers in the hardware; the hub's
    // frame-complete notice then ends the recording.
    void ReleaseHardwareTrigger();
    void ArmHardwareTrigger(ZStartCondition& start, ZStopCondition& stop);
    void OnFrameComplete(int);
    void OnStartConditionTriggered(
        Conditions::ICondition& sender, Conditions::ZConditionTriggeredEventArgs& args);
    void OnStopConditionTriggered(
        Conditions::ICondition& sender, Conditions::ZConditionTriggeredEventArgs& args);
    void OnSamplingStopped(Korvel::IKorvel& sender, const ZEventArgs& args);
    void UnsubscribeFromReplay();
    void SwitchHubHandlers(bool on);
    template <typename Reaction> void TellSettings(Reaction reaction);
    void RaiseInterfaceConnectionChanged();
    // Deletes the runs left without data, remembering them under the source's uid (replacing an
    // earlier record when asked), and brings back those that have data again.
    void SetRunsAside(const QUuid& sourceUid, bool replace);
    void BringRunsBack(const QUuid& sourceUid);
    void OnInterfaceAdded(Korvel::IKorvel& sender, Korvel::InterfaceEventArgs& args);
    void OnInterfaceConnected(Korvel::IKorvel& sender, Korvel::InterfaceEventArgs& args);
    void OnInterfaceDisconnected(Korvel::IKorvel& sender, Korvel::InterfaceEventArgs& args);
    void OnInterfaceRemoved(Korvel::IKorvel& sender, Korvel::InterfaceRemovedEventArgs& args);
    void OnSensorAdded(Korvel::IKorvel& sender, Korvel::SensorEventArgs& args);
    void OnSensorRemoved(Korvel::IKorvel& sender, Korvel::SensorEventArgs& args);
    void OnSensorRestored(Korvel::IKorvel& sender, Korvel::SensorEventArgs& args);
    void OnSensorChanged(Korvel::IKorvel& sender, Korvel::SensorEventArgs& args);
    void OnSensorRemoving(Korvel::IKorvel& sender, Korvel::SensorEventArgs& args);
    void OnSensorTurnedOn(Korvel::IKorvel& sender, Korvel::SensorEventArgs& args);
    void OnSensorTurnedOff(Korvel::IKorvel& sender, Korvel::SensorEventArgs& args);
    void OnChannelAdded(Korvel::IKorvel& sender, Korvel::ChannelEventArgs& args);
    void OnChannelRemoved(Korvel::IKorvel& sender, Korvel::ChannelEventArgs& args);
    void OnVideoSensorAdded(Korvel::IKorvel& sender, Korvel::VideoSensorEventArgs& args);
    void OnVideoSensorRemoved(Korvel::IKorvel& sender, Korvel::VideoSensorRemovedEventArgs& args);
    void OnVideoSensorRestored(Korvel::IKorvel& sender, Korvel::VideoSensorEventArgs& args);
    void OnVideoSensorConnected(Korvel::IKorvel& sender, Korvel::VideoSensorConnectionEventArgs& args);
    void OnVideoSensorDisconnected(Korvel::IKorvel& sender, Korvel::VideoSensorConnectionEventArgs& args);
    void OnSensorQuery(Korvel::IKorvel& sender, Korvel::SensorQueryEventArgs& args);
    void OnDigitalEvent(Korvel::IKorvel& sender, Korvel::DigitalEventArgs& args);
    void OnStartLoggedDataRun(Korvel::IKorvel& sender, Korvel::StartLoggedDataRunArgs& args);
    void OnEndLoggedDataRun(Korvel::IKorvel& sender, Korvel::EndLoggedDataRunArgs& args);
    void RaisePlaybackChanged(int state, double time);
    void OnReplayStarted(ZData::IDataReplayControl& sender);
    void OnReplayStopped(ZData::IDataReplayControl& sender);
    void OnReplayTimeUpdated(ZData::IDataReplayControl& sender, ZData::ZDataReplayTimeUpdatedEventArgs& args);
    void OnReplayStateChanged(ZData::IDataReplayControl& sender);
    void OnReplayVolumeChanged(
        ZData::IDataReplayControl& sender, ZData::ZDataReplayVolumeChangedEventArgs& args);
    // Moves the replay to a run at the active settings' stored position of it.
    void RebindReplay(int runNumber);

    // What a deletion changed in the settings' playback runs, for its restore.
    struct PlaybackRunRecord
    {
        bool mWasPlayback = false;
        QVector<int> mSettingsIds;
        QMap<int, bool> mToolModeWasPlayback;
    };
    QMap<QUuid, PlaybackRunRecord> mDeletedRuns;
    QUuid mLastRateSensorUid;
    SamplingRate mLastRateSensorRate;
    bool mRateChangeInProgress = false;
    bool mMovieTimeSync = false;

    QList<int> mSpareNumbers;
    std::map<int, std::unique_ptr<ZExperimentSettings>> mSettingsById;
    std::map<int, std::unique_ptr<ZExperimentSettings>> mDeletedSettingsById;
    int mActiveSettingsId = 0;
    int mPreviousActiveSettingsId = 0;
    bool mInitialized = false;
    bool mSingleSensorMode = true;
    bool mKeepEmptyRuns = false;
    int mState = ExperimentControls::Idle;
    bool mGraphTimePicking = false;
    bool mAllowRecordingWithoutSensors = false;
    bool mCodeExecutionRun = false;
    bool mConditionTriggered = false;
    ZStartCondition mStartCondition;
    ZStopCondition mStopCondition;
    ZDataToken mManualSampleTarget;
    int mManualSampleTargetIndex = 0;
    QVector<ZDataToken> mActiveManualTargets;
    ZNumberedObjectID mCurrentRun;
    ZNumberedObjectID mCurrentCalibrationRun;
    int mHardwareResult = 0;
    int mInUseSettingsId = 0;
    std::unique_ptr<ZExperimentSettings> mWorkingSettings;
    int mRunTarget = 0;
    // Set while the stop action runs: a run deleted by it must not start a second stop.
    bool mStopping = false;
    // A Stop waits for the data taken up to it: until the deadline (program clock, ms), looked at on
    // each beat of the timer.
    bool mFinishing = false;
    double mStopAskedMs = 0.0;
    double mRecordingSinceMs = 0.0;
    double mFinishDeadlineMs = 0.0;
    std::unique_ptr<ZTimer> mFinishTimer;
    double mLastReplayTime = 0.0;
    // The replay control the five replay handlers are subscribed to.
    ZData::IDataReplayControl* mReplayHandlersOn = nullptr;
    int mRunDataGroup = RunDataGroup;
    QString mMonitorRunName;
    // The run numbers as last read from the number book, and the book's version then: every refresh of
    // the control bar asks for them.
    QList<int> mRunNumbers;
    uint64_t mRunNumbersVersion = ~uint64_t(0);
    // The hub the handlers are subscribed to.
    Korvel::IKorvel* mHub = nullptr;
    // The run-parameter manager OnRunParameterChanged is subscribed to.
    ZData::IDataParameterControl* mRunParameters = nullptr;
    QMap<Korvel::IInterface*, bool> mInterfaceConnected;
    QVector<Korvel::ISensor*> mPendingLoggedData;
    int mHarvestTimeoutMs = DefaultHarvestTimeoutMs;
    QMap<QUuid, QMap<int, QUuid>> mRemovedRunsBySource;
};
