#pragma once

class ZLinearAxis;

// The layout that places axes and is told when one needs another thickness. True: laid out at once;
// false: the layout was left to somebody else.
class IInterdependentSizeObjectContainer
{
public:
    virtual ~IInterdependentSizeObjectContainer() = default;
    virtual bool HorizontalAxisThicknessChanged(ZLinearAxis* axis, int difference = 0) = 0;
    virtual bool VerticalAxisThicknessChanged(ZLinearAxis* axis) = 0;
};
