#pragma once
#include "CrossPlatform/circuit/CircuitGraphicsItem.h"

// A motor: a fixed resistance for the netlist and a picture that stays upright when the motor turns.
// Main thread only.
class MotorGraphicsItem : public CircuitGraphicsItem
{
    Q_OBJECT

public:
    static constexpr int Type = UserType + 27;
    static constexpr double FixedOhms = 30;

    MotorGraphicsItem(const QString& symbolPath, QGraphicsItem* parent);

    int GetComponentType() const override;
    bool IsCurrentLimiting() const override { return true; }
    double GetValue() const override { return mResistance; }
    // Shows no floating buttons when made.
    void Setup() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

    double GetResistance() const { return mResistance; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    double mResistance = FixedOhms;
};
