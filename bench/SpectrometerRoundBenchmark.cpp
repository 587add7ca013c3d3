// One spectrometer round of 2048 pixels with a boxcar of half width 5, an average of 25 spectra and
// the dark-corrected, transmittance, absorbance and lamp-weighted spectra; against the same arithmetic
// written as plain loops over preallocated arrays. Counter: rounds per second.
#include "hardware/interfaces/spectrometer/SpectrometerRound.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int SpectrumPixels = 2048;
constexpr int SpectrumBoxcar = 5;
constexpr int SpectrumAveraged = 25;

// A sine of almost one period with a small sawtooth on top, between about 200 and 1816, so above
// the dark level of 90. For round 1 the sawtooth starts 13, 3, 10.
std::vector<double> SpectrumOf(int round)
{
    std::vector<double> values(SpectrumPixels);
    for (int i = 0; i < SpectrumPixels; ++i)
        values[std::size_t(i)] = 1000.0 + 800.0 * std::sin(i * 0.003) + (i * 7 + round * 13) % 17;
    return values;
}

std::vector<double> SpectrumConstant(double value)
{
    return std::vector<double>(SpectrumPixels, value);
}

void ReportSpectrumRounds(benchmark::State& state)
{
    state.counters["rounds_per_s"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void SpectrometerRoundOf2048(benchmark::State& state)
{
    // One round object serves all iterations, so its averaging carries on from one spectrum to the
    // next as in the baseline's ring.
    SpectrometerRound round;
    round.SetAveraging(SpectrumAveraged);
    round.SetBoxcarWidth(SpectrumBoxcar);
    round.SetDark(SpectrumConstant(90.0));
    round.SetReference(SpectrumConstant(2000.0));
    round.SetLampCurve(SpectrumConstant(0.75));
    const std::vector<double> read = SpectrumOf(1);
    for (auto _ : state) {
        // The new spectrum is written into the round's own buffer, which has to be filled before
        // Process is called.
        std::vector<double>& target = round.Target();
        target.assign(read.begin(), read.end());
        round.Process();
        benchmark::DoNotOptimize(round.GetBlackbodyWeighted().data());
        benchmark::ClobberMemory();
    }
    ReportSpectrumRounds(state);
}

void SpectrometerRoundOf2048_Baseline(benchmark::State& state)
{
    const std::size_t n = SpectrumPixels;
    const int w = SpectrumBoxcar;
    // The full window: 2 * 5 + 1 = 11 pixels.
    const int f = 2 * w + 1;
    std::vector<std::vector<double>> ring(SpectrumAveraged, std::vector<double>(n));
    std::vector<double> copy(n), sum(n), intensity(n), corrected(n), transmittance(n), absorbance(n),
        weighted(n);
    const std::vector<double> dark = SpectrumConstant(90.0);
    const std::vector<double> reference = SpectrumConstant(2000.0);
    const std::vector<double> lamp = SpectrumConstant(0.75);
    const std::vector<double> read = SpectrumOf(1);
    long count = 0;
    for (auto _ : state) {
        // The ring's oldest spectrum is overwritten once 25 are held: count 25 goes to slot 0
        // again.
        std::vector<double>& target = ring[std::size_t(count % SpectrumAveraged)];
        std::copy(read.begin(), read.end(), target.begin());
        // The smoothing writes into target, while the running sum still has to subtract unsmoothed
        // values that lie behind it, so it reads from a copy.
        std::copy(target.begin(), target.end(), copy.begin());
        double running = 0.0;
        for (int i = 0; i < f; ++i)
            running += copy[std::size_t(i)];
        // The sum of pixels 0 to 10 gives pixel 5. For pixel 6 the loop adds pixel 11 and takes
        // off pixel 0, and so on up to pixel 2042. The five pixels at each end keep their raw
        // values, as no full window fits there.
        target[std::size_t(w)] = running / f;
        for (std::size_t k = std::size_t(w) + 1; k < n - std::size_t(w); ++k) {
            running += copy[k + std::size_t(w)] - copy[k - std::size_t(w) - 1];
            target[k] = running / f;
        }
        // Until the ring is full only the slots written so far count: the third round divides by
        // 3, not 25.
        const long c = std::min<long>(count + 1, SpectrumAveraged);
        std::fill(sum.begin(), sum.end(), 0.0);
        for (long entry = 0; entry < c; ++entry)
            for (std::size_t i = 0; i < n; ++i)
                sum[i] += ring[std::size_t(entry)][i];
        for (std::size_t i = 0; i < n; ++i) {
            intensity[i] = sum[i] / double(c);
            corrected[i] = intensity[i] - dark[i];
            double r = reference[i] - dark[i];
            // Keeps the division below defined where reference and dark are equal.
            if (r == 0.0)
                r = 1.0;
            // Stretches the ratio by 3 % around one half, then limits it: 0.5 stays 0.5, while 1.0
            // becomes 1.015 and is cut to 1. The floor of 0.001 keeps the logarithm finite, so
            // absorbance lies between 0 and 3.
            const double t = std::clamp((corrected[i] / r - 0.5) * 1.03 + 0.5, 0.001, 1.0);
            transmittance[i] = 100.0 * t;
            absorbance[i] = -std::log10(t);
            // Uses the fraction, not the percentage: 0.5 * 0.75 gives 0.375.
            weighted[i] = t * lamp[i];
        }
        ++count;
        benchmark::DoNotOptimize(weighted.data());
        benchmark::ClobberMemory();
    }
    ReportSpectrumRounds(state);
}

} // namespace

BENCHMARK(SpectrometerRoundOf2048);
BENCHMARK(SpectrometerRoundOf2048_Baseline);
