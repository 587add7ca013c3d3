// One step of a derivative estimator in steady state (a sample in, an estimate out, the window sliding
// by one), for each algorithm at spans 5 and 13. The baseline evaluates the same formula over the same
// samples held in plain arrays, so the ratio is the cost of the estimator's window. Each benchmark also
// counts the heap allocations of its steps, which must be none.
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/DerivativeEstimator.h"
#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int SampleCount = 4096;
constexpr int LargestSpan = 13;

// A noisy sine sampled at 100 Hz, with room after the end for the baseline's last window.
struct Series
{
    std::vector<double> x;
    std::vector<double> y;
};

const Series& Samples()
{
    static const Series series = [] {
        Series s;
        for (int i = 0; i < SampleCount + LargestSpan; ++i) {
            s.x.push_back(i * 0.01);
            s.y.push_back(std::sin(i * 0.01) + 0.001 * ((i * 7919) % 13));
        }
        return s;
    }();
    return series;
}

const double SavitskyGolay5[] = { 1.0 / 12, -8.0 / 12, 0.0, 8.0 / 12, -1.0 / 12 };
const double SavitskyGolay13[] = { 1133.0 / 24024, -660.0 / 24024, -1578.0 / 24024, -1796.0 / 24024,
    -1489.0 / 24024, -832.0 / 24024, 0.0, 832.0 / 24024, 1489.0 / 24024, 1796.0 / 24024, 1578.0 / 24024,
    660.0 / 24024, -1133.0 / 24024 };

// The formulas of the five algorithms over x[0 .. d - 1], y[0 .. d - 1].
double PlainDerivative(int algorithm, const double* x, const double* y, int d)
{
    const int f = d - 1;
    const int g = d / 2;
    switch (algorithm) {
    case 1: {
        const int h = (d + 1) / 2;
        const int lowerEnd = d % 2 != 0 ? g : g - 1;
        double upper = 0.0;
        double lower = y[0];
        for (int i = 1; i <= f; ++i) {
            if (i >= g)
                upper += y[i];
            if (i <= lowerEnd)
                lower += y[i];
        }
        return (upper / h - lower / h) / (((x[f] - x[0]) / f) * g);
    }
    case 2: {
        const double* w = d == 5 ? SavitskyGolay5 : SavitskyGolay13;
        double sum = 0.0;
        for (int i = 0; i <= f; ++i)
            sum += w[i] * y[i];
        return sum / ((x[f] - x[0]) / f);
    }
    case 3: {
        const int m = f / 2;
        double sum = 0.0;
        for (int j = 0; j < m; ++j)
            sum += (j + 1) * ((y[f - j] - y[j]) / (x[f - j] - x[j]));
        return sum / (m * (m + 1) / 2);
    }
    case 4: {
        double mean = 0.0;
        for (int i = 0; i < d; ++i)
            mean += x[i];
        mean /= d;
        double products = 0.0;
        double squares = 0.0;
        for (int i = 0; i < d; ++i) {
            products += (x[i] - mean) * y[i];
            squares += (x[i] - mean) * (x[i] - mean);
        }
        return products / squares;
    }
    default:
        return (y[f] - y[0]) / (x[f] - x[0]);
    }
}

void ReportAllocations(benchmark::State& state, long long before)
{
    const long long made = AllocationCount() - before;
    state.counters["allocs_per_iter"]
        = benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    if (made != 0)
        state.SkipWithError("the steps allocated");
}

// Arguments: algorithm, span.
void Derivative(benchmark::State& state)
{
    const Series& s = Samples();
    DerivativeEstimator estimator;
    estimator.SetPointCount(int(state.range(1)));
    estimator.SetAlgorithm(int(state.range(0)));
    QPointF out;
    // Fill the window, so that every measured step is one of the steady state.
    for (int i = 0; i < LargestSpan; ++i)
        estimator.AddSample(QPointF(s.x[i], s.y[i]), out);
    int i = 0;
    const long long before = AllocationCount();
    for (auto _ : state) {
        const bool estimated = estimator.AddSample(QPointF(s.x[i], s.y[i]), out);
        benchmark::DoNotOptimize(estimated);
        benchmark::DoNotOptimize(out);
        i = (i + 1) % SampleCount;
    }
    ReportAllocations(state, before);
}

void Derivative_Baseline(benchmark::State& state)
{
    const Series& s = Samples();
    const int algorithm = int(state.range(0));
    const int span = int(state.range(1));
    int i = 0;
    const long long before = AllocationCount();
    for (auto _ : state) {
        double derivative = PlainDerivative(algorithm, &s.x[i], &s.y[i], span);
        double x = (s.x[i] + s.x[i + span - 1]) / 2;
        benchmark::DoNotOptimize(derivative);
        benchmark::DoNotOptimize(x);
        i = (i + 1) % SampleCount;
    }
    ReportAllocations(state, before);
}

void DerivativeArguments(benchmark::internal::Benchmark* benchmark)
{
    for (int algorithm = 0; algorithm <= 4; ++algorithm) {
        for (int span : { 5, 13 })
            benchmark->Args({ algorithm, span });
    }
}

} // namespace

BENCHMARK(Derivative)->Apply(DerivativeArguments);
BENCHMARK(Derivative_Baseline)->Apply(DerivativeArguments);
