// Statistics arriving while recording: 20 events a second, each bringing new statistics of both inputs
// to 4 product renderers on one plot area, each showing all five statistics on both axes (10 value
// boxes). "StatisticsOverlays" is one event's handling by every renderer plus the repaint of every
// overlay and its text box, text included, into a 1000 x 600 image; the baseline is the renderers'
// paint of the rows that arrived in the same 50 ms (50 rows each at 1 kHz) into the same image. The
// statistics are those of the same series growing by the same 50 rows an event, so the count goes up
// and the mean moves as in a recording. Every overlay is painted at every event: the renderers' new
// rows ask for a repaint of the whole data area, so the view paints all overlays on it anyway.
#include "bench/BenchGuiApplication.h"
#include "tests/support/bundles/TableTestBundle2D.h"
#include "tests/support/plot/ConcretePlotArea.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNStatisticsSingleValueRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNTwoDimensionDataRender.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int Renderers = 4;
constexpr int RowsPerEvent = 50;

// The statistics of x = row / 1000 s and y = sin(row / 100) + offset over the rows so far, kept up
// row by row as the baseline's renderers receive the same rows.
struct RunningStatistics
{
    void Add(double value)
    {
        mMinimum = std::min(mMinimum, value);
        mMaximum = std::max(mMaximum, value);
        mSum += value;
        mSumOfSquares += value * value;
        ++mCount;
    }
    void WriteTo(ZStatisticsRecord& record, int input) const
    {
        const double n = double(mCount);
        const double mean = mSum / n;
        const double variance = std::max(0.0, (mSumOfSquares - n * mean * mean) / std::max(1.0, n - 1.0));
        record.mInputIndex = input;
        record.mStatistics = ZDataStatistics::InitStatisticsList();
        const double values[] = { mMinimum, mMaximum, mean, std::sqrt(variance), n };
        for (int i = 0; i < 5; ++i)
            record.mStatistics[i] = ZPhysicalQuantity(values[i], 0);
    }

    double mMinimum = std::numeric_limits<double>::max();
    double mMaximum = -std::numeric_limits<double>::max();
    double mSum = 0.0;
    double mSumOfSquares = 0.0;
    long mCount = 0;
};

class StatisticsBundle : public TableTestBundle2D
{
public:
    explicit StatisticsBundle(int offset)
        : mOffset(offset)
    {
    }
    void AppendRows(int count)
    {
        for (int i = 0; i < count; ++i, ++mRows)
            Append(XOf(mRows), YOf(mRows));
    }
    // Counts the next rows into the statistics without storing them.
    void CountRows(int count)
    {
        for (int i = 0; i < count; ++i, ++mCountedRows) {
            mRunning[0].Add(XOf(mCountedRows));
            mRunning[1].Add(YOf(mCountedRows));
        }
        for (int input : { 0, 1 })
            mRunning[input].WriteTo(mStatistics[input], input);
    }

private:
    static double XOf(long row) { return row * 0.001; }
    double YOf(long row) const { return std::sin(row * 0.01) + mOffset; }

    int mOffset;
    long mRows = 0;
    long mCountedRows = 0;
    RunningStatistics mRunning[2];
};

class BenchAxis : public ZLinearAxis
{
public:
    explicit BenchAxis(ZPlotArea* plotArea)
        : ZLinearAxis(plotArea, plotArea, plotArea, false, true)
    {
        SetNotificationsSuspended(false);
    }
    double GetRequiredThickness() override { return 40; }
};

