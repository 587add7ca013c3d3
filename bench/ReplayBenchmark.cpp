// Replay of a run of 20000 s on the data timer, with 50 bound data sets of a million recorded times
// each: one tick of the playing clock (50 ms of the test clock at double speed, which moves the replay
// one 0.1 s step and every data set's bound with it), and seeks forward and back across the run. The
// values are a computed column: a replay never reads them. Each baseline does the same with 1000 times
// per data set over the same run, and nothing does the same work faster: replay moves no stored data,
// so the two must cost about the same.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "bench/BenchApplication.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/timing/TestClock.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
constexpr int BoundDataSets = 50;
constexpr double RunSeconds = 20000.0;
constexpr double MasterStep = 0.02;
constexpr uint32_t BlockSize = 10000;

// Times evenly over the run in a number cache, as a sensor's times at an uneven rate are stored.
ZDataCache* RecordedTimes(uint32_t count)
{
    auto* cache = new ZDataCache(false);
    cache->Reserve(count);
    const double step = RunSeconds / count;
    QVector<ZDataValue> block;
    block.reserve(int(BlockSize));
    for (uint32_t i = 0; i < count; ++i) {
        block.append(ZDataValue::MakeSet(i * step));
        if (block.size() == int(BlockSize) || i + 1 == count) {
            cache->AppendValues(block);
            block.clear();
        }
    }
    return cache;
}

// The master time's run, the data timer attached to it and the bound data sets.
class ReplayedRun
{
public:
    explicit ReplayedRun(uint32_t timesPerDataSet)
        : mMaster(QUuid::createUuid(), false)
        , mTimer(QUuid::createUuid(), &mMaster)
    {
        const QUuid runId = QUuid::createUuid();
        auto* times = new ZDataSet(runId, 1u, ZDataSet::DataGroupRun, true, ZDataSet::IndVarTime,
            new ZIntervalCache(MasterStep), new ZIntervalCache(MasterStep), &mMaster);
        mMaster.InsertDataSet(times);
        times->StartClockData(
            ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(RunSeconds), false, ZDataSet::EditPolicy::Forced);
        for (int i = 0; i < BoundDataSets; ++i) {
            auto* values = new ZIntervalCache(1.0);
            values->SetCount(timesPerDataSet);
            mBound.push_back(std::make_unique<ZDataSet>(runId, 1u, ZDataSet::DataGroupRun, true,
                ZDataSet::IndVarTime, RecordedTimes(timesPerDataSet), values, nullptr));
        }
        mTimer.AttachReplay(runId, &mTimer);
        for (const auto& dataSet : mBound)
            dataSet->BeginReplay(&mTimer);
        // A cache learns once that its times increase; every search after that is a binary one.
        mTimer.SetReplayTime(RunSeconds / 2);
        mTimer.GoToStart();
    }
    ~ReplayedRun()
    {
        for (const auto& dataSet : mBound)
            dataSet->EndReplay();
        mTimer.DetachReplay();
    }

    // The data sets show up to the replay time.
    bool Follows() const
    {
        const double time = mTimer.GetReplayTime();
        for (const auto& dataSet : mBound) {
            ZDataValue last;
            if (dataSet->GetCount() == 0 || dataSet->GetIndependentValue(dataSet->GetCount() - 1, last) != 0
                || last.GetValue() > time + 1e-9)
                return false;
        }
        return true;
    }

    ZTimeMeasurement mMaster;
    ZDataTimer mTimer;
    std::vector<std::unique_ptr<ZDataSet>> mBound;
};

void RunTicks(benchmark::State& state, uint32_t timesPerDataSet)
{
    BenchApplication();
    TemporaryStaging();
    TestClock clock;
    ReplayedRun run(timesPerDataSet);
    run.mTimer.SetSpeed(1);
    run.mTimer.SetReplayTime(1.0);
    run.mTimer.Play();
    for (auto _ : state) {
        clock.AdvanceMs(ZDataTimer::ReplayTickMs);
        if (!run.mTimer.IsPlaying()) {
            state.SkipWithError("the replay stopped");
            break;
        }
    }
    if (!run.Follows())
        state.SkipWithError("a data set does not follow the replay");
    run.mTimer.Pause();
}

void ReplayTick(benchmark::State& state)
{
    RunTicks(state, 1000000);
}
BENCHMARK(ReplayTick)->Unit(benchmark::kMicrosecond);

// The same tick over data sets of 1000 times each.
void ReplayTick_Baseline(benchmark::State& state)
{
    RunTicks(state, 1000);
}
BENCHMARK(ReplayTick_Baseline)->Unit(benchmark::kMicrosecond);

void RunSeeks(benchmark::State& state, uint32_t timesPerDataSet)
{
    BenchApplication();
    TemporaryStaging();
    TestClock clock;
    ReplayedRun run(timesPerDataSet);
    bool late = false;
    for (auto _ : state) {
        late = !late;
        run.mTimer.SetReplayTime(late ? RunSeconds * 0.9 : RunSeconds * 0.1);
    }
    if (!run.Follows())
        state.SkipWithError("a data set does not follow the replay");
}

void ReplaySeekAcrossTheRun(benchmark::State& state)
{
    RunSeeks(state, 1000000);
}
BENCHMARK(ReplaySeekAcrossTheRun)->Unit(benchmark::kMicrosecond);

// The same seeks over data sets of 1000 times each.
void ReplaySeekAcrossTheRun_Baseline(benchmark::State& state)
{
    RunSeeks(state, 1000);
}
BENCHMARK(ReplaySeekAcrossTheRun_Baseline)->Unit(benchmark::kMicrosecond);
} // namespace
