/*
 * Computes all series in one forward pass over the samples, in Compute. The constructor starts it
 * at the first sample; Extend cuts each series to the rows a change cannot reach and starts it a
 * few samples earlier than the change, so that the fresh derivative estimators fill up again.
 * Continue does the same on a copy. The angle carries over from sample to sample, so a restart
 * needs the angle of the row before it.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZTrackQuantities.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/DerivativeEstimatorPair.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Angles are unwrapped in radians and scaled to degrees only when stored.
constexpr double QuantitiesFullTurn = 2.0 * M_PI;
constexpr double QuantitiesDegreesPerRadian = 57.29577951308232;

void Append(ZTrackQuantities::Series& series, double time, double value)
{
    series.mTimes.append(time);
    series.mValues.append(value);
}
} // namespace

double ZTrackQuantities::Unwrap(double angle, double previous)
{
    // The rounded quotient is the number of whole turns to add. For a previous angle of 6.2 and an
    // angle of 0.1 it is 0.97, rounded to 1, which gives 6.38 instead of a jump back.
    return angle + QuantitiesFullTurn * std::round((previous - angle) / QuantitiesFullTurn);
}

ZTrackQuantities::ZTrackQuantities(const QVector<double>& times, const QVector<double>& xs,
    const QVector<double>& ys, bool degrees, bool movie)
{
    Compute(times, xs, ys, degrees, movie, 0, std::numeric_limits<double>::quiet_NaN());
}

ZTrackQuantities ZTrackQuantities::Continue(const ZTrackQuantities& before, int firstChanged,
    const QVector<double>& times, const QVector<double>& xs, const QVector<double>& ys, bool degrees,
    bool movie)
{
    ZTrackQuantities result = before;
    result.Extend(firstChanged, times, xs, ys, degrees, movie);
    return result;
}

int ZTrackQuantities::Extend(int firstChanged, const QVector<double>& times, const QVector<double>& xs,
    const QVector<double>& ys, bool degrees, bool movie)
{
    // An acceleration row needs the two samples on either side of its own: a change at k reaches the
    // rows of samples k - 2 on, and the row of sample j sits at index j - 2 of its series.
    const int start = std::clamp(firstChanged - 4, 0, mRadius.mTimes.size());
    // degrees and movie must be those the present rows were computed with: the stored angle is
    // divided by this scale to get radians, and the kept rows are not converted.
    const double scale = degrees ? QuantitiesDegreesPerRadian : 1.0;
    const double previous
        = start > 0 ? mAngle.mValues[start - 1] / scale : std::numeric_limits<double>::quiet_NaN();
    // Cut in place: a track that grows a row at a time keeps its buffers and copies nothing.
    for (Series* series : { &mRadius, &mAngle, &mArcLength, &mXVelocity, &mYVelocity, &mXAcceleration,
             &mYAcceleration, &mRadiusVelocity, &mAngleVelocity, &mRadiusAcceleration, &mAngleAcceleration,
             &mTangentialVelocity }) {
        // Derivative series are shorter than the radius, so each is cut to its own length at most.
        const int kept = std::min(start, series->mTimes.size());
        series->mTimes.resize(kept);
        series->mValues.resize(kept);
    }
    // For a change at sample 7, start is 3. The first velocity then belongs to sample 4 and the
    // first acceleration to sample 5, and both land at index 3, right behind the kept rows.
    Compute(times, xs, ys, degrees, movie, start, previous);
    return start;
}

void ZTrackQuantities::Compute(const QVector<double>& times, const QVector<double>& xs,
    const QVector<double>& ys, bool degrees, bool movie, int start, double previousAngle)
{
    // The estimators start empty on each call and give no result until they have enough samples.
    // Acceleration is a derivative of the velocity estimates, so it lags one sample more.
    DerivativeEstimatorPair velocity(3, true, false);
    DerivativeEstimatorPair acceleration(3, true, false);
    DerivativeEstimatorPair polarVelocity(3, true, false);
    DerivativeEstimatorPair polarAcceleration(3, true, false);
    const double angleScale = degrees ? QuantitiesDegreesPerRadian : 1.0;
    // NaN stands for no angle before; the first angle then stays between zero and a full turn.
    bool hasPrevious = std::isfinite(previousAngle);
    double previous = hasPrevious ? previousAngle : 0.0;
    // The radius of each sample, for the tangential velocity at a derivative's own time.
    QVector<double> radii;
    const int count = std::min({ times.size(), xs.size(), ys.size() });
    for (int i = start; i < count; ++i) {
        const double t = times[i];
        const double x = xs[i];
        const double y = ys[i];
        if (!std::isfinite(t) || !std::isfinite(x) || !std::isfinite(y))
            continue;
        const double r = std::hypot(x, y);
        double a = std::atan2(y, x);
        if (a < 0)
            a += QuantitiesFullTurn;
        // Must come before the derivatives: a step from 359 to 1 degree would otherwise look like
        // a fast turn backwards.
        if (hasPrevious)
            a = Unwrap(a, previous);
        previous = a;
        hasPrevious = true;
        const double phi = a * angleScale;
        Append(mRadius, t, r);
        Append(mAngle, t, phi);
        // Uses the angle in radians whatever the unit: the point (0, 2) has radius 2 and angle
        // 1.571, so 3.142 is stored here while the angle row may say 90.
        Append(mArcLength, t, r * a);
        radii.append(r);
        if (!movie)
            continue;
        QPointF outX;
        QPointF outY;
        if (velocity.AddSample(t, x, y, outX, outY)) {
            QPointF accX;
            QPointF accY;
            // The x of an estimate is its time and the y its value, so the velocity's own time
            // goes in, not t.
            if (acceleration.AddSample(outX.x(), outX.y(), outY.y(), accX, accY)) {
                Append(mXAcceleration, accX.x(), accX.y());
                Append(mYAcceleration, accX.x(), accY.y());
            }
            Append(mXVelocity, outX.x(), outX.y());
            Append(mYVelocity, outX.x(), outY.y());
        }
        if (polarVelocity.AddSample(t, r, phi, outX, outY)) {
            QPointF accR;
            QPointF accPhi;
            if (polarAcceleration.AddSample(outX.x(), outX.y(), outY.y(), accR, accPhi)) {
                Append(mRadiusAcceleration, accR.x(), accR.y());
                Append(mAngleAcceleration, accR.x(), accPhi.y());
            }
            Append(mRadiusVelocity, outX.x(), outX.y());
            Append(mAngleVelocity, outX.x(), outY.y());
            // The centred estimate belongs to the sample before the one just fed.
            const double radius = radii.size() >= 2 ? radii[radii.size() - 2] : r;
            // Dividing by the scale brings the angular velocity back to radians: 90 degrees per
            // unit of time at radius 2 gives 1.571 * 2 = 3.142.
            Append(mTangentialVelocity, outX.x(), outY.y() / angleScale * radius);
        }
    }
}
