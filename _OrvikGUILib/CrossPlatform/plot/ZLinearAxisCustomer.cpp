/*
 * Gives a customer defaults for everything but AxisDestroyed, so that it overrides just the
 * changes it cares about.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"

void ZLinearAxisCustomer::AxisRangeChanged(ZLinearAxis*)
{
}

void ZLinearAxisCustomer::AxisGeometryChanged(ZLinearAxis* axis)
{
    // Moving or resizing the axis shifts its values on screen, so a customer that handles only
    // range changes still hears of it.
    AxisRangeChanged(axis);
}

void ZLinearAxisCustomer::AxisRangeChangedByUser(ZLinearAxis*)
{
}
void ZLinearAxisCustomer::AxisDivisionsChanged(ZLinearAxis*)
{
}
void ZLinearAxisCustomer::AxisRemoved(ZLinearAxis*)
{
}
void ZLinearAxisCustomer::AxisAdded(ZLinearAxis*)
{
}
void ZLinearAxisCustomer::AxisOwnerChanged(ZLinearAxis*)
{
}
void ZLinearAxisCustomer::AxisMeasurementAboutToChange(ZLinearAxis*, const ZDataToken&)
{
}
void ZLinearAxisCustomer::AxisMeasurementChanged(ZLinearAxis*, const ZDataToken&)
{
}
void ZLinearAxisCustomer::AxisUnitChanged(ZLinearAxis*, int, int)
{
}
void ZLinearAxisCustomer::AxisFocusChanged(ZLinearAxis*, bool)
{
}
void ZLinearAxisCustomer::AxisHoverChanged(ZLinearAxis*, bool)
{
}

bool ZLinearAxisCustomer::GetValueRange(ZLinearAxis*, double&, double&)
{
    // Both outputs stay untouched here, so the caller must test the result before reading them.
    return false;
}
