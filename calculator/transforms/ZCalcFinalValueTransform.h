#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/transforms/ZCalcFunctionTransform.h"

// finalValue(y): the latest point of the series as a single value; an earlier row evaluated again
// answers the latest point seen. Threading as its base.
class ZCalcFinalValueTransform : public ZCalcFunctionTransform
{
public:
    using ZCalcFunctionTransform::ZCalcFunctionTransform;

    ZCalcFunctionBaseTransform* Clone() const override { return new ZCalcFinalValueTransform(mFunctionId); }
    int ProcessPoint(quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;

private:
    quint32 mNextRow = 0;
    ZDataValue mLastX = ZDataValue::MakeSet(0.0);
    ZDataValue mLastY = ZDataValue::MakeSet(0.0);
};
