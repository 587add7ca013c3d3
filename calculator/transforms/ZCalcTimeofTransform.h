#pragma once
#include "calculator/transforms/ZCalcFunctionTransform.h"

// timeof: the independent value of the row. Needs that row only. Threading as its base.
class ZCalcTimeofTransform : public ZCalcFunctionTransform
{
public:
    using ZCalcFunctionTransform::ZCalcFunctionTransform;

    bool CanEvaluateInline() const override { return true; }
    ZCalcFunctionBaseTransform* Clone() const override { return new ZCalcTimeofTransform(mFunctionId); }
    int ProcessPoint(quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
};
