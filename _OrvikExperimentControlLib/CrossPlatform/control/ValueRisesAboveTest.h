#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/EdgeConditionTester.h"

// Behaviour 2 (PositiveEdge): the stream rises to or above the level.
class ValueRisesAboveTest : public EdgeConditionTester
{
public:
    explicit ValueRisesAboveTest(const ZDataValue& level)
        : EdgeConditionTester(level, true)
    {
    }

    bool Test(const ZDataValue& value) override { return TestEdge(value); }
};
