// A point prediction on a time axis sampled every millisecond: one click 9.999 s (9,999 periods) or
// 100 s (100,000 periods, beyond the command's cap of 10,000 points, so only the clicked point) after
// the last point, from the press to the appended points of its undo command in a two-column prediction
// bundle; the baseline appends the points a full fill of the same gap holds straight to a data set.
// The counter "points" holds the points the click added.
#include "bench/PlotAreaBench.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/measurements/TestIndependentMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZPointPredictionDrawingTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZOneArgDelegate.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr double kPeriod = 0.001;
constexpr int32_t kPredictionGroup = 12;

// The experiment control's answer: every measurement is sampled at 1 kHz.
class KilohertzPrediction : public ZPointPredictionDrawingTool
{
public:
    using ZPointPredictionDrawingTool::ZPointPredictionDrawingTool;

protected:
    SamplingRate QuerySamplingRate(const QUuid&) const override
    {
        return SamplingRate(kPeriod, int(SamplingRate::Seconds));
    }
};

struct FillBench : public PlotAreaBench, public ZEventHandlerHost
{
    FillBench()
    {
        // Pushed commands run and go at once.
        ZUndoStack::Initialize(false);
        mAxis = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        mAxis->SetRange(0, 10);
        auto* time = new TestIndependentMeasurement(1002, ZData::IIndependentMeasurement::TimeKind);
        time->SetGenericTypeAndUnit(1, SamplingRate::Seconds, true, 0);
        mRepository->AddDataSource(time);
        ZDataToken token;
        token.SetEUID(time->GetEUID());
        token.SetDataSourceType(1002);
        mPlotArea->GetIndependentAxis()->SetMeasurement(token);
        mPlotArea->GetIndependentAxis()->SetRange(-10, 120);

        mBundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        mBundle->SetAlignmentMode(1);
        mBundle->SetInput(0, PredictionRun());
        mBundle->SetInput(1, PredictionRun());
        mBundle->Open();
        mDirect = Measurement()->Add(1, kPredictionGroup);

        mTool = new KilohertzPrediction(mPlotArea->GetDataArea(), mPlotArea, QStringLiteral("Add points"));
        mTool->FirstPointAdded.AddHandler(ZOneArgDelegate(this, &FillBench::OnFirstPoint));
        mTool->SetPredictionBundle(mBundle);
        mTool->SetPointPredictionBundle(mBundle);
        mTool->ActivateAt(PositionOf(0.0, 5.0));
        Align();
    }
    // The bundle aligns on its timer; the click must read the last point as it stands.
    void Align()
    {
        QCoreApplication::sendPostedEvents();
        mBundle->CompleteAlignment(mBundle->GetInputNumberOfValues(1), false);
    }
    ~FillBench()
    {
        delete mTool;
        ZUndoStack::DestroyInstance();
    }
    TestDataMeasurement* Measurement()
    {
        auto* measurement = new TestDataMeasurement(1007);
        mRepository->AddDataSource(measurement);
        return measurement;
    }
    ZDataToken PredictionRun() { return Measurement()->Add(1, kPredictionGroup)->GetToken(); }
    QPointF PositionOf(double x, double y) const
    {
        return QPointF(mPlotArea->GetIndependentAxis()->ValueToPixel(x), mAxis->ValueToPixel(y));
    }
    void OnFirstPoint(AddFirstPointPredictionEventArgs& arguments)
    {
        mBundle->AppendDataPoints(arguments.mX, arguments.mY);
    }

    ZLinearAxis* mAxis = nullptr;
    ZData::IDataBundle2D* mBundle = nullptr;
    ZDataSet* mDirect = nullptr;
    KilohertzPrediction* mTool = nullptr;
};

FillBench& Bench()
{
    static FillBench bench;
    return bench;
}

double GapOf(const benchmark::State& state)
{
    return state.range(0) / 1000.0;
}

void PredictionFill(benchmark::State& state)
{
    FillBench& bench = Bench();
    const QPointF click = bench.PositionOf(GapOf(state), 8.0);
    int rowsBefore = bench.mBundle->GetInputNumberOfValues(1);
    double points = 0;
    for (auto _ : state) {
        bench.mTool->ActivateAt(click);
        state.PauseTiming();
        points = bench.mBundle->GetInputNumberOfValues(1) - rowsBefore;
        bench.mBundle->UndoAppendData();
        bench.Align();
        rowsBefore = bench.mBundle->GetInputNumberOfValues(1);
        state.ResumeTiming();
    }
    state.counters["points"] = points;
}
BENCHMARK(PredictionFill)->Arg(9999)->Arg(100000)->Unit(benchmark::kMillisecond);

void PredictionFill_Baseline(benchmark::State& state)
{
    FillBench& bench = Bench();
    const int count = int(std::lround(GapOf(state) / kPeriod));
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    for (auto _ : state) {
        xs.clear();
        ys.clear();
        const uint32_t first = bench.mDirect->GetCount();
        for (int i = 1; i <= count; ++i) {
            xs.append(ZDataValue::MakeSet(i * kPeriod));
            ys.append(ZDataValue::MakeSet(5.0 + 3.0 * i / count));
        }
        bench.mDirect->AppendValues(xs, ys, ZDataSet::EditPolicy::Forced);
        state.PauseTiming();
        QUuid none;
        bench.mDirect->DeleteData(none, first, bench.mDirect->GetCount() - 1, false);
        state.ResumeTiming();
    }
}
BENCHMARK(PredictionFill_Baseline)->Arg(9999)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
