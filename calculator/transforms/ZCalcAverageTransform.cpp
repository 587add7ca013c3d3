#include "calculator/transforms/ZCalcAverageTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

int ZCalcAverageTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (Counts(in.y)) {
        ++mCount;
        mSum.AddValue(in.y);
    }
    out.x = in.x;
    out.y = mCount == 0 ? ZDataValue() : mSum.DivideByDouble(mCount);
    return ResultCode();
}

void ZCalcAverageTransform::Reset()
{
    mCount = 0;
    mSum = ZDataValue::MakeSet(0.0);
}
