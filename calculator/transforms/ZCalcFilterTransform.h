#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/transforms/ZCalcFunctionTransform.h"

// limit(lo, hi, y) clamps y into [lo, hi]; filter(lo, hi, y) drops the points outside. Threading as its
// base.
class ZCalcFilterTransform : public ZCalcFunctionTransform
{
public:
    ZCalcFilterTransform(qint32 functionId, double low, double high);

    bool CanEvaluateInline() const override { return !mDropOutside; }
    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcFilterTransform(mFunctionId, mLow.GetValue(), mHigh.GetValue());
    }
    int ProcessPoint(quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;

private:
    bool mDropOutside;
    ZDataValue mLow;
    ZDataValue mHigh;
};
