/*
 * Stores the constructor's three arguments; both component lists start out empty.
 */
#include "CrossPlatform/circuit/CapacitorAnimationPathInfo.h"

CapacitorAnimationPathInfo::CapacitorAnimationPathInfo(
    ICircuitDiagram* diagram, GraphicsComponent* meter, int isVoltmeterPath)
    : mDiagram(diagram)
    , mMeter(meter)
    , mIsVoltmeterPath(isVoltmeterPath)
{
}
