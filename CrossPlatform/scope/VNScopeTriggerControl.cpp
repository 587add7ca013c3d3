/*
 * Turns the scope's axes, level, edge and points per trace into calls on one trigger manager of
 * the experiment controller. Axis, bundle and recording events come in through handlers, which
 * update the members and then go through UpdateTimeWindow and ApplyTriggerSettings, where spans
 * and sample period are worked out, checked and sent. Pre and post spans, period and units are
 * shared state: UpdateTimeWindow and OnSamplingRateChanged write them, ApplyTriggerSettings reads
 * them. The manager and the bundle may both be null, so they are tested before use. Subscriptions
 * must be undone before the manager or the bundle they hang on is released.
 */
#include "CrossPlatform/scope/VNScopeTriggerControl.h"

#include "CrossPlatform/scope/IVNScopeTriggerControlOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZDataBundleDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/ZDuration.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZSensorSamplingRateEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QCursor>
#include <QDomElement>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace {

// These names are the saved format: SaveTriggerAttributes writes them and LoadTriggerAttributes
// looks for the same text, so a changed name makes existing documents load with the fallback
// values.
const QString EnabledAttribute = QStringLiteral("ScopeDisplayTriggerEnabled");
const QString TypeAttribute = QStringLiteral("ScopeDisplayTriggerType");
const QString LevelAttribute = QStringLiteral("ScopeDisplayTriggerLevel");
const QString OneShotAttribute = QStringLiteral("ScopeDisplayTriggerOneShotEnabled");
const QString PointsAttribute = QStringLiteral("ScopeDisplayTriggerPointsPerTrace");

// The unit code of the measurement an axis shows, and its source type; -1 and 0 without one.
void AxisMeasurement(ZLinearAxis* axis, int& kind, int& unit)
{
    ZData::IDataBundle* bundle = axis ? axis->GetBundle() : nullptr;
    // Without an axis or bundle both outputs stay untouched, so the caller must have set them to 0
    // and -1 beforehand, as ReadTimeAxisMeasurement does.
    if (!bundle)
        return;
    const int input = axis->GetBundleInput();
    kind = bundle->GetInputToken(input).GetDataSourceType();
    unit = bundle->GetInputUnit(input);
}

// A trace length the trigger can take: a missing or unusable count keeps the default, the rest is
// held between the minimum and the maximum.
double UsablePointsPerTrace(double points)
{
    // Tested before the clamp, because std::clamp only compares and would hand a NaN straight
    // back.
    if (!std::isfinite(points)) {
        qWarning() << "VNScopeTriggerControl: points per trace" << points << "replaced by"
                   << VNScopeTriggerControl::DefaultPointsPerTrace;
        return VNScopeTriggerControl::DefaultPointsPerTrace;
    }
    // A count of 20 becomes 50, 250000 becomes 100000, and 800 passes unchanged and without a
    // warning.
    const double kept = std::clamp(
        points, VNScopeTriggerControl::MinimumPoints, VNScopeTriggerControl::MaximumPointsPerTrace);
    if (kept != points)
        qWarning() << "VNScopeTriggerControl: points per trace" << points << "kept at" << kept;
    return kept;
}

} // namespace

