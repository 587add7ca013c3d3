#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStopCondition.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QMap>

namespace Korvel {
class IInterface;
class IInterfaceChannel;
class ISensor;
} // namespace Korvel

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
    // Leaving Playback keeps nothing yet (there is no replay); Record stops the controller, Playback
    // asks it to play back.
    void SetToolMode(int mode) override;
    SamplingRate GetCommonSamplingRate() override { return mCommonSamplingRate; }
    // Raises CommonSamplingRateChanged whether or not the rate changed.
    void SetCommonSamplingRate(SamplingRate rate) override;
    QUuid GetTargetSensor() override { return mTargetSensorUid; }
    bool IsUsingCommonSamplingRate() override { return mActiveSensorUid.isNull(); }
    const QVector<SamplingRate>& GetStandardSamplingRateTable() override;
    bool CanAddSensors() override { return true; }
    int GetRecordingMode() override { return mRecordingMode; }
    void SetRecordingMode(int mode) override;
    bool GetRecordWithoutSampling() override { return mRecordWithoutSampling; }
    void SetRecordWithoutSampling(bool on) override;
    ZStartCondition& GetStartCondition() override { return mStartCondition; }
    ZStopCondition& GetStopCondition() override { return mStopCondition; }
    ZNumberedObjectID GetPlaybackRun() override { return mPlaybackRun; }
    void SetPlaybackRun(const ZNumberedObjectID& run, bool force) override;
    void SetPlaybackPosition(int runNumber, double seconds) override;
    double GetPlaybackPosition(int runNumber) override;
    void RemovePlaybackPosition(int runNumber) override { mPlaybackPositions.remove(runNumber); }
    void SetPlaybackSpeed(int speed) override;
    int GetPlaybackSpeed() override { return mPlaybackSpeed; }
    void ActivatePlaybackRun(bool activate) override;
    bool GetPlaybackRepeat() override { return mPlaybackRepeat; }
    void SetPlaybackRepeat(bool repeat) override;
    const QVector<SamplingRate>& GetCommonSamplingRateList() override { return mCommonSamplingRateList; }
    const QMap<int, double>& GetPlaybackPositions() const { return mPlaybackPositions; }
    const QList<int>& GetPlaybackHistory() const { return mPlaybackHistory; }
    QVector<SamplingRate> GetStandardSamplingRates() override;

    bool GetUseCommonSamplingRateFlag() const { return mUseCommonSamplingRate; }

    // The recording choices of another object: mode, common rate, playback run, active sensor,
    // conditions; every run it knows gets an unknown position here. No event.
    void CopyFrom(ZExperimentSettings& source);
    // Sensor settings are not kept per sensor: every sensor samples at the common rate.
    void ReleaseSensorSettings() { }
    // The controller makes this object the active one, or stops doing so.
    void Activate();
    void Deactivate();
    // The standard rates between the slowest and the fastest rate that every sensor in use allows.
    void RebuildCommonSamplingRateList();
    SamplingRate getFastestCommonSamplingRate();
    SamplingRate getSlowestCommonSamplingRate();

    // The controller's run events.
    void OnCurrentRunChanged(
        ExperimentControls::IExperimentControl& sender, ExperimentControls::ZRunEventArgs& args);
    void OnRunDeleted(
        ExperimentControls::IExperimentControl& sender, ExperimentControls::ZRunEventArgs& args);
    void OnRunRemoved(
        ExperimentControls::IExperimentControl& sender, ExperimentControls::ZRunEventArgs& args);
    void OnRunRestored(
        ExperimentControls::IExperimentControl& sender, ExperimentControls::ZRunEventArgs& args);
    // What the hardware did, as the controller passes it on; these reactions keep nothing yet.
    void OnHardwareNotification(Korvel::IInterface*) { }
    void OnInterfacesChanged() { }
    void OnSensorAdded(Korvel::ISensor*) { }
    void OnSensorRemoved(Korvel::ISensor*) { }
    void OnSensorRestored(Korvel::ISensor*) { }
    void OnSensorChanged(Korvel::ISensor*) { }
    void OnSensorRemoving(Korvel::ISensor*) { }
    void OnSensorTurnedOnChanged(Korvel::ISensor*, bool) { }
    void OnChannelAdded(Korvel::IInterfaceChannel*) { }
    void OnChannelRemoved(Korvel::IInterfaceChannel*) { }
    // Takes the rate without an event: the controller's start-up sets the default entry's rate.
    void StoreCommonSamplingRate(const SamplingRate& rate) { mCommonSamplingRate = rate; }

private:
    void RaisePlaybackRunChanged(int runNumber, int otherRunNumber);
    // Playback at the stored position of the playback run, without storing positions meanwhile.
    void StartPlaybackAtStoredPosition();
    // Tells the hub's trigger state whether the mode is fast monitoring.
    static void TellHardwareFastMonitor(int mode);
    void LoadPlaybackRuns(const QDomElement& runs);

    QList<int> mPlaybackHistory;
    QMap<int, double> mPlaybackPositions;
    bool mSuspendPositionStore = false;
    int mPlaybackSpeed = 0;
    bool mPlaybackRepeat = false;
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
    QVector<SamplingRate> mCommonSamplingRateList;
};
