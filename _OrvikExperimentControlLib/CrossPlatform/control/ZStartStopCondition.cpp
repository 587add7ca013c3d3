/*
 * Tests a recording's start or stop condition in software. BeginWatching turns the behaviour code
 * and the threshold into a tester and connects a private bundle to the data source. The bundle's
 * adapter holds this condition, whose Test hands a value to the tester, and RaiseTriggered ends
 * the watching before it passes the trigger on. mActive gates both ends: BeginWatching and
 * EndWatching do nothing while it is false, so the condition has to be active before watching
 * starts.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartStopCondition.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionTesterAdapter.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionXml.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/NoTest.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueAboveTest.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueBelowTest.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueEqualsTest.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueFallsBelowTest.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueRisesAboveTest.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomElement>

const QString ZStartStopCondition::UseHardwareTriggeringAttribute = QStringLiteral("UseHardwareTriggering");

namespace {
// Returns null for a code without a tester, Immediate among them. Test then answers from mBehavior
// alone.
std::unique_ptr<ConditionTester> MakeTester(int32_t behavior, const ZDataValue& level)
{
    switch (behavior) {
    case Conditions::None:
        return std::make_unique<NoTest>();
    case Conditions::PositiveEdge:
        return std::make_unique<ValueRisesAboveTest>(level);
    case Conditions::NegativeEdge:
        return std::make_unique<ValueFallsBelowTest>(level);
    case Conditions::IsAbove:
        return std::make_unique<ValueAboveTest>(level);
    case Conditions::IsBelow:
        return std::make_unique<ValueBelowTest>(level);
    case Conditions::Equals:
        return std::make_unique<ValueEqualsTest>(level);
    default:
        return nullptr;
    }
}

// Takes the value by copy and converts that copy, so the caller's quantity keeps its number.
ZDataValue Converted(ZDataValue value, int32_t fromUnit, int32_t toUnit)
{
    ZUnitConversion conversion;
    conversion.SetSourceUnit(fromUnit);
    conversion.SetTargetUnit(toUnit);
    conversion.Convert(value);
    return value;
}
} // namespace

ZStartStopCondition::ZStartStopCondition(bool isStartCondition)
    : ZCondition(QUuid())
    , mIsStartCondition(isStartCondition)
{
    // A start or stop condition fires once; SetOneShot below refuses to change this.
    mOneShot = true;
    if (ZData::IRepository* repository = Repository())
        repository->DataSourceReplaced.AddHandler(
            ZTwoArgDelegate(this, &ZStartStopCondition::OnDataSourceReplaced));
}

ZStartStopCondition::~ZStartStopCondition()
{
    if (mWatchBundle) {
        if (ZData::IRepository* repository = Repository())
            repository->DataSourceReplaced.RemoveHandler(
                ZTwoArgDelegate(this, &ZStartStopCondition::OnDataSourceReplaced));
        // Detaches the adapter and the deletion handler while this object is still whole, since
        // the bundle itself may be deleted later.
        ReleaseWatchBundle();
    }
    mTester.reset();
}

QString ZStartStopCondition::GetOwnerName() const
{
    return QStringLiteral("Start/Stop condition.");
}

void ZStartStopCondition::Save(QDomElement& element)
{
    ZCondition::Save(element);
    element.setAttribute(UseHardwareTriggeringAttribute, ConditionXml::BoolText(mUseHardwareTriggering));
}

void ZStartStopCondition::Load(QDomElement& element)
{
    // A null element leaves the condition as it was, and a missing attribute keeps the present
    // hardware setting.
    if (element.isNull())
        return;
    ZCondition::Load(element);
    QString text;
    if (ConditionXml::ReadAttribute(element, UseHardwareTriggeringAttribute, text))
        mUseHardwareTriggering = ConditionXml::ReadInt(text) != 0;
}

int ZStartStopCondition::SetOneShot(bool)
{
    return ExperimentControls::NotSupported;
}

bool ZStartStopCondition::Test(const ZDataValue& value)
{
    if (mTester)
        return mTester->Test(value);
    return mBehavior == Conditions::Immediate;
}

bool ZStartStopCondition::SetUseHardwareTriggering(bool use)
{
    mUseHardwareTriggering = use;
    return true;
}

void ZStartStopCondition::RaiseTriggered(double time)
{
    // Watching ends before the event goes out, so handlers already find the condition inactive,
    // without tester or bundle, and a further value cannot trigger it again.
    EndWatching();
    ZCondition::RaiseTriggered(time);
}

void ZStartStopCondition::CopyFrom(ZCondition& other)
{
    ZCondition::CopyFrom(other);
    // The two extra fields exist only in another start/stop condition; copying from a different
    // kind of condition leaves them alone.
    if (auto* condition = dynamic_cast<ZStartStopCondition*>(&other)) {
        mUseHardwareTriggering = condition->mUseHardwareTriggering;
        mIsStartCondition = condition->mIsStartCondition;
    }
}

void ZStartStopCondition::OnDataSourceUnitChanged()
{
    ZData::IDataSource* source = FindDataSource(mDataSourceId);
    if (!source)
        return;
    const int32_t unit = source->GetDefaultUnit();
    // mDataSourceUnit still names the unit the threshold was expressed in, so it must be read here
    // before it is overwritten below. Updated first, source and target would be the same unit and
    // the number would not change.
    const ZDataValue value = Converted(mThreshold, mDataSourceUnit, unit);
    mThreshold = ZPhysicalQuantity(value, mThreshold.GetUnit());
    mDataSourceUnit = unit;
}

void ZStartStopCondition::BeginWatching()
{
    if (!mActive)
        return;
    // The level tested is the threshold less the offset: a threshold of 10 with an offset of 2
    // gives a tester for 8, before the unit conversion.
    ZDataValue level = mThreshold.Difference(mOffset);
    // Values arrive in the source's base unit; the threshold is in its default unit.
    if (ZData::IDataSource* source = FindDataSource(mDataSourceId))
        level = Converted(level, source->GetDefaultUnit(), source->GetBaseUnit());
    // The tester is made anew on every call, so a changed threshold takes effect even when the
    // bundle below already exists.
    if (std::unique_ptr<ConditionTester> tester = MakeTester(mBehavior, level))
        mTester = std::move(tester);
    ZData::IRepository* repository = Repository();
    if (mWatchBundle || !repository)
        return;
    const ZDataToken token = repository->GetDataSetToken(WatchedSourceId(mDataSourceId), QUuid());
    mWatchBundle = repository->CreateBundle1D(this);
    if (!mWatchBundle)
        return;
    // If the bundle is deleted from elsewhere, this handler clears both raw pointers, so neither
    // is used afterwards.
    mWatchBundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &ZStartStopCondition::OnWatchBundleDeleted));
    mWatchBundle->Open();
    mWatchBundle->SetAuxiliaryFlag(false);
    mWatchBundle->SetInput(0, token);
    auto adapter = std::make_unique<ConditionTesterAdapter>(this);
    // Zero means the bundle accepted the adapter; release() then gives up ownership and
    // mWatchAdapter only observes it. With another answer the unique_ptr deletes the adapter and
    // mWatchAdapter stays null.
    if (mWatchBundle->AddInputAdapter(0, adapter.get()) == 0)
        mWatchAdapter = adapter.release();
}

void ZStartStopCondition::EndWatching()
{
    if (!mActive)
        return;
    SetActive(false);
    mTester.reset();
    ReleaseWatchBundle();
}

void ZStartStopCondition::ReleaseWatchBundle()
{
    ZData::IDataBundle* bundle = mWatchBundle;
    if (!bundle)
        return;
    // Cleared before the deletion is requested, so IsWatching already answers false and a nested
    // call returns at the test above.
    mWatchBundle = nullptr;
    bundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZStartStopCondition::OnWatchBundleDeleted));
    // The bundle goes on the repository's next turn; until then its adapter must not call back here.
    if (mWatchAdapter)
        mWatchAdapter->ForgetCondition();
    mWatchAdapter = nullptr;
    if (ZData::IRepository* repository = Repository())
        repository->DeleteBundle(bundle);
}

void ZStartStopCondition::OnWatchBundleDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
{
    mWatchBundle = nullptr;
    mWatchAdapter = nullptr;
}

void ZStartStopCondition::OnDataSourceReplaced(ZData::IRepository&, ZData::ZDataSourceReplacedEventArgs& args)
{
    // Follows the source to its new identifier; replacements of other sources are ignored.
    if (args.mOldId == mDataSourceId)
        SetDataSourceId(args.mNewId);
}