VNScopeTriggerControl::VNScopeTriggerControl(
    QGraphicsItem* parent, IVNScopeTriggerControlOwner* owner, ZLinearAxis* levelAxis, ZLinearAxis* timeAxis)
    : QGraphicsWidget(parent)
    , mOwner(owner)
    , mLevelAxis(levelAxis)
    , mTimeAxis(timeAxis)
{
    SubscribeControl(true);
    // With an arrow length of 25 the item is 37.5 wide and 62.5 high; UpdatePosition and paint
    // both work from this size.
    setGeometry(QRectF(0.0, 0.0, 1.5 * ArrowLength, 2.5 * ArrowLength));
    setFocusPolicy(Qt::StrongFocus);
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    setCursor(Qt::OpenHandCursor);
    if (mLevelAxis) {
        mLevelAxis->AddCustomer(this);
        const double centre = mapToItem(mLevelAxis, rect().center()).y();
        const double value = std::clamp(
            mLevelAxis->PixelToValue(centre), mLevelAxis->GetMinimum(), mLevelAxis->GetMaximum());
        if (value != 0.0 && std::isfinite(value))
            SetTriggerLevel(value);
    }
    if (mTimeAxis) {
        mTimeAxis->AddCustomer(this);
        // The members still hold their initial 0 and -1 here, so no reset is needed before the
        // read.
        AxisMeasurement(mTimeAxis, mTimeAxisKind, mTimeAxisUnit);
    }
    // The manager must exist before the setters below run, since each of them stores its value and
    // passes it on only if there is a manager.
    ZExperimentControl::Instance()->CreateTrigger(mTriggerManager, ZTriggerManager::DisplayTrigger);
    if (mTriggerManager) {
        mTriggerManager->SensorSamplingRateChanging.AddHandler(
            ZTwoArgDelegate(this, &VNScopeTriggerControl::OnManagerRateChanging));
        mTriggerManager->SensorSamplingRateChanged.AddHandler(
            ZTwoArgDelegate(this, &VNScopeTriggerControl::OnManagerRateChanged));
    }
    SetTriggerLevel(0.0);
    SetTriggerType(RisingEdge);
    // mFrameMode starts at 2, so a new manager is told mode 1 here. Without a manager the member
    // stays at 2.
    if (mFrameMode != 1 && mTriggerManager) {
        mFrameMode = 1;
        mTriggerManager->SetFrameMode(1);
    }
    UpdatePosition();
    SetTriggerEnabled(false);
}

VNScopeTriggerControl::~VNScopeTriggerControl()
{
    // Goes first so that a recording mode change can no longer call into a control that is being
    // taken apart.
    SubscribeControl(false);
    if (mLevelAxis)
        mLevelAxis->RemoveCustomer(this);
    // One axis may serve as both level and time axis; the comparison keeps it from being asked
    // twice to drop the same customer.
    if (mTimeAxis && mTimeAxis != mLevelAxis)
        mTimeAxis->RemoveCustomer(this);
    if (mTriggerManager) {
        // The handlers come off while the manager is still held, because RemoveTrigger below gives
        // it up for good.
        mTriggerManager->SensorSamplingRateChanging.RemoveHandler(
            ZTwoArgDelegate(this, &VNScopeTriggerControl::OnManagerRateChanging));
        mTriggerManager->SensorSamplingRateChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNScopeTriggerControl::OnManagerRateChanged));
        // The controller deletes only live managers: a parked one is made live again to go.
        ZExperimentControl* control = ZExperimentControl::Instance();
        if (mTriggerManager->IsRemoved())
            control->RestoreTrigger(mTriggerManager);
        // False releases the manager, whereas SetTriggerActive passes true to park it and keep the
        // pointer for later.
        control->RemoveTrigger(mTriggerManager, false);
        mTriggerManager = nullptr;
    }
    // Must precede the deletion: it takes the handlers off the bundle and its data info, so
    // OnBundleDeleted is not called for a deletion made here.
    FollowBundle(false);
    if (mTriggerBundle) {
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(mTriggerBundle);
        mTriggerBundle = nullptr;
    }
    SetDataSource(nullptr);
}

void VNScopeTriggerControl::SubscribeControl(bool subscribe)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    const ZTwoArgDelegate handler(this, &VNScopeTriggerControl::OnRecordingSettingsChanged);
    // Removing before adding keeps a single subscription even if this is called with true twice.
    control->RecordingModeChanged.RemoveHandler(handler);
    if (subscribe)
        control->RecordingModeChanged.AddHandler(handler);
}

// A missing owner counts as inactive, which makes UpdateTimeWindow and ApplyTriggerSettings return
// without touching the trigger.
bool VNScopeTriggerControl::OwnerActive() const
{
    return mOwner && mOwner->IsActive();
}

bool VNScopeTriggerControl::OwnerAutomatic() const
{
    return mOwner && mOwner->IsAutomaticMode();
}

