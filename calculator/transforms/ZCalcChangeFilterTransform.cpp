/*
 * Passes a point on only when its y has moved far enough from the last one passed.
 */
#include "calculator/transforms/ZCalcChangeFilterTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

#include <cmath>

// The sign of the minimum is ignored and zero becomes a tiny positive threshold. The given value
// is kept too, so that Clone builds from the same argument.
ZCalcChangeFilterTransform::ZCalcChangeFilterTransform(qint32 functionId, double minimumChange)
    : ZCalcFunctionTransformWD(functionId)
    , mMinimumChange(minimumChange)
    , mThreshold(minimumChange == 0.0 ? 2.220446049250313e-16 : std::fabs(minimumChange))
{
}

int ZCalcChangeFilterTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (mHaveLast) {
        const ZDataValue change = mLast.Difference(in.y);
        if (change.IsUnset())
            return NoValue;
        if (!change.IsImaginary() && mThreshold >= std::fabs(change.GetValue()))
            return NoValue;
    }
    // Only passed points become the reference, so slow drift adds up: with a minimum of 1, the
    // values 5, 5.5, 6, 6.5 pass 5 and 6.5, as a change of exactly 1 is still dropped.
    mLast = in.y;
    mHaveLast = true;
    out = in;
    return PointProduced;
}
