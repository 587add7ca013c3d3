#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTrigger.h"

#include <QSet>

#include <cstdint>
#include <map>
#include <memory>

class ZExperimentControl;
class ZFrameControl;
class ZSoftTrigger;
class ZTimer;
class ZTimerElapsedEventArgs;
class ZTriggerInTheBox;

namespace Conditions {
class ZSensorSamplingRateEventArgs;
}

namespace ExperimentControls {
class IExperimentControl;
class ZRunEventArgs;
} // namespace ExperimentControls

// The trigger an oscilloscope or FFT display holds: keeps its settings consistent with the other
// triggers of the experiment and hands detection to a software implementation that it builds and
// replaces itself. Made and removed only through the controller. Main thread only.
class ZTriggerManager : public ZTrigger
{
public:
    // Display trigger of the oscilloscope, frame trigger of the FFT display.
    static constexpr int32_t DisplayTrigger = 0;
    static constexpr int32_t FrameTrigger = 1;
    // Answers of SelectImplementation.
    static constexpr int NothingSelected = 0;
    static constexpr int SoftwareSelected = 1;
    static constexpr int HardwareSelected = 2;
    static constexpr int SelectionRefused = 3;

    static const QSet<ZTriggerManager*>& GetLiveTriggers();
    static const QSet<ZTriggerManager*>& GetRemovedTriggers();
    // Every live trigger re-selects its implementation for the run that now collects data.
    static void SetCurrentRunForAll(int32_t runNumber);
    static void ResetAllImplementations();
    // Destroys every live trigger; removed ones stay.
    static void DeleteAllTriggers();
    // False when the condition is no live trigger; keep moves it to the removed ones for undo.
    static bool RemoveTrigger(Conditions::ICondition* condition, bool keep);
    // 0, 3 for no trigger, 4 for one that was not removed.
    static int RestoreTrigger(Conditions::ICondition* condition);
    // The one hardware trigger of the process, or null, and the number of managers sharing it.
    static ZTriggerInTheBox* GetSharedHardwareTrigger();
    static int GetHardwareShareCount();

    ZTriggerManager(const ZTriggerManager&) = delete;
    ZTriggerManager& operator=(const ZTriggerManager&) = delete;

    // The settings entry the trigger was made for.
    int GetSettingsId() const { return mSettingsId; }
    int32_t GetKind() const { return mKind; }
    int32_t GetCurrentRunId() const { return mCurrentRunId; }
    bool IsRemoved() const { return mIsRemoved; }
    ZSoftTrigger* GetSoftTrigger() const { return mSoftTrigger.get(); }
    ZFrameControl* GetFrameControl(int32_t run) const;
    bool SharesHardwareTrigger() const;
    // Its soft trigger, else the shared hardware trigger; selects first when there is neither.
    ZCondition* GetImplementation();
    int SelectImplementation();
    void ResetImplementation();

    int Suspend() override;
    int Resume() override;
    int SetActive(bool active) override;
    int SetOneShot(bool oneShot) override;
    int SetFrameMode(int32_t mode) override;
    int SetThreshold(const ZPhysicalQuantity& threshold) override;
    ZPhysicalQuantity GetOffset() override { return ZPhysicalQuantity(0.0, 0); }
    int SetOffset(const ZPhysicalQuantity& offset) override;
    int SetBehavior(int32_t behavior) override;
    int SetDataSourceId(const QUuid& id) override;
    int AddDataBundle(ZData::IDataBundle* bundle) override;
    int RemoveDataBundle(ZData::IDataBundle* bundle) override;
    int SetDataBundle(ZData::IDataBundle* bundle, int32_t input) override;
    int SetSamplingRate(const SamplingRate& rate) override;
    bool Test(const ZDataValue&) override { return true; }
    int SetKeepPreData(bool keep) override;
    int SetDataLengths(const DataLengths& lengths) override;
    QString GetClassName() const { return QStringLiteral("ZTriggerManager"); }

    // The one-shot stop follows the soft trigger's firing on the next turn of the event loop.
    void OnSoftTriggerTriggered(
        Conditions::ICondition& sender, Conditions::ZConditionTriggeredEventArgs& args);

private:
    friend class ZExperimentControl;

    explicit ZTriggerManager(int32_t kind);
    ~ZTriggerManager() override;

    static ExperimentControls::IExperimentControl* Control();
    bool PassesSettingsFilter();
    bool IsFrameModeAllowed();
    bool IsDataLengthAllowed(const DataLengths& lengths);
    bool IsRateAcceptable(const SamplingRate& rate);
    // 0 nothing, 1 software, 2 hardware: the candidate of a single trigger while monitoring.
    int TestHardware();
    int SelectHardware();
    int ApplySamplingRate(const SamplingRate& rate);
    void ReconcileSensorRates();
    ZFrameControl* EnsureFrameControl(int32_t run);
    void DestroyFrameControl(int32_t run);
    void SetBundlesFrameMode(int32_t mode);
    void StartDeferredStop();

    void OnRunCreated(
        ExperimentControls::IExperimentControl& sender, ExperimentControls::ZRunEventArgs& args);
    void OnRunRemoved(
        ExperimentControls::IExperimentControl& sender, ExperimentControls::ZRunEventArgs& args);
    void OnCurrentRunChanged(
        ExperimentControls::IExperimentControl& sender, ExperimentControls::ZRunEventArgs& args);
    void OnFramesComplete(ZFrameControl& frameControl);
    void OnSensorRateChanging(
        ExperimentControls::IExperimentControl& sender, Conditions::ZSensorSamplingRateEventArgs& args);
    void OnSensorRateChanged(
        ExperimentControls::IExperimentControl& sender, Conditions::ZSensorSamplingRateEventArgs& args);
    void OnStopTimer(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void OnHardwareTriggered(int notice);

    bool mIsSuspended = false;
    bool mIsRemoved = false;
    int32_t mKind;
    std::unique_ptr<ZSoftTrigger> mSoftTrigger;
    int32_t mCurrentRunId = 0;
    std::map<int32_t, std::unique_ptr<ZFrameControl>> mFrameControls;
    int mSettingsId = 0;
    int32_t mSelectDepth = 0;
    int32_t mRateDepth = 0;
    int32_t mRunDepth = 0;
    std::unique_ptr<ZTimer> mStopTimer;
};