void VNScopeTriggerControl::PushLevel()
{
    // An unset level stays with the control; the trigger only ever hears numbers.
    if (mTriggerManager && std::isfinite(mLevel.GetValue()))
        mTriggerManager->SetThreshold(mLevel);
}

// The value is taken in the level's present unit, which is kept. A value that is not finite is
// stored but not passed to the manager.
void VNScopeTriggerControl::SetTriggerLevel(double value)
{
    mLevel = ZPhysicalQuantity(value, mLevel.GetUnit());
    PushLevel();
    UpdatePosition();
}

// The type is taken as given; LoadTriggerAttributes checks the range 0 to 6 before calling, and
// paint draws nothing for a type outside it.
void VNScopeTriggerControl::SetTriggerType(int type)
{
    mTriggerType = type;
    if (mTriggerManager)
        mTriggerManager->SetBehavior(type);
    UpdatePosition();
}

void VNScopeTriggerControl::SetTriggerEnabled(bool on)
{
    mTriggerEnabled = on;
    if (mTriggerManager)
        mTriggerManager->SetActive(on);
    UpdatePosition();
}

void VNScopeTriggerControl::SetOneShot(bool on)
{
    mOneShot = on;
    if (mTriggerManager)
        mTriggerManager->SetOneShot(on);
}

void VNScopeTriggerControl::SetFrameMode(int mode)
{
    // Without a manager the member is left alone too, so it does not run ahead of what a manager
    // has been told. The equality test spares the manager repeated calls, as axis range changes
    // come here often.
    if (mode == mFrameMode || !mTriggerManager)
        return;
    mFrameMode = mode;
    mTriggerManager->SetFrameMode(mode);
}

// The manager pointer is kept in both directions, so settings changed while it is parked still go
// to the same object.
void VNScopeTriggerControl::SetTriggerActive(bool on)
{
    if (!mTriggerManager)
        return;
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (on)
        control->RestoreTrigger(mTriggerManager);
    else
        control->RemoveTrigger(mTriggerManager, true);
}

void VNScopeTriggerControl::SetLevelAxis(ZLinearAxis* axis)
{
    if (axis == mLevelAxis)
        return;
    // The old axis keeps this control as its customer while it is still the time axis; otherwise
    // its range and unit changes would stop arriving.
    if (mLevelAxis && mLevelAxis != mTimeAxis)
        mLevelAxis->RemoveCustomer(this);
    mLevelAxis = axis;
    if (mLevelAxis)
        mLevelAxis->AddCustomer(this);
    UpdatePosition();
}

void VNScopeTriggerControl::SetTimeAxis(ZLinearAxis* axis)
{
    if (axis == mTimeAxis)
        return;
    if (mTimeAxis && mTimeAxis != mLevelAxis)
        mTimeAxis->RemoveCustomer(this);
    mTimeAxis = axis;
    if (mTimeAxis)
        mTimeAxis->AddCustomer(this);
    // Has to come before ApplyTriggerSettings, which picks its branch by the measurement kind.
    // With a null axis it leaves kind 0 and unit -1.
    ReadTimeAxisMeasurement();
    ApplyTriggerSettings();
}

void VNScopeTriggerControl::ReadTimeAxisMeasurement()
{
    // Reset first because AxisMeasurement writes nothing when the axis has no bundle; the previous
    // measurement would otherwise live on.
    mTimeAxisKind = 0;
    mTimeAxisUnit = -1;
    AxisMeasurement(mTimeAxis, mTimeAxisKind, mTimeAxisUnit);
}

void VNScopeTriggerControl::AddPointsPerTrace(double delta)
{
    // With 500 points a delta of -480 gives 20, which is held at 50. On a time axis the new count
    // changes the sample period over the same span; on another axis it changes the length of the
    // trace.
    mPointsPerTrace = std::clamp(mPointsPerTrace + delta, MinimumPoints, MaximumPointsPerTrace);
    UpdateTimeWindow();
    // Needed for axes that do not show time, where UpdateTimeWindow returns before it applies
    // anything.
    ApplyTriggerSettings();
}

