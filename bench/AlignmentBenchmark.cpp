// A bundle's row alignment over recorded runs. Full: three runs of a million rows (the third at half
// the rate, so that it has gaps or interpolated rows) aligned at once in the two time modes, against
// the plainest way to do the same: one walk over the three sorted time arrays, each input's rows
// written as records into a new value file, as the bundle's aligned rows are ("ratio"; the walk into
// memory, which pays no new file pages, is the floor, "InMemory ratio"); and in the index mode, which
// searches nothing, on its own. Live: three inputs at 1, 5 and 10 kHz growing in 50 ms
// batches, each batch aligned in time-budgeted slices as the alignment timer would run them, in the
// interpolated mode; its time stands on its own (the index mode does none of that work), and the
// counters give the main thread's milliseconds per second of data and the longest single slice.
#include "tests/support/bundles/AlignmentTestBundle.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchApplication.h"
#include "bench/FreshFileMapping.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {
constexpr uint32_t FullRows = 1000000;
constexpr double FullPeriods[3] = { 0.001, 0.001, 0.002 };
constexpr double LiveRates[3] = { 1000.0, 5000.0, 10000.0 };
constexpr double LiveSeconds = 10.0;
constexpr double BatchSeconds = 0.05;

void AppendSpan(ZDataSet& run, uint32_t first, uint32_t count, double period)
{
    QVector<ZDataValue> times;
    QVector<ZDataValue> values;
    times.reserve(int(count));
    values.reserve(int(count));
    for (uint32_t i = first; i < first + count; ++i) {
        times.append(ZDataValue::MakeSet(i * period));
        values.append(ZDataValue::MakeSet(2.0 * i * period));
    }
    run.AppendValues(times, values);
}

// Every run reaches the reference's last time.
uint32_t RowsOf(int run)
{
    return uint32_t(FullRows * FullPeriods[0] / FullPeriods[run]) + (run == 0 ? 0 : 1);
}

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

struct Run
{
    TestDataMeasurement* mSource;
    ZDataSet* mRun;
};

// The three runs of a million rows, made once.
const std::array<Run, 3>& FullRuns()
{
    static const std::array<Run, 3> runs = [] {
        std::array<Run, 3> made {};
        for (int i = 0; i < 3; ++i) {
            TestDataMeasurement& source = NewSource(1007 + i);
            made[size_t(i)] = { &source, source.Add(1) };
            AppendSpan(*made[size_t(i)].mRun, 0, RowsOf(i), FullPeriods[i]);
        }
        return made;
    }();
    return runs;
}

// A bundle over the runs, the first input the time reference in the time modes.
std::unique_ptr<AlignmentTestBundle> BundleOver(const std::vector<Run>& runs, int32_t mode)
{
    auto bundle = std::make_unique<AlignmentTestBundle>();
    for (const Run& run : runs) {
        ZDataInput& input = *bundle->GetInputAt(bundle->AddInput(ZDataToken()));
        input.SetDataConnection(run.mSource, run.mRun->GetID(), false);
        if (mode != ZDataBundle::AlignmentIndex) {
            input.SetTimeAligned(true);
            input.EnableAlignedCache(false);
        }
    }
    if (mode != ZDataBundle::AlignmentIndex)
        bundle->mTimeReference = bundle->GetInputAt(0);
    return bundle;
}

// One pass per queued change until none is left; the longest slice in milliseconds.
double AlignQueued(AlignmentTestBundle& bundle, int32_t mode, double& totalMs)
{
    double longest = 0;
    while (!bundle.mPendingChanges.empty()) {
        const auto start = std::chrono::steady_clock::now();
        if (mode == ZDataBundle::AlignmentIndex)
            bundle.AlignByIndex(true);
        else
            bundle.AlignByTime(mode == ZDataBundle::AlignmentTimeInterleaved, true);
        const double ms
            = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        longest = std::max(longest, ms);
        totalMs += ms;
    }
    return longest;
}

void BM_FullAlignment(benchmark::State& state)
{
    const int32_t mode = int32_t(state.range(0));
    const std::array<Run, 3>& runs = FullRuns();
    uint32_t aligned = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<AlignmentTestBundle> bundle = BundleOver({ runs.begin(), runs.end() }, mode);
        bundle->mAlignmentComplete = false;
        bundle->mSliceBudget = 1e9;
        bundle->QueueChange(0, -1, ZData::ReasonUserRequested, 0);
        bundle->mPendingChanges.back().mLastRow = int32_t(FullRows) - 1;
        state.ResumeTiming();
        double total = 0;
        AlignQueued(*bundle, mode, total);
        aligned = bundle->AlignedRows();
        state.PauseTiming();
        bundle.reset();
        state.ResumeTiming();
    }
    // The index mode ends with the shortest run.
    if (aligned != (mode == ZDataBundle::AlignmentIndex ? RowsOf(2) : FullRows))
        state.SkipWithError("not every row was aligned");
    state.SetItemsProcessed(int64_t(state.iterations()) * FullRows);
}
BENCHMARK(BM_FullAlignment)->ArgName("mode")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Each reference time found in the others' sorted times, or interpolated: the walk hands every
// input's value of a row to write.
template <typename Write> void MergeWalk(const std::array<std::vector<double>, 3>& times, Write write)
{
    std::array<size_t, 3> cursor {};
    for (double t : times[0]) {
        for (size_t i = 0; i < 3; ++i) {
            const std::vector<double>& column = times[i];
            while (cursor[i] + 1 < column.size() && column[cursor[i] + 1] <= t + 1e-9)
                ++cursor[i];
            const size_t c = cursor[i];
            const double value = c + 1 < column.size() && column[c] < t - 1e-9 ? 2
                    * (column[c]
                        + (t - column[c]) * (column[c + 1] - column[c]) / (column[c + 1] - column[c]))
                                                                               : 2 * column[c];
            write(i, value);
        }
    }
}

