// The tangent line tool's handling of one nearest-point answer during a drag (attaching to the run,
// the tangent at the row, the scan for the opposite tangent and the crossing search), on a tanh run of
// 10^3, 10^4, 10^5 or 10^6 rows with the interval a first attachment picks for that size; the baseline
// reads the same run and compares the local slope at every row with the tangent's, the walk the
// construction makes. An iteration is one answer; the aim is under 16 ms at 10^5 rows.
#include "bench/PlotAreaBench.h"

#include "CrossPlatform/graphtools/VNTangentLineTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace {

struct TangentPointBench : public PlotAreaBench
{
    TangentPointBench()
    {
        ZUndoStack::Initialize(false);
        mPlotArea->GetIndependentAxis()->SetRange(-3.5, 3.5);
        mAxis = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        mAxis->SetRange(-1.5, 1.5);
        mTangent = new VNTangentLineTool(mPlotArea->GetDataArea(), mPlotArea, nullptr);
    }
    ~TangentPointBench()
    {
        delete mTangent;
        ZUndoStack::DestroyInstance();
    }
    static double X(int index, int rows) { return -3.0 + 6.0 * index / (rows - 1); }
    // The run of that many rows, made on first use.
    ZTwoDimensionDataRender* Run(int rows)
    {
        auto found = mRuns.find(rows);
        if (found != mRuns.end())
            return found->second;
        ZRenderSet* renderSet = mPlotArea->GetRenderSets().last();
        auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        bundle->SetAlignmentMode(1);
        bundle->SetInput(0, Record(rows, [rows](int index) { return X(index, rows); }));
        bundle->SetInput(1, Record(rows, [rows](int index) { return std::tanh(X(index, rows)); }));
        auto* run = new ZTwoDimensionDataRender(mPlotArea->GetDataArea(), bundle, renderSet, nullptr,
            mPlotArea->GetIndependentAxis(), mAxis, mPlotArea, renderSet->GetRendererAggregator(), false,
            true);
        const QDeadlineTimer deadline(120000);
        while (bundle->GetNumberOfRows() < rows && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        mRuns[rows] = run;
        return run;
    }
    // The answer for the row a sixth into the run, where the tangent's opposite lies far off.
    static ZData::ZFindNearestPointEventArgs Answer(ZTwoDimensionDataRender* run, int rows)
    {
        ZData::ZFindNearestPointEventArgs answer;
        answer.mRow = rows / 6;
        run->GetBundle()->GetRawDataAtIndex2D(answer.mRow, answer.mX, answer.mY);
        answer.mFound = true;
        return answer;
    }

    ZLinearAxis* mAxis = nullptr;
    VNTangentLineTool* mTangent = nullptr;
    std::map<int, ZTwoDimensionDataRender*> mRuns;
};

TangentPointBench& Bench()
{
    // Left to the process's end: the marker's widgets are made after Qt's own statics, which go first.
    static auto* bench = new TangentPointBench;
    return *bench;
}

void TangentNearestPoint(benchmark::State& state)
{
    TangentPointBench& bench = Bench();
    const int rows = int(state.range(0));
    ZTwoDimensionDataRender* run = bench.Run(rows);
    if (run->GetBundle()->GetNumberOfRows() < rows) {
        state.SkipWithError("the run did not align in time");
        return;
    }
    const ZData::ZFindNearestPointEventArgs answer = Bench().Answer(run, rows);
    VNTangentLineTool* tool = bench.mTangent;
    tool->mInterval = VNTangentLineTool::AutomaticInterval(rows, 1);
    ZRenderSetAggregator* aggregator = bench.mPlotArea->GetRenderSetAggregator();
    for (auto _ : state) {
        tool->mSearching = true;
        tool->NearestPointFound(aggregator, run, answer, 3);
        benchmark::DoNotOptimize(tool->mCrossingPoint);
    }
    tool->DeleteNearestPointTool();
    state.counters["rows"] = rows;
    state.counters["interval"] = tool->mInterval;
    state.counters["crossing_x"] = tool->mCrossingPoint.x();
}
BENCHMARK(TangentNearestPoint)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The tangent's construction walks the run on every answer (the opposite tangent is the row whose
// local slope comes closest to the tangent's, the crossing is searched row by row): the same walk by
// plain means, the run read with the bundle's block reads into plain points and the local slope over
// the same interval at every row compared with the tangent's.
void TangentNearestPoint_Baseline(benchmark::State& state)
{
    TangentPointBench& bench = Bench();
    const int rows = int(state.range(0));
    ZTwoDimensionDataRender* run = bench.Run(rows);
    ZData::IDataBundle2D* bundle = run->GetBundle();
    const int interval = VNTangentLineTool::AutomaticInterval(rows, 1);
    const ZData::ZFindNearestPointEventArgs answer = Bench().Answer(run, rows);
    constexpr int Block = 65536;
    std::vector<QPointF> points;
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    for (auto _ : state) {
        points.assign(size_t(rows), QPointF());
        for (int first = 0; first < rows;) {
            int count = std::min(Block, rows - first);
            xs.clear();
            ys.clear();
            if (bundle->GetRawDataRange2D(first, count, xs, ys) != 0 || count <= 0)
                break;
            for (int index = 0; index < count; ++index)
                points[size_t(first + index)] = QPointF(xs.at(index).GetValue(), ys.at(index).GetValue());
            first += count;
        }
        const auto slope = [&](int row) {
            const QPointF& a = points[size_t(std::max(0, row - interval))];
            const QPointF& b = points[size_t(std::min(rows - 1, row + interval))];
            return (b.y() - a.y()) / (b.x() - a.x());
        };
        const double tangent = slope(answer.mRow);
        int closest = -1;
        double best = std::numeric_limits<double>::infinity();
        for (int row = 0; row < rows; ++row) {
            const double d = std::fabs(slope(row) - tangent);
            if (row != answer.mRow && d <= best) {
                best = d;
                closest = row;
            }
        }
        benchmark::DoNotOptimize(closest);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(TangentNearestPoint_Baseline)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

} // namespace
