#pragma once

class ZDataToken;
class ZLinearAxis;

// Anything that draws against a linear axis and is told of its changes by kind. A customer is held,
// not owned, by the axes it listens to.
// Threading: the main thread.
class ZLinearAxisCustomer
{
public:
    virtual ~ZLinearAxisCustomer() = default;
    virtual void AxisRangeChanged(ZLinearAxis* axis);
    virtual void AxisGeometryChanged(ZLinearAxis* axis);
    virtual void AxisRangeChangedByUser(ZLinearAxis* axis);
    virtual void AxisDivisionsChanged(ZLinearAxis* axis);
    virtual void AxisRemoved(ZLinearAxis* axis);
    virtual void AxisAdded(ZLinearAxis* axis);
    // The axis is going; drop every pointer to it.
    virtual void AxisDestroyed(ZLinearAxis* axis) = 0;
    virtual void AxisOwnerChanged(ZLinearAxis* axis);
    virtual void AxisMeasurementAboutToChange(ZLinearAxis* axis, const ZDataToken& token);
    virtual void AxisMeasurementChanged(ZLinearAxis* axis, const ZDataToken& token);
    virtual void AxisUnitChanged(ZLinearAxis* axis, int previousUnit, int unit);
    virtual void AxisFocusChanged(ZLinearAxis* axis, bool hasFocus);
    virtual void AxisHoverChanged(ZLinearAxis* axis, bool hovered);
    // The range of the customer's data along the axis; false when it has none.
    virtual bool GetValueRange(ZLinearAxis* axis, double& minimum, double& maximum);
};
