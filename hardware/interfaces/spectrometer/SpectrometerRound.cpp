/*
 * Turns raw spectra into averaged and derived ones. The caller fills the vector returned by Target
 * and then calls Process, which filters it in place, averages it with the earlier ones and derives
 * the rest. Target and Average find the ring slot from the same mSpectrumCount, which advances
 * only at the end of Average, so the two calls have to alternate. The class does no locking of its
 * own.
 */
#include "hardware/interfaces/spectrometer/SpectrometerRound.h"

#include <algorithm>
#include <cmath>

namespace {

// Planck's law in micrometres and kelvin, and its peak value over T^5.
constexpr double PlanckFirst = 37405.0;
constexpr double PlanckSecond = 14388.0;
constexpr double PlanckPeakPerKelvin5 = 1.288e-15;
// The transmittance is stretched about one half and kept off zero, where the absorbance has no value.
constexpr double TransmittanceStretch = 1.03;
constexpr double SmallestTransmittance = 0.001;

} // namespace

// Starts the mean over: the ring gets empty slots and the count returns to zero.
void SpectrometerRound::SetAveraging(int count)
{
    mAveraging = std::clamp(count, 1, MostAveraged);
    mSpectrumCount = 0;
    mRing.assign(static_cast<std::size_t>(mAveraging), std::vector<double>());
}

void SpectrometerRound::ClearSpectra()
{
    for (std::vector<double>* spectrum :
        { &mIntensity, &mDarkCorrected, &mTransmittance, &mAbsorbance, &mBlackbodyWeighted })
        spectrum->clear();
}

// Without averaging the spectrum goes straight into mIntensity. Otherwise it takes the oldest
// slot: with four averaged, the fifth spectrum overwrites slot 0.
std::vector<double>& SpectrometerRound::Target()
{
    if (mAveraging < 2)
        return mIntensity;
    if (mRing.size() != static_cast<std::size_t>(mAveraging))
        mRing.resize(static_cast<std::size_t>(mAveraging));
    return mRing[static_cast<std::size_t>(mSpectrumCount % mAveraging)];
}

void SpectrometerRound::Process()
{
    std::vector<double>& target = Target();
    if (mBoxcarWidth > 0)
        Filter(target, mBoxcarWidth, mBoxcarCopy);
    if (mAveraging > 1)
        Average();
    Derive();
}

void SpectrometerRound::Boxcar(std::vector<double>& values, int halfWidth)
{
    std::vector<double> copy;
    Filter(values, halfWidth, copy);
}

// The first and last w pixels keep their raw values, as does a spectrum shorter than the window.
// The copy is needed because the sum still subtracts pixels already overwritten; Process passes a
// member to reuse its memory.
void SpectrometerRound::Filter(std::vector<double>& values, int w, std::vector<double>& copy)
{
    const int n = static_cast<int>(values.size());
    const int f = 2 * w + 1;
    // A running sum over a copy: one addition and one subtraction per pixel.
    if (w <= 0 || n < f)
        return;
    copy = values;
    double sum = 0.0;
    for (int i = 0; i < f; ++i)
        sum += copy[static_cast<std::size_t>(i)];
    values[static_cast<std::size_t>(w)] = sum / f;
    for (int k = w + 1; k < n - w; ++k) {
        // With w = 2, pixel 3 adds copy[5] and drops copy[0].
        sum += copy[static_cast<std::size_t>(k + w)] - copy[static_cast<std::size_t>(k - w - 1)];
        values[static_cast<std::size_t>(k)] = sum / f;
    }
}

void SpectrometerRound::Average()
{
    const std::size_t n = mRing[static_cast<std::size_t>(mSpectrumCount % mAveraging)].size();
    if (mSpectrumCount == 0) {
        mIntensity.assign(n, 0.0);
        mAccumulator.assign(n, 0.0);
    }
    mIntensity.resize(n);
    mAccumulator.assign(n, 0.0);
    // Until the ring is full the divisor is the number of spectra so far, so the second of four
    // gives a mean of two.
    const int count = std::min(mSpectrumCount + 1, mAveraging);
    for (int entry = 0; entry < count; ++entry) {
        const std::vector<double>& spectrum = mRing[static_cast<std::size_t>(entry)];
        const std::size_t m = std::min(n, spectrum.size());
        for (std::size_t i = 0; i < m; ++i)
            mAccumulator[i] += spectrum[i];
    }
    for (std::size_t i = 0; i < n; ++i)
        mIntensity[i] = mAccumulator[i] / count;
    ++mSpectrumCount;
}

void SpectrometerRound::Derive()
{
    const std::size_t n = mIntensity.size();
    // Without a dark spectrum of the same length nothing is derived, and the derived vectors keep
    // what they held until ClearSpectra.
    if (mDark.size() != n)
        return;
    mDarkCorrected.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        mDarkCorrected[i] = mIntensity[i] - mDark[i];
    if (mReference.size() != n || mLampCurve.size() != n)
        return;
    mTransmittance.resize(n);
    mAbsorbance.resize(n);
    mBlackbodyWeighted.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        double r = mReference[i] - mDark[i];
        if (r == 0.0)
            r = 1.0;
        // A ratio of 0.9 gives 0.912, so 91.2 percent and an absorbance of 0.04. A ratio of 1
        // gives 1.015, cut to 1; a ratio of 0 gives -0.015, raised to 0.001, an absorbance of 3.
        const double a = (mDarkCorrected[i] / r - 0.5) * TransmittanceStretch + 0.5;
        // NaN (from an infinite reading) falls to the smallest transmittance too.
        const double t = a >= SmallestTransmittance ? std::min(a, 1.0) : SmallestTransmittance;
        mTransmittance[i] = 100.0 * t;
        mAbsorbance[i] = -std::log10(t);
        mBlackbodyWeighted[i] = t * mLampCurve[i];
    }
}

double SpectrometerRound::BandValue(const std::vector<double>& values, int center, int halfWidth)
{
    if (center - halfWidth < 0 || static_cast<std::size_t>(center + halfWidth) >= values.size())
        return 0.0;
    double sum = 0.0;
    for (int i = center - halfWidth; i <= center + halfWidth; ++i)
        sum += values[static_cast<std::size_t>(i)];
    return sum / (2 * halfWidth + 1);
}

// Dividing by the peak scales the curve to a maximum of about 1; at 3100 K, 500 nm gets about
// 0.30.
std::vector<double> SpectrometerRound::LampCurve(const std::vector<double>& wavelengths, double kelvin)
{
    std::vector<double> curve(wavelengths.size(), 0.0);
    const double peak = PlanckPeakPerKelvin5 * std::pow(kelvin, 5.0);
    for (std::size_t i = 0; i < wavelengths.size(); ++i) {
        const double micrometres = wavelengths[i] / 1000.0;
        curve[i] = PlanckFirst
            / (std::pow(micrometres, 5.0) * (std::exp(PlanckSecond / (micrometres * kelvin)) - 1.0)) / peak;
    }
    return curve;
}
