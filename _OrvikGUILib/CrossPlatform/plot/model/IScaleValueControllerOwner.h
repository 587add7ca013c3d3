#pragma once

// What the scale values of an axis ask of the axis that holds them: the bounds of the number of major
// divisions that fit its length, its orientation, and whether its display shows a fixed independent
// range. The linear axis is the owner; scale values without an owner use fixed answers.
// Threading: called on the thread of the scale values, the main thread.
class IScaleValueControllerOwner
{
public:
    virtual ~IScaleValueControllerOwner() = default;
    virtual int GetMinimumMajorDivisionCount() const = 0;
    virtual int GetMaximumMajorDivisionCount() const = 0;
    virtual bool IsHorizontal() const = 0;
    virtual bool UsesFixedIndependentRange() const = 0;
};
