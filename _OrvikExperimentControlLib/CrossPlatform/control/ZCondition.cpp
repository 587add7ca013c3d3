/*
 * Keeps the settings of a condition and announces their changes; setters that go through Store or
 * StoreQuantity raise ConditionChanged only for a real difference. The data source is held by id
 * and followed through its Deleted event, and a deletion leaves a listener behind that can hand
 * the source back through RestoreDataSource. Bundles are held as plain pointers, so
 * OnDataBundleDeleted has to drop them before they dangle. Adding, removing or setting a bundle
 * also passes on the frame mode where it applies and rebuilds the list of source sensors. The
 * repository is looked up anew on each use and may be null.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZCondition.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZRecoverableConditionDataSourceListener.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QDebug>

#include <cmath>

namespace {
// Lengths compare as seconds within this tolerance.
const double LengthTolerance = std::ldexp(1.0, -52);
constexpr int32_t CalculationSourceType = 1007;

// A length in seconds; NaN when it cannot be converted.
double SecondsOf(ZDuration length)
{
    // The length is a copy, so converting it leaves the caller's unit alone.
    if (!length.ConvertToUnit(SamplingRate::Seconds))
        return std::nan("");
    return length.GetRealValue();
}
} // namespace

ZCondition::ZCondition(const QUuid& dataSourceId)
    : mDataSourceId(dataSourceId)
{
}

// Bundles can outlive the condition, so its handlers are taken off the main and the extra ones;
// otherwise a later deletion would call into a destroyed object.
ZCondition::~ZCondition()
{
    if (mDataBundle)
        mDataBundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZCondition::OnDataBundleDeleted));
    mDataBundle = nullptr;
    for (ZData::IDataBundle* bundle : mExtraDataBundles)
        bundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZCondition::OnDataBundleDeleted));
    // The listeners hold a pointer to this condition as their owner, so they go while it still
    // exists.
    mListeners.clear();
}

ZData::IRepository* ZCondition::Repository()
{
    return ZDataRepository::Instance();
}

bool ZCondition::IsOnElapsedTime(const QUuid& sourceId)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // A null id is refused first, so it cannot match a time token whose own id is null.
    if (!repository || sourceId.isNull())
        return false;
    const ZDataTimer* timer = repository->GetTimer();
    return (timer && sourceId == timer->GetEUID()) || sourceId == repository->GetMasterTimeToken().GetEUID();
}

QUuid ZCondition::WatchedSourceId(const QUuid& sourceId)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    const ZDataTimer* timer = repository ? repository->GetTimer() : nullptr;
    // A timer was only obtained from a repository, so past this check the repository is not null
    // either.
    if (!timer || sourceId.isNull() || sourceId != timer->GetEUID())
        return sourceId;
    const QUuid time = repository->GetMasterTimeToken().GetEUID();
    // While the time measurement has no id yet, the timer's own id is the answer.
    return time.isNull() ? sourceId : time;
}

ZData::IDataSource* ZCondition::FindDataSource(const QUuid& id)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository && !id.isNull() ? repository->FindDataSource(id) : nullptr;
}

// The common condition has nothing to pause, so Suspend and Resume answer Ignored and change
// nothing.
int ZCondition::Suspend()
{
    return ExperimentControls::Ignored;
}

int ZCondition::Resume()
{
    return ExperimentControls::Ignored;
}

int ZCondition::SetActive(bool active)
{
    return Store(mActive, active);
}

int ZCondition::SetOneShot(bool oneShot)
{
    return Store(mOneShot, oneShot);
}

// Unlike the plain settings this one has to reach the bundles too. They get the new mode before
// the change is raised, so handlers find condition and bundles in agreement.
int ZCondition::SetFrameMode(int32_t mode)
{
    if (mode == mFrameMode)
        return ExperimentControls::Ok;
    mFrameMode = mode;
    if (mDataBundle)
        mDataBundle->SetBurstMode(mode);
    for (ZData::IDataBundle* bundle : mExtraDataBundles)
        bundle->SetBurstMode(mode);
    RaiseConditionChanged();
    return ExperimentControls::Ok;
}

int ZCondition::SetThreshold(const ZPhysicalQuantity& threshold)
{
    return StoreQuantity(mThreshold, threshold);
}

int ZCondition::SetOffset(const ZPhysicalQuantity& offset)
{
    return StoreQuantity(mOffset, offset);
}

// A value within tolerance of the stored one is dropped and the old one stays, so small steps are
// measured against the last stored value, not against the last one offered.
int ZCondition::StoreQuantity(ZPhysicalQuantity& member, const ZPhysicalQuantity& value)
{
    if (!value.EqualsWithTolerance(member)) {
        member = value;
        RaiseConditionChanged();
    }
    return ExperimentControls::Ok;
}

int ZCondition::SetBehavior(int32_t behavior)
{
    return Store(mBehavior, behavior);
}

// Keeps a delay in seconds or none at all: 500 ms is stored as 0.5 s, 0 s is a delay, and -1 s
// clears the one there was. The answer is 0 in each case, so callers learn from HasDelay whether
// it was taken.
int ZCondition::SetDelay(const ZDuration& delay)
{
    ZDuration seconds = delay;
    const bool usable = seconds.IsUsable() && seconds.ConvertToUnit(SamplingRate::Seconds)
        && std::isfinite(seconds.GetValue()) && seconds.GetValue() >= 0.0;
    // An unusable delay is the ordinary way to say none, so only a usable one that was refused is
    // logged.
    if (!usable && delay.IsUsable())
        qDebug().noquote()
            << QStringLiteral("ZCondition : the delay %1 is no time, none kept").arg(delay.ToText());
    // Nothing changes when there was none and still is none, or when the seconds are equal; mDelay
    // can be compared directly because it is stored in seconds.
    if (usable == mHasDelay && (!usable || seconds.GetValue() == mDelay.GetValue()))
        return 0;
    mHasDelay = usable;
    mDelay = usable ? seconds : ZDuration();
    RaiseConditionChanged();
    return 0;
}

int ZCondition::SetKeepPreData(bool keep)
{
    return Store(mKeepPreData, keep);
}

// The lengths are compared in seconds, so replacing 1 s by 1000 ms counts as no change and the
// stored unit stays. If either length differs, both are replaced, in the units they came in, with
// a single ConditionChanged.
int ZCondition::SetDataLengths(const DataLengths& lengths)
{
    const bool preEqual
        = CompareWithTolerance(SecondsOf(lengths.first), SecondsOf(mPreDataLength), LengthTolerance) == 0;
    const bool postEqual
        = CompareWithTolerance(SecondsOf(lengths.second), SecondsOf(mPostDataLength), LengthTolerance) == 0;
    if (preEqual && postEqual)
        return ExperimentControls::Ok;
    mPreDataLength = lengths.first;
    mPostDataLength = lengths.second;
    RaiseConditionChanged();
    return ExperimentControls::Ok;
}

// Stored without a comparison and without raising ConditionChanged, unlike the other setters.
int ZCondition::SetSamplingRate(const SamplingRate& rate)
{
    mSamplingRate = rate;
    return ExperimentControls::Ok;
}

void ZCondition::RaiseTriggered(double time)
{
    Conditions::ZConditionTriggeredEventArgs args(ZDataValue::MakeSet(time));
    ConditionTriggered.Raise(*this, args);
}

// Virtual, and the one place that raises ConditionChanged here, so an override sees each change
// made through the setters.
void ZCondition::RaiseConditionChanged()
{
    Conditions::ZConditionEventArgs args(false);
    ConditionChanged.Raise(*this, args);
}

// Data source

void ZCondition::FollowSource(ZData::IDataSource& source)
{
    source.Deleted.AddHandler(ZTwoArgDelegate(this, &ZCondition::OnDataSourceDeleted));
}

// Takes off both subscriptions, though FollowSource makes only the one to Deleted; the one to
// DefaultUnitChanged comes from SetDataSourceId.
void ZCondition::StopFollowingSource(ZData::IDataSource& source)
{
    source.Deleted.RemoveHandler(ZTwoArgDelegate(this, &ZCondition::OnDataSourceDeleted));
    source.DefaultUnitChanged.RemoveHandler(ZTwoArgDelegate(this, &ZCondition::OnDefaultUnitChanged));
}

// Checks the source before touching anything, so an unknown id or a type outside the measurement
// range leaves the condition as it was. A null id detaches it from any source and resets the unit
// to 0.
int ZCondition::SetDataSourceId(const QUuid& id)
{
    if (!id.isNull()) {
        ZData::IDataSource* source = FindDataSource(id);
        if (!source)
            return ExperimentControls::ItemDoesNotExist;
        if (!IsMeasurementType(source->GetSourceType()))
            return ExperimentControls::InvalidParameterValue;
        FollowSource(*source);
        source->DefaultUnitChanged.AddHandler(ZTwoArgDelegate(this, &ZCondition::OnDefaultUnitChanged));
        mDataSourceUnit = source->GetDefaultUnit();
    } else {
        mDataSourceUnit = 0;
    }
    // The old id is kept aside, as it is needed to find the old source once the member is
    // overwritten.
    const QUuid previous = mDataSourceId;
    mDataSourceId = id;
    RaiseConditionChanged();
    // With the same id set again there is nothing to leave: unfollowing here would take off the
    // subscriptions just made above.
    if (!previous.isNull() && previous != id) {
        if (ZData::IDataSource* old = FindDataSource(previous))
            StopFollowingSource(*old);
    }
    return ExperimentControls::Ok;
}

void ZCondition::OnDefaultUnitChanged(ZData::IDataSource&, ZData::ZUnitChangedEventArgs&)
{
    OnDataSourceUnitChanged();
}

// Remembers the settings in a listener, then lets go of the source. The listeners form a stack
// matching the order of undoing: if A is deleted, B chosen and then B deleted, only B's listener
// is subscribed, and A's wakes when B's has been used.
void ZCondition::OnDataSourceDeleted(ZData::IDataSource& sender, ZData::ZDataSourceDeletedEventArgs&)
{
    if (sender.GetEUID() == mDataSourceId) {
        // Made before the id is cleared and the condition switched off, since it records the
        // settings as they stood at the deletion.
        auto listener = std::make_unique<ZRecoverableConditionDataSourceListener>(sender.GetEUID(), this,
            mBehavior, mThreshold.GetRealValue(), mKeepPreData, mPreDataLength.GetRealValue());
        // Added while the deletion is being raised, the listener first hears the next one.
        listener->Subscribe();
        // Only the newest listener may hear the repository, so the one before it is silenced until
        // RestoreDataSource subscribes it again.
        if (!mListeners.empty() && mListeners.back()->IsSubscribed())
            mListeners.back()->Unsubscribe();
        mListeners.push_back(std::move(listener));
    }
    mDataSourceId = QUuid();
    // The id is already null here, so a handler of the change this may raise sees a condition
    // without a source.
    SetActive(false);
    sender.Deleted.RemoveHandler(ZTwoArgDelegate(this, &ZCondition::OnDataSourceDeleted));
}

// Completes a Load that found no source yet: other sources are passed over, and once the awaited
// one arrives it is followed and this handler removes itself.
void ZCondition::OnDataSourceAdded(ZData::IRepository& sender, ZData::ZDataSourceEventArgs& args)
{
    if (!args.mSource || args.mSource->GetEUID() != mDataSourceId || mDataSourceId.isNull())
        return;
    FollowSource(*args.mSource);
    sender.DataSourceAdded.RemoveHandler(ZTwoArgDelegate(this, &ZCondition::OnDataSourceAdded));
}

// The way back from OnDataSourceDeleted, called when a deletion is undone. The one data length is
// taken as seconds and used for both the time before and the time after.
void ZCondition::RestoreDataSource(
    const QUuid& sourceId, int32_t behavior, double threshold, bool keepPreData, double dataLength)
{
    // Looked up before the listener is destroyed, because sourceId is a reference and may point
    // into that listener. For the same reason the id is read from the source further down.
    ZData::IDataSource* source = FindDataSource(sourceId);
    // Only the newest listener calls this, from its own handler: it goes, and is touched no more.
    if (!mListeners.empty())
        mListeners.pop_back();
    // The deletion before this one is now the next that can be undone, so its listener takes over.
    if (!mListeners.empty() && !mListeners.back()->IsSubscribed())
        mListeners.back()->Subscribe();
    // The listener is used up even when the source cannot be found; the settings then stay as they
    // are.
    if (!source)
        return;
    mDataSourceId = source->GetEUID();
    SetActive(true);
    mBehavior = behavior;
    mThreshold = ZPhysicalQuantity(threshold, 0);
    mKeepPreData = keepPreData;
    mPreDataLength = ZDuration(dataLength, int32_t(SamplingRate::Seconds));
    mPostDataLength = ZDuration(dataLength, int32_t(SamplingRate::Seconds));
    // The settings above are assigned directly and raise nothing themselves, so this announces
    // them together.
    RaiseConditionChanged();
    FollowSource(*source);
}

// Bundles and sensors

namespace {
// The sensor measurement behind an input: 0 found, 5 no bundle, 3 none there.
int FindInputSensorMeasurement(
    ZData::IDataBundle* bundle, int32_t input, ZData::ISensorMeasurement*& measurement)
{
    // Cleared first, so the caller has a null pointer on each failing path.
    measurement = nullptr;
    if (!bundle)
        return ExperimentControls::Ignored;
    ZData::IDataSource* source = bundle->GetInputDataSource(input);
    ZDataRepository* repository = ZDataRepository::Instance();
    if (source && !source->GetEUID().isNull() && repository)
        measurement = repository->GetSensorMeasurement(source->GetEUID());
    return measurement ? ExperimentControls::Ok : ExperimentControls::InvalidParameterValue;
}
} // namespace

// Ok means that a hardware measurement exists. The sensor pointer is passed on unchecked, so
// callers that use it test it for null, as AddInputSensor does.
int ZCondition::GetInputSensor(ZData::IDataBundle* bundle, int32_t input, Korvel::ISensor*& sensor)
{
    sensor = nullptr;
    ZData::ISensorMeasurement* measurement = nullptr;
    const int found = FindInputSensorMeasurement(bundle, input, measurement);
    if (found != ExperimentControls::Ok)
        return found;
    if (!measurement->GetHardwareMeasurement())
        return ExperimentControls::NotSupported;
    sensor = measurement->GetSensor();
    return ExperimentControls::Ok;
}

// Same search as GetInputSensor, but hands out the hardware measurement itself, which is not null
// when the answer is Ok.
int ZCondition::GetInputMeasurement(
    ZData::IDataBundle* bundle, int32_t input, Korvel::IMeasurement*& measurement)
{
    measurement = nullptr;
    ZData::ISensorMeasurement* sensorMeasurement = nullptr;
    const int found = FindInputSensorMeasurement(bundle, input, sensorMeasurement);
    if (found != ExperimentControls::Ok)
        return found;
    measurement = sensorMeasurement->GetHardwareMeasurement();
    return measurement ? ExperimentControls::Ok : ExperimentControls::NotSupported;
}

// A bundle is taken when a hardware measurement stands behind the given input, or when its input 1
// is a calculation, which has no hardware of its own. A null bundle fails both tests.
bool ZCondition::IsAcceptableBundle(ZData::IDataBundle* bundle, int32_t input) const
{
    Korvel::ISensor* sensor = nullptr;
    if (GetInputSensor(bundle, input, sensor) == ExperimentControls::Ok)
        return true;
    ZData::IDataSource* source = bundle ? bundle->GetInputDataSource(1) : nullptr;
    return source && source->GetSourceType() == CalculationSourceType;
}

// Null, already added and unacceptable bundles are ignored. Refusing duplicates also keeps the
// deletion handler from being added twice for an extra bundle.
int ZCondition::AddDataBundle(ZData::IDataBundle* bundle)
{
    if (!bundle || mExtraDataBundles.contains(bundle) || !IsAcceptableBundle(bundle, 1))
        return ExperimentControls::Ignored;
    // The map serves as a set: key and value are the same pointer.
    mExtraDataBundles.insert(bundle, bundle);
    bundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &ZCondition::OnDataBundleDeleted));
    bundle->SetBurstMode(mFrameMode);
    UpdateSourceSensors();
    RaiseConditionChanged();
    return ExperimentControls::Ok;
}

// Only extra bundles can be removed here; the main one is answered with Ignored unless it was
// added as an extra too.
int ZCondition::RemoveDataBundle(ZData::IDataBundle* bundle)
{
    if (!mExtraDataBundles.contains(bundle))
        return ExperimentControls::Ignored;
    mExtraDataBundles.remove(bundle);
    if (bundle)
        bundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZCondition::OnDataBundleDeleted));
    UpdateSourceSensors();
    RaiseConditionChanged();
    return ExperimentControls::Ok;
}

// Replaces the main bundle or its input. Null is not acceptable, so this cannot clear the main
// bundle; it becomes null when the bundle is deleted, or by copying from a condition that has
// none.
int ZCondition::SetDataBundle(ZData::IDataBundle* bundle, int32_t input)
{
    if ((bundle == mDataBundle && input == mDataBundleInput) || !IsAcceptableBundle(bundle, input))
        return ExperimentControls::Ignored;
    if (bundle != mDataBundle && mDataBundle)
        mDataBundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZCondition::OnDataBundleDeleted));
    mDataBundle = bundle;
    if (mDataBundle) {
        mDataBundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &ZCondition::OnDataBundleDeleted));
        mDataBundle->SetBurstMode(mFrameMode);
    }
    mDataBundleInput = input;
    // Comes after both bundle and input are stored, because the sensors are read through them.
    UpdateSourceSensors();
    RaiseConditionChanged();
    return ExperimentControls::Ok;
}

// The main bundle comes first when there is one. The extra ones follow in the map's order, which
// is by pointer and not by when they were added.
QList<ZData::IDataBundle*> ZCondition::GetDataBundles()
{
    QList<ZData::IDataBundle*> bundles;
    if (mDataBundle)
        bundles << mDataBundle;
    for (ZData::IDataBundle* bundle : mExtraDataBundles)
        bundles << bundle;
    return bundles;
}

// Answers Ok even without a main bundle, so the caller has to test the pointer.
int ZCondition::GetDataBundle(ZData::IDataBundle*& bundle, int32_t& input)
{
    bundle = mDataBundle;
    input = mDataBundleInput;
    return ExperimentControls::Ok;
}

// The sender is about to go, so its pointer must leave whichever place holds it; removing a
// pointer that is not in the map does nothing.
void ZCondition::OnDataBundleDeleted(ZData::IDataBundle& sender, ZData::ZDataBundleDeletedEventArgs&)
{
    sender.BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZCondition::OnDataBundleDeleted));
    if (&sender == mDataBundle)
        mDataBundle = nullptr;
    else
        mExtraDataBundles.remove(&sender);
}

// Inputs without hardware or without a sensor are passed over, and a sensor already listed is not
// added again.
void ZCondition::AddInputSensor(ZData::IDataBundle* bundle, int32_t input)
{
    Korvel::ISensor* sensor = nullptr;
    if (GetInputSensor(bundle, input, sensor) == ExperimentControls::Ok && sensor
        && !mSourceSensors.contains(sensor))
        mSourceSensors.append(sensor);
}

int ZCondition::UpdateSourceSensors()
{
    // Inputs on calculated measurements add no sensors: no calculation here can list its sources.
    mSourceSensors.clear();
    // The main bundle gives its chosen input and input 0. When the chosen input is 0 both calls
    // find the same sensor, which AddInputSensor lists once.
    AddInputSensor(mDataBundle, mDataBundleInput);
    AddInputSensor(mDataBundle, 0);
    for (ZData::IDataBundle* bundle : mExtraDataBundles)
        AddInputSensor(bundle, 1);
    return ExperimentControls::Ok;
}

// Assigns the settings directly, so no ConditionChanged is raised. The frame mode has to be copied
// before the bundles, since they are given it further down.
void ZCondition::CopyFrom(ZCondition& other)
{
    mPreDataLength = other.mPreDataLength;
    mPostDataLength = other.mPostDataLength;
    mActive = other.mActive;
    mOneShot = other.mOneShot;
    mThreshold = other.mThreshold;
    mFrameMode = other.mFrameMode;
    mOffset = other.mOffset;
    mBehavior = other.mBehavior;
    mDataSourceId = other.mDataSourceId;
    mSamplingRate = other.mSamplingRate;
    mKeepPreData = other.mKeepPreData;
    mHasDelay = other.mHasDelay;
    mDelay = other.mDelay;
    if (mDataBundle && mDataBundle != other.mDataBundle)
        mDataBundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZCondition::OnDataBundleDeleted));
    mDataBundle = other.mDataBundle;
    if (mDataBundle) {
        mDataBundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &ZCondition::OnDataBundleDeleted));
        mDataBundle->SetBurstMode(mFrameMode);
    }
    // The old extra bundles must lose the handler before the map is replaced; afterwards nothing
    // here would know them.
    for (ZData::IDataBundle* bundle : mExtraDataBundles) {
        bundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZCondition::OnDataBundleDeleted));
        bundle->SetBurstMode(mFrameMode);
    }
    // Both conditions now refer to the same bundles, and each has its own handler on them.
    mExtraDataBundles = other.mExtraDataBundles;
    for (ZData::IDataBundle* bundle : mExtraDataBundles) {
        bundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &ZCondition::OnDataBundleDeleted));
        bundle->SetBurstMode(mFrameMode);
    }
}
