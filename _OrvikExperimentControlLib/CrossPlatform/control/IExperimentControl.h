#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/PlaybackEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZActiveManualTargetsEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZCommonSamplingRateRangeEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlErrorEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZRunDeletionEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZRunEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZSamplingRateEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZSensorSamplingRateEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZVideoSensorConnectionEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZVideoSensorEventArgs.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/subsystems/IMajorSubsystem.h"
#include "framework/core/xml/ISavable.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>
#include <QVector>

#include <cstdint>

class QDomNode;
class ZPhysicalQuantity;
class ZStartCondition;
class ZStopCondition;
class ZTriggerManager;

namespace Conditions {
class ICondition;
}

namespace Korvel {
class ISensor;
}

namespace ExperimentControls {
class IExperimentSettings;

// The face of the experiment controller: recording, monitoring, playback, runs, settings, rates and
// triggers as everything outside experiment control reaches them; changes are learnt only through its
// events, raised synchronously with the controller as sender. Operations answer result codes
// (ExperimentControlResult) where they can fail. Main thread only.
class IExperimentControl : public ISavable, public IMajorSubsystem
{
public:
    ~IExperimentControl() override = default;

    // The acquisition time, or the replay position while playing back.
    virtual ZPhysicalQuantity GetCurrentTime() = 0;

    // Settings entries by id (0 means none; the process-wide default entry stands in).
    virtual IExperimentSettings* CreateSettings(int settingsId, bool copyActive) = 0;
    virtual bool HasSettings(int settingsId) = 0;
    // With keep the entry waits for RestoreSettings.
    virtual void DeleteSettings(int settingsId, bool keep) = 0;
    virtual void DeleteAllSettings(bool keep) = 0;
    virtual void RestoreSettings(int settingsId) = 0;
    // Does nothing.
    virtual void ReservedSettingsOperation() = 0;
    virtual IExperimentSettings* GetSettings(int settingsId) = 0;
    virtual IExperimentSettings* GetActiveSettings() = 0;
    virtual IExperimentSettings* GetInUseSettings() = 0;
    virtual void SetActiveSettings(int settingsId) = 0;
    // Never the default entry: null when no entry has the id.
    virtual IExperimentSettings* FindSettings(int settingsId) = 0;
    virtual QList<int> GetSpareNumbers() = 0;

    // Runs: ids of the "Run" namespace; number 0 is no run, -4 the monitor run.
    virtual QList<int> GetRunNumbers() = 0;
    virtual QMap<int, ZNumberedObjectID> GetRuns() = 0;
    virtual ZNumberedObjectID GetCurrentRun() = 0;
    virtual void SetCurrentRun(const ZNumberedObjectID& run) = 0;
    virtual int CreateEmptyRun() = 0;
    virtual QString GetRunNameByNumber(int number) = 0;
    virtual QString GetRunName(const ZNumberedObjectID& run) = 0;
    virtual QUuid GetRunUid(const ZNumberedObjectID& run) = 0;
    virtual void DeleteRunByUid(const QUuid& runUid, bool restorable, int reason, const QUuid& undoKey) = 0;
    virtual void DeleteRun(const ZNumberedObjectID& run, bool restorable, int reason, const QUuid& undoKey)
        = 0;
    virtual void DeleteAllRuns(bool restorable, int reason) = 0;
    virtual void DeleteLastRun(bool restorable, int reason) = 0;
    virtual void RestoreRun(int number, const QUuid& runUid, const QUuid& undoKey) = 0;
    // Around a deletion of several runs; the end announces run 0 as deleted or removed.
    virtual void BeginRunDeletion(void* sender, ZRunDeletionEventArgs& args) = 0;
    virtual void EndRunDeletion(void* sender, ZRunDeletionEventArgs& args) = 0;

    // Triggers of the oscilloscope and FFT displays.
    virtual int CreateTrigger(ZTriggerManager*& trigger, int32_t kind) = 0;
    virtual int RemoveTrigger(Conditions::ICondition* trigger, bool keep) = 0;
    virtual int RestoreTrigger(Conditions::ICondition* trigger) = 0;

