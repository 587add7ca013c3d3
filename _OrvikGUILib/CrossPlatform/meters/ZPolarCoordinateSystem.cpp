/*
 * Ties one polar axis to the renderer that reads it and forwards calls to them. New settings go to
 * the axis; the renderer holds a plain pointer to that same axis and sees them at its next layout
 * or drawing. Only the two setters that affect the label text start a layout themselves.
 */
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarCoordinateSystem.h"

#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxis.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxisRenderer.h"

ZPolarCoordinateSystem::ZPolarCoordinateSystem()
    : mAxis(std::make_unique<ZPolarAxis>())
    , mRenderer(std::make_unique<ZPolarAxisRenderer>())
{
    mRenderer->SetAxis(mAxis.get());
}

ZPolarCoordinateSystem::~ZPolarCoordinateSystem()
{
    // The renderer does not own the axis, so its pointer is cleared before either object is
    // destroyed.
    mRenderer->SetAxis(nullptr);
}

void ZPolarCoordinateSystem::SetAngles(const ZAngle& start, const ZAngle& end)
{
    mAxis->SetAngles(start, end);
}

void ZPolarCoordinateSystem::GetAngles(ZAngle& start, ZAngle& end) const
{
    start = mAxis->GetStartAngle();
    end = mAxis->GetEndAngle();
}

void ZPolarCoordinateSystem::SetCounterClockwise(bool counterClockwise)
{
    mAxis->SetCounterClockwise(counterClockwise);
}

// Label boxes already laid out stay as they are, as after SetAngles, SetCounterClockwise and
// SetManualTicks, until LayoutLabels runs again.
void ZPolarCoordinateSystem::SetRange(double low, double high)
{
    mAxis->SetRange(low, high);
}

void ZPolarCoordinateSystem::SetManualTicks(bool manual)
{
    mAxis->SetManualTicks(manual);
}

void ZPolarCoordinateSystem::SetAngularData(bool angular)
{
    mAxis->SetAngularData(angular);
    // In radians a label of 180 becomes 3.14, so the box widths, and with them the font size that
    // fits, can change.
    mRenderer->LayoutLabels();
}

void ZPolarCoordinateSystem::SetAngleInDegrees(bool degrees)
{
    mAxis->SetAngleInDegrees(degrees);
    mRenderer->LayoutLabels();
}

bool ZPolarCoordinateSystem::IsAngularData() const
{
    return mAxis->IsAngularData();
}

bool ZPolarCoordinateSystem::IsAngleInDegrees() const
{
    return mAxis->IsAngleInDegrees();
}

ZAngle ZPolarCoordinateSystem::AngleOfValue(double value) const
{
    return mAxis->AngleOfValue(value);
}

void ZPolarCoordinateSystem::GetValueRange(double& low, double& high) const
{
    mAxis->GetValueRange(low, high);
}

QPointF ZPolarCoordinateSystem::GetCenter() const
{
    return mAxis->GetCenter();
}

double ZPolarCoordinateSystem::GetRadius() const
{
    return mAxis->GetRadius();
}

QRectF ZPolarCoordinateSystem::GetAxisRect() const
{
    return mAxis->GetRect();
}

void ZPolarCoordinateSystem::SaveState(QDomElement& element)
{
    mAxis->SaveState(element);
}

void ZPolarCoordinateSystem::RestoreState(QDomElement& element)
{
    mAxis->RestoreState(element);
}
