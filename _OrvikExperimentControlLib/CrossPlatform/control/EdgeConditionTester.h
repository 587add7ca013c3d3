#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionTester.h"

// The common part of the two edge tests: the stream passes when it moves from one side of the level
// onto or across it between two values (touching the level counts). The first value after
// construction or Reset is only recorded.
class EdgeConditionTester : public ConditionTester
{
public:
    void Reset() override { mHavePrevious = false; }

protected:
    // rising: from at or below the level to at or above it; otherwise the reverse.
    EdgeConditionTester(const ZDataValue& level, bool rising)
        : ConditionTester(level)
        , mRising(rising)
    {
    }
    bool TestEdge(const ZDataValue& value);

private:
    ZDataValue mPrevious = ZDataValue::MakeSet(0.0);
    bool mHavePrevious = false;
    bool mRising;
};
