// A clock timer measurement records at 0.02 s, its timer firing every 50 ms on the test clock. The
// time of one firing (a tick that appends the periods gone by) after eight hours of recording, against
// one after a second: ticks cost the same however long the run, and its values cost no heap ("heap_kB"
// is the heap the eight hours added, counted where glibc's allocator is in use).
#include "bench/BenchApplication.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZClockTimerMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
constexpr double ClockPeriod = 0.02;
constexpr qint64 TickMilliseconds = 50;
constexpr qint64 EightHoursMs = 8LL * 3600 * 1000;
// Ticks measured: ten seconds of the run.
constexpr int MeasuredTicks = 200;

double HeapKilobytes()
{
#if defined(__GLIBC__)
    return double(mallinfo2().uordblks) / 1024.0;
#else
    return 0.0;
#endif
}

// Records for recordedMs, then measures single ticks.
void MeasureTicks(benchmark::State& state, qint64 recordedMs)
{
    BenchApplication();
    TemporaryStaging();
    TestClock clock;
    ZDataRepository::CreateInstance();
    ZDataRepository& repository = *ZDataRepository::Instance();
    const ZDataToken token = repository.CreateClockTimerMeasurement(true, false);
    auto* timer = dynamic_cast<ZClockTimerMeasurement*>(repository.GetDataSource(token.GetEUID()));
    if (!timer || !timer->SetPeriod(ClockPeriod)) {
        state.SkipWithError("no clock timer");
        ZDataRepository::DestroyInstance();
        return;
    }
    repository.BeginTimedCollection(
        1, 1, QStringLiteral("Run 1"), 1, 0.0, false, std::numeric_limits<double>::max());
    ZDataSet* run = timer->LookupDataSet(repository.GetCollectionState().mCurrentRunId);
    clock.AdvanceMs(1000);
    const double heapAtOneSecond = HeapKilobytes();
    clock.AdvanceMs(recordedMs - 1000);
    const double heapGrowth = HeapKilobytes() - heapAtOneSecond;
    const uint32_t before = run ? run->GetCount() : 0;
    for (auto _ : state)
        clock.AdvanceMs(TickMilliseconds);
    // The clock started one firing back and counts whole periods from 0.
    const double expected
        = double(recordedMs + (MeasuredTicks + 1) * TickMilliseconds) / 1000.0 - ClockPeriod;
    if (!run || run->GetCount() <= before
        || std::abs(timer->GetLastTime().GetValue() - expected) > ClockPeriod + 1e-6)
        state.SkipWithError("the clock did not keep up");
    state.counters["heap_kB"] = heapGrowth;
    repository.FinishTimedCollection();
    ZDataRepository::DestroyInstance();
}

void ClockTick(benchmark::State& state)
{
    MeasureTicks(state, EightHoursMs);
}
BENCHMARK(ClockTick)->Iterations(MeasuredTicks)->Unit(benchmark::kMicrosecond)->UseRealTime();

void ClockTick_Baseline(benchmark::State& state)
{
    MeasureTicks(state, 1000);
}
BENCHMARK(ClockTick_Baseline)->Iterations(MeasuredTicks)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
