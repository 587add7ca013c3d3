#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionTester.h"

// Behaviour 4 (IsAbove): passes when the value is at or above the level.
class ValueAboveTest : public ConditionTester
{
public:
    using ConditionTester::ConditionTester;

    bool Test(const ZDataValue& value) override;
};
