#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStopCondition.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QMap>
#include <QString>
#include <QUuid>
#include <QVector>

#include <map>
#include <memory>

class QDomNode;
class ZDataValue;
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
class IDataReplayControl;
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

    void Initialize() override;
    void Reset() override;
    // Stops, lets go of the hub, destroys the triggers and the default entry, then the controller.
    void Cleanup() override;

    // The ExperimentControl section: every settings entry and which one is active.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    ExperimentControls::IExperimentSettings* CreateSettings(int settingsId, bool copyActive) override;
    bool HasSettings(int settingsId) override;
    ExperimentControls::IExperimentSettings* GetSettings(int settingsId) override;
    ExperimentControls::IExperimentSettings* GetActiveSettings() override;
    ExperimentControls::IExperimentSettings* GetInUseSettings() override;
    ExperimentControls::IExperimentSettings* FindSettings(int settingsId) override;
    QList<int> GetSpareNumbers() override { return mSpareNumbers; }
    // Logged code 17 for an id not held; with keep the object waits for RestoreSettings.
    virtual void DeleteSettings(int settingsId, bool keep);
    virtual void DeleteAllSettings(bool keep);
    virtual void RestoreSettings(int settingsId);
    // Deactivates the old object, raises ActiveSettingsChanging, activates the new one and raises
    // SettingsChanged; 0 leaves none active.
    virtual void SetActiveSettings(int settingsId);

    bool IsIdle() override { return mState == ExperimentControls::Idle; }
    int GetState() override { return mState; }
    bool IsAcquiring() override;
    ZStartCondition& GetStartCondition() override { return mStartCondition; }
    ZStopCondition& GetStopCondition() override { return mStopCondition; }
    void Stop() override;
    void SetGraphTimePicking(bool on) override { mGraphTimePicking = on; }
    bool IsGraphTimePicking() override { return mGraphTimePicking; }
    void SetAllowRecordingWithoutSensors(bool allow) override { mAllowRecordingWithoutSensors = allow; }
    bool GetAllowRecordingWithoutSensors() override { return mAllowRecordingWithoutSensors; }
    int GetLastHardwareError() override { return mHardwareResult; }
    void SetSingleSensorMode(bool on) override { mSingleSensorMode = on; }
    bool IsSingleSensorMode() override { return mSingleSensorMode; }
    void SetKeepEmptyRuns(bool keep) override { mKeepEmptyRuns = keep; }
    bool GetKeepEmptyRuns() override { return mKeepEmptyRuns; }

    // The active entry; the default entry while none is active; null when the active id names none.
    virtual ExperimentControls::IExperimentSettings* FindActiveSettings();
    virtual bool IsPlayingBack() { return mState == ExperimentControls::Playback; }
    // The requested states the state table holds an action for from the current state, ascending.
    virtual QVector<int> GetPossibleStates();
    virtual QVector<int> GetAllStates();
    virtual bool CanChangeState(int state);
    // Runs the table's action for the current and the requested state, announced by StateChanging and
    // StateChanged; false when the table has none or the action failed (the state is then Idle).
    virtual bool ChangeState(int state);
    // Ends an acquisition: keep-awake off, hardware sampling and the repository's collection stopped,
    // conditions disarmed, an empty new run discarded. Also runs nested from the hub's
    // sampling-stopped event.
    virtual void StopSampling();

    // Runs: the numbers of the run namespace in use and not released, oldest first.
    virtual QList<int> GetRunNumbers();
    virtual QMap<int, ZNumberedObjectID> GetRuns();
    virtual ZNumberedObjectID GetCurrentRun();
    // Logs code 10 outside Idle and Playback and switches anyway.
    virtual void SetCurrentRun(const ZNumberedObjectID& run);
    virtual int CreateEmptyRun();
    virtual QString GetRunName(const ZNumberedObjectID& run);
    virtual QString GetRunNameByNumber(int number);
    virtual void DeleteRun(const ZNumberedObjectID& run, bool restorable, int reason, const QUuid& undoKey);
    virtual void DeleteRunByUid(const QUuid& runUid, bool restorable, int reason, const QUuid& undoKey);
    virtual void DeleteLastRun(bool restorable, int reason);
    virtual void DeleteAllRuns(bool restorable, int reason);
    virtual void RestoreRun(int number, const QUuid& runUid, const QUuid& undoKey);
    virtual QUuid GetRunUid(const ZNumberedObjectID& run);
    // Without restore: deletes (restorably) the runs no measurement holds a data set of, noting their
    // uids in the map; with restore: brings back released runs that have data sets again.
    void ReconcileEmptyRuns(bool restore, QMap<int, QUuid>* runUids = nullptr);

    // Recording.
    virtual bool CanStartRecording();
    virtual bool RecordNewRun(ZNumberedObjectID& run);
    virtual bool RecordIntoRun(const ZNumberedObjectID& run);
    virtual bool CanStartMonitoring();
    virtual bool StartMonitoring();
    virtual void KeepManualSample();
    virtual void SetManualSampleTarget(const ZDataToken& target) { mManualSampleTarget = target; }
    virtual void SetActiveManualTarget(const ZDataToken& target);
    virtual void SetActiveManualTargets(const QVector<ZDataToken>& targets);
    virtual QVector<ZDataToken> GetActiveManualTargets() { return mActiveManualTargets; }
    // The acquisition time; with unit 0.
    virtual ZPhysicalQuantity GetCurrentTime();
    // The recording mode of the active settings saved in an ExperimentControl element; Continuous
    // when there is none.
    static int GetRecordingModeFromDocument(const QDomNode& element);
    virtual int StartSensorSampling(int collectionMode);
    virtual int StartHardwareSampling();

    // Playback of a recorded run on the repository's replay control.
    virtual bool CanStartPlayback();
    virtual bool StartPlayback();
    virtual void StopPlayback();
    virtual bool PausePlayback();
    virtual bool ResumePlayback();
    virtual bool IsPlaybackAvailable();
    virtual bool IsPlaying();
    virtual int SetPlaybackSpeed(int speed);
    virtual int GetPlaybackSpeed();
    virtual void GetPlaybackSpeedRange(int& slowest, int& fastest);
    virtual bool CanIncreasePlaybackSpeed();
    virtual bool CanDecreasePlaybackSpeed();
    // Clamped into the replay's range; not a number moves nothing.
    virtual void SetPlaybackPosition(double time);
    virtual double GetPlaybackPosition();
    // Not a number for an unset bound.
    virtual void GetPlaybackRange(double& first, double& last);
    virtual bool IsAtPlaybackStart();
    virtual bool IsAtPlaybackEnd();
    // 0 start, 1 and 2 back, 3 and 4 forward, 5 end; any other kind does nothing.
    virtual void PlaybackSkip(int kind);
    virtual int SetPlaybackVolume(double volume);
    virtual int SetPlaybackMute(bool muted);
    virtual bool IsPlaybackMuted();
    virtual int SetPlaybackRepeat(bool repeat);
    // Not built: each logs NotImplemented.
    virtual void PlaybackFrameForward();
    virtual void PlaybackFrameBackward();
    double GetLastReplayTime() const { return mLastReplayTime; }
    // The repository's replay control; null without a repository.
    static ZData::IDataReplayControl* ReplayControl();
    // Binds the repository's replay to a run (nothing while one is bound) and lets it go.
    static void BindReplay(int runNumber);
    static void UnbindReplay();

    // Harvests the data logged on the sources into a new run, made current; false when none was
    // made (recording could not start and immediate is false, or the download failed).
    virtual bool StartHarvestingData(
        const QVector<Korvel::ISensor*>& sources, ZNumberedObjectID& run, bool immediate);
    // Downloads the pending sources inside a recording's start: 0, or Ignored when it failed.
    virtual int StartHarvesting();
    // The hardware downloads logged data only while a harvest is under way.
    void OnDownloadLoggedDataQuery(Korvel::IKorvel& sender, Korvel::DownloadLoggedDataQueryArgs& args);
    bool IsHarvesting() const { return !mPendingLoggedData.isEmpty(); }
    // Longest a download may take before it counts as failed.
    static constexpr int DefaultHarvestTimeoutMs = 120000;
    void SetHarvestTimeoutMs(int timeoutMs) { mHarvestTimeoutMs = timeoutMs; }

    // Hardware.
    virtual bool HasConnectedInterface();
    virtual bool HasSensors();
    virtual bool HasComputerSensors();
    virtual bool HasUnconnectedSensors();
    // The runs set aside when a sensor or video sensor went, by its uid.
    const QMap<QUuid, QMap<int, QUuid>>& GetRemovedRunsBySource() const { return mRemovedRunsBySource; }

    // Readiness and rates.
    virtual bool HasConnectedHardware();
    virtual bool HasActiveSensors(bool allSensors, bool skipComputerDevices, bool skipDigitalInterface);
    virtual QVector<SamplingRate> GetAvailableSamplingRates(Korvel::ISensor* sensor, bool capAtOneHour);
    virtual SamplingRate GetSensorSamplingRate(const QUuid& dataSourceId);
    virtual SamplingRate GetFastestSensorSamplingRate();
    virtual int GetTargetSamplingRate(SamplingRate& rate);
    virtual int NextFasterSamplingRate(SamplingRate& rate);
    virtual int NextSlowerSamplingRate(SamplingRate& rate);
    virtual int ApplyRateToSensor(Korvel::ISensor* sensor, SamplingRate& rate);
    virtual int SetSensorSamplingRate(const QUuid& dataSourceId, SamplingRate rate, bool apply);
    virtual int SetAllSensorsSamplingRate(SamplingRate rate, bool apply);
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
    void RaiseStateEvent(ZEvent<IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs&>& event,
        int oldState, int newState, int mode, bool byCondition);
    void OnSettingsEvent(ExperimentControls::IExperimentSettings& sender,
        ExperimentControls::ZExperimentSettingsEventArgs& args);
    void OnRecordingModeEvent(ExperimentControls::IExperimentSettings& sender,
        ExperimentControls::ZExperimentSettingsRecordingModeEventArgs& args);
    void LoadSettingsCollection(const QDomElement& collection);
    void BindSettingsHandlers(ZExperimentSettings& settings, bool bind);
    void BindRunHandlers(ZExperimentSettings& settings);
    ZExperimentSettings* FindSettingsObject(int settingsId) const;
    void CopyActiveIntoWorkingSettings();
    ZNumberedObjectID NextRunId();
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
    double mLastReplayTime = 0.0;
    // The replay control the five replay handlers are subscribed to.
    ZData::IDataReplayControl* mReplayHandlersOn = nullptr;
    int mRunDataGroup = RunDataGroup;
    QString mMonitorRunName;
    // The hub the handlers are subscribed to.
    Korvel::IKorvel* mHub = nullptr;
    QMap<Korvel::IInterface*, bool> mInterfaceConnected;
    QVector<Korvel::ISensor*> mPendingLoggedData;
    int mHarvestTimeoutMs = DefaultHarvestTimeoutMs;
    QMap<QUuid, QMap<int, QUuid>> mRemovedRunsBySource;
};
