// A graph's series while recording: a two-column bundle of time against a sensor's values that holds
// 10^4, 10^5 or 10^6 rows takes 500 new samples per 50 ms batch. The time of a batch runs from the
// append to the bundle's announcement of the new rows, its alignment driven by its timer on the test
// clock. The baseline makes the same appends with no bundle listening. The time per batch must not
// grow with the rows already held; the counter gives the milliseconds per batch.
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchApplication.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {
constexpr int SamplesPerBatch = 500;
constexpr double SamplePeriod = 1e-4;
// Enough 1 ms steps for any alignment to announce; a batch that needs more is a failure.
constexpr int MaxSteps = 200;

TestClock& Clock()
{
    static TestClock* clock = [] {
        BenchApplication();
        TemporaryStaging();
        auto* made = new TestClock();
        ZDataRepository::CreateInstance();
        return made;
    }();
    return *clock;
}

void AppendSamples(ZDataSet& run, uint32_t first, uint32_t count)
{
    QVector<ZDataValue> times;
    QVector<ZDataValue> values;
    times.reserve(int(count));
    values.reserve(int(count));
    for (uint32_t i = first; i < first + count; ++i) {
        times.append(ZDataValue::MakeSet(i * SamplePeriod));
        values.append(ZDataValue::MakeSet(2.0 * i * SamplePeriod));
    }
    run.AppendValues(times, values);
}

class RowWatch : public ZEventHandlerHost
{
public:
    void OnRows(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
    {
        mLast = std::max(mLast, args.mLastRow);
    }
    int mLast = -1;
};

void LiveAppend(benchmark::State& state, bool withBundle)
{
    TestClock& clock = Clock();
    const uint32_t rows = uint32_t(state.range(0));
    ZDataRepository* repository = ZDataRepository::Instance();
    auto* source = new TestDataMeasurement(1007);
    repository->AddDataSource(source);
    ZDataSet* run = source->Add(1);
    AppendSamples(*run, 0, rows);

    ZData::IDataBundle* face = withBundle ? repository->CreateBundle2D(nullptr) : nullptr;
    RowWatch watch;
    if (face) {
        auto* twoColumn = dynamic_cast<ZData::IDataBundle2D*>(face);
        ZDataToken sensor = source->GetDataToken();
        sensor.SetDataSetID(run->GetID());
        ZDataToken time = repository->GetMasterTimeToken();
        time.SetDataSetID(run->GetID());
        // The sensor first: the time column follows the run of the column already there.
        twoColumn->SetInput(1, sensor);
        twoColumn->SetInput(0, time);
        face->BundleDataChanged.AddHandler(ZTwoArgDelegate(&watch, &RowWatch::OnRows));
        face->Open();
        face->CompleteAlignment(int(rows) + SamplesPerBatch, false);
        for (int step = 0; step < MaxSteps && watch.mLast + 1 < int(rows); ++step)
            clock.AdvanceMs(1);
        if (face->GetNumberOfRows() < int(rows))
            state.SkipWithError("the bundle did not align the rows it was given");
    }
    uint32_t next = rows;
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        AppendSamples(*run, next, SamplesPerBatch);
        next += SamplesPerBatch;
        int steps = 0;
        do {
            clock.AdvanceMs(1);
        } while (face && watch.mLast + 1 < int(next) && ++steps < MaxSteps);
        const double ms
            = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        totalMs += ms;
        state.SetIterationTime(ms / 1000.0);
        if (face && watch.mLast + 1 < int(next)) {
            state.SkipWithError("a batch was not announced");
            break;
        }
        // The rest of the batch period passes outside the measured time.
        clock.AdvanceMs(49);
    }
    if (face && face->GetNumberOfRows() != int(next))
        state.SkipWithError("the bundle's rows are not the run's");
    state.counters["per_batch_ms"] = totalMs / double(state.iterations());
    repository->DeleteBundle(face);
    clock.AdvanceMs(10);
}

void BM_TwoColumnLive(benchmark::State& state)
{
    LiveAppend(state, true);
}
BENCHMARK(BM_TwoColumnLive)
    ->ArgName("rows")
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_TwoColumnLive_Baseline(benchmark::State& state)
{
    LiveAppend(state, false);
}
BENCHMARK(BM_TwoColumnLive_Baseline)
    ->ArgName("rows")
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
