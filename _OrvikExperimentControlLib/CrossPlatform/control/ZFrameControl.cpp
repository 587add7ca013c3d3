/*
 * While enabled, this code puts frame adapters on run-fed inputs of the added bundles and a soft
 * trigger adapter on one chosen input. When the trigger condition fires, its time goes to the
 * frame adapters; once none of them is pending, a timer tick arms the trigger again and raises
 * FramesComplete. Bundles are kept by id, and the adapters belong to the input chains, so the
 * pointers held here are dropped on detaching or through the destroyed events. Add the bundles and
 * set the trigger source before enabling, because enabling attaches nothing without them.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZFrameControl.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZFrameAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/IBundleDetail.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ICondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SoftTriggerAdapter.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"

namespace {
constexpr int32_t TimeSourceType = 1002;
constexpr int32_t IndexSourceType = 1006;
constexpr int RunDataGroup = 1;

// A chain that reads a measurement's data set of a run at its source end.
bool IsFedByRun(ZDataInput& input)
{
    // An input with no adapter on it is its own chain end, so that case is rejected along with a
    // missing end or one that is not a data set.
    ZDataAdapter* end = input.GetChainEnd(true);
    if (!end || end == &input || end->GetAdapterType() != ZDataAdapter::TypeDataSet)
        return false;
    ZData::IDataInfo* info = end->GetDataInfo();
    return info && info->GetDataGroup() == RunDataGroup;
}
} // namespace

ZFrameControl::ZFrameControl()
    : mRearmTimer(std::make_unique<ZTimer>())
{
    // Interval 0 adds no delay of its own; the timer only moves the re-arming out of the frame
    // adapter's completion call and into OnRearm.
    mRearmTimer->SetInterval(0);
    mRearmTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &ZFrameControl::OnRearm));
}

ZFrameControl::~ZFrameControl()
{
    mRearmTimer->Stop();
    mRearmTimer->Elapsed.RemoveHandler(ZTwoArgDelegate(this, &ZFrameControl::OnRearm));
    // Works on a copy of the values, because RemoveDetail takes entries out of mBundles during the
    // loop.
    const QList<IBundleDetail*> bundles = mBundles.values();
    for (IBundleDetail* detail : bundles)
        RemoveDetail(*detail);
}

IBundleDetail* ZFrameControl::DetailOf(ZData::IDataBundle* bundle)
{
    return dynamic_cast<IBundleDetail*>(bundle);
}

void ZFrameControl::AttachFrameAdapters(IBundleDetail& detail)
{
    for (int index = 0; index < detail.GetInputCount(); ++index) {
        ZDataInput* input = detail.GetInputAt(index);
        if (!input || !IsFedByRun(*input))
            continue;
        // The cast relies on the type asked for. Finding an existing adapter first makes repeated
        // calls harmless: an input keeps one frame adapter and one set of handlers.
        auto* adapter = static_cast<ZFrameAdapter*>(input->FindInChain(ZDataAdapter::TypeFrame, true));
        if (!adapter) {
            ZData::IDataSource* source = input->GetDataSource();
            // An input without a source counts as type 0, which gives a false first flag; 1002 and
            // 1006 give true.
            const int32_t type = source ? source->GetSourceType() : 0;
            // No input answers for a second source yet, so the second flag stays clear.
            adapter = new ZFrameAdapter(type == TimeSourceType || type == IndexSourceType, false);
            adapter->FrameCompleted.AddHandler(ZOneArgDelegate(this, &ZFrameControl::OnFrameAdapterComplete));
            adapter->FrameAdapterDestroyed.AddHandler(
                ZOneArgDelegate(this, &ZFrameControl::OnFrameAdapterDestroyed));
            input->AddUpstreamAdapter(adapter);
            mFrameAdapters.append(adapter);
        }
        // Runs for found adapters as well as new ones, so both end up with the current window.
        adapter->SetSpans(mPreTrigger, mPostTrigger);
    }
}

void ZFrameControl::DetachFrameAdapters(IBundleDetail& detail)
{
    for (int index = 0; index < detail.GetInputCount(); ++index) {
        ZDataInput* input = detail.GetInputAt(index);
        if (!input)
            continue;
        auto* adapter = static_cast<ZFrameAdapter*>(input->FindInChain(ZDataAdapter::TypeFrame, true));
        if (!adapter)
            continue;
        // The handlers go before the adapter does, so its removal does not call back here; that is
        // why the list entry is removed by hand below.
        adapter->FrameCompleted.RemoveHandler(ZOneArgDelegate(this, &ZFrameControl::OnFrameAdapterComplete));
        adapter->FrameAdapterDestroyed.RemoveHandler(
            ZOneArgDelegate(this, &ZFrameControl::OnFrameAdapterDestroyed));
        mFrameAdapters.removeAll(adapter);
        // The input deletes what its chain owns.
        input->RemoveAdapter(adapter);
    }
}

void ZFrameControl::RemoveSoftTrigger(ZDataInput& input)
{
    if (ZDataAdapter* adapter = input.FindInChain(ZDataAdapter::TypeSoftTrigger, true))
        input.RemoveAdapter(adapter);
}

void ZFrameControl::AttachSoftTrigger(ZDataInput& input, Conditions::ICondition* condition)
{
    RemoveSoftTrigger(input);
    mSoftTriggerAdapter = new SoftTriggerAdapter(condition);
    if (condition) {
        // Removing before adding keeps a single subscription when the same condition is attached
        // again; otherwise one trigger would run OnTriggered twice.
        condition->ConditionTriggered.RemoveHandler(ZTwoArgDelegate(this, &ZFrameControl::OnTriggered));
        condition->ConditionTriggered.AddHandler(ZTwoArgDelegate(this, &ZFrameControl::OnTriggered));
    }
    mSoftTriggerAdapter->Destroyed.AddHandler(
        ZOneArgDelegate(this, &ZFrameControl::OnSoftTriggerAdapterDestroyed));
    input.AddUpstreamAdapter(mSoftTriggerAdapter);
    // Armed last, when the adapter is in the chain and its handlers are connected.
    mSoftTriggerAdapter->Arm();
}

ZDataInput* ZFrameControl::TriggerInput() const
{
    // Gives null when the trigger's bundle is not, or no longer, in mBundles.
    IBundleDetail* detail = mBundles.value(mTriggerBundleId, nullptr);
    return detail ? detail->GetInputAt(mTriggerInput) : nullptr;
}

void ZFrameControl::ForgetTriggerSource()
{
    mTriggerBundleId = QUuid();
    mTriggerInput = -1;
    mTriggerCondition = nullptr;
}

void ZFrameControl::AddDataBundle(ZData::IDataBundle* bundle)
{
    IBundleDetail* detail = DetailOf(bundle);
    // Bundles that do not implement IBundleDetail, null, and ids already present are ignored.
    if (!detail || mBundles.contains(detail->GetBundleId()))
        return;
    detail->SetBurstMode(mFrameMode);
    detail->mDetailDestroyedEvent.AddHandler(ZOneArgDelegate(this, &ZFrameControl::OnBundleDeleted));
    mBundles.insert(detail->GetBundleId(), detail);
    if (mEnabled)
        AttachFrameAdapters(*detail);
}

void ZFrameControl::RemoveDataBundle(ZData::IDataBundle* bundle)
{
    IBundleDetail* detail = DetailOf(bundle);
    if (detail && mBundles.contains(detail->GetBundleId()))
        RemoveDetail(*detail);
}

void ZFrameControl::RemoveDetail(IBundleDetail& detail)
{
    DetachFrameAdapters(detail);
    if (detail.GetBundleId() == mTriggerBundleId) {
        // The soft trigger must go before the source is forgotten: OnSoftTriggerAdapterDestroyed
        // needs mTriggerCondition to unsubscribe from it.
        if (ZDataInput* input = detail.GetInputAt(mTriggerInput))
            RemoveSoftTrigger(*input);
        ForgetTriggerSource();
    }
    detail.SetBurstMode(0);
    detail.mDetailDestroyedEvent.RemoveHandler(ZOneArgDelegate(this, &ZFrameControl::OnBundleDeleted));
    mBundles.remove(detail.GetBundleId());
}

void ZFrameControl::SetTriggerSource(
    ZData::IDataBundle* bundle, int32_t input, Conditions::ICondition* condition)
{
    IBundleDetail* detail = DetailOf(bundle);
    if (!detail)
        return;
    // The source is stored even while disabled, and SetEnabled attaches it later, provided that
    // the bundle has also been added with AddDataBundle.
    mTriggerBundleId = detail->GetBundleId();
    mTriggerInput = input;
    mTriggerCondition = condition;
    if (!mEnabled)
        return;
    if (ZDataInput* target = detail->GetInputAt(input))
        AttachSoftTrigger(*target, condition);
}

void ZFrameControl::ClearTriggerSource()
{
    if (ZDataInput* input = TriggerInput())
        RemoveSoftTrigger(*input);
    ForgetTriggerSource();
}

void ZFrameControl::SetEnabled(bool enabled)
{
    if (enabled == mEnabled)
        return;
    mEnabled = enabled;
    if (enabled) {
        // Enabling attaches adapters only for a complete source: a known bundle, an input index
        // other than -1 and a condition.
        if (mTriggerBundleId.isNull() || !mBundles.contains(mTriggerBundleId) || mTriggerInput == -1
            || !mTriggerCondition)
            return;
        for (IBundleDetail* detail : mBundles)
            AttachFrameAdapters(*detail);
        if (ZDataInput* input = TriggerInput())
            AttachSoftTrigger(*input, mTriggerCondition);
        return;
    }
    for (IBundleDetail* detail : mBundles)
        DetachFrameAdapters(*detail);
    if (ZDataInput* input = TriggerInput())
        RemoveSoftTrigger(*input);
    // Disabling also forgets the source, so SetTriggerSource has to be called again before the
    // next enabling.
    ForgetTriggerSource();
}

void ZFrameControl::SetFrameMode(int32_t mode)
{
    if (mode == mFrameMode)
        return;
    mFrameMode = mode;
    for (IBundleDetail* detail : mBundles)
        detail->SetBurstMode(mode);
}

void ZFrameControl::SetWindow(double preTrigger, double postTrigger)
{
    mPreTrigger = preTrigger;
    mPostTrigger = postTrigger;
    // The copy keeps the loop valid if an adapter's destroyed event changes mFrameAdapters
    // meanwhile.
    const QList<ZFrameAdapter*> adapters = mFrameAdapters;
    for (ZFrameAdapter* adapter : adapters)
        adapter->SetSpans(preTrigger, postTrigger);
}

void ZFrameControl::OnTriggered(Conditions::ICondition&, Conditions::ZConditionTriggeredEventArgs& args)
{
    const double time = args.Time.GetRealValue();
    const QList<ZFrameAdapter*> adapters = mFrameAdapters;
    for (ZFrameAdapter* adapter : adapters)
        adapter->SetFrameTime(time);
}

void ZFrameControl::OnFrameAdapterComplete(ZData::IDataRead&)
{
    // Waits for the slowest adapter: with three adapters, the first two completions return here
    // while another is pending, and the third starts the timer.
    for (ZFrameAdapter* adapter : mFrameAdapters) {
        if (adapter->IsPending())
            return;
    }
    mRearmTimer->Start();
}

void ZFrameControl::OnRearm(ZTimer&, ZTimerElapsedEventArgs&)
{
    // Stopping first makes this a single shot for each completed set of frames.
    mRearmTimer->Stop();
    // The soft trigger may have been removed between the timer's start and this tick. Arming comes
    // before the event, so listeners find the trigger already armed.
    if (mSoftTriggerAdapter)
        mSoftTriggerAdapter->Arm();
    if (FramesComplete.HandlerCount() > 0)
        FramesComplete.Raise(*this);
}

void ZFrameControl::OnFrameAdapterDestroyed(ZFrameAdapter& adapter)
{
    mFrameAdapters.removeAll(&adapter);
}

void ZFrameControl::OnBundleDeleted(IBundleDetail& detail)
{
    // The bundle is going away itself, so only the records of it are dropped and its inputs are
    // not touched.
    if (detail.GetBundleId() == mTriggerBundleId)
        ForgetTriggerSource();
    mBundles.remove(detail.GetBundleId());
}

void ZFrameControl::OnSoftTriggerAdapterDestroyed(SoftTriggerAdapter& adapter)
{
    // A late event from an adapter that has already been replaced must not clear the pointer to
    // the current one.
    if (&adapter != mSoftTriggerAdapter)
        return;
    if (mTriggerCondition)
        mTriggerCondition->ConditionTriggered.RemoveHandler(
            ZTwoArgDelegate(this, &ZFrameControl::OnTriggered));
    mSoftTriggerAdapter = nullptr;
}
