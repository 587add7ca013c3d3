#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/transforms/ZCalcFunctionTransformWHP.h"
#include "framework/core/numeric/CompensatedSum.h"

// integral(y, x): the running trapezoid sum of y over x, reported at the middle of each step. A row
// without a usable x or y gives no point and starts no step. Threading as its base.
class ZCalcIntegralTransform : public ZCalcFunctionTransformWHP
{
public:
    explicit ZCalcIntegralTransform(qint32 functionId);

    bool NeedsIndependentValue() const override { return true; }
    ZCalcFunctionBaseTransform* Clone() const override { return new ZCalcIntegralTransform(mFunctionId); }
    int AccumulateWithX(
        const ZDataValue& x, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    int Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    void Reset() override;

private:
    ZDataValue mIntegral = ZDataValue::MakeSet(0.0);
    // The value of mIntegral without the rounding of each step's addition.
    CompensatedSum mExactIntegral;
};
