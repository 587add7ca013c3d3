#include "calculator/transforms/ZCalcFunctionTransformWDF.h"

#include "calculator/transforms/ZCalcTransformPoint.h"
#include "framework/core/numeric/NumericTolerance.h"

int ZCalcFunctionTransformWDF::AccumulateExtreme(
    const ZCalcTransformPoint& in, ZCalcTransformPoint& out, bool below)
{
    if (Counts(in.y)) {
        ++mCount;
        const double value = in.y.GetValue();
        if (mExtreme.IsUnset()) {
            mExtreme = in.y;
        } else {
            const double extreme = mExtreme.GetValue();
            if (!EqualWithRelativeTolerance(value, extreme, ZDataValue::Tolerance)
                && (below ? value < extreme : value > extreme))
                mExtreme = in.y;
        }
    }
    out.x = in.x;
    if (mCount == 0)
        out.y = ZDataValue();
    else
        out.y = ZDataValue(in.y.GetFlags() | ZDataValue::StateSet, mExtreme.GetValue());
    return ResultCode();
}

void ZCalcFunctionTransformWDF::ResetExtreme()
{
    mCount = 0;
    mExtreme = ZDataValue();
}
