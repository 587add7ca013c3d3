#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

// y = p0 + Σ for k = 1..N of p(3k−2)·sin(p(3k−1)·x + p(3k)), a series of N sine terms; p0 with no terms.
// Term k has amplitude p(3k−2), angular frequency p(3k−1) and phase p(3k); p0 is the offset.
class SineFunc : public ZData::IDataCurveFitFunction
{
public:
    // The most sine terms the fit editor offers.
    static constexpr int MaxTermCount = 4;

    int GetType() const override { return Sine; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override;
    int GetParameterCount() const override { return 3 * mTermCount + 1; }
    void SetTermCount(int count) override;
    int GetTermCount() const override { return mTermCount; }

private:
    int mTermCount = 0;
};
