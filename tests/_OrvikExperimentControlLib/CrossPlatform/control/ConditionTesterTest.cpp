/*
 * Feeds streams of values to condition testers and checks the answer to every value. Level testers
 * judge a value by itself, while the rising and falling testers also depend on the value before
 * it, so the order within a stream matters and each table row gets a new tester.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/NoTest.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueAboveTest.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueBelowTest.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueEqualsTest.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueFallsBelowTest.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueRisesAboveTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {
ZDataValue Set(double value)
{
    return ZDataValue::MakeSet(value);
}

struct TesterCase
{
    const char* mName;
    std::function<std::unique_ptr<ConditionTester>()> mMake;
    // Runs parallel to mAnswers. The loop goes by the length of this vector and indexes the other
    // unchecked, so both must have the same length.
    std::vector<ZDataValue> mValues;
    std::vector<bool> mAnswers;
};

template <class Tester> std::function<std::unique_ptr<ConditionTester>()> Level(double level)
{
    // The level is captured by value, as the factory is called long after Level has returned.
    return [level] { return std::make_unique<Tester>(Set(level)); };
}
} // namespace

TEST(ConditionTesterTest, AnswersEachStreamAsTheTableSays)
{
    const ZDataValue nan(ZDataValue::StateImaginary, std::nan(""));
    // With level 0, 1e-17 off still counts as at the level and 1e-15 does not. Reaching the level
    // already counts as a rise: 1, 2, 2 against level 2 answers false, true, true.
    const std::vector<TesterCase> cases = {
        { "above: at, within tolerance, below", Level<ValueAboveTest>(0),
            { Set(0), Set(-1e-17), Set(-1e-15) }, { true, true, false } },
        { "below: at, within tolerance, above", Level<ValueBelowTest>(0), { Set(0), Set(1e-17), Set(1e-15) },
            { true, true, false } },
        { "equals", Level<ValueEqualsTest>(0), { Set(1e-17), Set(1e-15) }, { true, false } },
        { "rises across", Level<ValueRisesAboveTest>(2), { Set(1), Set(3) }, { false, true } },
        { "rises from above", Level<ValueRisesAboveTest>(2), { Set(3), Set(4) }, { false, false } },
        { "rises onto the level and stays", Level<ValueRisesAboveTest>(2), { Set(1), Set(2), Set(2) },
            { false, true, true } },
        { "falls across", Level<ValueFallsBelowTest>(2), { Set(3), Set(1) }, { false, true } },
        { "not a number", Level<ValueAboveTest>(0), { nan }, { true } },
        { "not a number below", Level<ValueBelowTest>(0), { nan }, { false } },
        { "not a number equals", Level<ValueEqualsTest>(0), { nan }, { false } },
        { "no test", [] { return std::make_unique<NoTest>(); }, { ZDataValue(), Set(-5), nan },
            { true, true, true } },
    };
    for (const TesterCase& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        std::unique_ptr<ConditionTester> tester = testCase.mMake();
        for (size_t i = 0; i < testCase.mValues.size(); ++i)
            EXPECT_EQ(tester->Test(testCase.mValues[i]), testCase.mAnswers[i]) << "value " << i;
    }
}

TEST(ConditionTesterTest, AResetEdgeTesterOnlyRecordsItsNextValue)
{
    ValueFallsBelowTest falls(Set(2));
    EXPECT_FALSE(falls.Test(Set(3)));
    // Forgets the 3, so the following 1 has nothing to fall from. The next pair, 3 then 1, crosses
    // level 2 and answers true.
    falls.Reset();
    EXPECT_FALSE(falls.Test(Set(1)));
    EXPECT_FALSE(falls.Test(Set(3)));
    EXPECT_TRUE(falls.Test(Set(1)));
}
