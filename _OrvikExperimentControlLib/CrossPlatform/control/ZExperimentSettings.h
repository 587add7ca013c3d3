#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SensorSettingsCollection.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStopCondition.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QMap>

namespace Conditions {
class ICondition;
class ZConditionEventArgs;
} // namespace Conditions

namespace Korvel {
class IInterface;
class IInterfaceChannel;
class IKorvel;
class ISensor;
class SensorEventArgs;
} // namespace Korvel

class ZSensorSettings;

// The one implementation of the experiment settings: a new entry records continuously at a common
// rate of 20 Hz in tool mode Record, with fresh start and stop conditions. Main thread only.
class ZExperimentSettings : public ExperimentControls::IExperimentSettings, public ZEventHandlerHost
{
public:
    // Elements of the saved entry.
    static const QString RecordingModeElement;
    static const QString UseCommonSamplingRateElement;
    static const QString CommonSamplingRateElement;
    static const QString StartStopConditionsElement;
    static const QString StartConditionElement;
    static const QString StopConditionElement;
    static const QString ValueAttribute;
    static const QString UnitsAttribute;
    static const QString ToolModeElement;
    static const QString PlaybackRunsElement;
    static const QString PlaybackRunElement;
    static const QString PlaybackSpeedElement;
    static const QString PlaybackRepeatElement;
    static const QString PlaybackRunIdAttribute;
    static const QString PlaybackPositionAttribute;
    static const QString TargetSensorElement;
    static const QString ActiveSensorSettingsElement;
    static const QString SensorUidAttribute;
    static const QString SensorSettingsCollectionElement;

    // Settings id 0: the process-wide default entry and the controller's working copy.
    ZExperimentSettings();
    explicit ZExperimentSettings(int settingsId);
    ~ZExperimentSettings() override;
    ZExperimentSettings(const ZExperimentSettings&) = delete;
    ZExperimentSettings& operator=(const ZExperimentSettings&) = delete;

    // Fills and reads one ExperimentSettings element (its children; the controller keeps the id).
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    int GetSettingsId() override { return mSettingsId; }
    int GetTag() override { return mTag; }
    void SetTag(int tag) override { mTag = tag; }
    bool GetAuxiliaryFlag() override { return mAuxiliaryFlag; }
    bool IsActiveSettings() override;
    int GetToolMode() override { return mToolMode; }
    // Leaving Playback stores the position reached; Record stops the controller, Playback asks it to
    // play back.
    void SetToolMode(int mode) override;
    // The number of the page that a settings context belongs to (the calibration display's context
    // follows the page it is docked on); 0 for none. Neither saved nor copied.
    int GetContextPage() const { return mContextPage; }
    void SetContextPage(int page) { mContextPage = page; }
    SamplingRate getFastestCommonSamplingRate() override;
    SamplingRate getSlowestCommonSamplingRate() override;
    SamplingRate GetCommonSamplingRate() override { return mCommonSamplingRate; }
    // Raises CommonSamplingRateChanged whether or not the rate changed.
    void SetCommonSamplingRate(SamplingRate rate) override;
    bool CanUseCommonSamplingRate() override;
    QUuid GetTargetSensor() override { return mTargetSensorUid; }
    // A sensor the hub does not have, or one turned off, is not taken; the null uid clears it.
    void SetTargetSensor(const QUuid& sensorUid) override;
    bool SetCommonRateSensors(const QList<QUuid>& sensorUids) override;
    bool CanStepCommonSensorsFaster() override;
    bool CanStepCommonSensorsSlower() override;
    ExperimentControls::SensorSettingsCollection& GetCommonRateSensorSettings() override;
    const QVector<SamplingRate>& GetCommonSamplingRateList() override { return mCommonSamplingRateList; }
    bool IsUsingCommonSamplingRate() override { return mActiveSensorUid.isNull(); }
    void SetUseCommonSamplingRate(bool use) override;
    // One standard rate faster, unless the controller is acquiring or playing back with this entry.
    void StepCommonSamplingRateFaster() override;
    void StepCommonSamplingRateSlower() override;
    const QVector<SamplingRate>& GetStandardSamplingRateTable() override;
    bool CanEditSamplingRates() override;
    bool CanStepCommonSamplingRateFaster() override;
    bool CanStepCommonSamplingRateSlower() override;
    ExperimentControls::SensorSettingsCollection& GetSensorSettingsCollection() override;
    ExperimentControls::ISensorSettings* GetActiveSensorSettings() override;
    void SetActiveSensor(const QUuid& sensorUid, bool apply) override;
    void SetActiveSensorSettings(ExperimentControls::ISensorSettings* settings, bool apply) override;
    bool AddSensor(const QUuid& sensorUid) override;
    bool CanAddSensors() override { return true; }
    bool RemoveSensor(const QUuid& sensorUid) override;
    bool KeepOnlySensor(const QUuid& sensorUid) override;
    int GetRecordingMode() override { return mRecordingMode; }
    void SetRecordingMode(int mode) override;
    bool GetRecordWithoutSampling() override { return mRecordWithoutSampling; }
    void SetRecordWithoutSampling(bool on) override;
    ZStartCondition& GetStartCondition() override { return mStartCondition; }
    ZStopCondition& GetStopCondition() override { return mStopCondition; }
    ZNumberedObjectID GetPlaybackRun() override { return mPlaybackRun; }
    void SetPlaybackRun(const ZNumberedObjectID& run, bool force) override;
    QMap<int, double>& GetPlaybackPositions() override { return mPlaybackPositions; }
    void SetPlaybackPosition(int runNumber, double seconds) override;
    double GetPlaybackPosition(int runNumber) override;
    void RemovePlaybackPosition(int runNumber) override { mPlaybackPositions.remove(runNumber); }
    void SetPlaybackSpeed(int speed) override;
    int GetPlaybackSpeed() override { return mPlaybackSpeed; }
    void ActivatePlaybackRun(bool activate) override;
    bool GetPlaybackRepeat() override { return mPlaybackRepeat; }
    void SetPlaybackRepeat(bool repeat) override;

