/*
 * Passes when the previous value was at or above the level and the current one is at or below it;
 * without a previous value it fails.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueFallsBelowTest.h"

bool ValueFallsBelowTest::Test(const ZDataValue& value)
{
    bool passes = false;
    if (mHavePrevious) {
        const double previous = AsDouble(mPrevious);
        const double current = AsDouble(value);
        passes = Compare(previous, Level()) >= 0 && Compare(Level(), current) >= 0;
    }
    mHavePrevious = true;
    mPrevious = value;
    return passes;
}
