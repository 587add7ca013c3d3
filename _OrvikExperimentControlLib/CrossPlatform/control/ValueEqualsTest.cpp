/*
 * Judges each value on its own, with no memory of earlier ones.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueEqualsTest.h"

bool ValueEqualsTest::Test(const ZDataValue& value)
{
    return Compare(AsDouble(value), Level()) == 0;
}
