/*
 * Sits in a data chain as a gate with three states: idle after construction, testing after Arm,
 * and passing once a value meets the condition. Changes are held back in the first two states and
 * forwarded through the base class in the third.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/SoftTriggerAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionTesterAdapter.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ICondition.h"

SoftTriggerAdapter::SoftTriggerAdapter(Conditions::ICondition* condition)
    : ZDataAdapter(AdapterRank)
    , mCondition(condition)
{
}

SoftTriggerAdapter::~SoftTriggerAdapter()
{
    if (Destroyed.HandlerCount() > 0)
        Destroyed.Raise(*this);
}

void SoftTriggerAdapter::GetAdapterToken(ZAdapterToken& token)
{
    token = ZAdapterToken(0, TypeSoftTrigger, int32_t(mRank), QVariant(0.0), QVariant(0.0), QVariant());
}

void SoftTriggerAdapter::Arm()
{
    mTesting = true;
    mPassing = false;
}

void SoftTriggerAdapter::OnDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args)
{
    if (mTesting && mCondition && args.mLastIndex != -1 && args.mFirstIndex >= 0) {
        // If rows 10 to 14 arrive and 12 is the first to pass, the trigger gets row 12's time from
        // the upstream, 13 and 14 go untested, and the whole change is forwarded.
        for (int32_t index = args.mFirstIndex; index <= args.mLastIndex; ++index) {
            ZDataValue value;
            if (sender.GetValue(uint32_t(index), value) != 0 || !ConditionTesterAdapter::IsTestable(value)
                || !mCondition->Test(value))
                continue;
            // Both flags change before RaiseTriggered, so a handler that calls Arm is not
            // overruled and this change is then held back.
            mTesting = false;
            mPassing = true;
            ZDataValue time;
            if (mUpstream)
                mUpstream->GetIndependentValue(uint32_t(index), time);
            mCondition->RaiseTriggered(time.GetRealValue());
            break;
        }
    }
    if (mPassing)
        ZDataAdapter::OnDataChanged(sender, args);
}
