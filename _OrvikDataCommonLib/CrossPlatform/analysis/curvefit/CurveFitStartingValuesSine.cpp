// CurveFitStartingValues: the sine of the whole run, for the sine and the damped sine.
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitStartingValues.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/RealFFT.h"
#include "framework/core/numeric/CompensatedSum.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The transform is padded to this many times the run, so that the peak's bin lies near the top.
constexpr unsigned Padding = 4;
// The golden-section search stops when its bracket is this narrow beside the frequency.
constexpr double SearchResolution = 1e-13;
constexpr int MostSearchSteps = 200;
constexpr double TwoPi = 2.0 * M_PI;

// The least-squares sine of one angular frequency over points [first, last): y ≈ d + a·sin(ω(x − c)) +
// b·cos(ω(x − c)), c the middle of their span, which keeps the phases small.
struct Projection
{
    double mCentre = 0.0;
    double mOffset = 0.0;
    double mSine = 0.0;
    double mCosine = 0.0;
    // The squares the sine takes away from those about the mean.
    double mExplained = 0.0;
    bool mValid = false;

    double Amplitude() const { return std::hypot(mSine, mCosine); }
    // The phase at x = 0 of the sine through the points, in [0, 2π).
    double Phase(double omega) const
    {
        const double phase = std::remainder(std::atan2(mCosine, mSine) - omega * mCentre, TwoPi);
        return phase < 0.0 ? phase + TwoPi : phase;
    }
};

Projection Project(const double* x, const double* y, unsigned first, unsigned last, double omega)
{
    Projection p;
    const auto range = std::minmax_element(x + first, x + last);
    p.mCentre = (*range.first + *range.second) / 2.0;
    CompensatedSum n, s, c, ss, cc, sc, ys, yc, yy, sy;
    for (unsigned i = first; i < last; ++i) {
        const double phase = omega * (x[i] - p.mCentre);
        const double si = std::sin(phase);
        const double ci = std::cos(phase);
        n.Add(1.0);
        s.Add(si);
        c.Add(ci);
        ss.Add(si * si);
        cc.Add(ci * ci);
        sc.Add(si * ci);
        sy.Add(y[i]);
    }
    const double count = n.Get();
    if (count < 3.0)
        return p;
    const double yMean = sy.Get() / count;
    for (unsigned i = first; i < last; ++i) {
        const double phase = omega * (x[i] - p.mCentre);
        const double dy = y[i] - yMean;
        ys.Add(dy * std::sin(phase));
        yc.Add(dy * std::cos(phase));
        yy.Add(dy * dy);
    }
    // The sine and cosine about their own means: then the offset drops out of a 2 × 2 system.
    const double sMean = s.Get() / count;
    const double cMean = c.Get() / count;
    const double gss = ss.Get() - count * sMean * sMean;
    const double gcc = cc.Get() - count * cMean * cMean;
    const double gsc = sc.Get() - count * sMean * cMean;
    const double determinant = gss * gcc - gsc * gsc;
    if (!(determinant > 1e-12 * gss * gcc) || !std::isfinite(determinant))
        return p;
    p.mSine = (gcc * ys.Get() - gsc * yc.Get()) / determinant;
    p.mCosine = (gss * yc.Get() - gsc * ys.Get()) / determinant;
    p.mOffset = yMean - p.mSine * sMean - p.mCosine * cMean;
    p.mExplained = p.mSine * ys.Get() + p.mCosine * yc.Get();
    p.mValid = std::isfinite(p.mExplained) && yy.Get() > 0.0;
    return p;
}

// The bin of the highest peak of the padded spectrum of the values less their mean; 0 for none.
unsigned PeakBin(const double* y, unsigned count, unsigned& length)
{
    length = 4;
    while (length < Padding * count)
        length *= 2;
    CompensatedSum sum;
    for (unsigned i = 0; i < count; ++i)
        sum.Add(y[i]);
    const double mean = sum.Get() / count;
    // The transform reads its samples from positions 1 to N and leaves the peak's position in 0.
    std::vector<double> buffer(size_t(length) + 1, 0.0);
    for (unsigned i = 0; i < count; ++i)
        buffer[size_t(i) + 1] = y[i] - mean;
    RealFFT(buffer.data(), length);
    const double position = buffer[0];
    return position >= 2.0 ? unsigned(position) - 1 : 0;
}

