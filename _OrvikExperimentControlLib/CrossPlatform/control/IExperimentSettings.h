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

#include <QList>
#include <QMap>
#include <QUuid>
#include <QVector>

class ZStartCondition;
class ZStopCondition;

namespace ExperimentControls {
class IExperimentControl;
class ISensorSettings;
class SensorSettingsCollection;

// One complete set of choices for collecting data, as the user interface reads and changes it: the
// recording mode, the common sampling rate, the settings of the sensors taking part, the start and
// stop conditions, the playback choices and the tool mode. Events carry the settings entry as sender
// unless noted. Main thread only.
class IExperimentSettings : public ISavable
{
public:
    ~IExperimentSettings() override = default;

    virtual int GetSettingsId() = 0;
    // A free number kept for the caller; neither saved nor copied.
    virtual int GetTag() = 0;
    virtual void SetTag(int tag) = 0;
    virtual bool GetAuxiliaryFlag() = 0;
    virtual bool IsActiveSettings() = 0;
    virtual int GetToolMode() = 0;
    virtual void SetToolMode(int mode) = 0;
    // The fastest and the slowest rate every sensor in use can run at.
    virtual SamplingRate getFastestCommonSamplingRate() = 0;
    virtual SamplingRate getSlowestCommonSamplingRate() = 0;
    virtual SamplingRate GetCommonSamplingRate() = 0;
    virtual void SetCommonSamplingRate(SamplingRate rate) = 0;
    virtual bool CanUseCommonSamplingRate() = 0;
    virtual QUuid GetTargetSensor() = 0;
    virtual void SetTargetSensor(const QUuid& sensorUid) = 0;
    virtual bool SetCommonRateSensors(const QList<QUuid>& sensorUids) = 0;
    virtual bool CanStepCommonSensorsFaster() = 0;
    virtual bool CanStepCommonSensorsSlower() = 0;
    virtual SensorSettingsCollection& GetCommonRateSensorSettings() = 0;
    virtual const QVector<SamplingRate>& GetCommonSamplingRateList() = 0;
    virtual bool IsUsingCommonSamplingRate() = 0;
    virtual void SetUseCommonSamplingRate(bool use) = 0;
    virtual void StepCommonSamplingRateFaster() = 0;
    virtual void StepCommonSamplingRateSlower() = 0;
    virtual const QVector<SamplingRate>& GetStandardSamplingRateTable() = 0;
    virtual bool CanEditSamplingRates() = 0;
    virtual bool CanStepCommonSamplingRateFaster() = 0;
    virtual bool CanStepCommonSamplingRateSlower() = 0;
    virtual SensorSettingsCollection& GetSensorSettingsCollection() = 0;
    virtual ISensorSettings* GetActiveSensorSettings() = 0;
    virtual void SetActiveSensor(const QUuid& sensorUid, bool apply) = 0;
    virtual void SetActiveSensorSettings(ISensorSettings* settings, bool apply) = 0;
    virtual bool AddSensor(const QUuid& sensorUid) = 0;
    virtual bool CanAddSensors() = 0;
    virtual bool RemoveSensor(const QUuid& sensorUid) = 0;
    virtual bool KeepOnlySensor(const QUuid& sensorUid) = 0;
    virtual int GetRecordingMode() = 0;
    virtual void SetRecordingMode(int mode) = 0;
    virtual bool GetRecordWithoutSampling() = 0;
    virtual void SetRecordWithoutSampling(bool on) = 0;
    virtual ZStartCondition& GetStartCondition() = 0;
    virtual ZStopCondition& GetStopCondition() = 0;
    virtual ZNumberedObjectID GetPlaybackRun() = 0;
    virtual void SetPlaybackRun(const ZNumberedObjectID& run, bool force) = 0;
    // Per run number, the position reached in it; positive infinity when none is known.
    virtual QMap<int, double>& GetPlaybackPositions() = 0;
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
