#pragma once
#include "calculator/transforms/ZCalcFunctionTransformWHP.h"

// avgfilter(n, y): one point per block of n rows, the block's mean at the middle of its x range.
// Threading as its base.
class ZCalcAverageFilterTransform : public ZCalcFunctionTransformWHP
{
public:
    ZCalcAverageFilterTransform(qint32 functionId, int blockSize);

    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcAverageFilterTransform(mFunctionId, mBlockSize);
    }
    int AccumulateWithX(
        const ZDataValue& x, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    int Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    void Reset() override { mHistory.Clear(); }

private:
    int mBlockSize;
};