    // The entry's own operations.
    virtual QVector<SamplingRate> GetStandardSamplingRates();
    // What the hardware did, as the controller passes it on. Listeners of SensorSettingsChanged hear
    // of changed, leaving and re-laid sensors; joining, leaving and returning sensors keep settings.
    virtual void OnSensorChanged(Korvel::ISensor*) { NotifySensorSettingsChanged(); }
    virtual void OnSensorNotification(Korvel::ISensor*) { NotifySensorSettingsChanged(); }
    virtual void OnSensorRemoving(Korvel::ISensor*) { NotifySensorSettingsChanged(); }
    virtual void OnSensorTurnedOnChanged(Korvel::ISensor* sensor, bool on);
    // A sensor of catalog group 30 is ignored by these three.
    virtual void OnSensorAdded(Korvel::ISensor* sensor);
    virtual void OnSensorRemoved(Korvel::ISensor* sensor);
    virtual void OnSensorRestored(Korvel::ISensor* sensor);
    virtual void OnHardwareNotification(Korvel::IInterface*) { }
    virtual void OnInterfacesChanged();
    virtual void OnChannelAdded(Korvel::IInterfaceChannel*) { NotifySensorSettingsChanged(); }
    virtual void OnChannelRemoved(Korvel::IInterfaceChannel*) { NotifySensorSettingsChanged(); }
    virtual void NotifySensorSettingsChanged();
    // "EC::Settings ID = ..." with the common rate, whether it leads, the recording mode and the
    // active sensor, then a line end and the sensors' debug text.
    virtual QString ToDebugString();
    // The controller makes this object the active one, or stops doing so; leaving while playing back
    // stores the position reached and stops the playback.
    virtual void Activate();
    virtual void Deactivate();

    const QList<int>& GetPlaybackHistory() const { return mPlaybackHistory; }
    bool GetUseCommonSamplingRateFlag() const { return mUseCommonSamplingRate; }

    // The recording choices of another object: mode, common rate, playback run, active sensor,
    // conditions; every run it knows gets an unknown position here. No event.
    void CopyFrom(ZExperimentSettings& source);
    // Takes every sensor settings object off the controller before they go.
    void ReleaseSensorSettings();

    // Brings the common rate into the range the running sensors allow (reasons: 0 added, 1 removed
    // or back, 2 the common rate takes over, 3 turned on, 4 turned off, 5 fast monitoring switched)
    // and tells the controller the range.
    void UpdateCommonSamplingRate(int reason, Korvel::ISensor* sensor);
    // True with the one rate every sensor settings object has, when there are at least two.
    bool GetUniformSensorRate(SamplingRate& rate);
    // Sets the sensors' rate, on the hardware too when the controller allows; ignored while running.
    void SetSensorsSamplingRate(const QVector<Korvel::ISensor*>& sensors, SamplingRate& rate);
    void SetSensorSamplingRate(Korvel::ISensor* sensor, SamplingRate& rate);
    bool CanApplyRatesToHardware();
    void RebuildSensorCommonRateList();
    const QVector<SamplingRate>& GetSensorCommonRateList() const { return mSensorCommonRateList; }
    // Clamps to every sensor that exists and is turned on; true when the rate changed.
    bool ClampToSensors(const QVector<Korvel::ISensor*>& sensors, SamplingRate& rate);
    // The range of A when its interface ties B to its rate.
    bool GetLinkedSensorRange(const QUuid& a, const QUuid& b, SamplingRate& slowest, SamplingRate& fastest);
    ExperimentControls::SensorSettingsCollection& GetDetachedSensorSettings()
    {
        return mDetachedSensorSettings;
    }
    QUuid GetActiveSensorUid() const { return mActiveSensorUid; }
    Korvel::ISensor* GetActiveSensor();

