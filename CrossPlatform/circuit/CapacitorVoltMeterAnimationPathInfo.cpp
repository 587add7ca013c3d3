/*
 * Rebuilds the meter's list of path components from the diagram's answer, once at construction and
 * again at each UpdatePath call.
 */
#include "CrossPlatform/circuit/CapacitorVoltMeterAnimationPathInfo.h"

#include "CrossPlatform/circuit/ICircuitDiagram.h"

CapacitorVoltMeterAnimationPathInfo::CapacitorVoltMeterAnimationPathInfo(
    ICircuitDiagram* diagram, GraphicsComponent* meter)
    : CapacitorAnimationPathInfo(diagram, meter, 1)
{
    UpdatePath();
}

void CapacitorVoltMeterAnimationPathInfo::UpdatePath()
{
    // Without a meter or a diagram the old list stays as it was.
    if (!mMeter || !mDiagram)
        return;
    mPathComponents.clear();
    for (GraphicsComponent* item : mDiagram->GetMeasuredComponents(mMeter))
        mPathComponents.append(item);
}
