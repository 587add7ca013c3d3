#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStopCondition.h"
#include "framework/core/events/ZEventHandlerHost.h"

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
    QVector<SamplingRate> GetStandardSamplingRates() override;

    bool GetUseCommonSamplingRateFlag() const { return mUseCommonSamplingRate; }
    // Takes the rate without an event: the controller's start-up sets the default entry's rate.
    void StoreCommonSamplingRate(const SamplingRate& rate) { mCommonSamplingRate = rate; }

private:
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
};