    // Handlers of the sensor settings' events.
    void OnSensorSettingsChanged(ExperimentControls::ISensorSettings& sender,
        const ExperimentControls::ZExperimentSensorSettingsEventArgs& args);
    void OnSensorRateChanging(
        ExperimentControls::IExperimentControl& sender, Conditions::ZSensorSamplingRateEventArgs& args);
    void OnSensorRateChanged(
        ExperimentControls::IExperimentControl& sender, Conditions::ZSensorSamplingRateEventArgs& args);
    // Handlers of the hub's rate events.
    void OnSensorRateReset(Korvel::IKorvel& sender, Korvel::SensorEventArgs& args);
    void OnSensorSamplingRateChanged(Korvel::IKorvel& sender, Korvel::SensorEventArgs& args);
    // A trigger's condition: its changes are told as ConditionsChanged, and so are the start and the
    // end of watching it.
    void WatchCondition(Conditions::ICondition& condition);
    void UnwatchCondition(Conditions::ICondition& condition);
    // The standard rates between the slowest and the fastest rate that every sensor in use allows.
    void RebuildCommonSamplingRateList();

    // The controller's run events.
    void OnCurrentRunChanged(
        ExperimentControls::IExperimentControl& sender, ExperimentControls::ZRunEventArgs& args);
    void OnRunDeleted(
        ExperimentControls::IExperimentControl& sender, ExperimentControls::ZRunEventArgs& args);
    void OnRunRemoved(
        ExperimentControls::IExperimentControl& sender, ExperimentControls::ZRunEventArgs& args);
    void OnRunRestored(
        ExperimentControls::IExperimentControl& sender, ExperimentControls::ZRunEventArgs& args);
    // Takes the rate without an event: the controller's start-up sets the default entry's rate.
    void StoreCommonSamplingRate(const SamplingRate& rate) { mCommonSamplingRate = rate; }

private:
    // A sensor's entry leaves the collection: the common-rate sensors point into it.
    void ForgetCommonRateSensor(const QUuid& sensorUid);
    void RaisePlaybackRunChanged(int runNumber, int otherRunNumber);
    // Playback at the stored position of the playback run, without storing positions meanwhile.
    void StartPlaybackAtStoredPosition();
    // Tells the hub's trigger state whether the mode is fast monitoring.
    static void TellHardwareFastMonitor(int mode);
    void LoadPlaybackRuns(const QDomElement& runs);
    void OnWatchedConditionChanged(Conditions::ICondition& sender, Conditions::ZConditionEventArgs& args);
    void RaiseConditionsChanged();
    void BindSensorHandlers(ExperimentControls::ISensorSettings* settings);
    void UnbindSensorHandlers(ExperimentControls::ISensorSettings* settings);
    void RaiseSensorSamplingRateChanged(
        const QUuid& sensorUid, const SamplingRate& rate, const SamplingRate& requested);
    void SubscribeToHub();

    QList<int> mPlaybackHistory;
    QMap<int, double> mPlaybackPositions;
    bool mSuspendPositionStore = false;
    int mPlaybackSpeed = 0;
    bool mPlaybackRepeat = false;
    ExperimentControls::SensorSettingsCollection mSensorSettings;
    ExperimentControls::SensorSettingsCollection mCommonRateSensors;
    int mSettingsId;
    int mTag = 0;
    int mRecordingMode = 1;
    bool mRecordWithoutSampling = false;
    bool mAuxiliaryFlag = false;
    SamplingRate mCommonSamplingRate;
    bool mUseCommonSamplingRate = false;
    ZStartCondition mStartCondition;
    ZStopCondition mStopCondition;
    QUuid mActiveSensorUid;
    QUuid mTargetSensorUid;
    ZNumberedObjectID mPlaybackRun;
    int mToolMode = 0;
    int mContextPage = 0;
    QVector<SamplingRate> mCommonSamplingRateList;
    QVector<SamplingRate> mSensorCommonRateList;
    ExperimentControls::SensorSettingsCollection mDetachedSensorSettings;
    int mRateUpdateDepth = 0;
};
