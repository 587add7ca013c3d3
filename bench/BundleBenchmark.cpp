// Bundles read through their face. CompleteAlignment: two time-aligned inputs of a million rows
// aligned at once with progress reporting, against a raw block read of the same two inputs, and
// against the same alignment without progress. One-column following: a run of 10^4 to 10^6 values
// grows by 500 values per batch while a one-column bundle follows its latest value, against the same
// appends into the data set alone. Two-column block read: a million rows in blocks of 10,000 against a
// memcpy of the same doubles.
#include "tests/support/bundles/AlignmentTestBundle.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle1D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchApplication.h"
#include "bench/FreshFileMapping.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {
constexpr uint32_t FullRows = 1000000;
constexpr uint32_t BlockRows = 10000;
constexpr int BatchValues = 500;

TestDataMeasurement& NewSource(int32_t type)
{
    static const bool ready = [] {
        BenchApplication();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        return true;
    }();
    (void)ready;
    auto* source = new TestDataMeasurement(type);
    ZDataRepository::Instance()->AddDataSource(source);
    return *source;
}

void AppendSpan(ZDataSet& run, uint32_t first, uint32_t count, double period)
{
    QVector<ZDataValue> times;
    QVector<ZDataValue> values;
    times.reserve(int(count));
    values.reserve(int(count));
    for (uint32_t i = first; i < first + count; ++i) {
        times.append(ZDataValue::MakeSet(i * period));
        values.append(ZDataValue::MakeSet(0.5 * i));
    }
    run.AppendValues(times, values);
}

struct Run
{
    TestDataMeasurement* mSource;
    ZDataSet* mRun;
};

// Two runs of a million rows at the same rate, made once.
const std::vector<Run>& FullRuns()
{
    static const std::vector<Run> runs = [] {
        std::vector<Run> made;
        for (int i = 0; i < 2; ++i) {
            TestDataMeasurement& source = NewSource(1007);
            made.push_back({ &source, source.Add(1) });
            AppendSpan(*made.back().mRun, 0, FullRows, 0.001);
        }
        return made;
    }();
    return runs;
}

std::unique_ptr<AlignmentTestBundle> TimeAlignedBundle()
{
    auto bundle = std::make_unique<AlignmentTestBundle>();
    for (const Run& run : FullRuns()) {
        ZDataInput& input = *bundle->GetInputAt(bundle->AddInput(ZDataToken()));
        input.SetDataConnection(run.mSource, run.mRun->GetID(), false);
        input.SetTimeAligned(true);
        input.EnableAlignedCache(false);
    }
    bundle->mTimeReference = bundle->GetInputAt(0);
    bundle->mSliceBudget = 1e9;
    return bundle;
}

class ProgressCounter : public ZEventHandlerHost
{
public:
    void OnProgress(ZData::IDataBundle&, ZData::ZProgressEventArgs&) { ++mSteps; }
    int mSteps = 0;
};

void CompleteAlignment(benchmark::State& state, bool progress)
{
    ProgressCounter counter;
    uint32_t aligned = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<AlignmentTestBundle> bundle = TimeAlignedBundle();
        ZData::IDataBundle& face = *bundle->GetDataBundle();
        face.Progress.AddHandler(ZTwoArgDelegate(&counter, &ProgressCounter::OnProgress));
        face.SetAlignmentMode(ZDataBundle::AlignmentTimeInterpolated);
        // The inputs were connected behind the bundle's back: the mode in force is set as the
        // connection would have set it.
        bundle->mEffectiveAlignmentMode = ZDataBundle::AlignmentTimeInterpolated;
        bundle->mTimeReference = bundle->GetInputAt(0);
        bundle->mSliceBudget = 1e9;
        if (bundle->mPendingChanges.empty())
            bundle->QueueChange(0, -1, ZData::ReasonUserRequested, 0);
        bundle->mPendingChanges.back().mLastRow = int32_t(FullRows) - 1;
        state.ResumeTiming();
        face.CompleteAlignment(int(FullRows), progress);
        aligned = bundle->AlignedRows();
        state.PauseTiming();
        bundle.reset();
        state.ResumeTiming();
    }
    if (aligned != FullRows)
        state.SkipWithError("not every row was aligned");
    if (progress != (counter.mSteps > 0))
        state.SkipWithError("progress was not reported as asked");
    state.SetItemsProcessed(int64_t(state.iterations()) * FullRows);
}

