#pragma once
#include "calculator/transforms/ZCalcFunctionTransformWDF.h"

// min and singleMin: the least usable value so far; unset until there is one. Threading as its base.
class ZCalcMinimumTransform : public ZCalcFunctionTransformWDF
{
public:
    using ZCalcFunctionTransformWDF::ZCalcFunctionTransformWDF;

    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcMinimumTransform(mFunctionId, mSingle);
    }
    int Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    void Reset() override;
};
