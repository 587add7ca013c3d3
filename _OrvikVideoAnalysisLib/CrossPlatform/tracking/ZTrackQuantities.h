#pragma once
#include <QVector>

// The quantities of a tracked point computed from its world positions in time order: polar radius
// and unwrapped angle, arc length and, for a movie, centred three-point velocities and
// accelerations of the Cartesian and polar coordinates and the tangential velocity. Samples whose
// time or coordinates are not finite are left out. Plain values; any thread.
class ZTrackQuantities
{
public:
    struct Series
    {
        QVector<double> mTimes;
        QVector<double> mValues;
    };

    ZTrackQuantities(const QVector<double>& times, const QVector<double>& xs, const QVector<double>& ys,
        bool degrees, bool movie);
    ZTrackQuantities() = default;

    // The quantities of finite samples that differ from the ones of before only from the first
    // changed sample on: the rows that the change cannot reach are taken over, the rest computed.
    static ZTrackQuantities Continue(const ZTrackQuantities& before, int firstChanged,
        const QVector<double>& times, const QVector<double>& xs, const QVector<double>& ys, bool degrees,
        bool movie);
    // The same in place: the rows the change cannot reach stay where they are, the others are
    // computed again. Returns how many leading rows of each series were kept (fewer in a series
    // that had fewer).
    int Extend(int firstChanged, const QVector<double>& times, const QVector<double>& xs,
        const QVector<double>& ys, bool degrees, bool movie);

    // The angle unwrapped onto the multiple of a full turn nearest the previous angle (radians).
    static double Unwrap(double angle, double previous);

    Series mRadius;
    Series mAngle;
    Series mArcLength;
    Series mXVelocity;
    Series mYVelocity;
    Series mXAcceleration;
    Series mYAcceleration;
    Series mRadiusVelocity;
    Series mAngleVelocity;
    Series mRadiusAcceleration;
    Series mAngleAcceleration;
    Series mTangentialVelocity;

private:
    // From the sample at start on, unwrapping onto the angle before it (radians) when there is one.
    void Compute(const QVector<double>& times, const QVector<double>& xs, const QVector<double>& ys,
        bool degrees, bool movie, int start, double previousAngle);
};
