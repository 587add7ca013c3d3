// A calculated measurement v = 2*[A] + [B] over two sensors: the rows of each 50 ms poll of a 10 kHz
// recording computed on the run's calculation thread and written home (by index and by time, aligned
// on the master time), and ten million rows computed again through the run's thread. The line above
// each baseline says what it does and why nothing does the same work faster.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchApplication.h"
#include "bench/BenchMainQueue.h"
#include "bench/PollTimes.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/data/WeightedSumExpression.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/timing/TestClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr int PollRows = 500;
constexpr int PollMs = 50;
constexpr int Polls = 60000 / PollMs;
constexpr uint32_t RecomputeRows = 10000000;
constexpr uint32_t BlockRows = 500000;

// The same formula read by row index: its rows are aligned by index instead of on the master time.
class IndexedWeightedSumExpression : public WeightedSumExpression
{
public:
    using WeightedSumExpression::WeightedSumExpression;
    bool GetUsesTM() override { return true; }
};

// Two sensors with run 1 and the calculation over them, in a repository of their own; by time (the
// calculation's own choice over two timed sensors) unless told to read rows by index.
struct Experiment
{
    explicit Experiment(bool byTime = true)
    {
        BenchMainQueue();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        repository = ZDataRepository::Instance();
        a = Register("A");
        b = Register("B");
        a->Add(1);
        b->Add(1);
        calculation = dynamic_cast<ZCalculationMeasurement*>(
            repository->NewCalculationOfType(QStringLiteral("v"), 1007, QUuid()));
        repository->AddDataSource(calculation);
        if (byTime)
            expression = std::make_unique<WeightedSumExpression>(a->GetEUID(), b->GetEUID());
        else
            expression = std::make_unique<IndexedWeightedSumExpression>(a->GetEUID(), b->GetEUID());
    }
    ~Experiment()
    {
        expression.reset();
        ZDataRepository::DestroyInstance();
    }

    TestDataMeasurement* Register(const char* name)
    {
        auto* measurement = new TestDataMeasurement(1000);
        measurement->SetLongName(QString::fromLatin1(name));
        repository->AddDataSource(measurement);
        return measurement;
    }

    // Rows first..first+count-1 of both sensors, appended as one block each.
    void Append(uint32_t first, uint32_t count)
    {
        QVector<ZDataValue> times;
        QVector<ZDataValue> as;
        QVector<ZDataValue> bs;
        times.reserve(int(count));
        as.reserve(int(count));
        bs.reserve(int(count));
        for (uint32_t i = first; i < first + count; ++i) {
            times.append(ZDataValue::MakeSet(i * 1e-4));
            as.append(ZDataValue::MakeSet(i * 0.5));
            bs.append(ZDataValue::MakeSet(1.0 - i * 0.25));
        }
        a->FindDataSet(1, 1)->AppendValues(times, as);
        b->FindDataSet(1, 1)->AppendValues(times, bs);
    }

    ZDataRepository* repository = nullptr;
    TestDataMeasurement* a = nullptr;
    TestDataMeasurement* b = nullptr;
    ZCalculationMeasurement* calculation = nullptr;
    std::unique_ptr<WeightedSumExpression> expression;
};

// Each poll: the sensors' samples appended, the clock moved on and the poll's rows computed and
// written, by index (argument 0) or by time (1).
void CalculationPoll(benchmark::State& state)
{
    const bool byTime = state.range(0) != 0;
    for (auto _ : state) {
        PollTimes polls(Polls);
        TestClock clock;
        Experiment experiment(byTime);
        // Recording: the sensors' runs collect, so the run's thread stays between polls.
        experiment.a->FindDataSet(1, 1)->SetCollecting(true);
        experiment.b->FindDataSet(1, 1)->SetCollecting(true);
        experiment.calculation->SetExpression(experiment.expression.get(), true, false);
        ZDataSet* own = experiment.calculation->FindDataSet(1, 1);
        for (int poll = 0; poll < Polls && own; ++poll) {
            polls.Measure([&] {
                QElapsedTimer timer;
                timer.start();
                experiment.Append(uint32_t(poll * PollRows), PollRows);
                clock.AdvanceMs(PollMs);
                const uint32_t wanted = uint32_t((poll + 1) * PollRows);
                while (own->GetCount() < wanted && timer.elapsed() < 10000)
                    BenchHandOut();
            });
        }
        experiment.a->FindDataSet(1, 1)->SetCollecting(false);
        experiment.b->FindDataSet(1, 1)->SetCollecting(false);
        experiment.calculation->StopCalculations();
        polls.Report(state);
    }
}
BENCHMARK(CalculationPoll)
    ->ArgName("time")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// The same polls appending the same samples, with nothing computed: the part of each poll that is
