#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/transforms/ZCalcFunctionTransform.h"

// timefilter(t0, y): drops the points before t0 and shifts x so that t0 becomes 0. Threading as its
// base.
class ZCalcTimeFilterTransform : public ZCalcFunctionTransform
{
public:
    ZCalcTimeFilterTransform(qint32 functionId, double startX);

    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcTimeFilterTransform(mFunctionId, mStartX.GetValue());
    }
    int ProcessPoint(quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;

private:
    ZDataValue mStartX;
};
