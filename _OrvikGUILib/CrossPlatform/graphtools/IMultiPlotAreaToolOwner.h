#pragma once

// Told when the position of a multi-plot-area tool changed, so that its x text and line follow.
class IMultiPlotAreaToolOwner
{
public:
    virtual void NotifyPositionChanged() = 0;

protected:
    ~IMultiPlotAreaToolOwner() = default;
};
