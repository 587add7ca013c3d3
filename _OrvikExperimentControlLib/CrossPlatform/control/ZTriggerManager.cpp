/*
 * Stands between the program and the trigger that does the work. A manager stores its settings in
 * ZCondition and forwards them to an implementation: a software trigger of its own, or the one
 * hardware trigger that managers share. SelectImplementation picks between them from the control's
 * state, the trigger's kind and its data source, usually on the first call that needs one. Static
 * registries list the live and the set-aside managers, and the gates consult the live ones before
 * a setting that affects shared hardware may change. Frame controls are kept per run, and depth
 * counters stop calls that lead back into themselves.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZFrameControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZSoftTrigger.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerInTheBox.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZRunEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZSensorSamplingRateEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZTriggerBehaviorEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZTriggerBuffersEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZTriggerFrameModeEventArgs.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"
#include "hardware/manager/IKorvel.h"

#include <cmath>
#include <limits>

using namespace ExperimentControls;

namespace {
// A local static, built at first use. The constructor enters a manager and the destructor takes it
// out, so the pointers stay valid.
QSet<ZTriggerManager*>& LiveRegistry()
{
    static QSet<ZTriggerManager*> live;
    return live;
}

// Managers set aside by RemoveTrigger with keep set. They still exist but no longer count in the
// loops over live managers.
QSet<ZTriggerManager*>& RemovedRegistry()
{
    static QSet<ZTriggerManager*> removed;
    return removed;
}

constexpr int ContinuousRecording = 1;

// The hardware trigger and the managers that took it; it lives while one of them does.
struct HardwareShare
{
    // Owned here through a raw pointer; DestroySharedTrigger is the place that deletes it.
    ZTriggerInTheBox* mTrigger = nullptr;
    QSet<ZTriggerManager*> mSharers;
};

HardwareShare& Shared()
{
    static HardwareShare share;
    return share;
}

void DestroySharedTrigger()
{
    HardwareShare& share = Shared();
    // The shared pointer becomes null before the delete runs, so code reached from the destructor
    // finds no hardware trigger instead of a half-destroyed one.
    delete std::exchange(share.mTrigger, nullptr);
    share.mSharers.clear();
}

// NaN when the rate has no time unit.
double PeriodSeconds(SamplingRate rate)
{
    return rate.ConvertToUnit(SamplingRate::Seconds) ? rate.GetRealValue() : std::nan("");
}

// Pre- plus post-trigger length in seconds; NaN when either has no time unit.
double WindowSeconds(const Conditions::ICondition::DataLengths& lengths)
{
    // Copies, because the conversion works in place. With 500 ms before and 2 s after the trigger,
    // the window is 2.5.
    ZDuration pre = lengths.first;
    ZDuration post = lengths.second;
    if (!pre.ConvertToUnit(SamplingRate::Seconds) || !post.ConvertToUnit(SamplingRate::Seconds))
        return std::nan("");
    return pre.GetRealValue() + post.GetRealValue();
}

} // namespace

const QSet<ZTriggerManager*>& ZTriggerManager::GetLiveTriggers()
{
    return LiveRegistry();
}

const QSet<ZTriggerManager*>& ZTriggerManager::GetRemovedTriggers()
{
    return RemovedRegistry();
}

ZTriggerInTheBox* ZTriggerManager::GetSharedHardwareTrigger()
{
    return Shared().mTrigger;
}

int ZTriggerManager::GetHardwareShareCount()
{
    return Shared().mSharers.size();
}

bool ZTriggerManager::SharesHardwareTrigger() const
{
    // The set stores non-const pointers; the cast only makes the lookup possible and changes
    // nothing.
    return Shared().mSharers.contains(const_cast<ZTriggerManager*>(this));
}

IExperimentControl* ZTriggerManager::Control()
{
    return ZExperimentControl::Instance();
}

ZTriggerManager::ZTriggerManager(int32_t kind)
    : ZTrigger(QUuid())
    , mKind(kind)
    , mStopTimer(std::make_unique<ZTimer>(ZTimer::SingleShot))
{
    IExperimentControl* control = Control();
    control->RunCreated.AddHandler(ZTwoArgDelegate(this, &ZTriggerManager::OnRunCreated));
    control->RunRemoved.AddHandler(ZTwoArgDelegate(this, &ZTriggerManager::OnRunRemoved));
    control->CurrentRunChanged.AddHandler(ZTwoArgDelegate(this, &ZTriggerManager::OnCurrentRunChanged));
    mStopTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &ZTriggerManager::OnStopTimer));
    if (Korvel::IKorvel* hub = ExperimentHardware::Hub())
        hub->OnTriggerFired.AddHandler(ZOneArgDelegate(this, &ZTriggerManager::OnHardwareTriggered));
    // The identifier is remembered rather than the pointer, so the destructor can look the
    // settings up even after others have become active.
    if (IExperimentSettings* settings = control->GetActiveSettings())
        mSettingsId = settings->GetSettingsId();
    if (control->FindSettings(mSettingsId)) {
        IExperimentSettings* active = control->GetActiveSettings();
        active->SensorSamplingRateChanging.AddHandler(
            ZTwoArgDelegate(this, &ZTriggerManager::OnSensorRateChanging));
        active->SensorSamplingRateChanged.AddHandler(
            ZTwoArgDelegate(this, &ZTriggerManager::OnSensorRateChanged));
    }
    // Entered last, so loops over the registry do not meet a manager whose handlers are not yet in
    // place.
    LiveRegistry().insert(this);
}

ZTriggerManager::~ZTriggerManager()
{
    IExperimentControl* control = Control();
    control->RunCreated.RemoveHandler(ZTwoArgDelegate(this, &ZTriggerManager::OnRunCreated));
    control->RunRemoved.RemoveHandler(ZTwoArgDelegate(this, &ZTriggerManager::OnRunRemoved));
    control->CurrentRunChanged.RemoveHandler(ZTwoArgDelegate(this, &ZTriggerManager::OnCurrentRunChanged));
    mStopTimer->Stop();
    mStopTimer->Elapsed.RemoveHandler(ZTwoArgDelegate(this, &ZTriggerManager::OnStopTimer));
    // The settings active now may differ from those at construction, so the remembered identifier
    // finds the right ones. If they no longer exist there is nothing to detach from.
    if (IExperimentSettings* settings = control->FindSettings(mSettingsId)) {
        settings->SensorSamplingRateChanging.RemoveHandler(
            ZTwoArgDelegate(this, &ZTriggerManager::OnSensorRateChanging));
        settings->SensorSamplingRateChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZTriggerManager::OnSensorRateChanged));
    }
    // The soft trigger refers to a frame control owned by mFrameControls, so it goes before that
    // map is cleared at the end.
    mSoftTrigger.reset();
    // Only a manager that took the hardware trigger gives it up: another may still use it.
    HardwareShare& share = Shared();
    // With two sharers, the first to leave only removes itself; the second empties the set and the
    // hardware trigger is deleted. For a manager outside the set, remove() answers false and
    // nothing is destroyed.
    if (share.mSharers.remove(this) && share.mSharers.isEmpty())
        DestroySharedTrigger();
    LiveRegistry().remove(this);
    RemovedRegistry().remove(this);
    mFrameControls.clear();
}

ZFrameControl* ZTriggerManager::GetFrameControl(int32_t run) const
{
    // Uses find because indexing would add an empty entry for an unknown run. The result is null
    // in that case.
    const auto found = mFrameControls.find(run);
    return found == mFrameControls.end() ? nullptr : found->second.get();
}

// ---- Registry operations.

void ZTriggerManager::SetCurrentRunForAll(int32_t runNumber)
{
    // Loops over a copy, so a change to the registry during a selection does not disturb the
    // iteration.
    const QSet<ZTriggerManager*> live = LiveRegistry();
    for (ZTriggerManager* trigger : live) {
        // A manager already inside this function is skipped, so a selection that leads back here
        // does not recurse.
        if (trigger->mRunDepth != 0)
            continue;
        ++trigger->mRunDepth;
        trigger->mCurrentRunId = runNumber;
        trigger->SelectImplementation();
        --trigger->mRunDepth;
    }
}

void ZTriggerManager::ResetAllImplementations()
{
    const QSet<ZTriggerManager*> live = LiveRegistry();
    for (ZTriggerManager* trigger : live)
        trigger->ResetImplementation();
}

void ZTriggerManager::DeleteAllTriggers()
{
    // The copy is essential: each destructor removes its manager from the registry while this loop
    // runs.
    const QSet<ZTriggerManager*> live = LiveRegistry();
    for (ZTriggerManager* trigger : live)
        delete trigger;
    LiveRegistry().clear();
}

// Deletes the manager, or with keep moves it to the removed registry, from where RestoreTrigger
// can bring it back. False means that the condition is null, no manager or not live, and nothing
// changed.
bool ZTriggerManager::RemoveTrigger(Conditions::ICondition* condition, bool keep)
{
    // The cast reads the object before the registry is consulted, so the pointer must be null or
    // point to an existing condition.
    auto* trigger = dynamic_cast<ZTriggerManager*>(condition);
    if (!trigger || !LiveRegistry().contains(trigger))
        return false;
    if (!keep) {
        delete trigger;
        return true;
    }
    if (RemovedRegistry().contains(trigger))
        return false;
    LiveRegistry().remove(trigger);
    RemovedRegistry().insert(trigger);
    trigger->ResetImplementation();
    // From here on the setters answer Ignored and SelectImplementation refuses, so a set-aside
    // manager builds no new implementation.
    trigger->mIsRemoved = true;
    return true;
}

int ZTriggerManager::RestoreTrigger(Conditions::ICondition* condition)
{
    auto* trigger = dynamic_cast<ZTriggerManager*>(condition);
    if (!trigger)
        return InvalidParameterValue;
    if (!RemovedRegistry().contains(trigger))
        return ItemDoesNotExist;
    RemovedRegistry().remove(trigger);
    LiveRegistry().insert(trigger);
    // Must be cleared before the selection below, which refuses a removed manager. The outcome of
    // that selection does not affect the answer.
    trigger->mIsRemoved = false;
    trigger->SelectImplementation();
    return Ok;
}

// ---- Implementation.

ZCondition* ZTriggerManager::GetImplementation()
{
    // Selection is put off until an implementation is needed. It can fail, so the result may be
    // null and callers test it; the settings stored in ZCondition are then picked up when an
    // implementation is built. The manager's own soft trigger takes precedence over the shared
    // hardware.
    if (!mSoftTrigger && !Shared().mTrigger)
        SelectImplementation();
    if (mSoftTrigger)
        return mSoftTrigger.get();
    return Shared().mTrigger;
}

int ZTriggerManager::SelectImplementation()
{
    if (mIsRemoved)
        return SelectionRefused;
    // Building an implementation copies settings and may lead back here; the nested call ends
    // without selecting anything.
    if (mSelectDepth > 0)
        return NothingSelected;
    IExperimentControl* control = Control();
    // Outside a collection no settings are in use: identifier 0.
    IExperimentSettings* inUse = control->GetInUseSettings();
    // A manager for settings 3 is refused while settings 5 are in use, and also while none are,
    // because 0 differs from 3.
    if ((inUse ? inUse->GetSettingsId() : 0) != mSettingsId)
        return SelectionRefused;
    ++mSelectDepth;
    // The lambda gives its many returns one common exit, so the depth counter below is lowered on
    // each of them.
    const int answer = [&] {
        if (!mDataBundle)
            return NothingSelected;
        // A soft trigger once built is kept, whatever the state, until it is reset.
        if (mSoftTrigger)
            return SoftwareSelected;
        const int state = control->GetState();
        // Two or more display triggers on the same settings rule out the hardware, which can serve
        // only one condition at a time.
        int displayTriggers = 0;
        for (ZTriggerManager* trigger : LiveRegistry()) {
            if (trigger->mKind == DisplayTrigger && trigger->mSettingsId == mSettingsId)
                ++displayTriggers;
        }
        // While monitoring with one display trigger the hardware is examined. While idle with one,
        // nothing is selected yet. With two display triggers, or while waiting for the start,
        // recording or playing back, the answer is software.
        int candidate = SoftwareSelected;
        if (state != WaitingForStart && state != Recording && displayTriggers <= 1 && state != Playback)
            candidate = state == Monitoring ? TestHardware() : NothingSelected;
        if (candidate == NothingSelected)
            return NothingSelected;
        if (candidate == HardwareSelected)
            return SelectHardware();
        IExperimentSettings* active = control->GetActiveSettings();
        // A frame trigger has no frames to cut in a continuous recording, so it gets no
        // implementation, and the current run's frame control is switched off and destroyed.
        if (mKind == FrameTrigger && active && active->GetRecordingMode() == ContinuousRecording) {
            SetBundlesFrameMode(0);
            const auto found = mFrameControls.find(mCurrentRunId);
            if (found != mFrameControls.end()) {
                // Taken out of the map before it is shut down, so a lookup for this run already
                // finds nothing. The local pointer deletes it at the end of the block.
                std::unique_ptr<ZFrameControl> frameControl = std::move(found->second);
                mFrameControls.erase(found);
                frameControl->FramesComplete.RemoveHandler(
                    ZOneArgDelegate(this, &ZTriggerManager::OnFramesComplete));
                frameControl->SetFrameMode(0);
                frameControl->SetEnabled(false);
            }
            return SelectionRefused;
        }
        // Set before the soft trigger is built, because that trigger is constructed from this
        // manager.
        if (mKind == FrameTrigger)
            mFrameMode = 0;
        // Created if the run has none yet. The map keeps ownership and the soft trigger receives a
        // plain pointer.
        ZFrameControl* frameControl = EnsureFrameControl(mCurrentRunId);
        mSoftTrigger = std::make_unique<ZSoftTrigger>(this, frameControl);
        return SoftwareSelected;
    }();
    --mSelectDepth;
    return answer;
}

// Answers whether this manager's input can be triggered by the hardware. An existing hardware
// trigger can be joined only when both inputs lead to the same measurement. Otherwise the source
// must be a known measurement with hardware behind it. SelectImplementation has already made sure
// that mDataBundle is not null.
int ZTriggerManager::TestHardware()
{
    if (ZTriggerInTheBox* shared = Shared().mTrigger) {
        Korvel::IMeasurement* mine = nullptr;
        GetInputMeasurement(mDataBundle, mDataBundleInput, mine);
        if (!mine)
            return SoftwareSelected;
        ZData::IDataBundle* bundle = nullptr;
        int32_t input = 0;
        shared->GetDataBundle(bundle, input);
        Korvel::IMeasurement* theirs = nullptr;
        GetInputMeasurement(bundle, input, theirs);
        return mine == theirs ? HardwareSelected : SoftwareSelected;
    }
    ZData::IDataSource* source = mDataBundle->GetInputDataSource(1);
    // NothingSelected, unlike SoftwareSelected, builds no trigger, so a later call can decide
    // again once the source is there.
    if (!source)
        return NothingSelected;
    if (source->GetEUID().isNull())
        return SoftwareSelected;
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* known = repository ? repository->GetDataSource(source->GetEUID()) : nullptr;
    if (!known || !IsMeasurementType(known->GetSourceType()))
        return SoftwareSelected;
    ZData::ISensorMeasurement* measurement = repository->GetSensorMeasurement(source->GetEUID());
    // A sensor measurement whose hardware is not available gives NothingSelected, leaving the
    // choice open instead of settling for software.
    return measurement && measurement->GetHardwareMeasurement() ? HardwareSelected : NothingSelected;
}

// The first manager builds the hardware trigger from its own settings and later ones join it. A
// joining display trigger overwrites the hardware's settings with its own, while a joining frame
// trigger leaves them as they are.
int ZTriggerManager::SelectHardware()
{
    HardwareShare& share = Shared();
    if (share.mTrigger) {
        if (mKind == DisplayTrigger)
            share.mTrigger->CopyFrom(*this);
    } else {
        // Stored before the constructor below copies this manager's settings, so the new hardware
        // trigger starts with frame mode 1.
        if (mKind == FrameTrigger)
            ZCondition::SetFrameMode(1);
        share.mTrigger = new ZTriggerInTheBox(this);
        share.mSharers.clear();
    }
    // Comes after the clearing above, so the builder is counted as a sharer as well.
    share.mSharers.insert(this);
    return HardwareSelected;
}

void ZTriggerManager::ResetImplementation()
{
    // The frame control is disconnected first, while the bundles it was given are still listed
    // here; the list is emptied at the end.
    if (ZFrameControl* frameControl = GetFrameControl(mCurrentRunId)) {
        frameControl->ClearTriggerSource();
        frameControl->RemoveDataBundle(mDataBundle);
        for (ZData::IDataBundle* bundle : mExtraDataBundles)
            frameControl->RemoveDataBundle(bundle);
        frameControl->FramesComplete.RemoveHandler(ZOneArgDelegate(this, &ZTriggerManager::OnFramesComplete));
    }
    mSoftTrigger.reset();
    // Ends the hardware trigger for its other sharers too. A manager left without an
    // implementation selects one again at its next GetImplementation.
    DestroySharedTrigger();
    mExtraDataBundles.clear();
}

ZFrameControl* ZTriggerManager::EnsureFrameControl(int32_t run)
{
    // Indexing creates an empty slot for a new run, which is filled at once. Repeated calls return
    // the same object, and the handler is attached just once, at creation.
    std::unique_ptr<ZFrameControl>& slot = mFrameControls[run];
    if (!slot) {
        slot = std::make_unique<ZFrameControl>();
        slot->FramesComplete.AddHandler(ZOneArgDelegate(this, &ZTriggerManager::OnFramesComplete));
    }
    return slot.get();
}

void ZTriggerManager::DestroyFrameControl(int32_t run)
{
    const auto found = mFrameControls.find(run);
    if (found == mFrameControls.end())
        return;
    // Keeps the object alive until the function ends, so the soft trigger below is destroyed while
    // its frame control still exists.
    std::unique_ptr<ZFrameControl> frameControl = std::move(found->second);
    mFrameControls.erase(found);
    frameControl->FramesComplete.RemoveHandler(ZOneArgDelegate(this, &ZTriggerManager::OnFramesComplete));
    // The soft trigger must not outlive the frame control it sets up.
    if (mSoftTrigger && mSoftTrigger->GetFrameControl() == frameControl.get())
        mSoftTrigger.reset();
}

void ZTriggerManager::SetBundlesFrameMode(int32_t mode)
{
    if (mDataBundle)
        mDataBundle->SetBurstMode(mode);
    for (ZData::IDataBundle* bundle : mExtraDataBundles)
        bundle->SetBurstMode(mode);
}

// ---- Gates.

bool ZTriggerManager::PassesSettingsFilter()
{
    IExperimentControl* control = Control();
    // Outside an acquisition every manager may pass its changes on. During one, only managers of
    // the settings in use may; the others store the value and stop there.
    if (!control->IsAcquiring())
        return true;
    IExperimentSettings* inUse = control->GetInUseSettings();
    return inUse && inUse->GetSettingsId() == mSettingsId;
}

// Refuses a new frame mode when several live managers share the settings and one of them is an
// active display trigger. A single active display trigger may still change it, and so may two
// managers while no display trigger is active.
bool ZTriggerManager::IsFrameModeAllowed()
{
    int sharing = 0;
    bool activeDisplay = false;
    for (ZTriggerManager* trigger : LiveRegistry()) {
        if (trigger->mSettingsId != mSettingsId)
            continue;
        ++sharing;
        activeDisplay
            = activeDisplay || (trigger->mKind == DisplayTrigger && trigger->ZCondition::GetActive());
    }
    return !(sharing > 1 && activeDisplay);
}

// If the longest window is 5 s and belongs to another manager, a request for 3 s is refused and
// one for 6 s is accepted. The holder of the 5 s window may itself go down to 3 s. Without a
// hardware trigger the lengths only need to be times.
bool ZTriggerManager::IsDataLengthAllowed(const DataLengths& lengths)
{
    const double wanted = WindowSeconds(lengths);
    if (!Shared().mTrigger)
        return !std::isnan(wanted);
    // The shared hardware captures one window: only the longest may shrink it.
    double longest = 0.0;
    const ZTriggerManager* holder = nullptr;
    for (ZTriggerManager* trigger : LiveRegistry()) {
        if (trigger->mSettingsId != mSettingsId)
            continue;
        const double total = WindowSeconds(trigger->GetDataLengths());
        // A window without a time unit is NaN, which fails this comparison, so it never becomes
        // the longest.
        if (total > longest) {
            longest = total;
            holder = trigger;
        }
    }
    return holder == this || wanted > longest;
}

// A shorter period means faster sampling. If another manager holds the fastest at 0.01 s, a
// request for 0.02 s is refused and one for 0.005 s is accepted; the holder itself may slow down.
// This matters only while a hardware trigger exists.
bool ZTriggerManager::IsRateAcceptable(const SamplingRate& rate)
{
    if (!Shared().mTrigger)
        return true;
    IExperimentControl* control = Control();
    const int state = control->GetState();
    IExperimentSettings* active = control->GetActiveSettings();
    IExperimentSettings* inUse = control->GetInUseSettings();
    double fastest = std::numeric_limits<double>::max();
    const ZTriggerManager* holder = nullptr;
    for (ZTriggerManager* trigger : LiveRegistry()) {
        // While idle, managers of the active settings count; while monitoring, those of the
        // settings in use. In other states every live manager counts.
        const bool counts = state == Idle ? active && trigger->mSettingsId == active->GetSettingsId()
            : state == Monitoring         ? inUse && trigger->mSettingsId == inUse->GetSettingsId()
                                          : true;
        if (!counts)
            continue;
        const double period = PeriodSeconds(trigger->mSamplingRate);
        if (period < fastest) {
            fastest = period;
            holder = trigger;
        }
    }
    // When no manager counts, fastest is still the largest double, so an ordinary period passes.
    return holder == this || PeriodSeconds(rate) < fastest;
}

// ---- Condition operations.

int ZTriggerManager::Suspend()
{
    // Only monitoring can be suspended, and only once: the flag keeps a second call from reaching
    // the implementation before a Resume.
    if (mIsSuspended || Control()->GetState() != Monitoring)
        return Ignored;
    mIsSuspended = true;
    if (ZCondition* implementation = GetImplementation())
        implementation->Suspend();
    return Ok;
}

int ZTriggerManager::Resume()
{
    if (!mIsSuspended || Control()->GetState() != Monitoring)
        return Ignored;
    if (ZCondition* implementation = GetImplementation())
        implementation->Resume();
    mIsSuspended = false;
    return Ok;
}

int ZTriggerManager::SetActive(bool active)
{
    // Only a live display trigger can be switched on or off; other kinds are ignored.
    if (mIsRemoved || mKind != DisplayTrigger || !LiveRegistry().contains(this))
        return Ignored;
    // Stored before the filter, so a manager of settings that are not in use remembers the value
    // although no implementation hears of it yet.
    ZCondition::SetActive(active);
    if (!PassesSettingsFilter())
        return Ok;
    if (ZCondition* implementation = GetImplementation())
        implementation->SetActive(active);
    return Ok;
}

int ZTriggerManager::SetOneShot(bool oneShot)
{
    if (mIsRemoved)
        return Ignored;
    ZCondition::SetOneShot(oneShot);
    if (ZCondition* implementation = GetImplementation())
        implementation->SetOneShot(oneShot);
    return Ok;
}

int ZTriggerManager::SetFrameMode(int32_t mode)
{
    if (mIsRemoved || !IsFrameModeAllowed())
        return Ignored;
    ZCondition::SetFrameMode(mode);
    // A frame trigger also writes the mode to its bundles directly, so they receive it even when
    // the filter below ends the call.
    if (mKind == FrameTrigger)
        SetBundlesFrameMode(mode);
    if (!PassesSettingsFilter())
        return Ok;
    if (ZCondition* implementation = GetImplementation())
        implementation->SetFrameMode(mode);
    // Announced only after the filter has been passed; a value that was merely stored raises no
    // event.
    Conditions::ZTriggerFrameModeEventArgs args(mode);
    FrameModeChanged.Raise(*Control(), args);
    return Ok;
}

int ZTriggerManager::SetThreshold(const ZPhysicalQuantity& threshold)
{
    if (mIsRemoved)
        return Ignored;
    ZCondition::SetThreshold(threshold);
    if (ZCondition* implementation = GetImplementation())
        implementation->SetThreshold(threshold);
    return Ok;
}

int ZTriggerManager::SetOffset(const ZPhysicalQuantity&)
{
    return NotSupported;
}

int ZTriggerManager::SetBehavior(int32_t behavior)
{
    // Beside another live manager, of whatever settings, only a display trigger may change the
    // behaviour.
    if (mIsRemoved || (LiveRegistry().size() > 1 && mKind != DisplayTrigger))
        return Ignored;
    ZCondition::SetBehavior(behavior);
    if (!PassesSettingsFilter())
        return Ok;
    if (ZCondition* implementation = GetImplementation())
        implementation->SetBehavior(behavior);
    Conditions::ZTriggerBehaviorEventArgs args(behavior);
    BehaviorChanged.Raise(*Control(), args);
    return Ok;
}

int ZTriggerManager::SetDataSourceId(const QUuid&)
{
    return NotSupported;
}

int ZTriggerManager::AddDataBundle(ZData::IDataBundle* bundle)
{
    if (mIsRemoved)
        return Ignored;
    ZCondition::AddDataBundle(bundle);
    // Comes before the forwarding, because the hardware trigger sets its own frame mode on the
    // bundle it is given, and that later value has to stand.
    if (mKind == FrameTrigger && bundle)
        bundle->SetBurstMode(0);
    if (ZCondition* implementation = GetImplementation())
        implementation->AddDataBundle(bundle);
    // The new bundle may bring another sensor, so the common rate is checked once the bundle is
    // registered.
    ReconcileSensorRates();
    return Ok;
}

int ZTriggerManager::RemoveDataBundle(ZData::IDataBundle* bundle)
{
    if (mIsRemoved)
        return Ignored;
    ZCondition::RemoveDataBundle(bundle);
    if (ZCondition* implementation = GetImplementation())
        implementation->RemoveDataBundle(bundle);
    ReconcileSensorRates();
    return Ok;
}

int ZTriggerManager::SetDataBundle(ZData::IDataBundle* bundle, int32_t input)
{
    if (mIsRemoved || (bundle == mDataBundle && input == mDataBundleInput))
        return Ignored;
    ZCondition::SetDataBundle(bundle, input);
    // A null bundle is stored but not forwarded, so the implementation keeps its previous one.
    if (!bundle) {
        ReconcileSensorRates();
        return Ok;
    }
    IExperimentControl* control = Control();
    IExperimentSettings* active = control->GetActiveSettings();
    if (mKind == FrameTrigger && active && active->GetRecordingMode() == ContinuousRecording)
        bundle->SetBurstMode(0);
    if (ZCondition* implementation = GetImplementation())
        implementation->SetDataBundle(bundle, input);
    // Fetched again because the call to the implementation may have changed the active settings.
    active = control->GetActiveSettings();
    if (!active)
        return Ok;
    Korvel::ISensor* sensor = nullptr;
    if (GetInputSensor(bundle, input, sensor) != Ok || !sensor)
        return Ok;
    IExperimentSettings* inUse = control->GetInUseSettings();
    if (active->GetSettingsId() == mSettingsId || (inUse && inUse->GetSettingsId() == mSettingsId))
        active->SetActiveSensor(ExperimentHardware::UidOf(sensor), false);
    return Ok;
}

int ZTriggerManager::SetSamplingRate(const SamplingRate& rate)
{
    if (mIsRemoved)
        return Ignored;
    // A nested call, made while a rate is being applied, is dropped. The answer is Ok even then,
    // and also when the rate is refused.
    if (mRateDepth == 0)
        ApplySamplingRate(rate);
    return Ok;
}

int ZTriggerManager::ApplySamplingRate(const SamplingRate& rate)
{
    if (mRateDepth != 0)
        return Ignored;
    ++mRateDepth;
    // Rejected before anything is stored or forwarded, so both the condition and the sensors keep
    // their rate.
    if (!IsRateAcceptable(rate)) {
        --mRateDepth;
        return Ignored;
    }
    if (ZCondition* implementation = GetImplementation()) {
        implementation->SetSamplingRate(rate);
        ZCondition::SetSamplingRate(rate);
    } else {
        // Without an implementation the rate goes straight to the sensors through the active
        // settings, which also stores it in the condition.
        ApplyRateToSourceSensors(rate, mSettingsId);
    }
    --mRateDepth;
    return Ok;
}

// Looks for one period that the source sensors can share, starting from the first sensor's.
// Suppose the first runs at 0.01 s and the second at 0.1 s with a fastest period of 0.05 s: the
// periods differ and 0.05 exceeds 0.01, so 0.05 s is requested for both.
void ZTriggerManager::ReconcileSensorRates()
{
    if (mSourceSensors.size() < 2 || !ExperimentHardware::IsPresent(mSourceSensors.first()))
        return;
    double period = ExperimentHardware::CurrentPeriod(mSourceSensors.first(), true);
    bool changed = false;
    for (int index = 1; index < mSourceSensors.size(); ++index) {
        Korvel::ISensor* sensor = mSourceSensors[index];
        if (!ExperimentHardware::IsPresent(sensor))
            continue;
        // Periods closer than 2^-52 s count as equal, so rounding alone does not cause a rate
        // change.
        if (std::abs(ExperimentHardware::CurrentPeriod(sensor, true) - period) >= std::ldexp(1.0, -52))
            changed = true;
        const double longest = ExperimentHardware::SlowestPeriod(sensor);
        // A slowest period of 0 or less is taken as no limit; otherwise it would force the period
        // down to nothing.
        if (longest > 0.0 && period > longest) {
            period = longest;
            changed = true;
        }
        const double shortest = ExperimentHardware::FastestPeriod(sensor, false);
        if (shortest > period) {
            period = shortest;
            changed = true;
        }
    }
    // Goes through SetSamplingRate, so the re-entry guard and the rate gate still apply. Matching
    // sensors cause no call.
    if (changed)
        SetSamplingRate(SamplingRate(period, SamplingRate::Seconds));
}

int ZTriggerManager::SetKeepPreData(bool keep)
{
    if (mIsRemoved)
        return Ignored;
    ZCondition::SetKeepPreData(keep);
    if (ZCondition* implementation = GetImplementation())
        implementation->SetKeepPreData(keep);
    return Ok;
}

int ZTriggerManager::SetDataLengths(const DataLengths& lengths)
{
    if (mIsRemoved || !IsDataLengthAllowed(lengths))
        return Ignored;
    ZCondition::SetDataLengths(lengths);
    if (!PassesSettingsFilter())
        return Ok;
    if (ZCondition* implementation = GetImplementation())
        implementation->SetDataLengths(lengths);
    Conditions::ZTriggerBuffersEventArgs args(lengths.first, lengths.second);
    BuffersChanged.Raise(*Control(), args);
    return Ok;
}

// ---- Runs and the one-shot stop.

void ZTriggerManager::OnRunCreated(IExperimentControl&, ZRunEventArgs& args)
{
    // Only the run number and its frame control are prepared here; the implementation is selected
    // separately.
    mCurrentRunId = args.RunNumber;
    EnsureFrameControl(args.RunNumber);
}

void ZTriggerManager::OnRunRemoved(IExperimentControl&, ZRunEventArgs& args)
{
    DestroyFrameControl(args.RunNumber);
}

void ZTriggerManager::OnCurrentRunChanged(IExperimentControl&, ZRunEventArgs& args)
{
    // The implementation is left alone; SetCurrentRunForAll is the call that also selects again.
    mCurrentRunId = args.RunNumber;
}

void ZTriggerManager::OnSensorRateChanging(
    IExperimentControl&, Conditions::ZSensorSamplingRateEventArgs& args)
{
    SensorSamplingRateChanging.Raise(*Control(), args);
}

void ZTriggerManager::OnSensorRateChanged(IExperimentControl&, Conditions::ZSensorSamplingRateEventArgs& args)
{
    // Stores the rate in the base class directly. Calling SetSamplingRate would send it back to
    // the sensors that have just reported it.
    ZCondition::SetSamplingRate(args.Rate);
    SensorSamplingRateChanged.Raise(*Control(), args);
}

void ZTriggerManager::StartDeferredStop()
{
    if (!mOneShot)
        return;
    // An interval of 0 moves the stop to the timer's own event, so the control is not stopped from
    // inside the event that led here. A trigger that is not one-shot returned above and keeps
    // going.
    mStopTimer->SetInterval(0);
    mStopTimer->Start();
}

void ZTriggerManager::OnFramesComplete(ZFrameControl&)
{
    StartDeferredStop();
}

void ZTriggerManager::OnSoftTriggerTriggered(
    Conditions::ICondition&, Conditions::ZConditionTriggeredEventArgs&)
{
    StartDeferredStop();
}

void ZTriggerManager::OnHardwareTriggered(int)
{
    const int state = Control()->GetState();
    // The hardware can report a trigger in other states too; only a recording or a monitoring is
    // stopped. This path stops at once, without the timer.
    if (mOneShot && (state == Recording || state == Monitoring))
        Control()->Stop();
}

void ZTriggerManager::OnStopTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    // Stopped before the control, so no further timer event is pending while the control shuts the
    // collection down.
    mStopTimer->Stop();
    Control()->Stop();
}
