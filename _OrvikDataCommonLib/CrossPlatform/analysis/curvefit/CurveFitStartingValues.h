#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFitParameter.h"

#include <QVector>

#include <limits>

// Starting values estimated from the gathered points, for the kinds whose minimum a fit would miss from
// an arbitrary start: the curve-fit worker applies them at the end of gathering, under its data lock.
// A rule writes only the records marked mAutoInitialize, and only those the list holds; where an
// estimate cannot be made the record keeps its value. Pure functions over the arguments; any thread.
class CurveFitStartingValues
{
public:
    // The gathered points (mCount of each, in bundle row order) and their statistics, as the worker
    // keeps them; the reset values stand for an empty set.
    struct Points
    {
        const double* mX = nullptr;
        const double* mY = nullptr;
        unsigned mCount = 0;
        double mXMin = std::numeric_limits<double>::max();
        double mXMax = std::numeric_limits<double>::lowest();
        double mYMin = std::numeric_limits<double>::max();
        double mYMax = std::numeric_limits<double>::lowest();
        double mXMean = 0.0;
        double mYMean = 0.0;
        // (mYMax − mYMin)·0.5 + mYMin.
        double mYMid = 0.0;
        // The sample standard deviation of x; the worker takes it for the Gaussian kinds only.
        double mXStdDev = 0.0;
    };

    // The most values the frequency estimate transforms: the first ones of the data.
    static constexpr unsigned MaxTransformLength = 4096;
    // The fewest points the whole-run sine estimate works on; fewer fall back to the walker.
    static constexpr unsigned FewestSinePoints = 8;

    // y ≈ mOffset + mAmplitude·e^(−mDamping·x)·sin(mAngularFrequency·x + mPhase), from the whole run.
    struct Sine
    {
        double mOffset = 0.0;
        double mAmplitude = 0.0;
        double mAngularFrequency = 0.0;
        double mPhase = 0.0;
        double mDamping = 0.0;
    };

    // Applies the rule of the kind (IDataCurveFitFunction::Kind); kinds without a rule change nothing.
    static void InitializeParameters(int kind, const Points& points, QVector<ZCurveFitParameter>& parameters);
    // The rule of the sine (offset p0, amplitude p1) and of the damped sine (offset p4, amplitude p0,
    // damping rate p1; damping −1 for none): both have the first angular frequency in p2 and the
    // first phase in p3. The whole-run estimate sets them; the walker where it cannot.
    static void InitializeSineParameters(const Points& points, int offset, int amplitude,
        QVector<ZCurveFitParameter>& parameters, int damping = -1);
    // The sine of the run: its angular frequency from the period of its rising crossings of the mean
    // and from the highest peak of the spectrum of every value (the mean taken off, padded to four times
    // the length, at the step most points keep), each refined to where a sine of that frequency leaves
    // the least squares on the points' own x, the better one kept; a run with gaps (sound that stopped
    // for a moment) is estimated as one without. Offset, amplitude and phase those of that sine, the
    // phase in [0, 2π). A given angularFrequency above 0 is kept as it is. With withDamping the damping rate
    // comes from the amplitudes of the run's two halves. False with fewer than FewestSinePoints
    // points, no x span or no sine found.
    static bool EstimateSine(const Points& points, double angularFrequency, bool withDamping, Sine& sine);

    // The angular frequency of the largest component of the amplitude spectrum of the first N values
    // (N the largest power of two up to the count, at most MaxTransformLength), with the x step
    // between values; 0 without values, with a step of 0 or with fewer than four values.
    static double EstimateFrequency(const double* y, unsigned count, double step);
    // Walks the points from one end of the x range to the other for a period and a peak or a crossing
    // of the mid-level, and writes the phase (measured from the start of the walk) and the angular
    // frequency to the outputs given; an angular frequency of 0 on entry, or none, asks for an estimate.
    // With six points or fewer the phase is 0 and the frequency stays. False, with nothing written,
    // when the x range has no two distinct ends.
    static bool EstimatePhase(const double* x, const double* y, unsigned count, double xMin, double xMax,
        double yMid, double* phase, double* angularFrequency);
};
