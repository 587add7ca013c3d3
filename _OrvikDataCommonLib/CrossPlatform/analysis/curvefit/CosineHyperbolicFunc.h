#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

// y = p0 + Σ for k = 1..N of p(3k−2)·cosh(p(3k−1)·x + p(3k)), a series of N hyperbolic cosine terms; p0 with
// no terms.
class CosineHyperbolicFunc : public ZData::IDataCurveFitFunction
{
public:
    // As many terms as the sine series.
    static constexpr int MaxTermCount = 4;

    int GetType() const override { return CosineHyperbolic; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override;
    int GetParameterCount() const override { return 3 * mTermCount + 1; }
    void SetTermCount(int count) override;
    int GetTermCount() const override { return mTermCount; }

private:
    int mTermCount = 0;
};