struct Plot
{
    Plot()
    {
        mPlotArea = new ConcretePlotArea(nullptr, &mOwner);
        mScene.addItem(mPlotArea);
        mPlotArea->setGeometry(QRectF(0, 0, 1000, 600));
        mYAxis = new BenchAxis(mPlotArea);
        mPlotArea->InsertAxis(mYAxis, ZPlotArea::LeftAxis, 0);
        mYAxis->SetRange(-5, 5);
        mPlotArea->GetIndependentAxis()->SetRange(0, 100);
        for (int r = 0; r < Renderers; ++r) {
            auto bundle = std::make_unique<StatisticsBundle>(r);
            bundle->AppendRows(1000);
            bundle->CountRows(1000);
            auto renderer = std::make_unique<VNTwoDimensionDataRender>(mPlotArea->GetDataArea(), bundle.get(),
                nullptr, nullptr, mPlotArea->GetIndependentAxis(), mYAxis, mPlotArea, nullptr, false, true);
            renderer->SetAutoScroll(false);
            ZDataRenderBasicProperties& p = renderer->GetBasicProperties();
            p.mShowSelectedStatistics = true;
            p.mShowMinimumStatistic = p.mShowMaximumStatistic = p.mShowMeanStatistic = true;
            p.mShowStandardDeviationStatistic = p.mShowCountStatistic = true;
            p.mShowNonTimeIndependentStatistics = true;
            renderer->ShowSelectedStatisticsChanged();
            mBundles.push_back(std::move(bundle));
            mRenderers.push_back(std::move(renderer));
        }
    }
    ~Plot()
    {
        mRenderers.clear();
        delete mPlotArea;
    }
    int OverlayCount() const
    {
        int count = 0;
        for (const auto& renderer : mRenderers) {
            for (bool independent : { true, false }) {
                for (int s = 0; s < ZTwoDimensionDataRender::StatisticSlotCount; ++s)
                    count += renderer->GetStatisticsOverlay(independent, s) ? 1 : 0;
            }
        }
        return count;
    }
    // Every overlay and its text box, with the box's text, painted where the scene has them.
    void PaintOverlays(QPainter& painter)
    {
        for (const auto& renderer : mRenderers) {
            for (bool independent : { true, false }) {
                for (int s = 0; s < ZTwoDimensionDataRender::StatisticSlotCount; ++s) {
                    auto* box = dynamic_cast<VNStatisticsSingleValueRenderer*>(
                        renderer->GetStatisticsOverlay(independent, s));
                    if (!box)
                        continue;
                    PaintItem(painter, box);
                    if (box->GetStatsTextBox())
                        PaintItem(painter, box->GetStatsTextBox());
                }
            }
        }
    }
    // The item, then its shown children over it.
    void PaintItem(QPainter& painter, QGraphicsItem* item)
    {
        if (!item->isVisible())
            return;
        painter.save();
        painter.setTransform(item->sceneTransform());
        item->paint(&painter, &mOption, nullptr);
        painter.restore();
        for (QGraphicsItem* child : item->childItems())
            PaintItem(painter, child);
    }

    // The application comes before the scene.
    QApplication& mApplication = BenchGuiApplication();
    RecordingPlotAreaOwner mOwner;
    QGraphicsScene mScene;
    ConcretePlotArea* mPlotArea = nullptr;
    ZLinearAxis* mYAxis = nullptr;
    std::vector<std::unique_ptr<StatisticsBundle>> mBundles;
    std::vector<std::unique_ptr<VNTwoDimensionDataRender>> mRenderers;
    QStyleOptionGraphicsItem mOption;
};

void StatisticsOverlays(benchmark::State& state)
{
    Plot plot;
    QImage image(1000, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (size_t r = 0; r < plot.mRenderers.size(); ++r) {
            StatisticsBundle& bundle = *plot.mBundles[r];
            bundle.CountRows(RowsPerEvent);
            for (int input : { 1, 0 }) {
                plot.mRenderers[r]->OnStatisticsArrived(
                    bundle, ZData::ZDataStatsEventArgs(bundle.mStatistics[input]));
            }
        }
        QPainter painter(&image);
        plot.PaintOverlays(painter);
    }
    state.counters["overlays"] = plot.OverlayCount();
}

void StatisticsOverlays_Baseline(benchmark::State& state)
{
    Plot plot;
    QImage image(1000, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (size_t r = 0; r < plot.mRenderers.size(); ++r) {
            StatisticsBundle& bundle = *plot.mBundles[r];
            const int first = int(bundle.mX.size());
            bundle.AppendRows(RowsPerEvent);
            ZData::ZBundleDataChangedEventArgs change(first, first + RowsPerEvent - 1,
                first + RowsPerEvent - 1, ZData::ChangeAppended, ZData::ReasonMeasurementDataChanged);
            plot.mRenderers[r]->ApplyDataChange(change, false);
        }
        QPainter painter(&image);
        for (const auto& renderer : plot.mRenderers)
            renderer->paint(&painter, nullptr, nullptr);
    }
}

} // namespace

BENCHMARK(StatisticsOverlays)->Unit(benchmark::kMicrosecond);
BENCHMARK(StatisticsOverlays_Baseline)->Unit(benchmark::kMicrosecond);
