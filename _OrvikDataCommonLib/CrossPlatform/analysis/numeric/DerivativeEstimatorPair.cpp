#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/DerivativeEstimatorPair.h"

#include <algorithm>
#include <limits>

namespace {

// Infinities become the largest finite doubles; a NaN passes unchanged.
double ClampToFinite(double value)
{
    constexpr double largest = std::numeric_limits<double>::max();
    return std::clamp(value, -largest, largest);
}

} // namespace

DerivativeEstimatorPair::DerivativeEstimatorPair(int count, bool centred, bool earlyOutput)
{
    for (DerivativeEstimator* estimator : { &mFirst, &mSecond }) {
        estimator->SetPointCount(count);
        estimator->SetCentred(centred);
        estimator->SetEarlyOutput(earlyOutput);
    }
}

bool DerivativeEstimatorPair::AddSample(double t, double x, double y, QPointF& outX, QPointF& outY)
{
    const double time = ClampToFinite(t);
    const bool first = mFirst.AddSample(QPointF(time, ClampToFinite(x)), outX);
    const bool second = mSecond.AddSample(QPointF(time, ClampToFinite(y)), outY);
    return first && second;
}
