#include "calculator/transforms/ZCalcStandardDeviationTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

int ZCalcStandardDeviationTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (Counts(in.y)) {
        ++mCount;
        mSum.AddValue(in.y);
        mSumOfSquares.AddValue(in.y.Square());
    }
    out.x = in.x;
    if (mCount == 0) {
        out.y = ZDataValue();
    } else if (mCount == 1) {
        out.y = ZDataValue(in.y.GetFlags() | ZDataValue::StateSet, 0.0);
    } else {
        const double n = mCount;
        out.y = mSumOfSquares.Difference(mSum.Product(mSum).DivideByDouble(n))
                    .DivideByDouble(n - 1.0)
                    .SquareRoot();
    }
    return ResultCode();
}

void ZCalcStandardDeviationTransform::Reset()
{
    mCount = 0;
    mSum = ZDataValue::MakeSet(0.0);
    mSumOfSquares = ZDataValue::MakeSet(0.0);
}
