// A histogram of a run of 10^3 or 10^5 values on a 1000 x 600 plot area; 1200 values are appended, one per
// 50 ms of sample time (20 Hz for 60 s). Each append is followed by what the histogram does when its
// value bundle reports new rows: it bins the run again and announces the change. With the tool both of
// its points stand on bins and follow every announcement; the baseline has no tool.
#include "bench/PlotAreaBench.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QBuffer>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kAppends = 20 * 60;
constexpr double kPeriod = 0.05;

// The shipped templates the read-outs fill: without them every refresh would log the missing ones.
void LoadReadoutTexts()
{
    // Each line holds a name, a number and a template, parted by tabs and closed by a newline. The
    // symbols are written as UTF-8 bytes; a hex escape takes in every hex digit that follows, so a
    // template must not put a digit or a letter from a to f straight after one.
    QByteArray table("STR_VALUE_WITH_ERROR\t9102\t%1 \xC2\xB1 %2\n"
                     "STR_VALUE_WITH_TWO_ERRORS\t9103\t%1 (+%2 / \xE2\x88\x92%3)\n"
                     "STR_PERCENT_VALUE\t11274\t%1 %\n"
                     "STR_DELTA_LABEL_READOUT\t11275\t\xCE\x94%1 = %2 %3\n"
                     "STR_COORDINATES_READOUT\t11276\t%1%2, %3%4\n"
                     "STR_COORDINATE_ONE_VALUE\t11277\t%1 %2\n"
                     "STR_DELTA_COMBINED_READOUT\t11278\t\xCE\x94y = %1 %2, \xCE\x94x = %3 %4\n"
                     "STR_COORDINATES_NAME\t11358\tCoordinates\n");
    // The buffer reads the array in place, so the array has to outlive it.
    QBuffer buffer(&table);
    buffer.open(QIODevice::ReadOnly);
    ZResourceManager::LoadStrings(buffer);
}

double Sample(int index)
{
    return (index * 7) % 11 + 0.3;
}

struct HistogramBench : public PlotAreaBench
{
    HistogramBench(int initialValues, bool withTool)
    {
        ZUndoStack::Initialize(false);
        LoadReadoutTexts();
        auto* bins = new VNHistogramAxis(mPlotArea, mPlotArea, mPlotArea, nullptr);
        mPlotArea->SetIndependentAxis(bins);
        bins->SetRange(-1, 12);
        ZLinearAxis* counts = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        counts->SetRange(0, 500);
        // The set that came with the axis just added is taken as the last in the list, so no other
        // may be added in between.
        ZRenderSet* renderSet = mPlotArea->GetRenderSets().last();
        auto* measurement = new TestDataMeasurement(1007);
        mRepository->AddDataSource(measurement);
        mRun = measurement->Add(1);
        // The member itself is the counter, because Append() reads it for the time and the value.
        for (mRows = 0; mRows < initialValues; ++mRows)
            Append();
        mHistogram = dynamic_cast<ZData::IDataBundleHistogram*>(mRepository->CreateBundleHistogram(nullptr));
        mHistogram->SetBinWidth(1.0);
        mHistogram->SetInput(0, mRun->GetToken());
        new ZTwoDimensionDataRender(mPlotArea->GetDataArea(), mHistogram, renderSet, nullptr, bins, counts,
            mPlotArea, renderSet->GetRendererAggregator(), false, true);
        if (!withTool)
            return;
        mTool = new VNCoordinateToolManager(mPlotArea->GetDataArea(), mPlotArea, nullptr, Qt::green, 0, true);
        mTool->SlotShowHideDeltaTool(true);
        // Both points are put on bins 3 and 8 by writing the tool's fields directly, with no mouse
        // input; true picks the primary point, false the delta point.
        mTool->SetPointBundle(mHistogram, true);
        mTool->mPrimaryIndex = 3;
        mTool->mPrimaryAssociatedWithData = true;
        mTool->SetPointBundle(mHistogram, false);
        mTool->mDeltaIndex = 8;
        mTool->mDeltaAssociatedWithData = true;
    }
    ~HistogramBench()
    {
        // Runs before the base's destructor, while the plot area given to the tool is still there.
        // Without a tool the pointer is null and the delete does nothing.
        delete mTool;
        ZUndoStack::DestroyInstance();
    }
    // Leaves mRows alone; the caller advances it, or the next row would repeat this time and
    // value.
    void Append()
    {
        mRun->AppendValue(ZDataValue::MakeSet(mRows * kPeriod), ZDataValue::MakeSet(Sample(mRows)),
            ZDataSet::EditPolicy::Forced);
    }
    void AppendAndAnnounce()
    {
        Append();
        ++mRows;
        // Binned before the announcement, so that listeners find the new counts.
        mHistogram->UpdateBins();
        // mRows has already moved on, so mRows - 1 is the new row: after 1000 initial values the
        // first append announces 1000.
        ZData::ZBundleDataChangedEventArgs args(0, 11, mRows - 1, ZData::ChangeAppended,
            ZData::ReasonUserRequested, ZData::ChangeAppended, false);
        mHistogram->BundleDataChanged.Raise(*mHistogram, args);
    }

    ZDataSet* mRun = nullptr;
    // Rows appended so far, and so the index of the next one.
    int mRows = 0;
    ZData::IDataBundleHistogram* mHistogram = nullptr;
    VNCoordinateToolManager* mTool = nullptr;
};

// Every iteration builds a new fixture, so each starts from the same run length: 1000 values grow
// to 2200. Only the append loop is reported, in seconds for all 1200 appends; setup and teardown
// stay outside.
void Appends(benchmark::State& state, bool withTool)
{
    for (auto _ : state) {
        HistogramBench bench(int(state.range(0)), withTool);
        QElapsedTimer timer;
        timer.start();
        for (int append = 0; append < kAppends; ++append)
            bench.AppendAndAnnounce();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}

void DeltaToolHistogramAppends(benchmark::State& state)
{
    Appends(state, true);
}
// The count is fixed because each iteration also pays for an untimed fixture.
BENCHMARK(DeltaToolHistogramAppends)
    ->Arg(1000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void DeltaToolHistogramAppends_Baseline(benchmark::State& state)
{
    Appends(state, false);
}
// Same arguments and iterations as with the tool, so the difference between the two is the tool's
// share.
BENCHMARK(DeltaToolHistogramAppends_Baseline)
    ->Arg(1000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