void VNScopeTriggerControl::UpdateTimeWindow()
{
    // Only a time axis gives a window that can be read as pre and post spans. The pointer is
    // tested as well as the kind, since AxisDestroyed clears the pointer and leaves the kind.
    if (!OwnerActive() || mTimeAxisKind != TimeMeasurementKind || !mTimeAxis)
        return;
    double pre = mTimeAxis->GetMinimum();
    double post = mTimeAxis->GetMaximum();
    // Written as a negation so that a NaN maximum also falls back to 0.1, just as one at or below
    // zero does.
    if (!(post > 0.0))
        post = 0.1;
    // The pre span is the part of the axis left of zero, as a positive number. An axis from -0.1
    // to 0.4 gives pre 0.1 and post 0.4, and with 500 points a period of 0.5 / 500 = 0.001. An
    // axis from 0.2 to 0.7 gives pre 0 and post 0.7, counted from zero and not from the axis
    // start.
    pre = pre < 0.0 ? -pre : 0.0;
    mPreTrigger = pre;
    mPostTrigger = post;
    // The count is never below the minimum, so the period is finite whenever the spans are.
    const double period = (post + pre) / std::max(mPointsPerTrace, MinimumPoints);
    // A period that cannot be used leaves the last good one and its unit in place; the two are set
    // together so that they keep matching.
    if (std::isfinite(period) && period > 0.0) {
        mSamplePeriod = period;
        mSamplePeriodUnit = mTimeAxisUnit;
    }
    ApplyTriggerSettings();
}

// Chooses what to send by three things: whether there is a bundle, whether the time axis shows
// time, and whether the owner is automatic. A time axis sends the pre and post spans as they are;
// another measurement sends no pre span and a length of period times points.
void VNScopeTriggerControl::ApplyTriggerSettings()
{
    if (!mTriggerManager || !OwnerActive())
        return;
    // Nothing that is not a number, nor a negative span, ever reaches the trigger or the hardware.
    const bool usablePeriod = std::isfinite(mSamplePeriod) && mSamplePeriod > 0.0;
    const auto pushRate = [&] {
        if (usablePeriod)
            mTriggerManager->SetSamplingRate(SamplingRate(mSamplePeriod, mTimeAxisUnit));
    };
    const auto pushBuffers = [&](double pre, double post, int unit) {
        if (std::isfinite(pre) && std::isfinite(post) && pre >= 0.0 && post >= 0.0)
            mTriggerManager->SetDataLengths({ ZDuration(pre, unit), ZDuration(post, unit) });
    };
    const bool timeAxis = mTimeAxisKind == TimeMeasurementKind;
    if (!mTriggerBundle) {
        if (OwnerAutomatic() && timeAxis) {
            // Rate and lengths are sent as one group between Suspend and Resume. The two calls
            // must stay paired, with no return between them.
            mTriggerManager->Suspend();
            pushRate();
            pushBuffers(mPreTrigger, mPostTrigger, mTimeAxisUnit);
            mTriggerManager->Resume();
        } else if (mTimeAxisKind != 0 && usablePeriod) {
            // An axis without any measurement has kind 0 and sends nothing. Otherwise a period of
            // 0.002 with 500 points asks for a length of 1 after the trigger.
            pushBuffers(0.0, mSamplePeriod * mPointsPerTrace, mTimeAxisUnit);
        }
        return;
    }
    if (timeAxis) {
        mTriggerManager->Suspend();
        pushBuffers(mPreTrigger, mPostTrigger, mTimeAxisUnit);
        // Outside automatic mode the lengths still follow the axis, but the sampling rate is left
        // as it is.
        if (OwnerAutomatic())
            pushRate();
        mTriggerManager->Resume();
        return;
    }
    if (!usablePeriod)
        return;
    // A local copy is converted, so the stored period and its unit stay as they were. If the unit
    // cannot be turned into seconds, no lengths are sent.
    SamplingRate period(mSamplePeriod, mSamplePeriodUnit);
    if (mSamplePeriodUnit != SecondsUnit && !period.ConvertToUnit(SecondsUnit))
        return;
    pushBuffers(0.0, period.GetValue() * mPointsPerTrace, SecondsUnit);
}

