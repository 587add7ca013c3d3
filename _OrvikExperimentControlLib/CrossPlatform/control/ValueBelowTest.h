#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionTester.h"

// Behaviour 5 (IsBelow): passes when the value is at or below the level.
class ValueBelowTest : public ConditionTester
{
public:
    using ConditionTester::ConditionTester;

    bool Test(const ZDataValue& value) override;
};
