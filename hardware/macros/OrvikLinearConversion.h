#pragma once

// The scale and offset a zeroable macro applies to every value, kept with the two points it may have
// been set from. Owned by its macro. Main thread.
class OrvikLinearConversion
{
public:
    void SetScaleOffset(double scale, double offset)
    {
        mScale = scale;
        mOffset = offset;
    }
    // The line through (x1, y1) and (x2, y2); the result is x2 - x1.
    double SetTwoPoint(double x1, double x2, double y1, double y2);
    double Apply(double value) const { return value * mScale + mOffset; }

    double mX1 = 0.0;
    double mX2 = 1.0;
    double mY1 = 0.0;
    double mY2 = 1.0;
    double mScale = 1.0;
    double mOffset = 0.0;
};