void VNScopeTriggerControl::OnSamplingRateChanged(const ZPhysicalQuantity& rate)
{
    SamplingRate period(rate.GetValue(), rate.GetUnit());
    if (mTimeAxisKind == TimeMeasurementKind)
        period.ConvertToUnit(mTimeAxisUnit);
    // An unusable rate is stored as NaN on purpose: ApplyTriggerSettings then sees no usable
    // period and sends neither a rate nor a length made from it.
    mSamplePeriod = period.IsUsable() ? period.GetValue() : std::nan("");
    mSamplePeriodUnit = period.GetUnit();
    // On a time axis the frame mode is chosen from the axis span in RangeOrScaleChanged, so it is
    // not chosen a second time from the rate.
    if (!OwnerAutomatic() || mTimeAxisKind == TimeMeasurementKind)
        return;
    // Starts again from the reported rate, leaving the period stored above in its own unit.
    SamplingRate seconds(rate.GetValue(), rate.GetUnit());
    if (!seconds.ConvertToUnit(SecondsUnit) || !std::isfinite(seconds.GetValue()))
        return;
    // The product is the duration of a trace in seconds: 0.002 s with 500 points is 1 s and
    // selects mode 2, 0.0005 s gives 0.25 s and mode 1.
    SetFrameMode(seconds.GetValue() * mPointsPerTrace > FrameModeThreshold ? 2 : 1);
}

void VNScopeTriggerControl::OnManagerRateChanged(
    ExperimentControls::IExperimentControl&, Conditions::ZSensorSamplingRateEventArgs& args)
{
    OnSamplingRateChanged(args.Rate);
}

void VNScopeTriggerControl::OnRecordingSettingsChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs&)
{
    update();
}

void VNScopeTriggerControl::RangeOrScaleChanged(ZLinearAxis* axis)
{
    // Done for either axis, since the time axis gives the arrow its x and the level axis its y.
    UpdatePosition();
    if (axis != mTimeAxis || mTimeAxisKind != TimeMeasurementKind)
        return;
    UpdateTimeWindow();
    // A span of 0.4 selects mode 1 and a span of 2 selects mode 2; exactly 0.5 still counts as
    // mode 1.
    SetFrameMode(mTimeAxis->GetMaximum() - mTimeAxis->GetMinimum() > FrameModeThreshold ? 2 : 1);
}

void VNScopeTriggerControl::AxisDestroyed(ZLinearAxis* axis)
{
    // The axis is going away, so it is only forgotten and not called. Both tests run because one
    // axis can fill both roles.
    if (axis == mLevelAxis)
        mLevelAxis = nullptr;
    if (axis == mTimeAxis)
        mTimeAxis = nullptr;
}

void VNScopeTriggerControl::AxisMeasurementChanged(ZLinearAxis* axis, const ZDataToken& token)
{
    // Read before the trigger element is set, because SetTriggerElement uses the time axis unit
    // for the new bundle. A null token on the level axis is ignored and the present bundle stays.
    if (axis == mTimeAxis)
        ReadTimeAxisMeasurement();
    if (axis == mLevelAxis && !token.GetEUID().isNull())
        SetTriggerElement(token);
}

void VNScopeTriggerControl::AxisUnitChanged(ZLinearAxis* axis, int, int unit)
{
    if (axis == mTimeAxis)
        mTimeAxisUnit = unit;
    if (axis == mLevelAxis)
        ConvertLevelUnit(unit);
}

bool VNScopeTriggerControl::GetValueRange(ZLinearAxis* axis, double& minimum, double& maximum)
{
    if (axis != mLevelAxis)
        return false;
    // Minimum and maximum are the same value, so the level adds a single point to the range and no
    // width of its own.
    minimum = mLevel.GetValue();
    maximum = mLevel.GetValue();
    return true;
}

void VNScopeTriggerControl::ConvertLevelUnit(int unit)
{
    ZUnitConversion conversion;
    conversion.SetSourceUnit(mLevel.GetUnit());
    conversion.SetTargetUnit(unit);
    ZDataValue value = mLevel;
    // If the units have no conversion between them, the number is kept and only the unit changes:
    // a level of 5 stays 5 under the new unit.
    if (conversion.ComputeFactors() == ZUnitConversion::Ready)
        conversion.Convert(value);
    mLevel = ZPhysicalQuantity(value, unit);
    UpdatePosition();
}

