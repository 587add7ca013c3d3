#pragma once
#include "calculator/transforms/ZCalcFunctionTransformWDF.h"

// max and singleMax: the greatest usable value so far; unset until there is one. Threading as its base.
class ZCalcMaximumTransform : public ZCalcFunctionTransformWDF
{
public:
    using ZCalcFunctionTransformWDF::ZCalcFunctionTransformWDF;

    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcMaximumTransform(mFunctionId, mSingle);
    }
    int Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    void Reset() override;
};
