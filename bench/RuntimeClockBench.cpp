// The tick count and the stopwatch's reading on the real time source, against reading the steady
// clock directly.
#include "framework/core/platform/PlatformUtilities.h"
#include "framework/core/timing/ZStopwatch.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void SteadyClockNow(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(std::chrono::steady_clock::now());
}

void TickCountRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TickCount());
}

void StopwatchNowMs(benchmark::State& state)
{
    const ZStopwatch watch;
    for (auto _ : state)
        benchmark::DoNotOptimize(watch.NowMs());
}

} // namespace

BENCHMARK(TickCountRead);
BENCHMARK(SteadyClockNow)->Name("TickCountRead_Baseline");
BENCHMARK(StopwatchNowMs);
BENCHMARK(SteadyClockNow)->Name("StopwatchNowMs_Baseline");
