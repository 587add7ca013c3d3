/*
 * Answers each point with the number of points counted so far, at that point's x.
 */
#include "calculator/transforms/ZCalcCountTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

int ZCalcCountTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (Counts(in.y))
        ++mCount;
    out.x = in.x;
    // Before the first counted point y is a default value, not 0; afterwards it carries the
    // current point's flags.
    if (mCount == 0)
        out.y = ZDataValue();
    else
        out.y = ZDataValue(in.y.GetFlags() | ZDataValue::StateSet, mCount);
    return ResultCode();
}

void ZCalcCountTransform::Reset()
{
    mCount = 0;
}
