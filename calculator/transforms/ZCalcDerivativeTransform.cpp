/*
 * Estimates a slope over a sliding window of points. Each sample goes both to the history, which
 * supplies the x range and the flags, and to the estimator, which supplies the slope. A point
 * comes out only once both are ready and the slope is finite.
 */
#include "calculator/transforms/ZCalcDerivativeTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr quint32 KeptDerivativeFlag = 0x400;

double Clamped(const ZDataValue& value)
{
    // Infinite inputs are brought down to the largest finite double, so the estimator is not
    // handed an infinity.
    const double largest = std::numeric_limits<double>::max();
    return std::clamp(value.GetRealValue(), -largest, largest);
}

} // namespace

ZCalcDerivativeTransform::ZCalcDerivativeTransform(qint32 functionId, int points)
    : ZCalcFunctionTransformWHP(functionId, static_cast<quint32>(points))
    , mPoints(points)
{
    mEstimator.SetAlgorithm(DerivativeEstimator::Averaging);
    mEstimator.SetPointCount(points);
    mEstimator.SetCentred(false);
    mEstimator.Recompute();
}

int ZCalcDerivativeTransform::AccumulateWithX(
    const ZDataValue& x, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    const bool full = mHistory.Push(in.x, in.y, x);
    QPointF estimate;
    // AddSample stands before the test of full so that it runs for every point; the other way
    // round, the estimator would miss the samples that arrive while the history fills.
    if (!mEstimator.AddSample(QPointF(Clamped(in.x), Clamped(in.y)), estimate) || !full)
        return NoValue;
    // A slope that is not a number, as over points at one x, is no value rather than an infinite one.
    if (!std::isfinite(estimate.y()))
        return NoValue;
    // This is the middle of the range, not the mean of the x values: for 2, 3 and 6 it is (2 + 6)
    // / 2 = 4.
    out.x = mHistory.At(0).t.Sum(x).DivideByDouble(2.0);
    out.y = ZDataValue::MakeSet(estimate.y());
    out.y.AddFlags(mHistory.CombinedFlags() & KeptDerivativeFlag);
    return PointProduced;
}

int ZCalcDerivativeTransform::Accumulate(const ZCalcTransformPoint&, ZCalcTransformPoint&)
{
    return NoIndependentValue;
}

void ZCalcDerivativeTransform::Reset()
{
    // History and estimator are restarted together because they must describe the same window.
    mHistory.Clear();
    mEstimator.Recompute();
}
