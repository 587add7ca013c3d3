#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/DerivativeEstimator.h"
#include "calculator/transforms/ZCalcFunctionTransformWHP.h"

// derivative(n, y, x): the averaging estimate of dy/dx over the last n points, reported at the middle
// of their x range; no point where the slope is not a finite number, as over points at one x. The
// estimator keeps its own bounds on n. Threading as its base.
class ZCalcDerivativeTransform : public ZCalcFunctionTransformWHP
{
public:
    ZCalcDerivativeTransform(qint32 functionId, int points);

    bool NeedsIndependentValue() const override { return true; }
    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcDerivativeTransform(mFunctionId, mPoints);
    }
    int AccumulateWithX(
        const ZDataValue& x, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    int Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    void Reset() override;

private:
    int mPoints;
    DerivativeEstimator mEstimator;
};