std::array<std::vector<double>, 3> FullTimes()
{
    std::array<std::vector<double>, 3> times;
    for (size_t i = 0; i < 3; ++i) {
        for (uint32_t r = 0; r < RowsOf(int(i)); ++r)
            times[i].push_back(r * FullPeriods[i]);
    }
    return times;
}

// The walk with each input's rows as 12-byte records in a new value file, gathered and copied in
// blocks as a write cache does.
void BM_FullAlignment_Baseline(benchmark::State& state)
{
    constexpr size_t BlockRecords = 4096;
    const QDir staging = TemporaryStaging();
    const std::array<std::vector<double>, 3> times = FullTimes();
    std::array<std::vector<unsigned char>, 3> blocks;
    for (auto& block : blocks)
        block.resize(BlockRecords * ZDataValue::StoredSize);
    for (auto _ : state) {
        std::array<std::unique_ptr<FreshFileMapping>, 3> files;
        std::array<size_t, 3> held {};
        for (size_t i = 0; i < 3; ++i)
            files[i] = std::make_unique<FreshFileMapping>(
                staging.filePath(QStringLiteral("aligned%1.tmp").arg(i)));
        const auto flush = [&](size_t i) {
            const size_t bytes = held[i] * ZDataValue::StoredSize;
            std::memcpy(files[i]->Append(bytes), blocks[i].data(), bytes);
            held[i] = 0;
        };
        MergeWalk(times, [&](size_t i, double value) {
            ZDataValue::WriteRecord(blocks[i].data() + held[i] * ZDataValue::StoredSize, value, 0);
            if (++held[i] == BlockRecords)
                flush(i);
        });
        for (size_t i = 0; i < 3; ++i)
            flush(i);
        benchmark::DoNotOptimize(files[0]->Used());
        state.PauseTiming();
        for (auto& file : files)
            file.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * FullRows);
}
BENCHMARK(BM_FullAlignment_Baseline)->ArgName("mode")->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The same walk into memory written before: no new pages at all.
void BM_FullAlignment_BaselineInMemory(benchmark::State& state)
{
    const std::array<std::vector<double>, 3> times = FullTimes();
    std::array<std::vector<double>, 3> out;
    for (auto _ : state) {
        for (auto& column : out)
            column.clear();
        MergeWalk(times, [&](size_t i, double value) { out[i].push_back(value); });
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * FullRows);
}
BENCHMARK(BM_FullAlignment_BaselineInMemory)->ArgName("mode")->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Ten seconds of a live recording in 50 ms batches; each batch queued and aligned to the end.
void LiveRecording(benchmark::State& state, int32_t mode)
{
    double longest = 0;
    double largestBudget = 0;
    uint32_t aligned = 0;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Run> runs;
        // The slowest input first: it is the time reference.
        for (int i = 0; i < 3; ++i) {
            TestDataMeasurement& source = NewSource(1010 + i);
            runs.push_back({ &source, source.Add(1) });
        }
        std::unique_ptr<AlignmentTestBundle> bundle = BundleOver(runs, mode);
        const int batches = int(LiveSeconds / BatchSeconds);
        for (int batch = 0; batch < batches; ++batch) {
            for (int i = 0; i < 3; ++i) {
                const uint32_t count = uint32_t(LiveRates[i] * BatchSeconds);
                AppendSpan(*runs[size_t(i)].mRun, uint32_t(batch) * count, count, 1.0 / LiveRates[i]);
            }
            bundle->mAlignmentComplete = false;
            bundle->QueueChange(0, -1, ZData::ReasonMeasurementDataChanged, ZData::ChangeAppended);
            largestBudget = std::max(largestBudget, bundle->mSliceBudget);
            state.ResumeTiming();
            longest = std::max(longest, AlignQueued(*bundle, mode, total));
            state.PauseTiming();
        }
        aligned = bundle->AlignedRows();
        bundle.reset();
        state.ResumeTiming();
    }
    state.counters["main_per_data_second_ms"] = total / (LiveSeconds * double(state.iterations()));
    state.counters["longest_slice_ms"] = longest;
    state.counters["largest_budget_ms"] = largestBudget;
    // The rows of the slowest input: every one of them aligned.
    if (aligned != uint32_t(LiveRates[0] * LiveSeconds))
        state.SkipWithError("not every row was aligned");
}

void BM_LiveRecording(benchmark::State& state)
{
    LiveRecording(state, int32_t(state.range(0)));
}
BENCHMARK(BM_LiveRecording)->ArgName("mode")->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