// The step between neighbouring points that most of them keep: the median of the steps, taken over at
// most StepSamples of them spread through the run. A run whose sound stopped for a moment, or whose
// clock was set again, has a gap, and its mean step is then not the sampling interval.
constexpr unsigned StepSamples = 4096;
double TypicalStep(const double* x, unsigned count)
{
    std::vector<double> steps;
    const unsigned stride = std::max(1u, (count - 1) / StepSamples);
    for (unsigned i = 0; i + 1 < count; i += stride) {
        const double step = std::fabs(x[i + 1] - x[i]);
        if (step > 0.0 && std::isfinite(step))
            steps.push_back(step);
    }
    if (steps.empty())
        return 0.0;
    const auto middle = steps.begin() + std::ptrdiff_t(steps.size() / 2);
    std::nth_element(steps.begin(), middle, steps.end());
    return *middle;
}

// The period from the rising crossings of the values' mean (past a band of a tenth of the half range
// below it, so that noise near the mean makes no crossing), each placed on x between its two points:
// the crossings are numbered by whole periods from the first, a gap taking as many as fit in it, and the
// period is the slope of a straight line through crossing time against number. 0 with fewer than three
// crossings, or where the crossings do not keep to whole periods.
constexpr int FewestCrossings = 3;
double CrossingFrequency(
    const double* x, const double* y, unsigned count, double mean, double band, double typicalStep)
{
    std::vector<double> times;
    bool armed = false;
    for (unsigned i = 1; i < count; ++i) {
        if (y[i] < mean - band) {
            armed = true;
            continue;
        }
        if (!armed || y[i] < mean || y[i - 1] >= mean)
            continue;
        armed = false;
        // Across a gap the two points say nothing of where the crossing lies.
        const double step = x[i] - x[i - 1];
        if (!(step > 0.0) || step > 1.5 * typicalStep)
            continue;
        times.push_back(x[i - 1] + step * (mean - y[i - 1]) / (y[i] - y[i - 1]));
    }
    if (times.size() < size_t(FewestCrossings))
        return 0.0;
    std::vector<double> intervals;
    for (size_t i = 1; i < times.size(); ++i)
        intervals.push_back(times[i] - times[i - 1]);
    const auto middle = intervals.begin() + std::ptrdiff_t(intervals.size() / 2);
    std::nth_element(intervals.begin(), middle, intervals.end());
    double period = *middle;
    if (!(period > 0.0))
        return 0.0;
    // Twice: the line's period numbers the crossings across the gaps again.
    for (int pass = 0; pass < 2; ++pass) {
        CompensatedSum n, k, t, kk, kt;
        double number = 0.0;
        for (size_t i = 0; i < times.size(); ++i) {
            if (i > 0)
                number += std::max(1.0, std::round((times[i] - times[i - 1]) / period));
            const double dt = times[i] - times[0];
            n.Add(1.0);
            k.Add(number);
            t.Add(dt);
            kk.Add(number * number);
            kt.Add(number * dt);
        }
        const double spread = n.Get() * kk.Get() - k.Get() * k.Get();
        if (!(spread > 0.0))
            return 0.0;
        const double slope = (n.Get() * kt.Get() - k.Get() * t.Get()) / spread;
        if (!(slope > 0.0) || !std::isfinite(slope))
            return 0.0;
        period = slope;
    }
    // The crossings keep to whole periods of it: the worst of them lies within an eighth of a period.
    double number = 0.0;
    double worst = 0.0;
    std::vector<double> offsets;
    for (size_t i = 0; i < times.size(); ++i) {
        if (i > 0)
            number += std::max(1.0, std::round((times[i] - times[i - 1]) / period));
        offsets.push_back(times[i] - times[0] - number * period);
    }
    CompensatedSum sum;
    for (double offset : offsets)
        sum.Add(offset);
    const double centre = sum.Get() / double(offsets.size());
    for (double offset : offsets)
        worst = std::max(worst, std::fabs(offset - centre));
    return worst < period / 8.0 ? TwoPi / period : 0.0;
}

