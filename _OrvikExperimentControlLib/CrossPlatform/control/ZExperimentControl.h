#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStopCondition.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QString>
#include <QVector>

#include <map>
#include <memory>

class ZExperimentSettings;

namespace ExperimentControls {
class ZExperimentSettingsEventArgs;
class ZExperimentSettingsRecordingModeEventArgs;
} // namespace ExperimentControls

namespace Korvel {
class ErrorEventArgs;
class IKorvel;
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
    // Ends an acquisition's sampling; here it only resets the triggers' implementations.
    virtual void StopSampling();

    void SetCalibrationMode(bool on) { mRunDataGroup = on ? CalibrationRunDataGroup : RunDataGroup; }
    bool IsCalibrationMode() const { return mRunDataGroup == CalibrationRunDataGroup; }
    bool IsInitialized() const { return mInitialized; }
    const ZNumberedObjectID& GetCurrentRunId() const { return mCurrentRun; }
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

private:
    using Action = int (ZExperimentControl::*)(int& state);

    ZExperimentControl();

    // Transition actions of the state table.
    int StayIdleTransition(int& state);
    int StartRecordingTransition(int& state);
    int StartPlaybackTransition(int& state);
    int StartMonitoringTransition(int& state);
    int StartConditionMetTransition(int& state);
    int StopTransition(int& state);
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
    double mLastReplayTime = 0.0;
    int mRunDataGroup = RunDataGroup;
    QString mMonitorRunName;
    // The hub the error handler is subscribed to.
    Korvel::IKorvel* mHub = nullptr;
};
