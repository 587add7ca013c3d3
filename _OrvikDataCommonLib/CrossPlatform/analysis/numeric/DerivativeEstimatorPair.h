#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/DerivativeEstimator.h"

// Two averaging derivative estimators fed the same time base: the first derives an x channel, the
// second a y channel (the video tracker's velocities and accelerations). Threading: its owner's thread.
class DerivativeEstimatorPair
{
public:
    DerivativeEstimatorPair(int count, bool centred, bool earlyOutput);

    // Feeds (t, x) to the first and (t, y) to the second estimator, each number clamped to the finite
    // doubles (a NaN passes unchanged); true only when both wrote an estimate (t, dx/dt) and (t, dy/dt).
    bool AddSample(double t, double x, double y, QPointF& outX, QPointF& outY);

    const DerivativeEstimator& First() const { return mFirst; }
    const DerivativeEstimator& Second() const { return mSecond; }

private:
    DerivativeEstimator mFirst;
    DerivativeEstimator mSecond;
};
