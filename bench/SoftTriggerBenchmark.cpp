// An opened two-column display bundle whose value column carries a frame adapter and an armed soft
// trigger, fed ten million values in blocks of 50 as a recording announces them (against testing the
// same values with the same edge tester in a plain loop in blocks of 50). The level is never reached,
// so every value is tested; the loop counts its heap allocations.
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ValueRisesAboveTest.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZFrameControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZSoftTrigger.h"
#include "bench/AllocationCounter.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
// The blocks have to divide the count evenly: 10,000,000 / 50 gives 200,000 announcements per
// iteration, the last one covering rows 9,999,950 to 9,999,999.
constexpr int ValueCount = 10000000;
constexpr int BlockSize = 50;
// Above the highest value fed, 9,999,999, so neither side ever finds an edge and stops early.
constexpr double Level = 1e9;

struct Display
{
    ZDataSet* mRun = nullptr;
    ZFrameControl* mFrames = nullptr;
    ZSoftTrigger* mTrigger = nullptr;
};

// Values 0, 1, 2 ... at times 0, 0.001, 0.002 ...
Display& SharedDisplay()
{
    // Built on the first call and kept for the rest of the process, so a benchmark function that
    // the library runs several times to settle its iteration count fills the run only once.
    static Display display = [] {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        auto* source = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(source);
        Display made;
        made.mRun = source->Add(1);
        QVector<ZDataValue> times;
        QVector<ZDataValue> values;
        for (int i = 0; i < ValueCount; ++i) {
            times << ZDataValue::MakeSet(i * 0.001);
            values << ZDataValue::MakeSet(i);
            // Rows go in by batches of 100,000 and nothing is appended after the loop, so
            // ValueCount must stay a multiple of this number or the last rows would be lost.
            if (times.size() == 100000) {
                made.mRun->AppendValues(times, values);
                times.clear();
                values.clear();
            }
        }
        ZData::IDataBundle* bundle = ZDataRepository::Instance()->CreateBundle2D(nullptr);
        ZDataToken token = source->GetDataToken();
        token.SetDataSetID(made.mRun->GetID());
        // Input 1 is the value column, the same column number the trigger is given below.
        bundle->SetInput(1, token);
        bundle->Open();
        made.mFrames = new ZFrameControl();
        made.mTrigger = new ZSoftTrigger(nullptr, made.mFrames);
        made.mTrigger->SetActive(true);
        made.mTrigger->SetThreshold(ZPhysicalQuantity(Level, 0));
        made.mTrigger->SetBehavior(Conditions::PositiveEdge);
        made.mTrigger->SetDataBundle(bundle, 1);
        return made;
    }();
    return display;
}

void SoftTriggerFeed(benchmark::State& state)
{
    Display& display = SharedDisplay();
    // Without both adapters the announcements would reach no trigger and the time would mean
    // nothing, so the run is reported as an error instead.
    if (!display.mFrames->GetSoftTriggerAdapter() || display.mFrames->GetFrameAdapters().isEmpty()) {
        state.SkipWithError("no adapters");
        return;
    }
    // Taken after the set-up, so that filling the run does not count as allocations of the feed.
    const long long before = AllocationCount();
    for (auto _ : state) {
        for (int first = 0; first < ValueCount; first += BlockSize) {
            // Both row numbers are inclusive: first = 50 announces rows 50 to 99. The rows are
            // already stored, so an iteration only announces them again and appends nothing.
            ZData::ZDataChangedEventArgs change(first, first + BlockSize - 1, ZData::ChangeAppended);
            display.mRun->DataSetChanged.Raise(*display.mRun, change);
        }
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_iter"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * ValueCount);
}
BENCHMARK(SoftTriggerFeed)->Unit(benchmark::kMillisecond);

void SoftTriggerFeed_Baseline(benchmark::State& state)
{
    std::vector<ZDataValue> values;
    values.reserve(ValueCount);
    // Made before the timed loop, so that the baseline pays for the tests alone.
    for (int i = 0; i < ValueCount; ++i)
        values.push_back(ZDataValue::MakeSet(i));
    ValueRisesAboveTest tester(ZDataValue::MakeSet(Level));
    for (auto _ : state) {
        // Stays -1 while no value passes; a hit would end both loops. Handing it to DoNotOptimize
        // keeps the compiler from dropping the tests.
        int passed = -1;
        for (int first = 0; first < ValueCount && passed < 0; first += BlockSize) {
            for (int i = first; i < first + BlockSize; ++i) {
                if (tester.Test(values[size_t(i)])) {
                    passed = i;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(passed);
    }
    state.SetItemsProcessed(state.iterations() * ValueCount);
}
BENCHMARK(SoftTriggerFeed_Baseline)->Unit(benchmark::kMillisecond);
} // namespace
