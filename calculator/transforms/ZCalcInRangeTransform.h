#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/transforms/ZCalcFunctionTransform.h"

// inrange(lo, hi, y): 1 while y lies in [lo, hi], else 0. Threading as its base.
class ZCalcInRangeTransform : public ZCalcFunctionTransform
{
public:
    ZCalcInRangeTransform(qint32 functionId, double low, double high);

    bool CanEvaluateInline() const override { return true; }
    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcInRangeTransform(mFunctionId, mLow.GetValue(), mHigh.GetValue());
    }
    int ProcessPoint(quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;

private:
    ZDataValue mLow;
    ZDataValue mHigh;
};
