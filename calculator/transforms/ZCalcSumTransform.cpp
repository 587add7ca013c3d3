#include "calculator/transforms/ZCalcSumTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

int ZCalcSumTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (Counts(in.y)) {
        ++mCount;
        mSum.AddValue(in.y);
    }
    out.x = in.x;
    out.y = mCount == 0 ? ZDataValue() : mSum;
    return ResultCode();
}

void ZCalcSumTransform::Reset()
{
    mCount = 0;
    mSum = ZDataValue::MakeSet(0.0);
}
