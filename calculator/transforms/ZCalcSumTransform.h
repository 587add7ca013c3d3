#pragma once
#include "calculator/transforms/ZCalcFunctionTransformWDF.h"

// sum and singleSum: the sum of the points counted so far; the plain form counts every point, so an unset one
// makes the rest of the series unset. Threading as its base.
class ZCalcSumTransform : public ZCalcFunctionTransformWDF
{
public:
    using ZCalcFunctionTransformWDF::ZCalcFunctionTransformWDF;

    ZCalcFunctionBaseTransform* Clone() const override { return new ZCalcSumTransform(mFunctionId, mSingle); }
    int Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    void Reset() override;
};