    virtual bool IsIdle() = 0;
    virtual int GetState() = 0;
    virtual bool IsAcquiring() = 0;
    virtual bool RecordNewRun(ZNumberedObjectID& run) = 0;
    virtual bool RecordIntoRun(const ZNumberedObjectID& run) = 0;
    virtual bool StartHarvestingData(
        const QVector<Korvel::ISensor*>& sources, ZNumberedObjectID& run, bool immediate)
        = 0;
    virtual ZStartCondition& GetStartCondition() = 0;
    virtual ZStopCondition& GetStopCondition() = 0;

    // Playback of a recorded run.
    virtual bool StartPlayback() = 0;
    virtual void StopPlayback() = 0;
    virtual bool PausePlayback() = 0;
    virtual bool ResumePlayback() = 0;
    virtual bool IsPlaybackAvailable() = 0;
    virtual bool IsPlaying() = 0;
    virtual int SetPlaybackSpeed(int speed) = 0;
    virtual int GetPlaybackSpeed() = 0;
    virtual void GetPlaybackSpeedRange(int& slowest, int& fastest) = 0;
    // Frame steps: NotImplemented.
    virtual int PlaybackFrameForward() = 0;
    virtual int PlaybackFrameBackward() = 0;
    virtual bool CanIncreasePlaybackSpeed() = 0;
    virtual bool CanDecreasePlaybackSpeed() = 0;
    virtual void SetPlaybackPosition(double time) = 0;
    virtual double GetPlaybackPosition() = 0;
    // While set, a click on a data point of the run being played moves the playback time there.
    virtual bool IsMovieTimeSync() = 0;
    virtual void SetMovieTimeSync(bool on) = 0;
    virtual void GetPlaybackRange(double& first, double& last) = 0;
    virtual void PlaybackSkip(int kind) = 0;
    virtual int SetPlaybackVolume(double volume) = 0;
    virtual int SetPlaybackMute(bool muted) = 0;
    virtual bool IsPlaybackMuted() = 0;
    virtual bool IsAtPlaybackStart() = 0;
    virtual bool IsAtPlaybackEnd() = 0;
    virtual int SetPlaybackRepeat(bool repeat) = 0;

    virtual bool StartMonitoring() = 0;
    // Back to Idle from any other state.
    virtual void Stop() = 0;
    virtual void SetGraphTimePicking(bool on) = 0;
    virtual bool IsGraphTimePicking() = 0;
    virtual void SetAllowRecordingWithoutSensors(bool allow) = 0;
    virtual bool GetAllowRecordingWithoutSensors() = 0;
    virtual bool HasConnectedHardware() = 0;
    virtual bool CanStartRecording() = 0;
    virtual bool CanStartPlayback() = 0;
    virtual bool CanStartMonitoring() = 0;
    virtual int GetLastHardwareError() = 0;

    // Manual samples.
    virtual void KeepManualSample() = 0;
    virtual void SetManualSampleTarget(const ZDataToken& target) = 0;
    virtual void SetActiveManualTarget(const ZDataToken& target) = 0;
    virtual void SetActiveManualTargets(const QVector<ZDataToken>& targets) = 0;
    virtual QVector<ZDataToken> GetActiveManualTargets() = 0;

    // Sampling rates of the sensors.
    virtual QVector<SamplingRate> GetAvailableSamplingRates(Korvel::ISensor* sensor, bool capAtOneHour) = 0;
    virtual SamplingRate GetSensorSamplingRate(const QUuid& dataSourceId) = 0;
    virtual SamplingRate GetFastestSensorSamplingRate() = 0;
    virtual int SetAllSensorsSamplingRate(SamplingRate rate, bool apply) = 0;
    virtual int SetSensorSamplingRate(const QUuid& dataSourceId, SamplingRate rate, bool apply) = 0;
    virtual int GetTargetSamplingRate(SamplingRate& rate) = 0;
    virtual void SetSingleSensorMode(bool on) = 0;
    virtual bool IsSingleSensorMode() = 0;
    virtual void SetKeepEmptyRuns(bool keep) = 0;
    virtual bool GetKeepEmptyRuns() = 0;