// The angular frequency within two bins of the spectrum's of a guess where a sine leaves the least
// squares, by a golden-section search; the squares it takes away in explained.
double Refined(
    const double* x, const double* y, unsigned count, double guess, double binWidth, double& explained)
{
    double low = std::max(binWidth * 0.5, guess - 2.0 * binWidth);
    double high = guess + 2.0 * binWidth;
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = high - ratio * (high - low);
    double b = low + ratio * (high - low);
    double fa = Project(x, y, 0, count, a).mExplained;
    double fb = Project(x, y, 0, count, b).mExplained;
    for (int step = 0; step < MostSearchSteps && (high - low) > SearchResolution * high; ++step) {
        if (fa >= fb) {
            high = b;
            b = a;
            fb = fa;
            a = high - ratio * (high - low);
            fa = Project(x, y, 0, count, a).mExplained;
        } else {
            low = a;
            a = b;
            fa = fb;
            b = low + ratio * (high - low);
            fb = Project(x, y, 0, count, b).mExplained;
        }
    }
    const double omega = (low + high) / 2.0;
    explained = Project(x, y, 0, count, omega).mExplained;
    return omega;
}

} // namespace

bool CurveFitStartingValues::EstimateSine(
    const Points& points, double angularFrequency, bool withDamping, Sine& sine)
{
    const unsigned count = points.mCount;
    if (!points.mX || !points.mY || count < FewestSinePoints)
        return false;
    const double* x = points.mX;
    const double* y = points.mY;
    const double span = std::fabs(x[count - 1] - x[0]);
    if (!(span > 0.0) || !std::isfinite(span))
        return false;
    double omega = angularFrequency;
    if (!(omega > 0.0)) {
        unsigned length = 0;
        const unsigned bin = PeakBin(y, count, length);
        const double step = TypicalStep(x, count);
        if (!(step > 0.0))
            return false;
        // The spectrum's bins are of the values one after the other, at the step most of them keep; a
        // bin of the whole span, for the search about each guess, is a quarter of 2π over it.
        const double spectralBin = TwoPi / (length * step);
        const double binWidth = TwoPi / (Padding * span);
        // The two guesses: the spectrum's peak, within half a bin of its top, and the crossings' period.
        const double spectral = bin == 0 ? 0.0 : bin * spectralBin;
        const double band = 0.1 * (points.mYMax - points.mYMin) / 2.0;
        const double crossed = CrossingFrequency(x, y, count, points.mYMean, band, step);
        double best = -1.0;
        for (const double guess : { crossed, spectral }) {
            if (!(guess > 0.0)
                || (guess == spectral && crossed > 0.0 && std::fabs(crossed - spectral) < binWidth))
                continue;
            double explained = 0.0;
            const double refined = Refined(x, y, count, guess, binWidth, explained);
            if (explained > best) {
                best = explained;
                omega = refined;
            }
        }
        if (!(omega > 0.0))
            return false;
    }
    const Projection whole = Project(x, y, 0, count, omega);
    if (!whole.mValid)
        return false;
    sine.mAngularFrequency = omega;
    sine.mOffset = whole.mOffset;
    sine.mAmplitude = whole.Amplitude();
    sine.mPhase = whole.Phase(omega);
    sine.mDamping = 0.0;
    if (!withDamping)
        return true;
    // The amplitudes of the two halves give the decay between their middles.
    const Projection early = Project(x, y, 0, count / 2, omega);
    const Projection late = Project(x, y, count / 2, count, omega);
    if (!early.mValid || !late.mValid || !(early.Amplitude() > 0.0) || !(late.Amplitude() > 0.0)
        || late.mCentre == early.mCentre)
        return true;
    const double damping = std::log(early.Amplitude() / late.Amplitude()) / (late.mCentre - early.mCentre);
    const double atZero = early.Amplitude() * std::exp(damping * early.mCentre);
    if (!std::isfinite(damping) || !std::isfinite(atZero))
        return true;
    sine.mDamping = damping;
    sine.mAmplitude = atZero;
    sine.mPhase = early.Phase(omega);
    return true;
}
