// One amplitude spectrum of N real samples with its peak, as the FFT display and the curve fits take
// it: the samples copied into the working array, transformed, reduced to amplitudes and the largest
// component. The baselines do the same with libfftw3's real-to-complex transform, planned once
// beforehand (by measurement, and by estimate), so the ratio compares the transforms alone. The frequency
// estimate of the curve fits over its most points is timed on its own; it allocates its one working array per
// call.
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitStartingValues.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/RealFFT.h"
#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::vector<double> NoisySine(size_t count)
{
    std::vector<double> samples;
    for (size_t i = 0; i < count; ++i)
        samples.push_back(std::sin(0.05 * i) + 0.01 * ((i * 7919) % 13));
    return samples;
}

void RealFFTSpectrum(benchmark::State& state)
{
    const unsigned n = static_cast<unsigned>(state.range(0));
    const std::vector<double> samples = NoisySine(n);
    std::vector<double> working(n + 1);
    const long long before = AllocationCount();
    for (auto _ : state) {
        std::copy(samples.begin(), samples.end(), working.begin() + 1);
        RealFFT transform(working.data(), n);
        benchmark::DoNotOptimize(working.data());
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_iter"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void FftwSpectrum(benchmark::State& state, unsigned planning)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> samples = NoisySine(static_cast<size_t>(n));
    double* in = fftw_alloc_real(static_cast<size_t>(n));
    fftw_complex* out = fftw_alloc_complex(static_cast<size_t>(n / 2 + 1));
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, planning);
    std::vector<double> amplitudes(static_cast<size_t>(n / 2 + 2));
    for (auto _ : state) {
        std::copy(samples.begin(), samples.end(), in);
        fftw_execute(plan);
        amplitudes[1] = std::hypot(out[0][0], out[0][1]) / n;
        double peak = 0.0;
        int position = 1;
        for (int k = 1; k <= n / 2; ++k) {
            const double amplitude = 2.0 * std::sqrt(out[k][0] * out[k][0] + out[k][1] * out[k][1]) / n;
            amplitudes[static_cast<size_t>(k) + 1] = amplitude;
            if (amplitude > peak) {
                peak = amplitude;
                position = k + 1;
            }
        }
        amplitudes[0] = position;
        benchmark::DoNotOptimize(amplitudes.data());
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
}

// Planned by timing candidate transforms, the fastest this library does.
void RealFFTSpectrum_Baseline(benchmark::State& state)
{
    FftwSpectrum(state, FFTW_MEASURE);
}

// Planned without timing, as a program that makes one transform would plan it.
void RealFFTSpectrum_BaselineEstimate(benchmark::State& state)
{
    FftwSpectrum(state, FFTW_ESTIMATE);
}

void EstimateFrequency(benchmark::State& state)
{
    const std::vector<double> y = NoisySine(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        const double omega
            = CurveFitStartingValues::EstimateFrequency(y.data(), static_cast<unsigned>(y.size()), 0.01);
        benchmark::DoNotOptimize(omega);
    }
}

} // namespace

BENCHMARK(RealFFTSpectrum)->Arg(512)->Arg(8192);
BENCHMARK(RealFFTSpectrum_Baseline)->Arg(512)->Arg(8192);
BENCHMARK(RealFFTSpectrum_BaselineEstimate)->Arg(512)->Arg(8192);
BENCHMARK(EstimateFrequency)->Arg(5000)->Unit(benchmark::kMillisecond);
