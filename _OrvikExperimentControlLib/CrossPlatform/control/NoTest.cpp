/*
 * Accepts whatever value it is given without looking at it.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/NoTest.h"

bool NoTest::Test(const ZDataValue&)
{
    return true;
}
