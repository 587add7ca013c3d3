// A graph's delete of all excluded data: a time/sensor two-column bundle over a run of 10^7 points, of
// which 1 % are excluded in 1,000 blocks of 100, spread evenly. A round deletes them through the bundle
// (DeleteExcludedData) and, untimed, takes the deletion back and aligns the rows again, so every round
// does the same work. The baseline is the same delete by plain means: one pass over the same 10^7
// stored state words finding the excluded blocks, and the kept records copied together into memory
// written before. The rounds come after one untimed delete; the process's first delete has a line of
// its own ("DeleteExcluded:First").
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegment.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchMainQueue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

namespace {
constexpr uint32_t Points = 10000000;
constexpr uint32_t Blocks = 1000;
constexpr uint32_t BlockRows = Points / 100 / Blocks;
constexpr uint32_t BlockSpacing = Points / Blocks;
constexpr uint32_t AppendBlock = 1000000;
// Enough 1 ms steps of the bundle's timer to align every row again.
constexpr int MaxSteps = 2000;
constexpr int LaterRounds = 3;

struct Fixture
{
    Fixture()
    {
        BenchMainQueue();
        TemporaryStaging();
        mClock = new TestClock();
        ZDataRepository::CreateInstance();
        ZDataRepository* repository = ZDataRepository::Instance();
        auto* source = new TestDataMeasurement(1007);
        repository->AddDataSource(source);
        mRun = source->Add(1);
        for (uint32_t first = 0; first < Points; first += AppendBlock) {
            QVector<ZDataValue> times;
            QVector<ZDataValue> values;
            times.reserve(int(AppendBlock));
            values.reserve(int(AppendBlock));
            for (uint32_t i = first; i < first + AppendBlock; ++i) {
                times.append(ZDataValue::MakeSet(i * 1e-3));
                values.append(ZDataValue::MakeSet(0.5 * i));
            }
            mRun->AppendValues(times, values);
        }
        for (uint32_t block = 0; block < Blocks; ++block) {
            const uint32_t first = block * BlockSpacing + BlockSpacing / 2;
            QUuid unused;
            mRun->ExcludeRange(unused, first, first + BlockRows - 1);
        }
        mFace = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(nullptr));
        ZDataToken sensor = source->GetDataToken();
        sensor.SetDataSetID(mRun->GetID());
        ZDataToken time = repository->GetMasterTimeToken();
        time.SetDataSetID(mRun->GetID());
        // The sensor first: the time column follows the run of the column already there.
        mFace->SetInput(1, sensor);
        mFace->SetInput(0, time);
        mFace->Open();
        Align();
    }

    // One delete taken back, so that the rounds measured after it are later deletes.
    bool DeleteOnceUntimed()
    {
        if (mDeleted)
            return true;
        mDeleted = true;
        return mFace->DeleteExcludedData() == ZData::NoError && mFace->UndoLastDeletion() == ZData::NoError
            && Align();
    }

    // The bundle's timer driven until every row of the run is aligned.
    bool Align()
    {
        mFace->CompleteAlignment(int(mRun->GetCount()), false);
        for (int step = 0; step < MaxSteps && !mFace->IsAlignmentComplete(); ++step)
            mClock->AdvanceMs(1);
        return mFace->IsAlignmentComplete() && mFace->GetNumberOfRows() == int(mRun->GetCount());
    }

    TestClock* mClock = nullptr;
    bool mDeleted = false;
    ZDataSet* mRun = nullptr;
    ZData::IDataBundle2D* mFace = nullptr;
};

Fixture& Bench()
{
    // Left to the process's end: the repository's teardown of 10^7 rows is no part of any figure.
    static auto* fixture = new Fixture;
    return *fixture;
}

