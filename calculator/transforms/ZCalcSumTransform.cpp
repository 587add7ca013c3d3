#include "calculator/transforms/ZCalcSumTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

int ZCalcSumTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (Counts(in.y)) {
        ++mCount;
        mSum.AddValue(in.y);
        mExactSum.Add(in.y.GetValue());
    }
    out.x = in.x;
    out.y = mCount == 0 ? ZDataValue() : ExactSum();
    return ResultCode();
}

void ZCalcSumTransform::Reset()
{
    mCount = 0;
    mSum = ZDataValue::MakeSet(0.0);
    mExactSum.Clear();
}
