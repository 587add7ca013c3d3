/*
 * Turns the settings copied from a trigger manager into a value test and a frame control set-up.
 * Setters for threshold, behaviour, frame mode and data lengths store through ZCondition first and
 * then pass the value on to the tester or the frame control. Incoming values are judged by Test,
 * and RaiseTriggered afterwards resets the tester or, for a one-shot trigger, drops it. The frame
 * control is not owned and may be null, in which case it is simply skipped.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZSoftTrigger.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/NoTest.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueAboveTest.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueBelowTest.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueFallsBelowTest.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueRisesAboveTest.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZFrameControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QTextStream>

#include <cmath>

namespace {
// A length in seconds, which the frame control takes; NaN when it has no time unit.
double LengthInSeconds(ZDuration length)
{
    if (!length.ConvertToUnit(SamplingRate::Seconds))
        return std::nan("");
    return length.GetRealValue();
}
} // namespace

ZSoftTrigger::ZSoftTrigger(ZTriggerManager* manager, ZFrameControl* frameControl)
    : ZTrigger(QUuid())
    , mFrameControl(frameControl)
    , mTester(std::make_unique<NoTest>())
    , mManager(manager)
{
    if (!manager)
        return;
    // The settings are copied before the manager's handler is added, so nothing raised during the
    // copying reaches the manager.
    CopyFrom(*manager);
    ConditionTriggered.AddHandler(ZTwoArgDelegate(manager, &ZTriggerManager::OnSoftTriggerTriggered));
}

ZSoftTrigger::~ZSoftTrigger()
{
    // The soft trigger adapter on the trigger input tests through this trigger.
    if (mFrameControl && mFrameControl->GetTriggerCondition() == this)
        mFrameControl->ClearTriggerSource();
    mTester.reset();
}

int ZSoftTrigger::SetFrameMode(int32_t mode)
{
    ZCondition::SetFrameMode(mode);
    if (mFrameControl)
        mFrameControl->SetFrameMode(mode);
    return ExperimentControls::Ok;
}

int ZSoftTrigger::SetThreshold(const ZPhysicalQuantity& threshold)
{
    ZCondition::SetThreshold(threshold);
    // The tester is null after DropTester, yet the threshold may still change; the next
    // SetBehavior that builds a tester picks up the stored value.
    if (mTester)
        mTester->SetLevel(ZDataValue::MakeSet(mThreshold.GetRealValue()));
    return ExperimentControls::Ok;
}

int ZSoftTrigger::SetBehavior(int32_t behavior)
{
    ZCondition::SetBehavior(behavior);
    // The level comes from the stored threshold, so a new tester starts with the current one.
    // Replacing the tester discards the old one's state and also ends the effect of an earlier
    // DropTester.
    const ZDataValue level = ZDataValue::MakeSet(mThreshold.GetRealValue());
    switch (behavior) {
    case Conditions::None:
        mTester = std::make_unique<NoTest>();
        break;
    case Conditions::PositiveEdge:
        mTester = std::make_unique<ValueRisesAboveTest>(level);
        break;
    case Conditions::NegativeEdge:
        mTester = std::make_unique<ValueFallsBelowTest>(level);
        break;
    case Conditions::IsAbove:
        mTester = std::make_unique<ValueAboveTest>(level);
        break;
    case Conditions::IsBelow:
        mTester = std::make_unique<ValueBelowTest>(level);
        break;
    default:
        // Immediate, Equals and unknown codes keep the tester in place.
        return ExperimentControls::Ok;
    }
    // NoTest is built without a level and gets it here; the other testers already received the
    // same one in their constructors.
    mTester->SetLevel(level);
    return ExperimentControls::Ok;
}

int ZSoftTrigger::AddDataBundle(ZData::IDataBundle* bundle)
{
    if (mFrameControl)
        mFrameControl->AddDataBundle(bundle);
    return ExperimentControls::Ok;
}

int ZSoftTrigger::RemoveDataBundle(ZData::IDataBundle* bundle)
{
    if (mFrameControl)
        mFrameControl->RemoveDataBundle(bundle);
    return ExperimentControls::Ok;
}

int ZSoftTrigger::SetDataBundle(ZData::IDataBundle* bundle, int32_t input)
{
    if (!bundle)
        return ExperimentControls::Ignored;
    if (mFrameControl) {
        mFrameControl->AddDataBundle(bundle);
        // This trigger is passed as the condition, which is what the destructor compares against
        // before it clears the trigger source.
        mFrameControl->SetTriggerSource(bundle, input, this);
    }
    return ExperimentControls::Ok;
}

int ZSoftTrigger::SetSamplingRate(const SamplingRate& rate)
{
    return ApplyRateToSourceSensors(rate, mManager ? mManager->GetSettingsId() : 0);
}

bool ZSoftTrigger::Test(const ZDataValue& value)
{
    // An inactive trigger passes every value, while an active one whose tester was dropped passes
    // none.
    if (!mActive)
        return true;
    return mTester && mTester->Test(value);
}

int ZSoftTrigger::SetDataLengths(const DataLengths& lengths)
{
    // The base call must come first, because the window below is computed from the stored lengths
    // and not from the argument.
    ZCondition::SetDataLengths(lengths);
    if (mFrameControl)
        mFrameControl->SetWindow(LengthInSeconds(mPreDataLength), LengthInSeconds(mPostDataLength));
    return ExperimentControls::Ok;
}

void ZSoftTrigger::RaiseTriggered(double time)
{
    ZCondition::RaiseTriggered(time);
    // The check covers a trigger raised again after its tester was dropped.
    if (mTester)
        mTester->Reset();
    // Without a tester an active trigger fails every test, so it stays quiet until SetBehavior
    // builds a new one.
    if (mOneShot)
        DropTester();
}

void ZSoftTrigger::CopyFrom(ZCondition& other)
{
    // The base copies the fields; the calls below then send those same fields through this class's
    // setters, so that the tester and the frame control receive them as well.
    ZCondition::CopyFrom(other);
    SetOneShot(mOneShot);
    SetThreshold(mThreshold);
    SetDataLengths(DataLengths(mPreDataLength, mPostDataLength));
    SetFrameMode(mFrameMode);
    if (mDataBundle)
        SetDataBundle(mDataBundle, 1);
    for (ZData::IDataBundle* bundle : mExtraDataBundles)
        AddDataBundle(bundle);
    // Set after the threshold, so that the new tester is built with the copied level. Immediate,
    // used for an inactive trigger, builds no tester and keeps the one in place.
    SetBehavior(mActive ? mBehavior : int32_t(Conditions::Immediate));
    mSourceSensors = other.GetSourceSensors();
}

void ZSoftTrigger::DropTester()
{
    mTester.reset();
}

QString ZSoftTrigger::GetOwnerName() const
{
    QString text;
    QTextStream stream(&text);
    // The object's address in hexadecimal tells one soft trigger from another.
    stream << "Soft trigger( " << Qt::hex << reinterpret_cast<quintptr>(this) << " )";
    return text;
}
