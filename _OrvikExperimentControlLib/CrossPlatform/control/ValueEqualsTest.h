#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionTester.h"

// Behaviour 6 (Equals): passes when the value equals the level.
class ValueEqualsTest : public ConditionTester
{
public:
    using ConditionTester::ConditionTester;

    bool Test(const ZDataValue& value) override;
};
