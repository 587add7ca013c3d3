#include "calculator/transforms/ZCalcStandardDeviationTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

int ZCalcStandardDeviationTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (Counts(in.y)) {
        ++mCount;
        mDeviation.Add(in.y.GetValue());
        mFlags = in.y.MergeFlags(mFlags);
    }
    out.x = in.x;
    if (mCount == 0)
        out.y = ZDataValue();
    else
        out.y = ZDataValue(mFlags | ZDataValue::StateSet, mDeviation.GetDeviation());
    return ResultCode();
}

void ZCalcStandardDeviationTransform::Reset()
{
    mCount = 0;
    mDeviation.Clear();
    mFlags = 0;
}
