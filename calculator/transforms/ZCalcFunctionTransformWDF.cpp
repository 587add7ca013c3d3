#include "calculator/transforms/ZCalcFunctionTransformWDF.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

int ZCalcFunctionTransformWDF::AccumulateExtreme(
    const ZCalcTransformPoint& in, ZCalcTransformPoint& out, bool below)
{
    if (Counts(in.y))
        ++mCount;
    if (mExtreme.IsUnset()) {
        if (in.y.IsUsable())
            mExtreme = in.y;
    } else if (below ? in.y.IsLessThan(mExtreme) : in.y.IsGreaterThan(mExtreme)) {
        mExtreme = in.y;
    }
    out.x = in.x;
    if (mCount == 0 || mExtreme.IsUnset())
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
