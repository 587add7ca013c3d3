#pragma once
#include "calculator/transforms/ZCalcFunctionTransform.h"

// timeAtValue(y, v): the x of the rows whose y matches v within a relative 1e-5. Threading as its base.
class ZCalcTimeAtValueTransform : public ZCalcFunctionTransform
{
public:
    ZCalcTimeAtValueTransform(qint32 functionId, double target)
        : ZCalcFunctionTransform(functionId)
        , mTarget(target)
    {
    }

    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcTimeAtValueTransform(mFunctionId, mTarget);
    }
    int ProcessPoint(quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;

private:
    double mTarget;
};
