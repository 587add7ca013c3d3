#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentSensorSettingsEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentSettingsEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentSettingsRecordingModeEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZRunEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZSensorSamplingRateEventArgs.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/xml/ISavable.h"

#include <QUuid>
#include <QVector>

class ZStartCondition;
class ZStopCondition;

namespace ExperimentControls {
class IExperimentControl;
class ISensorSettings;

// One complete set of choices for collecting data, as the user interface reads and changes it: the
// recording mode, the common sampling rate, the start and stop conditions, the tool mode. Events carry
// the settings entry as sender unless noted. Main thread only.
class IExperimentSettings : public ISavable
{
public:
    ~IExperimentSettings() override = default;

    virtual int GetSettingsId() = 0;
    virtual int GetTag() = 0;
    virtual void SetTag(int tag) = 0;
    virtual bool GetAuxiliaryFlag() = 0;
    virtual bool IsActiveSettings() = 0;
    virtual int GetToolMode() = 0;
    virtual void SetToolMode(int mode) = 0;
    virtual SamplingRate GetCommonSamplingRate() = 0;
    virtual void SetCommonSamplingRate(SamplingRate rate) = 0;
    virtual QUuid GetTargetSensor() = 0;
    virtual bool IsUsingCommonSamplingRate() = 0;
    virtual const QVector<SamplingRate>& GetStandardSamplingRateTable() = 0;
    virtual bool CanAddSensors() = 0;
    virtual int GetRecordingMode() = 0;
    virtual void SetRecordingMode(int mode) = 0;
    virtual bool GetRecordWithoutSampling() = 0;
    virtual void SetRecordWithoutSampling(bool on) = 0;
    virtual ZStartCondition& GetStartCondition() = 0;
    virtual ZStopCondition& GetStopCondition() = 0;
    virtual ZNumberedObjectID GetPlaybackRun() = 0;
    virtual void SetPlaybackRun(const ZNumberedObjectID& run, bool force) = 0;
    virtual void SetPlaybackPosition(int runNumber, double seconds) = 0;
    // Positive infinity when no position is known.
    virtual double GetPlaybackPosition(int runNumber) = 0;
    virtual void RemovePlaybackPosition(int runNumber) = 0;
    // The speed step and repeat flag handed to the replay whenever this object plays back.
    virtual void SetPlaybackSpeed(int speed) = 0;
    virtual int GetPlaybackSpeed() = 0;
    // Binds the replay to the playback run at its stored position; the tool mode becomes Playback
    // without ToolModeChanged.
    virtual void ActivatePlaybackRun(bool activate) = 0;
    virtual bool GetPlaybackRepeat() = 0;
    virtual void SetPlaybackRepeat(bool repeat) = 0;
    virtual const QVector<SamplingRate>& GetCommonSamplingRateList() = 0;
    virtual QVector<SamplingRate> GetStandardSamplingRates() = 0;

    ZEvent<IExperimentSettings&, ZExperimentSettingsEventArgs&> ConditionsChanged;
    ZEvent<IExperimentSettings&, ZExperimentSettingsEventArgs&> CommonSamplingRateChanged;
    // Raised by nothing.
    ZEvent<IExperimentSettings&, ZExperimentSettingsEventArgs&> SettingsUpdated;
    ZEvent<IExperimentSettings&, ZExperimentSettingsRecordingModeEventArgs&> RecordingModeChanged;
    ZEvent<IExperimentSettings&, ZExperimentSettingsEventArgs&> RecordWithoutSamplingChanged;
    ZEvent<IExperimentSettings&, ZExperimentSettingsEventArgs&> SensorSettingsChanged;
    ZEvent<IExperimentSettings&, ZExperimentSettingsEventArgs&> ActiveSensorChanged;
    ZEvent<IExperimentSettings&, ZExperimentSettingsEventArgs&> ToolModeChanged;
    // These two carry the experiment controller as sender.
    ZEvent<IExperimentControl&, Conditions::ZSensorSamplingRateEventArgs&> SensorSamplingRateChanging;
    ZEvent<IExperimentControl&, Conditions::ZSensorSamplingRateEventArgs&> SensorSamplingRateChanged;
    ZEvent<IExperimentSettings&, ZRunEventArgs&> PlaybackRunChanged;
    ZEvent<IExperimentSettings&, ZExperimentSettingsEventArgs&> PlaybackSpeedChanged;
    ZEvent<IExperimentSettings&, ZExperimentSettingsEventArgs&> PlaybackRepeatChanged;
    ZEvent<ISensorSettings&, ZExperimentSensorSettingsEventArgs&> SensorSettingsAdded;
    ZEvent<ISensorSettings&, ZExperimentSensorSettingsEventArgs&> SensorSettingsRemoved;
};
} // namespace ExperimentControls
