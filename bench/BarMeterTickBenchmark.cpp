// A page of two bar meters, six columns each, while eight simulated 1 kHz sensors record 10 s of test
// time: every 50 ms of the test clock the poll hands each sensor 50 samples, which the repository
// appends to the run; the meters, told by the controller's state event that data are collected,
// repaint on their 100 ms timer, and the page is drawn after each tick as the view would. The
// baseline records the same run with the meters hidden. The time is the main thread's real time of
// each 100 ms tick; the counter gives the 95th percentile of one tick, which should stay within 10 ms.
#include "bench/BenchGuiApplication.h"
#include "bench/SimulatedLiveSensors.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/timing/TestClock.h"

#include "CrossPlatform/meters/VNBarMeter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <vector>

namespace {
constexpr double TickSensorPeriod = 1e-3;
constexpr int TickSensors = 8;
constexpr int TickColumns = 6;
constexpr int TickMeters = 2;
constexpr int TickPollMs = 50;
constexpr int TickPolls = 10000 / TickPollMs;
constexpr int TickSamplesPerPoll = 50;

// The page's bar meter; the benchmark runs no controller, so each tick is taken as one of a recording.
class TickingBarMeter : public VNBarMeter
{
protected:
    void RefreshTick() override { RefreshBars(); }
};

// The clock, the repository and the sensors, made once before any timer is armed.
struct TickWorld
{
    TickWorld()
    {
        BenchGuiApplication();
        TemporaryStaging();
        mClock = std::make_unique<TestClock>();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mSensors = std::make_unique<SimulatedLiveSensors>(*mRepository, TickSensors, TickSensorPeriod);
        ZUndoStack::Initialize(false);
    }

    std::unique_ptr<TestClock> mClock;
    ZDataRepository* mRepository = nullptr;
    std::unique_ptr<SimulatedLiveSensors> mSensors;
    int mRuns = 0;
};

TickWorld& TheTickWorld()
{
    static TickWorld world;
    return world;
}

void CollectionState(int state)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ExperimentControls::ZExperimentControlEventArgs args(ZNumberedObjectID(), 0, state, 1, 1, false);
    control->StateChanged.Raise(*control, args);
}

// Ten seconds of one run on a page of bar meters; the milliseconds of each 100 ms tick.
std::vector<double> RecordPage(bool shown)
{
    TickWorld& world = TheTickWorld();
    const int run = ++world.mRuns;
    world.mRepository->BeginTimedCollection(
        1, run, QStringLiteral("Run %1").arg(run), 1, 0.0, false, std::numeric_limits<double>::max());
    const QUuid runRow = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run));
    QGraphicsScene page(0, 0, 800, 400);
    std::vector<TickingBarMeter*> meters;
    for (int m = 0; m < TickMeters; ++m) {
        auto* meter = new TickingBarMeter;
        page.addItem(meter);
        meter->setGeometry(QRectF(m * 400, 0, 400, 400));
        meter->SetUseHorizontalLayout(m == 1);
        meter->SetShowDigitalReadout(true);
        for (int column = 0; column < TickColumns; ++column) {
            if (column > 0)
                meter->InsertColumnAt(column - 1, true, nullptr);
            ZDataToken token
                = world.mRepository
                      ->GetDataSource(world.mSensors->mMeasurements[size_t(column + m)]->mFacts.mId)
                      ->GetDataToken();
            token.SetDataSetID(runRow);
            meter->SetColumnData(column, token, column == 0);
        }
        meter->setVisible(shown);
        meters.push_back(meter);
    }
    CollectionState(2);
    QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> ticks;
    double tickMs = 0;
    for (int poll = 0; poll < TickPolls; ++poll) {
        const auto start = std::chrono::steady_clock::now();
        world.mClock->AdvanceMs(TickPollMs);
        world.mSensors->Deliver(poll, TickSamplesPerPoll);
        if (poll % 2 == 1) {
            // The view draws the page once the tick has asked for it.
            image.fill(Qt::white);
            QPainter painter(&image);
            page.render(&painter);
        }
        tickMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (poll % 2 == 1) {
            ticks.push_back(tickMs);
            tickMs = 0;
        }
    }
    CollectionState(0);
    for (TickingBarMeter* meter : meters)
        delete meter;
    world.mRepository->FinishTimedCollection();
    world.mClock->AdvanceMs(TickPollMs);
    return ticks;
}

void PageTicks(benchmark::State& state, bool shown)
{
    std::vector<double> all;
    for (auto _ : state) {
        const std::vector<double> ticks = RecordPage(shown);
        double total = 0;
        for (double tick : ticks)
            total += tick;
        all.insert(all.end(), ticks.begin(), ticks.end());
        state.SetIterationTime(total / 1000.0 / double(ticks.size()));
    }
    std::sort(all.begin(), all.end());
    state.counters["tick_p95_ms"] = all.empty() ? 0.0 : all[size_t(double(all.size() - 1) * 0.95)];
}

void BarMeterLiveTick(benchmark::State& state)
{
    PageTicks(state, true);
}
BENCHMARK(BarMeterLiveTick)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

void BarMeterLiveTick_Baseline(benchmark::State& state)
{
    PageTicks(state, false);
}
BENCHMARK(BarMeterLiveTick_Baseline)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
} // namespace
