#pragma once

// What a graph answers about the bands of its vertical axes, so that stacked plot areas line up.
class IGraphBoundsOwner
{
public:
    virtual ~IGraphBoundsOwner() = default;

    // The widest left-side and right-side axis bands over all plot areas, from the last layout.
    virtual int LargestLeftAxisWidth() const = 0;
    virtual int LargestRightAxisWidth() const = 0;
    virtual void GraphBounds(double& left, double& right) const
    {
        left = LargestLeftAxisWidth();
        right = LargestRightAxisWidth();
    }
    virtual int GraphHeight() const = 0;
    // The frame's own bounds for the graph; 0 without a frame that keeps them.
    virtual int CheckedFrameBounds() const = 0;
};
