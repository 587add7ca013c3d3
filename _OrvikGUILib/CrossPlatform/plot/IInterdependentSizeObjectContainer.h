#pragma once

class ZLinearAxis;

// The layout that places axes and is told when one needs another thickness.
class IInterdependentSizeObjectContainer
{
public:
    virtual ~IInterdependentSizeObjectContainer() = default;
    virtual void HorizontalAxisThicknessChanged(ZLinearAxis* axis, int difference = 0) = 0;
    virtual void VerticalAxisThicknessChanged(ZLinearAxis* axis) = 0;
};
