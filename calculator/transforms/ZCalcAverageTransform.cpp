/*
 * Keeps a running count and sum, and answers each point with the mean so far at that point's x.
 */
#include "calculator/transforms/ZCalcAverageTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

int ZCalcAverageTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (Counts(in.y)) {
        ++mCount;
        mSum.AddValue(in.y);
        mExactSum.Add(in.y.GetValue());
    }
    out.x = in.x;
    // Until a point has counted, y stays a default value, which also avoids dividing by zero.
    out.y = mCount == 0 ? ZDataValue() : ExactSum().DivideByDouble(mCount);
    return ResultCode();
}

void ZCalcAverageTransform::Reset()
{
    mCount = 0;
    mSum = ZDataValue::MakeSet(0.0);
    mExactSum.Clear();
}