void VNScopeTriggerControl::SetTriggerElement(const ZDataToken& token)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository ? repository->GetDataSource(token.GetEUID()) : nullptr;
    // Both the source and the measurement must be found before anything is changed, so an unknown
    // token leaves the old source and bundle in use.
    if (!source || !repository->GetMeasurement(token.GetEUID()))
        return;
    SetDataSource(source);
    // Input 0 of the new bundle is time and input 1 the trigger measurement, the index used for
    // level, colour and manager throughout. If no bundle is created, the previous one stays.
    if (ZData::IDataBundle* bundle = repository->CreateBundle2D(this)) {
        bundle->SetInput(1, token);
        if (mTimeAxis && mTimeAxis->GetBundle()) {
            const ZDataToken time = mTimeAxis->GetInputToken();
            if (!time.GetEUID().isNull()) {
                bundle->SetInput(0, time);
                bundle->SetInputUnit(0, mTimeAxisUnit);
            }
        }
        // The measurement is followed in the unit the level axis displays, so that level and axis
        // agree.
        if (mLevelAxis && mLevelAxis->GetBundle())
            bundle->SetInputUnit(1, mLevelAxis->GetBundle()->GetInputUnit(mLevelAxis->GetBundleInput()));
        SetTriggerBundle(bundle);
    }
    // The level keeps its number and takes over the new unit without conversion, since it now
    // refers to another measurement.
    if (mTriggerBundle)
        mLevel.SetUnit(mTriggerBundle->GetInputUnit(1));
    UpdateTimeWindow();
    ApplyTriggerSettings();
}

ZData::IDataInfo* VNScopeTriggerControl::TriggerDataInfo() const
{
    return mTriggerBundle ? mTriggerBundle->GetInputDataInfo(1) : nullptr;
}

// Can be called repeatedly: the old handlers are removed each time, and added again only when
// asked to follow.
void VNScopeTriggerControl::FollowBundle(bool follow)
{
    // Handled before the bundle test, so the symbol handler comes off even when there is no bundle
    // any more.
    if (mSymbolSource) {
        mSymbolSource->SymbolChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNScopeTriggerControl::OnSymbolChanged));
        mSymbolSource = nullptr;
    }
    if (!mTriggerBundle)
        return;
    const ZTwoArgDelegate deleted(this, &VNScopeTriggerControl::OnBundleDeleted);
    const ZTwoArgDelegate unit(this, &VNScopeTriggerControl::OnBundleInputUnitChanged);
    mTriggerBundle->BundleDeleted.RemoveHandler(deleted);
    mTriggerBundle->InputUnitChanged.RemoveHandler(unit);
    if (!follow)
        return;
    mTriggerBundle->BundleDeleted.AddHandler(deleted);
    mTriggerBundle->InputUnitChanged.AddHandler(unit);
    if (ZData::IDataInfo* info = TriggerDataInfo()) {
        mArrowFill = QColor::fromRgb(info->GetColor());
        mSymbolSource = info;
        info->SymbolChanged.AddHandler(ZTwoArgDelegate(this, &VNScopeTriggerControl::OnSymbolChanged));
    }
}

void VNScopeTriggerControl::SetTriggerBundle(ZData::IDataBundle* bundle)
{
    if (mTriggerBundle) {
        // Unfollowing first keeps the deletion below from coming back through OnBundleDeleted.
        FollowBundle(false);
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(mTriggerBundle);
    }
    mTriggerBundle = bundle;
    if (mTriggerBundle) {
        if (mTriggerManager)
            mTriggerManager->SetDataBundle(mTriggerBundle, 1);
        // Must follow the assignment, because FollowBundle works on mTriggerBundle and takes the
        // arrow colour from its input 1.
        FollowBundle(true);
    }
    ApplyTriggerSettings();
}

