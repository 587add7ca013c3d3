// A bundle's change queue and its inputs. Merge: ten thousand one-row appended changes queued between
// two ticks, then the one pass that the merged record takes, in the interpolated mode over two recorded
// runs, against one change that covers the same rows. Inputs: a hundred inputs on runs of their own
// added to a bundle and removed again, against ten bundles of ten inputs each; a ratio near 1 means
// the cost per input does not grow with the inputs.
#include "tests/support/bundles/AlignmentTestBundle.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchApplication.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
constexpr int32_t MergedRows = 10000;
constexpr double Period = 0.001;
constexpr int InputCount = 100;
constexpr int SmallBundleInputs = 10;

struct QueueRun
{
    TestDataMeasurement* mSource;
    ZDataSet* mRun;
};

QueueRun NewRun(uint32_t rows)
{
    static const bool ready = [] {
        BenchApplication();
        // Value files on a memory file system where there is one: each input's time data set is made
        // and removed with it, and the disk's timing would drown the bundle's own.
        if (QDir(QStringLiteral("/dev/shm")).exists())
            qputenv("TMPDIR", "/dev/shm");
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        return true;
    }();
    (void)ready;
    auto* source = new TestDataMeasurement(1000);
    ZDataRepository::Instance()->AddDataSource(source);
    ZDataSet* run = source->Add(1);
    QVector<ZDataValue> times;
    QVector<ZDataValue> values;
    for (uint32_t i = 0; i < rows; ++i) {
        times.append(ZDataValue::MakeSet(i * Period));
        values.append(ZDataValue::MakeSet(2.0 * i * Period));
    }
    run->AppendValues(times, values);
    return { source, run };
}

// Two runs of the merged rows, interpolated on the first, nothing aligned yet.
std::unique_ptr<AlignmentTestBundle> MergeBundle()
{
    static const std::vector<QueueRun> runs { NewRun(MergedRows), NewRun(MergedRows) };
    auto bundle = std::make_unique<AlignmentTestBundle>();
    for (const QueueRun& run : runs) {
        ZDataInput& input = *bundle->GetInputAt(bundle->AddInput(ZDataToken()));
        input.SetDataConnection(run.mSource, run.mRun->GetID(), false);
        input.SetTimeAligned(true);
        input.EnableAlignedCache(false);
    }
    bundle->mTimeReference = bundle->GetInputAt(0);
    bundle->mEffectiveAlignmentMode = ZDataBundle::AlignmentTimeInterpolated;
    bundle->mSliceBudget = 1e9;
    bundle->mAlignmentComplete = false;
    return bundle;
}

void Merge(benchmark::State& state, bool oneChange)
{
    uint32_t aligned = 0;
    size_t left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<AlignmentTestBundle> bundle = MergeBundle();
        state.ResumeTiming();
        if (oneChange) {
            bundle->QueueChange(
                0, MergedRows - 1, ZData::ReasonMeasurementDataChanged, ZData::ChangeAppended);
        } else {
            for (int32_t row = 0; row < MergedRows; ++row)
                bundle->QueueChange(row, row, ZData::ReasonMeasurementDataChanged, ZData::ChangeAppended);
        }
        bundle->ProcessPendingChange();
        state.PauseTiming();
        aligned = bundle->AlignedRows();
        left = bundle->mPendingChanges.size();
        bundle.reset();
        state.ResumeTiming();
    }
    if (aligned != uint32_t(MergedRows) || left != 0)
        state.SkipWithError("the changes did not make one pass over every row");
    state.SetItemsProcessed(int64_t(state.iterations()) * MergedRows);
}

void BM_QueueMerge(benchmark::State& state)
{
    Merge(state, false);
}
BENCHMARK(BM_QueueMerge)->Unit(benchmark::kMillisecond);

void BM_QueueMerge_Baseline(benchmark::State& state)
{
    Merge(state, true);
}
BENCHMARK(BM_QueueMerge_Baseline)->Unit(benchmark::kMillisecond);

const std::vector<ZDataToken>& InputTokens()
{
    static const std::vector<ZDataToken> tokens = [] {
        std::vector<ZDataToken> made;
        for (int i = 0; i < InputCount; ++i) {
            const QueueRun run = NewRun(100);
            ZDataToken token = run.mSource->GetDataToken();
            token.SetDataSetID(run.mRun->GetID());
            made.push_back(token);
        }
        return made;
    }();
    return tokens;
}

// Bundles of perBundle inputs each until every token had its input; each input removed again from
// the front, so that the later ones are renumbered.
void AddAndRemove(benchmark::State& state, int perBundle)
{
    const std::vector<ZDataToken>& tokens = InputTokens();
    bool complete = true;
    for (auto _ : state) {
        for (size_t first = 0; first < tokens.size(); first += size_t(perBundle)) {
            AlignmentTestBundle bundle;
            for (size_t i = first; i < first + size_t(perBundle); ++i)
                bundle.AddInput(tokens[i]);
            complete = complete && bundle.GetInputCount() == perBundle;
            while (bundle.GetInputCount() > 0)
                bundle.RemoveInput(0);
        }
    }
    if (!complete)
        state.SkipWithError("an input was not added");
    state.SetItemsProcessed(int64_t(state.iterations()) * InputCount);
}

void BM_BundleInputs(benchmark::State& state)
{
    AddAndRemove(state, InputCount);
}
BENCHMARK(BM_BundleInputs)->Unit(benchmark::kMillisecond);

void BM_BundleInputs_Baseline(benchmark::State& state)
{
    AddAndRemove(state, SmallBundleInputs);
}
BENCHMARK(BM_BundleInputs_Baseline)->Unit(benchmark::kMillisecond);
} // namespace
