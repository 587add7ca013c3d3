// A watching start condition fed ten million values in blocks of 50: each block is announced by its
// data set and reaches the condition's tester through the condition's own bundle, as a recording
// delivers it (against applying the same edge comparison to a std::vector in blocks of 50). The
// level is never reached, so every value is tested.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {
// Both benchmarks walk the same rising series, 0 to 9999999, and count ValueCount items per
// iteration, so their rates compare directly. The watching one prepares its data set and condition
// once, outside the timed loop; each iteration then activates the condition, begins watching,
// raises 200000 change events and ends watching. The baseline makes the edge test inline.
constexpr int ValueCount = 10000000;
constexpr int BlockSize = 50;
constexpr double Level = 1e9;

struct Watch
{
    ZDataSet* mRun = nullptr;
    ZStartCondition* mCondition = nullptr;
};

// Values 0, 1, 2 ... at times 0, 0.001, 0.002 ...
Watch& SharedWatch()
{
    // Built on the first call and kept for the process, so repeated runs of the benchmark share
    // one data set. The repository has to exist before the source is added to it.
    static Watch watch = [] {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        auto* source = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(source);
        Watch made;
        made.mRun = source->Add(1);
        QVector<ZDataValue> times;
        QVector<ZDataValue> values;
        for (int i = 0; i < ValueCount; ++i) {
            times << ZDataValue::MakeSet(i * 0.001);
            values << ZDataValue::MakeSet(i);
            // ValueCount has to be a multiple of this batch, here 100 batches, because nothing
            // appends a remainder after the loop.
            if (times.size() == 100000) {
                made.mRun->AppendValues(times, values);
                times.clear();
                values.clear();
            }
        }
        made.mCondition = new ZStartCondition();
        made.mCondition->SetDataSourceId(source->GetEUID());
        made.mCondition->SetBehavior(Conditions::PositiveEdge);
        made.mCondition->SetThreshold(ZPhysicalQuantity(Level, 0));
        return made;
    }();
    return watch;
}

void StartConditionWatch(benchmark::State& state)
{
    Watch& watch = SharedWatch();
    for (auto _ : state) {
        watch.mCondition->SetActive(true);
        watch.mCondition->BeginWatching();
        // The rows are already stored, so each event only names a range: 0 to 49 first, 9999950 to
        // 9999999 last. A ValueCount that BlockSize does not divide would make the last range
        // overrun the data.
        for (int first = 0; first < ValueCount; first += BlockSize) {
            ZData::ZDataChangedEventArgs change(first, first + BlockSize - 1, ZData::ChangeAppended);
            watch.mRun->DataSetChanged.Raise(*watch.mRun, change);
        }
        benchmark::DoNotOptimize(watch.mCondition->GetActive());
        watch.mCondition->EndWatching();
    }
    state.SetItemsProcessed(state.iterations() * ValueCount);
}
BENCHMARK(StartConditionWatch)->Unit(benchmark::kMillisecond);

void StartConditionWatch_Baseline(benchmark::State& state)
{
    std::vector<double> values(ValueCount);
    for (int i = 0; i < ValueCount; ++i)
        values[size_t(i)] = i;
    const double tolerance = std::ldexp(1.0, -52);
    for (auto _ : state) {
        bool havePrevious = false;
        double previous = 0;
        int passed = -1;
        for (int first = 0; first < ValueCount && passed < 0; first += BlockSize) {
            for (int i = first; i < first + BlockSize; ++i) {
                const double value = values[size_t(i)];
                // The first value has no predecessor and cannot complete an edge. The previous
                // value is carried across blocks, so a crossing between rows 49 and 50 would still
                // be found.
                if (havePrevious && CompareWithTolerance(previous, Level, tolerance) <= 0
                    && CompareWithTolerance(Level, value, tolerance) <= 0) {
                    // The break leaves only the inner loop; a passed of 0 or more then ends the
                    // outer one.
                    passed = i;
                    break;
                }
                havePrevious = true;
                previous = value;
            }
        }
        benchmark::DoNotOptimize(passed);
    }
    state.SetItemsProcessed(state.iterations() * ValueCount);
}
BENCHMARK(StartConditionWatch_Baseline)->Unit(benchmark::kMillisecond);
} // namespace