double MillisecondsSince(std::chrono::steady_clock::time_point started)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// The first delete of the process, the one a person waits for, timed alone; "later_ms" is the median of
// later deletes in the same process and "first_to_later" the first over it: about 9, no aim, since the
// first delete gives the run's time column its own copy of 10^7 records, mostly the kernel providing
// fresh pages (writing it through the file was not faster). Registered first, so that no other line
// has deleted before.
void DeleteExcludedFirst(benchmark::State& state)
{
    Fixture& bench = Bench();
    if (bench.mDeleted || !bench.Align()) {
        state.SkipWithError("not the process's first delete on an aligned run");
        return;
    }
    double firstMs = 0;
    for (auto _ : state) {
        bench.mDeleted = true;
        const auto started = std::chrono::steady_clock::now();
        const int result = bench.mFace->DeleteExcludedData();
        firstMs = MillisecondsSince(started);
        if (result != ZData::NoError || bench.mRun->GetCount() != Points - Blocks * BlockRows) {
            state.SkipWithError("the excluded points were not deleted");
            return;
        }
    }
    std::vector<double> later;
    for (int round = 0; round < LaterRounds; ++round) {
        if (bench.mFace->UndoLastDeletion() != ZData::NoError || !bench.Align()) {
            state.SkipWithError("the deletion was not taken back");
            return;
        }
        const auto started = std::chrono::steady_clock::now();
        bench.mFace->DeleteExcludedData();
        later.push_back(MillisecondsSince(started));
    }
    if (bench.mFace->UndoLastDeletion() != ZData::NoError || !bench.Align()) {
        state.SkipWithError("the deletion was not taken back");
        return;
    }
    std::sort(later.begin(), later.end());
    const double laterMs = later[later.size() / 2];
    state.counters["later_ms"] = laterMs;
    state.counters["first_to_later"] = laterMs > 0 ? firstMs / laterMs : 0.0;
}
BENCHMARK(DeleteExcludedFirst)->Name("DeleteExcluded:First")->Unit(benchmark::kMillisecond)->Iterations(1);

void DeleteExcluded(benchmark::State& state)
{
    Fixture& bench = Bench();
    if (!bench.Align() || !bench.DeleteOnceUntimed()) {
        state.SkipWithError("the bundle did not align the run");
        return;
    }
    for (auto _ : state) {
        const int result = bench.mFace->DeleteExcludedData();
        state.PauseTiming();
        if (result != ZData::NoError || bench.mRun->GetCount() != Points - Blocks * BlockRows) {
            state.SkipWithError("the excluded points were not deleted");
            break;
        }
        if (bench.mFace->UndoLastDeletion() != ZData::NoError || bench.mRun->GetCount() != Points
            || !bench.Align()) {
            state.SkipWithError("the deletion was not taken back");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Points);
}
BENCHMARK(DeleteExcluded)->Unit(benchmark::kMillisecond);

void DeleteExcluded_Baseline(benchmark::State& state)
{
    Fixture& bench = Bench();
    auto* cache = dynamic_cast<ZDataCache*>(bench.mRun->FindSegment(0)->GetDependentStorage());
    if (!cache || bench.mRun->GetSegmentCount() != 1) {
        state.SkipWithError("the run is not one stored segment");
        return;
    }
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    std::vector<unsigned char> kept(size_t(Points) * ZDataValue::StoredSize);
    for (auto _ : state) {
        runs.clear();
        const ZDataCache::RecordView view = cache->ViewRecords();
        int64_t open = -1;
        for (uint32_t position = 0; position < view.mCount; ++position) {
            const bool excluded
                = (ZDataValue::ReadRecordAttribute(view.At(position)) & ZData::AttributeExclusion) != 0;
            if (excluded && open < 0)
                open = position;
            if (!excluded && open >= 0) {
                runs.emplace_back(uint32_t(open), position - 1);
                open = -1;
            }
        }
        if (open >= 0)
            runs.emplace_back(uint32_t(open), view.mCount - 1);
        // The kept records moved together, between the excluded blocks.
        size_t written = 0;
        uint32_t from = 0;
        for (const auto& [first, last] : runs) {
            const size_t bytes = size_t(first - from) * ZDataValue::StoredSize;
            std::memcpy(kept.data() + written, view.At(from), bytes);
            written += bytes;
            from = last + 1;
        }
        const size_t tail = size_t(view.mCount - from) * ZDataValue::StoredSize;
        std::memcpy(kept.data() + written, view.At(from), tail);
        benchmark::DoNotOptimize(kept.data());
    }
    if (runs.size() != Blocks)
        state.SkipWithError("the pass did not find the excluded blocks");
    state.SetItemsProcessed(int64_t(state.iterations()) * Points);
}
BENCHMARK(DeleteExcluded_Baseline)->Unit(benchmark::kMillisecond);
} // namespace
