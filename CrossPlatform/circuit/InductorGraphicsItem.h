#pragma once
#include "CrossPlatform/circuit/CircuitGraphicsItem.h"

// An inductor: no value and no picture of its own; the netlist joins its nets with a 0 V element.
// Main thread only.
class InductorGraphicsItem : public CircuitGraphicsItem
{
    Q_OBJECT

public:
    static constexpr int Type = UserType + 29;

    InductorGraphicsItem(const QString& symbolPath, QGraphicsItem* parent);

    int GetComponentType() const override;
    bool IsCurrentLimiting() const override { return false; }
    int type() const override { return Type; }
};
