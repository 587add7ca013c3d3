#pragma once

#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionTester.h"

// Behaviour 0 (None): passes when every value passes.
class NoTest : public ConditionTester
{
public:
    NoTest()
        : ConditionTester(ZDataValue::MakeSet(0.0))
    {
    }

    bool Test(const ZDataValue& value) override;
};