void VNScopeTriggerControl::OnBundleDeleted(ZData::IDataBundle& sender, ZData::ZDataBundleDeletedEventArgs&)
{
    if (&sender != mTriggerBundle)
        return;
    // FollowBundle removes its handlers through mTriggerBundle, so the pointer may be cleared only
    // afterwards. Clearing it keeps the destructor from deleting the bundle again.
    FollowBundle(false);
    mTriggerBundle = nullptr;
}

void VNScopeTriggerControl::OnBundleInputUnitChanged(
    ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs& args)
{
    // Input 1 carries the level's measurement; a unit change of the time input does not concern
    // the level.
    if (args.mInput == 1)
        ConvertLevelUnit(args.mNewUnit);
}

void VNScopeTriggerControl::OnSymbolChanged(ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs& args)
{
    mArrowFill = QColor::fromRgb(args.mSymbol.GetColor());
    update();
}

void VNScopeTriggerControl::OnDataSetAdded(ZData::IDataMeasurement&, ZData::ZDataSetAddedEventArgs& args)
{
    constexpr int RunGroup = 1;
    constexpr int UserEnteredGroup = 2;
    if (!OwnerActive() || (args.mDataGroup != RunGroup && args.mDataGroup != UserEnteredGroup))
        return;
    if (args.mDataSet)
        mArrowFill = QColor::fromRgb(args.mDataSet->GetColor());
    ZData::IDataInfo* info = TriggerDataInfo();
    // The bundle's input may now resolve to a different data info than the one listened to. The
    // symbol handler moves to it, so later colour changes still reach the arrow.
    if (info && info != mSymbolSource) {
        if (mSymbolSource)
            mSymbolSource->SymbolChanged.RemoveHandler(
                ZTwoArgDelegate(this, &VNScopeTriggerControl::OnSymbolChanged));
        mSymbolSource = info;
        info->SymbolChanged.AddHandler(ZTwoArgDelegate(this, &VNScopeTriggerControl::OnSymbolChanged));
    }
    update();
}

void VNScopeTriggerControl::SaveTriggerAttributes(QDomElement& element) const
{
    XmlWriteBoolAttribute(element, EnabledAttribute, mTriggerEnabled);
    element.setAttribute(TypeAttribute, mTriggerType);
    // The level is written as a bare number; on loading it is read in whatever unit the level has
    // at that moment.
    element.setAttribute(LevelAttribute, XmlDoubleText(mLevel.GetValue()));
    XmlWriteBoolAttribute(element, OneShotAttribute, mOneShot);
    element.setAttribute(PointsAttribute, XmlDoubleText(mPointsPerTrace));
}

void VNScopeTriggerControl::LoadTriggerAttributes(const QDomElement& element)
{
    bool enabled = false;
    XmlReadBoolAttribute(element, EnabledAttribute, enabled);
    SetTriggerEnabled(enabled);

    int type = XmlIntAttributeOr(element, TypeAttribute, 0);
    // A missing attribute reads as 0 and is accepted as type 0, while 9 or -1 is out of range and
    // becomes the rising edge.
    if (type < 0 || type > 6) {
        qWarning() << "VNScopeTriggerControl: unknown trigger type" << type << "read as the rising edge";
        type = RisingEdge;
    }
    SetTriggerType(type);

    double level = 0.0;
    XmlReadDoubleAttribute(element, LevelAttribute, level);
    // Checked here because SetTriggerLevel would store a value that is not finite but not send it,
    // leaving control and manager with different levels.
    if (!std::isfinite(level)) {
        qWarning() << "VNScopeTriggerControl: trigger level" << level << "read as 0";
        level = 0.0;
    }
    SetTriggerLevel(level);

    bool oneShot = false;
    XmlReadBoolAttribute(element, OneShotAttribute, oneShot);
    SetOneShot(oneShot);

    double points = std::nan("");
    XmlReadDoubleAttribute(element, PointsAttribute, points);
    // Zero, a file without the value, reads as the default like any other count that cannot be used.
    mPointsPerTrace = points == 0.0 ? DefaultPointsPerTrace : UsablePointsPerTrace(points);
    if (mTimeAxis)
        ReadTimeAxisMeasurement();
}