// the recording's own (the argument only pairs it with the polls above).
void CalculationPoll_Baseline(benchmark::State& state)
{
    for (auto _ : state) {
        PollTimes polls(Polls);
        TestClock clock;
        Experiment experiment;
        experiment.a->FindDataSet(1, 1)->SetCollecting(true);
        experiment.b->FindDataSet(1, 1)->SetCollecting(true);
        for (int poll = 0; poll < Polls; ++poll) {
            polls.Measure([&] {
                experiment.Append(uint32_t(poll * PollRows), PollRows);
                clock.AdvanceMs(PollMs);
                BenchHandOut();
            });
        }
        polls.Report(state);
    }
}
BENCHMARK(CalculationPoll_Baseline)
    ->ArgName("time")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// Counts the rows written into the calculated data set.
class WriteWatch : public ZEventHandlerHost
{
public:
    void OnChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
    {
        if (args.mLastIndex >= 0)
            mLast = std::max<int64_t>(mLast, args.mLastIndex);
    }
    int64_t mLast = -1;
};

// Ten million rows computed again through the run's thread and written home in 500,000-row blocks;
// the longest hand-out of results on the main thread is reported.
void CalculationRecompute(benchmark::State& state)
{
    BenchMainQueue();
    Experiment experiment;
    for (uint32_t first = 0; first < RecomputeRows; first += BlockRows)
        experiment.Append(first, BlockRows);
    experiment.calculation->SetExpression(experiment.expression.get(), true, false);
    ZDataSet* own = experiment.calculation->FindDataSet(1, 1);
    while (own && own->GetCount() < RecomputeRows)
        BenchHandOut();
    WriteWatch watch;
    own->DataChanged.AddHandler(ZTwoArgDelegate(&watch, &WriteWatch::OnChanged));
    double longestMs = 0.0;
    for (auto _ : state) {
        watch.mLast = -1;
        experiment.calculation->RecomputeRun(own->GetID());
        while (watch.mLast < int64_t(RecomputeRows) - 1) {
            QElapsedTimer write;
            write.start();
            BenchHandOut();
            longestMs = std::max(longestMs, write.nsecsElapsed() / 1e6);
        }
    }
    state.counters["longest_write_ms"] = longestMs;
    experiment.calculation->StopCalculations();
}
BENCHMARK(CalculationRecompute)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The expression's row evaluation in a plain loop over the same bundle, each 500,000 values written
// into a data set as one block: the work of a recompute without a thread, queues or hand-over.
void CalculationRecompute_Baseline(benchmark::State& state)
{
    BenchMainQueue();
    Experiment experiment;
    for (uint32_t first = 0; first < RecomputeRows; first += BlockRows)
        experiment.Append(first, BlockRows);
    experiment.calculation->SetExpression(experiment.expression.get(), true, false);
    ZDataSet* own = experiment.calculation->FindDataSet(1, 1);
    while (own && own->GetCount() < RecomputeRows)
        BenchHandOut();
    ZData::IDataBundlenD* bundle = experiment.calculation->GetRunBundle(own->GetID());
    class BundleRows : public CalculationDataReader
    {
    public:
        explicit BundleRows(ZData::IDataBundlenD* bundle)
            : mBundle(bundle)
        {
        }
        int32_t SeriesRowCount() override { return mBundle->GetMaxRowCount(); }
        int32_t ReadColumnValue(int32_t column, int32_t row, ZDataValue& out) override
        {
            return mBundle->GetCellValue(column, row, out);
        }

    private:
        ZData::IDataBundlenD* mBundle;
    } reader(bundle);
    experiment.calculation->StopCalculations();
    for (auto _ : state) {
        QVector<ZDataValue> xs;
        QVector<ZDataValue> ys;
        xs.reserve(int(BlockRows));
        ys.reserve(int(BlockRows));
        for (uint32_t row = 0; row < RecomputeRows; ++row) {
            ZDataValue result[2];
            if (experiment.expression->EvaluateAtIndex(
                    own->GetID(), int(row), &reader, nullptr, false, result)
                == 0) {
                xs.append(result[0]);
                ys.append(result[1]);
            }
            if (ys.size() == int(BlockRows) || row + 1 == RecomputeRows) {
                own->WriteValues(row + 1 - uint32_t(ys.size()), xs, ys, false, ZDataSet::EditPolicy::Forced);
                xs.clear();
                ys.clear();
            }
        }
    }
}
BENCHMARK(CalculationRecompute_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
} // namespace
