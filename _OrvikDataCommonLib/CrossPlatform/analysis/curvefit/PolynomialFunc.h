#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

// y = p0 + p1·x + p2·x² + ... + p(n−1)·x^(n−1), one coefficient per term; 0 everywhere with no terms.
// The only kind that may weight a straight-line fit by the errors of the points.
class PolynomialFunc : public ZData::IDataCurveFitFunction
{
public:
    // The most coefficients the fit editor offers.
    static constexpr int MaxTermCount = 7;

    int GetType() const override { return Polynomial; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override;
    int GetParameterCount() const override { return mTermCount; }
    void SetTermCount(int count) override;
    int GetTermCount() const override { return mTermCount; }
    void SetWeighted(bool weighted) override { mWeighted = weighted; }
    bool IsWeighted() const override { return mWeighted; }

private:
    int mTermCount = 0;
    bool mWeighted = false;
};
