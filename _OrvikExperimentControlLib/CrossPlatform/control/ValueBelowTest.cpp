/*
 * Equality passes here too, so a value at the level is accepted.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueBelowTest.h"

bool ValueBelowTest::Test(const ZDataValue& value)
{
    return Compare(AsDouble(value), Level()) <= 0;
}
