#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/events/PlaybackEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZActiveManualTargetsEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZCommonSamplingRateRangeEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlErrorEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZRunEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZSamplingRateEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZSensorSamplingRateEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZVideoSensorConnectionEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZVideoSensorEventArgs.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/subsystems/IMajorSubsystem.h"
#include "framework/core/xml/ISavable.h"

#include <QList>

class ZStartCondition;
class ZStopCondition;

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

    // Settings entries by id (0 means none; the process-wide default entry stands in).
    virtual IExperimentSettings* CreateSettings(int settingsId, bool copyActive) = 0;
    virtual bool HasSettings(int settingsId) = 0;
    virtual IExperimentSettings* GetSettings(int settingsId) = 0;
    virtual IExperimentSettings* GetActiveSettings() = 0;
    virtual IExperimentSettings* GetInUseSettings() = 0;
    // Never the default entry: null when no entry has the id.
    virtual IExperimentSettings* FindSettings(int settingsId) = 0;
    virtual QList<int> GetSpareNumbers() = 0;

    virtual bool IsIdle() = 0;
    virtual int GetState() = 0;
    virtual bool IsAcquiring() = 0;
    virtual ZStartCondition& GetStartCondition() = 0;
    virtual ZStopCondition& GetStopCondition() = 0;
    // Back to Idle from any other state.
    virtual void Stop() = 0;
    virtual void SetGraphTimePicking(bool on) = 0;
    virtual bool IsGraphTimePicking() = 0;
    virtual void SetAllowRecordingWithoutSensors(bool allow) = 0;
    virtual bool GetAllowRecordingWithoutSensors() = 0;
    virtual int GetLastHardwareError() = 0;
    virtual void SetSingleSensorMode(bool on) = 0;
    virtual bool IsSingleSensorMode() = 0;
    virtual void SetKeepEmptyRuns(bool keep) = 0;
    virtual bool GetKeepEmptyRuns() = 0;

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
