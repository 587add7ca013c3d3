#pragma once
#include <QVector>

class GraphicsComponent;
class ICircuitDiagram;

// What a meter bound to a measurement drives in its diagram: its path (an ammeter itself, a
// voltmeter what it measures across) and the capacitors whose charge follows its recorded values.
class CapacitorAnimationPathInfo
{
public:
    CapacitorAnimationPathInfo(ICircuitDiagram* diagram, GraphicsComponent* meter, int isVoltmeterPath);
    virtual ~CapacitorAnimationPathInfo() = default;
    CapacitorAnimationPathInfo(const CapacitorAnimationPathInfo&) = delete;
    CapacitorAnimationPathInfo& operator=(const CapacitorAnimationPathInfo&) = delete;

    ICircuitDiagram* mDiagram;
    GraphicsComponent* mMeter;
    QVector<GraphicsComponent*> mPathComponents;
    int mIsVoltmeterPath;
    QVector<GraphicsComponent*> mDependents;
};
