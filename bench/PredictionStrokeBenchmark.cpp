// A free-hand prediction tool on a 1000 x 600 plot area whose horizontal axis shows 0 … 10 s of a time
// measurement sampled every millisecond: one stroke across the axis in 200 moves of 5 pixels, each move
// sampling 50 periods on the line to the pen into one command on the edit stack, 10,000 samples in
// all. The baseline appends the same 10,000 points to a new prediction run of the same bundle in one
// call, the blocks baseline in the stroke's 200 calls. The counter "samples" holds the points the
// stroke added.
#include "bench/PlotAreaBench.h"
#include "tests/support/measurements/TestIndependentMeasurement.h"
#include "tests/support/ui/SceneMouse.h"

#include "CrossPlatform/graphtools/VNContinuousPredictionTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kMoves = 200;
constexpr double kPeriod = 0.001;

class MillisecondTool : public VNContinuousPredictionTool
{
public:
    using VNContinuousPredictionTool::VNContinuousPredictionTool;

protected:
    SamplingRate QuerySamplingRate(const QUuid&) const override
    {
        return SamplingRate(kPeriod, int(SamplingRate::Seconds));
    }
};

struct StrokeBench : public PlotAreaBench
{
    StrokeBench()
    {
        ZUndoStack::Initialize(true);
        auto* time = new TestIndependentMeasurement(1002, ZData::IIndependentMeasurement::TimeKind);
        time->SetGenericTypeAndUnit(1, SamplingRate::Seconds, true, 0);
        mRepository->AddDataSource(time);
        auto* sensor = new TestDataMeasurement(1000);
        mRepository->AddDataSource(sensor);
        Show(mPlotArea->GetIndependentAxis(), time->GetEUID(), 1002);
        mPlotArea->GetIndependentAxis()->SetRange(0, 10);
        mAxis = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        mAxis->SetRange(0, 10);
        Show(mAxis, sensor->GetEUID(), 1000);
        mBundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        mBundle->SetInput(0, TokenOf(time->GetEUID(), 1002));
        mBundle->SetInput(1, TokenOf(sensor->GetEUID(), 1000));
        mTool = new MillisecondTool(mPlotArea->GetDataArea(), mPlotArea, QStringLiteral("Sketch"));
        mBundle->CreatePredictionDataSet();
        mTool->SetPredictionBundle(mBundle);
    }
    ~StrokeBench()
    {
        delete mTool;
        ZUndoStack::DestroyInstance();
    }
    static ZDataToken TokenOf(const QUuid& id, int type)
    {
        ZDataToken token;
        token.SetEUID(id);
        token.SetDataSourceType(type);
        return token;
    }
    static void Show(ZLinearAxis* axis, const QUuid& id, int type)
    {
        axis->SetMeasurement(TokenOf(id, type));
    }
    QPointF At(double x, double y) const
    {
        return mPlotArea->GetDataArea()->mapToScene(
            QPointF(mPlotArea->GetIndependentAxis()->ValueToPixel(x), mAxis->ValueToPixel(y)));
    }

    ZLinearAxis* mAxis = nullptr;
    ZData::IDataBundle2D* mBundle = nullptr;
    MillisecondTool* mTool = nullptr;
};

StrokeBench& Bench()
{
    static StrokeBench bench;
    return bench;
}

void PredictionStroke(benchmark::State& state)
{
    StrokeBench& bench = Bench();
    SceneMouse mouse(bench.mScene);
    double samples = 0;
    for (auto _ : state) {
        bench.mBundle->CreatePredictionDataSet();
        mouse.Press(bench.At(0, 5));
        const int before = bench.mBundle->GetNumberOfValidRows();
        const QPointF start = bench.At(0, 5);
        // Across the whole axis: 50 periods a move.
        const double step = (bench.At(10, 5).x() - start.x()) / kMoves;
        QElapsedTimer timer;
        timer.start();
        for (int move = 1; move <= kMoves; ++move)
            mouse.Move(start + QPointF(move * step, -move * 0.5));
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        samples += bench.mBundle->GetNumberOfValidRows() - before;
        mouse.Release(start + QPointF(kMoves * step, -kMoves * 0.5));
    }
    state.counters["samples"] = benchmark::Counter(samples, benchmark::Counter::kAvgIterations);
}
BENCHMARK(PredictionStroke)->UseManualTime()->Unit(benchmark::kMillisecond);

void PredictionStroke_Baseline(benchmark::State& state)
{
    StrokeBench& bench = Bench();
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    for (int sample = 1; sample <= 10000; ++sample) {
        xs.append(ZDataValue::MakeSet(sample * kPeriod));
        ys.append(ZDataValue::MakeSet(5 + sample * 1e-4));
    }
    for (auto _ : state) {
        bench.mBundle->CreatePredictionDataSet();
        bench.mBundle->AppendDataPoint(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(5.0));
        QElapsedTimer timer;
        timer.start();
        bench.mBundle->AppendDataPoints(xs, ys);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(PredictionStroke_Baseline)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same points in the stroke's 200 blocks of 50, straight to the bundle: what the data layer
// costs per block, without the tool.
void PredictionStroke_BaselineBlocks(benchmark::State& state)
{
    StrokeBench& bench = Bench();
    QVector<QVector<ZDataValue>> xs(kMoves);
    QVector<QVector<ZDataValue>> ys(kMoves);
    for (int sample = 1; sample <= 10000; ++sample) {
        xs[(sample - 1) / 50].append(ZDataValue::MakeSet(sample * kPeriod));
        ys[(sample - 1) / 50].append(ZDataValue::MakeSet(5 + sample * 1e-4));
    }
    for (auto _ : state) {
        bench.mBundle->CreatePredictionDataSet();
        bench.mBundle->AppendDataPoint(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(5.0));
        QElapsedTimer timer;
        timer.start();
        for (int block = 0; block < kMoves; ++block)
            bench.mBundle->AppendDataPoints(xs[block], ys[block]);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(PredictionStroke_BaselineBlocks)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
