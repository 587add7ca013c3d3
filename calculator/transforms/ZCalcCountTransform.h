#pragma once
#include "calculator/transforms/ZCalcFunctionTransformWDF.h"

// count and singleCount: the number of points counted so far. Threading as its base.
class ZCalcCountTransform : public ZCalcFunctionTransformWDF
{
public:
    using ZCalcFunctionTransformWDF::ZCalcFunctionTransformWDF;

    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcCountTransform(mFunctionId, mSingle);
    }
    int Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    void Reset() override;
};
