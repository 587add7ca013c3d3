#pragma once

#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QMap>
#include <QUuid>

#include <cstdint>
#include <memory>

class IBundleDetail;
class SoftTriggerAdapter;
class ZDataInput;
class ZFrameAdapter;
class ZTimer;
class ZTimerElapsedEventArgs;

namespace ZData {
class IDataBundle;
class IDataRead;
} // namespace ZData

namespace Conditions {
class ICondition;
class ZConditionTriggeredEventArgs;
} // namespace Conditions

// Frames of one trigger run: puts a frame adapter into every run-fed input of its bundles and a soft
// trigger adapter on the input the trigger watches, starts each frame at the trigger time and re-arms
// the trigger once every frame is complete. The adapters belong to their chains. Main thread only.
class ZFrameControl : public ZEventHandlerHost
{
public:
    ZFrameControl();
    ~ZFrameControl() override;
    ZFrameControl(const ZFrameControl&) = delete;
    ZFrameControl& operator=(const ZFrameControl&) = delete;

    void AddDataBundle(ZData::IDataBundle* bundle);
    void RemoveDataBundle(ZData::IDataBundle* bundle);
    void SetTriggerSource(ZData::IDataBundle* bundle, int32_t input, Conditions::ICondition* condition);
    void ClearTriggerSource();
    void SetEnabled(bool enabled);
    void SetFrameMode(int32_t mode);
    // Lengths before and after the trigger time, in seconds.
    void SetWindow(double preTrigger, double postTrigger);

    bool IsEnabled() const { return mEnabled; }
    int32_t GetFrameMode() const { return mFrameMode; }
    double GetPreTrigger() const { return mPreTrigger; }
    double GetPostTrigger() const { return mPostTrigger; }
    QUuid GetTriggerBundleId() const { return mTriggerBundleId; }
    int32_t GetTriggerInput() const { return mTriggerInput; }
    Conditions::ICondition* GetTriggerCondition() const { return mTriggerCondition; }
    SoftTriggerAdapter* GetSoftTriggerAdapter() const { return mSoftTriggerAdapter; }
    const QList<ZFrameAdapter*>& GetFrameAdapters() const { return mFrameAdapters; }
    bool HasBundle(const QUuid& id) const { return mBundles.contains(id); }

    ZEvent<ZFrameControl&> FramesComplete;

private:
    static IBundleDetail* DetailOf(ZData::IDataBundle* bundle);
    void AttachFrameAdapters(IBundleDetail& detail);
    void DetachFrameAdapters(IBundleDetail& detail);
    void RemoveDetail(IBundleDetail& detail);
    void AttachSoftTrigger(ZDataInput& input, Conditions::ICondition* condition);
    void RemoveSoftTrigger(ZDataInput& input);
    // The trigger input of the trigger bundle, when both exist.
    ZDataInput* TriggerInput() const;
    void ForgetTriggerSource();

    void OnTriggered(Conditions::ICondition& sender, Conditions::ZConditionTriggeredEventArgs& args);
    void OnFrameAdapterComplete(ZData::IDataRead& sender);
    void OnFrameAdapterDestroyed(ZFrameAdapter& adapter);
    void OnRearm(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void OnBundleDeleted(IBundleDetail& detail);
    void OnSoftTriggerAdapterDestroyed(SoftTriggerAdapter& adapter);

    bool mEnabled = true;
    SoftTriggerAdapter* mSoftTriggerAdapter = nullptr;
    QMap<QUuid, IBundleDetail*> mBundles;
    QList<ZFrameAdapter*> mFrameAdapters;
    QUuid mTriggerBundleId;
    int32_t mTriggerInput = -1;
    Conditions::ICondition* mTriggerCondition = nullptr;
    double mPreTrigger = 0.0;
    double mPostTrigger = 10.0;
    int32_t mFrameMode = 0;
    std::unique_ptr<ZTimer> mRearmTimer;
};