void BM_CompleteAlignment(benchmark::State& state)
{
    CompleteAlignment(state, true);
}
BENCHMARK(BM_CompleteAlignment)->Unit(benchmark::kMillisecond);

void BM_CompleteAlignment_BaselineQuiet(benchmark::State& state)
{
    CompleteAlignment(state, false);
}
BENCHMARK(BM_CompleteAlignment_BaselineQuiet)->Unit(benchmark::kMillisecond);

// A run's times and values read block by block as a walk moves forward through them.
struct BlockWalk
{
    explicit BlockWalk(ZDataSet* run)
        : mRun(run)
        , mRows(run->GetCount())
    {
    }
    double Time(uint32_t row) { return Load(row) ? mTimes.at(int(row - mFirst)).GetValue() : 0.0; }
    double Value(uint32_t row) { return Load(row) ? mValues.at(int(row - mFirst)).GetValue() : 0.0; }
    bool Load(uint32_t row)
    {
        if (row >= mFirst && row < mFirst + mCount)
            return true;
        if (row >= mRows)
            return false;
        mFirst = row - row % BlockRows;
        uint32_t times = std::min(BlockRows, mRows - mFirst);
        uint32_t values = times;
        mRun->GetIndependentValues(mFirst, times, mTimes);
        mRun->GetValues(mFirst, values, mValues);
        mCount = std::min(times, values);
        return row < mFirst + mCount;
    }

    ZDataSet* mRun;
    uint32_t mRows;
    uint32_t mFirst = 0;
    uint32_t mCount = 0;
    QVector<ZDataValue> mTimes;
    QVector<ZDataValue> mValues;
};

// The same two inputs aligned plainly: both runs' times and values read in blocks, the second run's
// value at each of the first run's times found by a walk over its sorted times (interpolated between
// two rows), and each input's aligned rows written as 12-byte records into a new value file, as the
// bundle writes them. A read of the values alone, which aligned and wrote nothing, ran at the
// memory's speed while the alignment runs at the processor's, and their ratio moved with the processor.
void BM_CompleteAlignment_Baseline(benchmark::State& state)
{
    const std::vector<Run>& runs = FullRuns();
    const QDir staging = TemporaryStaging();
    std::array<std::vector<unsigned char>, 2> blocks;
    for (auto& block : blocks)
        block.resize(size_t(BlockRows) * ZDataValue::StoredSize);
    uint32_t written = 0;
    for (auto _ : state) {
        std::array<std::unique_ptr<FreshFileMapping>, 2> files;
        for (size_t i = 0; i < files.size(); ++i)
            files[i] = std::make_unique<FreshFileMapping>(
                staging.filePath(QStringLiteral("aligned%1.tmp").arg(i)));
        uint32_t held = 0;
        const auto flush = [&] {
            const size_t bytes = size_t(held) * ZDataValue::StoredSize;
            for (size_t i = 0; i < files.size(); ++i)
                std::memcpy(files[i]->Append(bytes), blocks[i].data(), bytes);
            held = 0;
        };
        BlockWalk reference(runs[0].mRun);
        BlockWalk other(runs[1].mRun);
        const uint32_t otherRows = other.mRows;
        double t0 = other.Time(0);
        double v0 = other.Value(0);
        uint32_t next = 1;
        written = 0;
        for (uint32_t row = 0; row < reference.mRows && reference.Load(row); ++row) {
            const double t = reference.Time(row);
            while (next < otherRows && other.Time(next) <= t) {
                t0 = other.Time(next);
                v0 = other.Value(next);
                ++next;
            }
            double value = v0;
            if (next < otherRows && t > t0) {
                const double t1 = other.Time(next);
                value += (t - t0) * (other.Value(next) - v0) / (t1 - t0);
            }
            const size_t at = size_t(held) * ZDataValue::StoredSize;
            ZDataValue::WriteRecord(blocks[0].data() + at, reference.Value(row), 0);
            ZDataValue::WriteRecord(blocks[1].data() + at, value, 0);
            if (++held == BlockRows)
                flush();
            ++written;
        }
        flush();
        benchmark::DoNotOptimize(files[1]->Used());
        state.PauseTiming();
        for (auto& file : files)
            file.reset();
        state.ResumeTiming();
    }
    if (written != FullRows)
        state.SkipWithError("not every row was aligned");
    state.SetItemsProcessed(int64_t(state.iterations()) * FullRows);
}
BENCHMARK(BM_CompleteAlignment_Baseline)->Unit(benchmark::kMillisecond);

