#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionTester.h"

// Behaviour 2 (PositiveEdge): passes when the stream rises to or above the level from one value to the next
// (touching the level counts). The first value after construction or Reset is only recorded.
class ValueRisesAboveTest : public ConditionTester
{
public:
    using ConditionTester::ConditionTester;

    void Reset() override { mHavePrevious = false; }
    bool Test(const ZDataValue& value) override;

private:
    ZDataValue mPrevious = ZDataValue::MakeSet(0.0);
    bool mHavePrevious = false;
};
