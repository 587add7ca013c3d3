// A meter showing a simulated 10 kHz sensor while 10 s of test time are recorded: every 50 ms of the
// test clock the poll hands the sensor 500 samples, which the repository appends to the run; the
// meter, told by the controller's state event that data are collected, refreshes on its 100 ms timer,
// reading the bundle's last value. The baseline records the same run with no meter. The time is the
// main thread's real time of the polls (the fastest of five runs); the counter gives the meter's
// refreshes per recorded second, which must stay at 10.
#include "bench/BenchGuiApplication.h"
#include "bench/SimulatedLiveSensors.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeterCommon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>

namespace {
constexpr double MeterPeriod = 1e-4;
constexpr int MeterPollMs = 50;
constexpr int MeterPolls = 10000 / MeterPollMs;
constexpr int SamplesPerMeterPoll = 500;
constexpr double MeterDataSeconds = MeterPolls * MeterPollMs / 1000.0;

// A meter that reads the value and shows nothing.
class ReadingMeter : public ZMeterCommon
{
public:
    using ZMeterCommon::Init;

    int mRefreshes = 0;
    double mLastValue = 0;

protected:
    void RefreshValue() override
    {
        ++mRefreshes;
        const int rows = mBundle->GetInputNumberOfValues(0);
        ZDataValue value;
        if (rows > 0 && mBundle->GetInputRawValueAtIndex(0, rows - 1, value) == 0)
            mLastValue = value.GetValue();
    }
    ZDataSelectorGraphicsItem* CreateDataSelector() override
    {
        return new ZDataSelectorGraphicsItem(this, 4);
    }
};

// The clock, the repository and the sensor, made once before any timer is armed.
struct MeterWorld
{
    MeterWorld()
    {
        BenchGuiApplication();
        TemporaryStaging();
        mClock = std::make_unique<TestClock>();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mSensors = std::make_unique<SimulatedLiveSensors>(*mRepository, 1, MeterPeriod);
    }

    std::unique_ptr<TestClock> mClock;
    ZDataRepository* mRepository = nullptr;
    std::unique_ptr<SimulatedLiveSensors> mSensors;
    int mRuns = 0;
};

MeterWorld& TheMeterWorld()
{
    static MeterWorld world;
    return world;
}

void CollectionState(int state)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ExperimentControls::ZExperimentControlEventArgs args(ZNumberedObjectID(), 0, state, 1, 1, false);
    control->StateChanged.Raise(*control, args);
}

// Ten seconds of one run; the main thread's milliseconds for the polls, and the meter's refreshes.
double RecordMeteredRun(bool withMeter, int& refreshes)
{
    MeterWorld& world = TheMeterWorld();
    const int run = ++world.mRuns;
    world.mRepository->BeginTimedCollection(
        1, run, QStringLiteral("Run %1").arg(run), 1, 0.0, false, std::numeric_limits<double>::max());
    std::unique_ptr<ReadingMeter> meter;
    if (withMeter) {
        meter = std::make_unique<ReadingMeter>();
        meter->Init();
        ZDataToken token = world.mRepository->GetDataSource(world.mSensors->mMeasurements.front()->mFacts.mId)
                               ->GetDataToken();
        token.SetDataSetID(ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run)));
        meter->GetDataBundle()->SetInput(0, token);
        CollectionState(2);
    }
    double totalMs = 0;
    for (int poll = 0; poll < MeterPolls; ++poll) {
        const auto start = std::chrono::steady_clock::now();
        world.mClock->AdvanceMs(MeterPollMs);
        world.mSensors->Deliver(poll, SamplesPerMeterPoll);
        totalMs
            += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    if (meter) {
        CollectionState(0);
        // The last refresh comes with the stop.
        refreshes = meter->mRefreshes - 1;
        meter.reset();
    }
    world.mRepository->FinishTimedCollection();
    world.mClock->AdvanceMs(MeterPollMs);
    return totalMs;
}

// A run's polls take about a millisecond of the main thread in all: one preemption of the process
// doubles it. Each iteration records RunsPerIteration runs and is timed by the fastest, what the polls
// cost when nothing else takes the processor; the counters take every run.
constexpr int RunsPerIteration = 5;

void MeteredRecording(benchmark::State& state, bool withMeter)
{
    double total = 0;
    int refreshes = 0;
    int allRefreshes = 0;
    for (auto _ : state) {
        double fastest = std::numeric_limits<double>::max();
        for (int run = 0; run < RunsPerIteration; ++run) {
            const double ms = RecordMeteredRun(withMeter, refreshes);
            fastest = std::min(fastest, ms);
            total += ms;
            allRefreshes += refreshes;
        }
        state.SetIterationTime(fastest / 1000.0);
    }
    const double runs = double(state.iterations()) * RunsPerIteration;
    state.counters["main_per_data_second_ms"] = total / (MeterDataSeconds * runs);
    if (!withMeter)
        return;
    const double perSecond = allRefreshes / (MeterDataSeconds * runs);
    state.counters["refreshes_per_s"] = perSecond;
    if (perSecond < 9.5 || perSecond > 10.5)
        state.SkipWithError("the meter did not refresh ten times a second");
}

void MeterRefresh(benchmark::State& state)
{
    MeteredRecording(state, true);
}
BENCHMARK(MeterRefresh)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

void MeterRefresh_Baseline(benchmark::State& state)
{
    MeteredRecording(state, false);
}
BENCHMARK(MeterRefresh_Baseline)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
} // namespace