    // The hardware hub's sensors and interfaces.
    virtual bool HasSensors() = 0;
    virtual bool HasComputerSensors() = 0;
    virtual bool HasConnectedInterface() = 0;
    virtual bool HasUnconnectedSensors() = 0;
    // The recording mode of the active settings saved in an ExperimentControl element, without
    // loading it.
    virtual int GetRecordingModeFromDocument(const QDomNode& element) = 0;

    ZEvent<IExperimentControl&, ZExperimentControlErrorEventArgs&> ErrorOccurred;
    ZEvent<IExperimentControl&, ZEventArgs&> ExperimentResetting;
    ZEvent<IExperimentControl&, ZExperimentControlEventArgs&> InterfaceConnectionChanged;
    ZEvent<IExperimentControl&, ZEventArgs&> Loading;
    ZEvent<IExperimentControl&, ZEventArgs&> Loaded;
    ZEvent<IExperimentControl&, ZExperimentControlEventArgs&> StateChanging;
    ZEvent<IExperimentControl&, ZExperimentControlEventArgs&> StateChanged;
    ZEvent<IExperimentControl&, ZExperimentControlEventArgs&> RecordingModeChanged;
    ZEvent<IExperimentControl&, ZExperimentControlEventArgs&> ActiveSettingsChanging;
    ZEvent<IExperimentControl&, ZExperimentControlEventArgs&> SettingsChanged;
    ZEvent<IExperimentControl&, ZVideoSensorEventArgs&> VideoSensorAdded;
    ZEvent<IExperimentControl&, ZVideoSensorEventArgs&> VideoSensorRemoved;
    ZEvent<IExperimentControl&, ZVideoSensorEventArgs&> VideoSensorRestored;
    ZEvent<IExperimentControl&, ZVideoSensorConnectionEventArgs&> VideoSensorConnected;
    ZEvent<IExperimentControl&, ZVideoSensorConnectionEventArgs&> VideoSensorDisconnected;
    ZEvent<IExperimentControl&, ZActiveManualTargetsEventArgs&> ActiveManualTargetsChanged;
    ZEvent<IExperimentControl&, PlaybackEventArgs&> PlaybackChanged;
    ZEvent<IExperimentControl&, ZEventArgs&> SamplingStarted;
    ZEvent<IExperimentControl&, ZRunEventArgs&> RunCreated;
    ZEvent<IExperimentControl&, ZRunEventArgs&> RunResumed;
    ZEvent<IExperimentControl&, ZRunEventArgs&> RunRemoved;
    ZEvent<IExperimentControl&, ZRunEventArgs&> RunDeleted;
    ZEvent<IExperimentControl&, ZRunEventArgs&> RunRestored;
    // Raised by nothing.
    ZEvent<IExperimentControl&, ZRunEventArgs&> RunReserved;
    ZEvent<IExperimentControl&, ZRunEventArgs&> RunParameterChanged;
    ZEvent<IExperimentControl&, ZRunEventArgs&> CurrentRunChanged;
    // Listeners may write into the arguments of these five; the controller raises the first two nowhere.
    ZEvent<IExperimentControl&, Conditions::ZSensorSamplingRateEventArgs&> SensorSamplingRateChanging;
    ZEvent<IExperimentControl&, Conditions::ZSensorSamplingRateEventArgs&> SensorSamplingRateChanged;
    ZEvent<IExperimentControl&, ZSamplingRateEventArgs&> SamplingRateChanging;
    ZEvent<IExperimentControl&, ZSamplingRateEventArgs&> SamplingRateChanged;
    ZEvent<IExperimentControl&, ZCommonSamplingRateRangeEventArgs&> CommonSamplingRateRangeChanged;
};
} // namespace ExperimentControls
