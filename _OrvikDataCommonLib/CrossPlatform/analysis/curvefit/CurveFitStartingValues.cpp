/*
 * Derives starting values for a curve fit from statistics of the points and, for periodic kinds,
 * from their frequency and phase. Only parameters marked for automatic initialisation are written,
 * so values set by the user survive. Sine kinds try a full estimate first and fall back to a
 * transform for the frequency and a walk for the phase.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitStartingValues.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/RealFFT.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Indexes outside the list count as unmarked, so callers may pass -1 for a parameter that the kind
// lacks.
bool IsMarked(const QVector<ZCurveFitParameter>& parameters, int index)
{
    return index >= 0 && index < parameters.size() && parameters[index].mAutoInitialize;
}

void SetMarked(QVector<ZCurveFitParameter>& parameters, int index, double value)
{
    if (IsMarked(parameters, index))
        parameters[index].mValue = value;
}

} // namespace

void CurveFitStartingValues::InitializeParameters(
    int kind, const Points& points, QVector<ZCurveFitParameter>& parameters)
{
    using Function = ZData::IDataCurveFitFunction;
    switch (kind) {
    case Function::InverseSquare:
    case Function::InverseNth:
        SetMarked(parameters, 0, points.mYMean);
        break;
    case Function::InverseExponential:
        SetMarked(parameters, 0, points.mYMin + points.mYMax);
        SetMarked(parameters, 1, -points.mYMax);
        break;
    case Function::Sine:
        InitializeSineParameters(points, 0, 1, parameters);
        break;
    case Function::Gaussian:
        SetMarked(parameters, 1, points.mXMean);
        SetMarked(parameters, 2, points.mXStdDev);
        break;
    case Function::GaussianNormalized:
        SetMarked(parameters, 0, points.mXMean);
        SetMarked(parameters, 2, points.mXStdDev);
        break;
    case Function::SineDamped:
        // The damped sine keeps its offset in parameter 4, its amplitude in 0 and its damping in
        // 1; frequency and phase stay in 2 and 3 as for the plain sine.
        InitializeSineParameters(points, 4, 0, parameters, 1);
        break;
    case Function::CosineSquared: {
        SetMarked(parameters, 1, points.mYMax - points.mYMin);
        SetMarked(parameters, 0, points.mYMin);
        // Saves the walk over the points when neither result would be used.
        if (!IsMarked(parameters, 2) && !IsMarked(parameters, 3))
            break;
        double phase = 0.0;
        double angularFrequency = 0.0;
        if (EstimatePhase(points.mX, points.mY, points.mCount, points.mXMin, points.mXMax, points.mYMid,
                &phase, &angularFrequency)) {
            // cos² has half the period of the sine the walker fits, a quarter period later.
            SetMarked(parameters, 3, phase - M_PI / 2);
            // Since cos²(u) = (1 + cos 2u) / 2, a sine found at angular frequency 6 gives 3 here.
            SetMarked(parameters, 2, angularFrequency * 0.5);
        }
        break;
    }
    default:
        break;
    }
}

void CurveFitStartingValues::InitializeSineParameters(
    const Points& points, int offset, int amplitude, QVector<ZCurveFitParameter>& parameters, int damping)
{
    const bool frequencyMarked = IsMarked(parameters, 2);
    const bool phaseMarked = IsMarked(parameters, 3);
    const bool hasPoints = points.mX && points.mY;
    Sine sine;
    // Zero tells EstimateSine that no frequency is given. A fixed frequency that is zero or
    // negative skips that estimate altogether.
    const double given = !frequencyMarked && parameters.size() > 2 ? parameters[2].mValue : 0.0;
    if (hasPoints && (frequencyMarked || given > 0.0) && EstimateSine(points, given, damping >= 0, sine)) {
        SetMarked(parameters, offset, sine.mOffset);
        SetMarked(parameters, amplitude, sine.mAmplitude);
        SetMarked(parameters, 2, sine.mAngularFrequency);
        SetMarked(parameters, 3, sine.mPhase);
        // For the plain sine, damping is -1 and this writes nothing.
        SetMarked(parameters, damping, sine.mDamping);
        return;
    }
    // More than two points are needed, and the distance between the first two stands for the
    // spacing of them all.
    if ((frequencyMarked || phaseMarked) && hasPoints && points.mCount > 2) {
        const double estimate
            = EstimateFrequency(points.mY, points.mCount, std::fabs(points.mX[1] - points.mX[0]));
        // Zero means no estimate, and the frequency then keeps the value it had.
        if (estimate != 0.0 && frequencyMarked)
            parameters[2].mValue = estimate;
    }
    // Half the spread around the middle: y from 2 to 10 gives amplitude 4.
    SetMarked(parameters, amplitude, (points.mYMax - points.mYMin) * 0.5);
    SetMarked(parameters, offset, points.mYMid);
    if (!frequencyMarked && !phaseMarked)
        return;
    // The walker only measures the phase at the frequency the fit starts from; its own estimate of
    // the frequency is not kept.
    double angularFrequency = parameters.size() > 2 ? parameters[2].mValue : 0.0;
    double phase = 0.0;
    if (EstimatePhase(points.mX, points.mY, points.mCount, points.mXMin, points.mXMax, points.mYMid, &phase,
            &angularFrequency)
        && phaseMarked)
        parameters[3].mValue = phase;
}

double CurveFitStartingValues::EstimateFrequency(const double* y, unsigned count, double step)
{
    // A zero or non-finite step would spoil the division at the end.
    if (!y || count == 0 || step == 0.0 || !std::isfinite(step))
        return 0.0;
    // Finds the largest power of two within both limits; 100 points give 64 if the maximum allows,
    // and the points after those are ignored.
    unsigned length = 1;
    while (length * 2 <= count && length * 2 <= MaxTransformLength)
        length *= 2;
    if (length < 4)
        return 0.0;
    // The transform reads its samples from positions 1 to N and leaves the peak's position in 0.
    std::vector<double> buffer(2 * static_cast<size_t>(length), 0.0);
    std::copy(y, y + length, buffer.begin() + 1);
    RealFFT(buffer.data(), length);
    // Positions count from 1, so the constant part is bin 0 and yields 0, which the caller reads
    // as no estimate. A peak at position 9 with length 64 and step 0.5 is bin 8, and 2π · 8 / 32
    // is about 1.57.
    const double bin = buffer[0] - 1.0;
    return 2.0 * M_PI * bin / (length * step);
}
