// A live recording that reaches a bundle. Two simulated sensors sample at 10 kHz; every 50 ms of the
// test clock the poll hands each its 500 new samples, which the repository appends to the run's data
// sets. With a bundle over both runs in the interpolated mode, each append is queued as a change and
// aligned by the bundle's 1 ms timer, which the same clock advance fires. The time is the main
// thread's real time of the polls for 10 s of data; the baseline records the same data with no bundle
// listening. The counter gives the main thread's milliseconds per second of data.
#include "bench/SimulatedLiveSensors.h"
#include "tests/support/bundles/AlignmentTestBundle.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "bench/BenchApplication.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>
#include <memory>
#include <vector>

namespace {
constexpr double LivePeriod = 1e-4;
constexpr int LivePollMs = 50;
constexpr int LivePolls = 10000 / LivePollMs;
constexpr int SamplesPerLivePoll = 500;
constexpr double DataSeconds = LivePolls * LivePollMs / 1000.0;

// The clock, the repository and two 10 kHz sensors, made once before any timer is armed.
struct LiveWorld
{
    LiveWorld()
    {
        BenchApplication();
        TemporaryStaging();
        mClock = std::make_unique<TestClock>();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mSensors = std::make_unique<SimulatedLiveSensors>(*mRepository, 2, LivePeriod);
    }

    std::unique_ptr<TestClock> mClock;
    ZDataRepository* mRepository = nullptr;
    std::unique_ptr<SimulatedLiveSensors> mSensors;
    int mRuns = 0;
};

LiveWorld& World()
{
    static LiveWorld world;
    return world;
}

// Ten seconds of one run; the main thread's milliseconds for the polls, and the bundle's aligned rows.
double RecordRun(bool withBundle, uint32_t& aligned)
{
    LiveWorld& world = World();
    const int run = ++world.mRuns;
    world.mRepository->BeginTimedCollection(
        1, run, QStringLiteral("Run %1").arg(run), 1, 0.0, false, std::numeric_limits<double>::max());
    std::unique_ptr<AlignmentTestBundle> bundle;
    if (withBundle) {
        bundle = std::make_unique<AlignmentTestBundle>();
        const QUuid runId = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run));
        for (FakeSensorHardware::FakeMeasurement* measurement : world.mSensors->mMeasurements) {
            ZDataToken token = world.mRepository->GetDataSource(measurement->mFacts.mId)->GetDataToken();
            token.SetDataSetID(runId);
            bundle->AddInput(token);
        }
        bundle->SetAlignmentMode(ZDataBundle::AlignmentTimeInterpolated);
    }
    double totalMs = 0;
    for (int poll = 0; poll < LivePolls; ++poll) {
        const auto start = std::chrono::steady_clock::now();
        world.mClock->AdvanceMs(LivePollMs);
        world.mSensors->Deliver(poll, SamplesPerLivePoll);
        totalMs
            += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // The last appends are aligned by the next tick.
    world.mClock->AdvanceMs(LivePollMs);
    aligned = bundle ? bundle->AlignedRows() : 0;
    bundle.reset();
    world.mRepository->FinishTimedCollection();
    return totalMs;
}

void LiveRecording(benchmark::State& state, bool withBundle)
{
    double total = 0;
    uint32_t aligned = 0;
    for (auto _ : state) {
        const double ms = RecordRun(withBundle, aligned);
        total += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["main_per_data_second_ms"] = total / (DataSeconds * double(state.iterations()));
    // Every sample but those of the last time, which the other sensor may not have reached yet.
    if (withBundle && aligned + 1 < uint32_t(LivePolls * SamplesPerLivePoll))
        state.SkipWithError("the bundle did not align the recorded rows");
}

void BM_BundleLive(benchmark::State& state)
{
    LiveRecording(state, true);
}
BENCHMARK(BM_BundleLive)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

void BM_BundleLive_Baseline(benchmark::State& state)
{
    LiveRecording(state, false);
}
BENCHMARK(BM_BundleLive_Baseline)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
} // namespace
