#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/RealFFT.h"

#include <QDebug>

#include <cmath>
#include <utility>

namespace {

// Steps the twiddle factor w by the angle whose recurrence terms are given, so that the sine is taken
// twice per pass and never per butterfly.
void AdvanceTwiddle(double& wr, double& wi, double wpr, double wpi)
{
    const double previous = wr;
    wr = previous * wpr - wi * wpi + wr;
    wi = wi * wpr + previous * wpi + wi;
}

} // namespace

RealFFT::RealFFT(double* values, unsigned N)
{
    if (!values || N < 4)
        return;
    if ((N & (N - 1)) != 0) {
        // A radix-2 pass over any other size would write past the samples.
        qWarning("RealFFT: %u samples are no power of two; nothing is transformed", N);
        return;
    }
    TransformPairs(values, N / 2);
    SeparateRealTransform(values, N);
    StoreAmplitudes(values, N);
}

void RealFFT::TransformPairs(double* data, unsigned pairs)
{
    // Positions 1 .. n hold the pairs; the bit-reversal permutation first.
    const unsigned n = pairs * 2;
    unsigned j = 1;
    for (unsigned i = 1; i < n; i += 2) {
        if (j > i) {
            std::swap(data[j], data[i]);
            std::swap(data[j + 1], data[i + 1]);
        }
        unsigned m = pairs;
        while (m >= 2 && j > m) {
            j -= m;
            m >>= 1;
        }
        j += m;
    }
    // Butterfly passes of doubling length.
    unsigned span = 2;
    while (n > span) {
        const unsigned step = span * 2;
        const double theta = 6.28318530717959 / span;
        const double half = std::sin(0.5 * theta);
        const double wpr = -2.0 * half * half;
        const double wpi = std::sin(theta);
        double wr = 1.0;
        double wi = 0.0;
        for (unsigned m = 1; m < span; m += 2) {
            for (unsigned i = m; i <= n; i += step) {
                const unsigned k = i + span;
                const double tr = wr * data[k] - wi * data[k + 1];
                const double ti = wr * data[k + 1] + wi * data[k];
                data[k] = data[i] - tr;
                data[k + 1] = data[i + 1] - ti;
                data[i] += tr;
                data[i + 1] += ti;
            }
            AdvanceTwiddle(wr, wi, wpr, wpi);
        }
        span = step;
    }
}

void RealFFT::SeparateRealTransform(double* data, unsigned N)
{
    const double theta = 3.141592653589793 / (N / 2);
    const double c1 = 0.5;
    const double c2 = -0.5;
    const double half = std::sin(0.5 * theta);
    const double wpr = -2.0 * half * half;
    const double wpi = std::sin(theta);
    double wr = 1.0 + wpr;
    double wi = wpi;
    for (unsigned i = 2; i <= N / 4; ++i) {
        const unsigned i1 = 2 * i - 1;
        const unsigned i2 = i1 + 1;
        const unsigned i3 = N + 3 - i2;
        const unsigned i4 = i3 + 1;
        const double h1r = c1 * (data[i1] + data[i3]);
        const double h1i = c1 * (data[i2] - data[i4]);
        const double h2r = -c2 * (data[i2] + data[i4]);
        const double h2i = c2 * (data[i1] - data[i3]);
        data[i1] = h1r + wr * h2r - wi * h2i;
        data[i2] = h1i + wr * h2i + wi * h2r;
        data[i3] = h1r - wr * h2r + wi * h2i;
        data[i4] = -h1i + wr * h2i + wi * h2r;
        AdvanceTwiddle(wr, wi, wpr, wpi);
    }
    const double h = data[1];
    data[1] = h + data[2];
    data[2] = h - data[2];
}

void RealFFT::StoreAmplitudes(double* data, unsigned N)
{
    const double size = N;
    const unsigned half = N / 2;
    const double nyquist = 2.0 * std::fabs(data[2]) / size;
    data[1] = std::fabs(data[1]) / size;
    // Bin k moves down from positions 2k + 1 and 2k + 2 to k + 1, never over a pair not yet read.
    double peak = 0.0;
    unsigned position = 1;
    for (unsigned k = 1; k < half; ++k) {
        const double re = data[2 * k + 1];
        const double im = data[2 * k + 2];
        const double amplitude = 2.0 * std::sqrt(re * re + im * im) / size;
        data[k + 1] = amplitude;
        if (amplitude > peak) {
            peak = amplitude;
            position = k + 1;
        }
    }
    data[half + 1] = nyquist;
    if (nyquist > peak)
        position = half + 1;
    data[0] = position;
}
