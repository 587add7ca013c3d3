// An axis following live data: 10,000 range changes (SetRange then FitDivisions), half from a time axis
// growing from 0 as samples arrive, half from a pressure reading of about 101325 Pa whose narrow span
// wanders. The baseline takes the decade of each span with std::floor(std::log10(span)), the least
// any choice of divisions must compute.
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"
#include "tests/support/plot/FakeScaleValueOwner.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr int RangeChanges = 10000;

std::vector<std::pair<double, double>> LiveRanges()
{
    std::vector<std::pair<double, double>> ranges;
    ranges.reserve(RangeChanges);
    for (int i = 0; i < RangeChanges / 2; ++i) {
        // 20 samples a second, the axis showing everything from the start.
        ranges.emplace_back(0.0, 0.5 + 0.05 * i);
        // A pressure span between 0.2 and 40 Pa, centred near the reading.
        const double span = 0.2 + std::fmod(i * 0.37, 40.0);
        const double centre = 101325.0 + std::sin(i * 0.01) * 3.0;
        ranges.emplace_back(centre - span / 2.0, centre + span / 2.0);
    }
    return ranges;
}

void ScaleValuesRangeChanges(benchmark::State& state)
{
    const std::vector<std::pair<double, double>> ranges = LiveRanges();
    FakeScaleValueOwner owner(4, 15);
    ZLinearScaleValues values(&owner);
    for (auto _ : state) {
        for (const auto& range : ranges) {
            values.SetRange(range.first, range.second);
            values.FitDivisions(7);
            benchmark::DoNotOptimize(values.GetMajorDivisionSize());
        }
    }
    state.counters["seconds_per_change"] = benchmark::Counter(
        double(RangeChanges), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ScaleValuesRangeChanges_Baseline(benchmark::State& state)
{
    const std::vector<std::pair<double, double>> ranges = LiveRanges();
    for (auto _ : state) {
        for (const auto& range : ranges)
            benchmark::DoNotOptimize(std::floor(std::log10(range.second - range.first)));
    }
}

} // namespace

BENCHMARK(ScaleValuesRangeChanges)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScaleValuesRangeChanges_Baseline)->Unit(benchmark::kMicrosecond);
