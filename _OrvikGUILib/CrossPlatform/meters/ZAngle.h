#pragma once
#include <Qt>

// An angle in degrees, counter-clockwise from three o'clock, as the meter and its polar axis use it.
// With wrap set, every result is folded to the remainder of a division by 360 with the sign of the
// result, except that exactly +360 and -360 stay, so that a full circle survives as 360. A value type.
class ZAngle
{
public:
    ZAngle();
    ZAngle(int degrees, bool wrap);
    ZAngle(double degrees, bool wrap);
    ZAngle(const ZAngle& other) = default;

    // Takes the other's degrees only: the wrap flag stays and nothing is folded.
    ZAngle& operator=(const ZAngle& other);
    ZAngle& operator=(int degrees);
    ZAngle& operator=(double degrees);

    ZAngle& operator+=(double degrees);
    ZAngle& operator-=(double degrees);
    ZAngle& operator*=(double factor);
    // A division by zero leaves the angle as it was.
    ZAngle& operator/=(double divisor);
    ZAngle& operator+=(int degrees) { return *this += double(degrees); }
    ZAngle& operator-=(int degrees) { return *this -= double(degrees); }
    ZAngle& operator*=(int factor) { return *this *= double(factor); }
    ZAngle& operator/=(int divisor) { return *this /= double(divisor); }
    ZAngle& operator+=(const ZAngle& other) { return *this += other.mDegrees; }
    ZAngle& operator-=(const ZAngle& other) { return *this -= other.mDegrees; }
    ZAngle& operator*=(const ZAngle& other) { return *this *= other.mDegrees; }
    ZAngle& operator/=(const ZAngle& other) { return *this /= other.mDegrees; }

    double Degrees() const { return mDegrees; }
    double Radians() const;
    bool IsWrapped() const { return mWrap; }
    // The fast table forms that the drawing uses.
    double Cos() const;
    double Sin() const;
    double Tan() const;

    ZAngle Wrapped() const;
    // Folded into [0, 360].
    ZAngle Positive() const;
    // Folded and negated; an angle within 2^-23 of zero gives 0, never -0.
    ZAngle operator-() const;
    // 1 to 4 for [0, 90), [90, 180), [180, 270) and [270, 360); 1 for anything else.
    int Quadrant() const;

    // The folding rule on its own.
    static double Fold(double degrees);
    static int Fold(int degrees);

private:
    void Assign(double raw);

    double mDegrees = 0.0;
    bool mWrap = true;
};

// Folded, plus 360 when negative.
int NormalizeDegrees(int degrees);
float NormalizeDegrees(float degrees);
double NormalizeDegrees(double degrees);

// A non-zero alignment with its left flag cleared and its right flag set; zero stays zero. Text
// buttons mirror their alignment with it in a right-to-left layout.
Qt::Alignment MirrorAlignment(Qt::Alignment alignment);
