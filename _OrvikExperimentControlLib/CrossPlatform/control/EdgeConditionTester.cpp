/*
 * Detects a level crossing by comparing each value with the one before.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/EdgeConditionTester.h"

bool EdgeConditionTester::TestEdge(const ZDataValue& value)
{
    bool passes = false;
    if (mHavePrevious) {
        const double previous = AsDouble(mPrevious);
        const double current = AsDouble(value);
        // Rising with level 5: 4 then 6 passes, 6 then 7 does not.
        passes = mRising ? Compare(previous, Level()) <= 0 && Compare(Level(), current) <= 0
                         : Compare(previous, Level()) >= 0 && Compare(Level(), current) >= 0;
    }
    mHavePrevious = true;
    mPrevious = value;
    return passes;
}
