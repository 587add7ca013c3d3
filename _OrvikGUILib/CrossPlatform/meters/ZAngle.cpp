/*
 * Holds an angle in degrees and, when wrapping is on, folds each newly computed value into one
 * turn. Fold is the shared step: it keeps the sign and leaves exactly 360 and -360 as they are,
 * and the normalizing functions build on it to remove negative values.
 */
#include "_OrvikGUILib/CrossPlatform/meters/ZAngle.h"

#include <QDebug>
#include <QtMath>

#include <cmath>

namespace {
constexpr double AngleFullCircle = 360.0;
// 2^-23, the single-precision epsilon: closer to zero than this counts as zero when negating.
constexpr double AngleNegationZero = 1.0 / 8388608.0;
} // namespace

// The remainder takes the sign of the input: -450 gives -90 and 720 gives 0, but 360 stays 360, so
// a full turn remains distinct from none.
double ZAngle::Fold(double degrees)
{
    if (degrees == AngleFullCircle || degrees == -AngleFullCircle)
        return degrees;
    return std::fmod(degrees, AngleFullCircle);
}

int ZAngle::Fold(int degrees)
{
    if (degrees == 360 || degrees == -360)
        return degrees;
    return degrees % 360;
}

ZAngle::ZAngle() = default;

ZAngle::ZAngle(int degrees, bool wrap)
    : mDegrees(wrap ? Fold(degrees) : degrees)
    , mWrap(wrap)
{
}

ZAngle::ZAngle(double degrees, bool wrap)
    : mWrap(wrap)
{
    // Assign reads the wrap flag, which the initializer list has already set.
    Assign(degrees);
}

void ZAngle::Assign(double raw)
{
    mDegrees = mWrap ? Fold(raw) : raw;
}

// Takes over the degrees only; the target keeps its own wrap flag.
ZAngle& ZAngle::operator=(const ZAngle& other)
{
    mDegrees = other.mDegrees;
    return *this;
}

ZAngle& ZAngle::operator=(int degrees)
{
    mDegrees = mWrap ? Fold(degrees) : degrees;
    return *this;
}

ZAngle& ZAngle::operator=(double degrees)
{
    Assign(degrees);
    return *this;
}

ZAngle& ZAngle::operator+=(double degrees)
{
    // When wrapping, 350 plus 20 gives 10, while 350 plus 10 stays 360.
    Assign(mDegrees + degrees);
    return *this;
}

ZAngle& ZAngle::operator-=(double degrees)
{
    Assign(mDegrees - degrees);
    return *this;
}

ZAngle& ZAngle::operator*=(double factor)
{
    Assign(mDegrees * factor);
    return *this;
}

ZAngle& ZAngle::operator/=(double divisor)
{
    // The angle keeps its value on a zero divisor.
    if (divisor == 0.0) {
        qWarning() << "ZAngle: division by zero ignored";
        return *this;
    }
    Assign(mDegrees / divisor);
    return *this;
}

double ZAngle::Radians() const
{
    return mDegrees * M_PI / 180.0;
}

double ZAngle::Cos() const
{
    // Qt's fast cosine and sine are table-based approximations; Tan uses the standard library.
    return qFastCos(Radians());
}

double ZAngle::Sin() const
{
    return qFastSin(Radians());
}

double ZAngle::Tan() const
{
    return std::tan(Radians());
}

ZAngle ZAngle::Wrapped() const
{
    return ZAngle(mDegrees, true);
}

// The result runs from 0 to 360 inclusive: -90 gives 270, -360 gives 0 and 360 stays.
ZAngle ZAngle::Positive() const
{
    double folded = Fold(mDegrees);
    if (folded < 0.0)
        folded += AngleFullCircle;
    return ZAngle(folded, true);
}

ZAngle ZAngle::operator-() const
{
    const double folded = Fold(mDegrees);
    // Avoids a negative zero.
    const double negated = std::fabs(folded) < AngleNegationZero ? 0.0 : -folded;
    return ZAngle(negated, true);
}

int ZAngle::Quadrant() const
{
    double folded = Fold(mDegrees);
    if (folded < 0.0)
        folded = Fold(folded + AngleFullCircle);
    if (folded >= 0.0 && folded < 90.0)
        return 1;
    if (folded >= 90.0 && folded < 180.0)
        return 2;
    if (folded >= 180.0 && folded < 270.0)
        return 3;
    if (folded >= 270.0 && folded < 360.0)
        return 4;
    // Reached by 360, which counts as the first quadrant like 0.
    return 1;
}

// Gives 270 for -90 and 0 for 720, but keeps 360.
int NormalizeDegrees(int degrees)
{
    const int folded = ZAngle::Fold(degrees);
    return folded < 0 ? folded + 360 : folded;
}

float NormalizeDegrees(float degrees)
{
    const float folded = float(ZAngle::Fold(double(degrees)));
    return folded < 0.0f ? folded + 360.0f : folded;
}

double NormalizeDegrees(double degrees)
{
    const double folded = ZAngle::Fold(degrees);
    return folded < 0.0 ? folded + AngleFullCircle : folded;
}

Qt::Alignment MirrorAlignment(Qt::Alignment alignment)
{
    // An empty alignment stays empty instead of turning into right.
    if (alignment == Qt::Alignment())
        return alignment;
    // Other flags survive: left and top becomes right and top.
    return (alignment & ~Qt::Alignment(Qt::AlignLeft)) | Qt::AlignRight;
}
