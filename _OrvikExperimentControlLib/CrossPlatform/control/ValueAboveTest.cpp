/*
 * Equality counts as passing, since a Compare result of 0 is accepted.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueAboveTest.h"

bool ValueAboveTest::Test(const ZDataValue& value)
{
    return Compare(AsDouble(value), Level()) >= 0;
}