class RowCounter : public ZEventHandlerHost
{
public:
    void OnRows(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args) { mLast = args.mLastRow; }
    int mLast = -1;
};

// Batches of 500 values into a run that holds the given rows, with or without a one-column bundle
// following it. The time per batch is what counts.
void Following(benchmark::State& state, bool withBundle)
{
    const uint32_t rows = uint32_t(state.range(0));
    TestDataMeasurement& source = NewSource(1007);
    ZDataSet* run = source.Add(1);
    AppendSpan(*run, 0, rows, 0.001);
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataBundle* face = withBundle ? repository->CreateBundle1D(nullptr) : nullptr;
    RowCounter counter;
    if (face) {
        ZDataToken token = source.GetDataToken();
        token.SetDataSetID(run->GetID());
        face->SetInput(0, token);
        face->BundleDataChanged.AddHandler(ZTwoArgDelegate(&counter, &RowCounter::OnRows));
        face->Open();
    }
    uint32_t next = rows;
    for (auto _ : state) {
        AppendSpan(*run, next, BatchValues, 0.001);
        next += BatchValues;
    }
    if (face && counter.mLast != int(next) - 1)
        state.SkipWithError("the bundle did not follow the run");
    repository->DeleteBundle(face);
}

void BM_OneColumnFollowing(benchmark::State& state)
{
    Following(state, true);
}
BENCHMARK(BM_OneColumnFollowing)->ArgName("rows")->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(200);

void BM_OneColumnFollowing_Baseline(benchmark::State& state)
{
    Following(state, false);
}
BENCHMARK(BM_OneColumnFollowing_Baseline)
    ->ArgName("rows")
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(200);

// A two-column bundle over the two full runs, read in blocks.
void BM_TwoColumnBlockRead(benchmark::State& state)
{
    const std::vector<Run>& runs = FullRuns();
    ZDataRepository* repository = ZDataRepository::Instance();
    auto* face = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
    face->SetAlignmentMode(1);
    for (int column = 0; column < 2; ++column) {
        ZDataToken token = runs[size_t(column)].mSource->GetDataToken();
        token.SetDataSetID(runs[size_t(column)].mRun->GetID());
        face->SetInput(column, token);
    }
    double sum = 0;
    for (auto _ : state) {
        QVector<ZDataValue> x;
        QVector<ZDataValue> y;
        for (uint32_t first = 0; first < FullRows; first += BlockRows) {
            int count = int(BlockRows);
            if (face->GetRawDataRange2D(int(first), count, x, y) != 0 || count != int(BlockRows)) {
                state.SkipWithError("a block was not read");
                break;
            }
            sum += y.last().GetValue();
        }
    }
    benchmark::DoNotOptimize(sum);
    repository->DeleteBundle(face);
    state.SetItemsProcessed(int64_t(state.iterations()) * FullRows);
}
BENCHMARK(BM_TwoColumnBlockRead)->Unit(benchmark::kMillisecond);

// The same doubles, both columns, copied block by block.
void BM_TwoColumnBlockRead_Baseline(benchmark::State& state)
{
    std::vector<double> xs(FullRows);
    std::vector<double> ys(FullRows);
    for (uint32_t i = 0; i < FullRows; ++i) {
        xs[i] = i;
        ys[i] = 0.5 * i;
    }
    std::vector<double> x(BlockRows);
    std::vector<double> y(BlockRows);
    double sum = 0;
    for (auto _ : state) {
        for (uint32_t first = 0; first < FullRows; first += BlockRows) {
            std::memcpy(x.data(), xs.data() + first, BlockRows * sizeof(double));
            std::memcpy(y.data(), ys.data() + first, BlockRows * sizeof(double));
            sum += y.back();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(int64_t(state.iterations()) * FullRows);
}
BENCHMARK(BM_TwoColumnBlockRead_Baseline)->Unit(benchmark::kMillisecond);
} // namespace
