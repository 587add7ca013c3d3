#pragma once

// How an axis answers gestures: locks, limits and snapping. The setters only store. The scroll mode
// is a plain field that the plot area sets and reads.
// Threading: the main thread.
class IAxisBehaviorControl
{
public:
    virtual ~IAxisBehaviorControl() = default;
    // The scale values take the current range clamped to the set limits; nobody is told.
    virtual void ApplyLimits() = 0;
    virtual void SetTranslationLocked(bool locked) = 0;
    virtual bool IsTranslationLocked() const = 0;
    virtual void SetScalingLocked(bool locked) = 0;
    virtual bool IsScalingLocked() const = 0;
    virtual void SetKeepZeroInView(bool keep) = 0;
    virtual bool IsKeepZeroInView() const = 0;
    virtual void SetSnapToZero(bool snap) = 0;
    virtual bool IsSnapToZero() const = 0;
    virtual void SetSnapDistance(double pixels) = 0;
    virtual double GetSnapDistance() const = 0;
    virtual void SetHasLowerLimit(bool has) = 0;
    virtual bool HasLowerLimit() const = 0;
    virtual void SetLowerLimit(double limit) = 0;
    virtual double GetLowerLimit() const = 0;
    virtual void SetHasUpperLimit(bool has) = 0;
    virtual bool HasUpperLimit() const = 0;
    virtual void SetUpperLimit(double limit) = 0;
    virtual double GetUpperLimit() const = 0;
};
