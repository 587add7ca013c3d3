#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/EdgeConditionTester.h"

// Behaviour 3 (NegativeEdge): the stream falls to or below the level.
class ValueFallsBelowTest : public EdgeConditionTester
{
public:
    explicit ValueFallsBelowTest(const ZDataValue& level)
        : EdgeConditionTester(level, false)
    {
    }

    bool Test(const ZDataValue& value) override { return TestEdge(value); }
};
