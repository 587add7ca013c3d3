#pragma once
#include "CrossPlatform/circuit/CapacitorAnimationPathInfo.h"

// The path record of a voltmeter: the components it measures across.
class CapacitorVoltMeterAnimationPathInfo : public CapacitorAnimationPathInfo
{
public:
    CapacitorVoltMeterAnimationPathInfo(ICircuitDiagram* diagram, GraphicsComponent* meter);

    // The path again from what the meter measures across now.
    void UpdatePath();
};
