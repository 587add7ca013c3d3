#pragma once
#include "calculator/transforms/ZCalcFunctionTransformWDF.h"

// avg and singleAvg: the mean of the points counted so far. Threading as its base.
class ZCalcAverageTransform : public ZCalcFunctionTransformWDF
{
public:
    using ZCalcFunctionTransformWDF::ZCalcFunctionTransformWDF;

    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcAverageTransform(mFunctionId, mSingle);
    }
    int Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    void Reset() override;
};
