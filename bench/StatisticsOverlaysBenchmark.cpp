// Statistics arriving while recording: 20 events a second, each bringing new statistics of both inputs
// to 4 product renderers on one plot area, each showing all five statistics on both axes (10 value
// boxes). "StatisticsOverlays" is one event's handling by every renderer plus the repaint that the
// event asks for: the scene's changed areas after the event, in which every overlay and text box that
// meets them is painted, text included, into a 1000 x 600 image, cut to those areas as a view's repaint
// is. The statistics are those of the same series growing by the same 50 rows an event, so the count
// goes up and the mean moves as in a recording. "StatisticsOverlaysSubPixel" is an event whose
// statistics move by far less than a pixel and show the same texts, as the statistics of a long run
// that 50 rows hardly change. The baseline of both is the renderers' paint of the rows that arrived
// in the same 50 ms (50 rows each at 1 kHz) into the same image, on a run past the plot's right end.
// Counters: "overlays" made, and "repainted", the overlays and boxes painted per event.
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

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QStyleOptionGraphicsItem>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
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

    // Moves the input's statistics by a hair, back and forth: far less than a pixel and than the
    // texts show.
    void Nudge(int input)
    {
        const double factor = (mNudges[input]++ % 2 == 0) ? 1.0 + 1e-9 : 1.0 / (1.0 + 1e-9);
        QList<ZPhysicalQuantity>& list = mStatistics[input].mStatistics;
        for (int i = 0; i < 4; ++i)
            list[i] = ZPhysicalQuantity(list.at(i).GetValue() * factor, 0);
    }

private:
    static double XOf(long row) { return row * 0.001; }
    double YOf(long row) const { return std::sin(row * 0.01) + mOffset; }

    int mOffset;
    long mRows = 0;
    long mCountedRows = 0;
    RunningStatistics mRunning[2];
    long mNudges[2] = { 0, 0 };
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
        QObject::connect(&mScene, &QGraphicsScene::changed, &mScene, [this](const QList<QRectF>& areas) {
            for (const QRectF& area : areas)
                mChanged += area.toAlignedRect().adjusted(-2, -2, 2, 2);
        });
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
    // The areas the scene was asked to repaint since the last call, grown as a view grows them for
    // antialiasing, on the view's 1000 x 600 pixels; the scene hands them out when control returns to
    // the event loop.
    QRegion TakeChangedRegion()
    {
        for (int round = 0; round < 2; ++round)
            QCoreApplication::sendPostedEvents(&mScene, QEvent::MetaCall);
        return std::exchange(mChanged, QRegion()) & QRegion(0, 0, 1000, 600);
    }
    // Every overlay and text box (with its text) that meets the region, painted where the scene has
    // them and cut to the data area, which clips its children; the region cuts the painting as it
    // cuts a view's repaint.
    void PaintOverlays(QImage& image, const QRegion& region)
    {
        if (region.isEmpty())
            return;
        image.paintEngine()->setSystemClip(region);
        {
            QPainter painter(&image);
            ZDataArea* dataArea = mPlotArea->GetDataArea();
            painter.setClipRect(dataArea->mapRectToScene(dataArea->rect()));
            for (const auto& renderer : mRenderers) {
                for (bool independent : { true, false }) {
                    for (int s = 0; s < ZTwoDimensionDataRender::StatisticSlotCount; ++s) {
                        auto* box = dynamic_cast<VNStatisticsSingleValueRenderer*>(
                            renderer->GetStatisticsOverlay(independent, s));
                        if (!box)
                            continue;
                        PaintItem(painter, box, region);
                        if (box->GetStatsTextBox())
                            PaintItem(painter, box->GetStatsTextBox(), region);
                    }
                }
            }
        }
        image.paintEngine()->setSystemClip(QRegion());
    }
    // The item where it meets the region, then its shown children over it.
    void PaintItem(QPainter& painter, QGraphicsItem* item, const QRegion& region)
    {
        if (!item->isVisible())
            return;
        if (region.intersects(item->sceneBoundingRect().toAlignedRect())) {
            painter.save();
            painter.setTransform(item->sceneTransform());
            item->paint(&painter, &mOption, nullptr);
            painter.restore();
            ++mRepainted;
        }
        for (QGraphicsItem* child : item->childItems())
            PaintItem(painter, child, region);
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
    QRegion mChanged;
    long mRepainted = 0;
};

// Kept out of line, so that an instruction count shows one event's cost.
[[gnu::noinline]] void StatisticsEvent(Plot& plot, QImage& image, int rows, bool nudge)
{
    for (size_t r = 0; r < plot.mRenderers.size(); ++r) {
        StatisticsBundle& bundle = *plot.mBundles[r];
        bundle.CountRows(rows);
        for (int input : { 1, 0 }) {
            if (nudge)
                bundle.Nudge(input);
            plot.mRenderers[r]->OnStatisticsArrived(
                bundle, ZData::ZDataStatsEventArgs(bundle.mStatistics[input]));
        }
    }
    plot.PaintOverlays(image, plot.TakeChangedRegion());
}

void RunStatisticsEvents(benchmark::State& state, int rows, bool nudge)
{
    Plot plot;
    QImage image(1000, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // What making the overlays asked for is not the events'.
    plot.PaintOverlays(image, plot.TakeChangedRegion());
    plot.mRepainted = 0;
    for (auto _ : state)
        StatisticsEvent(plot, image, rows, nudge);
    state.counters["overlays"] = plot.OverlayCount();
    state.counters["repainted"]
        = benchmark::Counter(double(plot.mRepainted), benchmark::Counter::kAvgIterations);
}

void StatisticsOverlays(benchmark::State& state)
{
    RunStatisticsEvents(state, RowsPerEvent, false);
}

void StatisticsOverlaysSubPixel(benchmark::State& state)
{
    RunStatisticsEvents(state, 0, true);
}

[[gnu::noinline]] void RowsEvent(Plot& plot, QImage& image)
{
    for (size_t r = 0; r < plot.mRenderers.size(); ++r) {
        StatisticsBundle& bundle = *plot.mBundles[r];
        const int first = int(bundle.mX.size());
        bundle.AppendRows(RowsPerEvent);
        ZData::ZBundleDataChangedEventArgs change(first, first + RowsPerEvent - 1, first + RowsPerEvent - 1,
            ZData::ChangeAppended, ZData::ReasonMeasurementDataChanged);
        plot.mRenderers[r]->ApplyDataChange(change, false);
    }
    QPainter painter(&image);
    for (const auto& renderer : plot.mRenderers)
        renderer->paint(&painter, nullptr, nullptr);
}

// The rows' events untimed before the baseline's: the run then reaches past the plot's 100 s. Until it
// does, an event's paint grows with the run drawn (about 45 us an event over the first thousand events,
// 86 us from the ten thousandth), so the baseline's time followed the count of iterations that fitted
// in the minimum time, and the ratio the machine's load.
constexpr int WarmRowsEvents = 2000;

void StatisticsOverlays_Baseline(benchmark::State& state)
{
    Plot plot;
    QImage image(1000, 600, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < WarmRowsEvents; ++i)
        RowsEvent(plot, image);
    for (auto _ : state)
        RowsEvent(plot, image);
}

void StatisticsOverlaysSubPixel_Baseline(benchmark::State& state)
{
    StatisticsOverlays_Baseline(state);
}

} // namespace

BENCHMARK(StatisticsOverlays)->Unit(benchmark::kMicrosecond);
BENCHMARK(StatisticsOverlays_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(StatisticsOverlaysSubPixel)->Unit(benchmark::kMicrosecond);
BENCHMARK(StatisticsOverlaysSubPixel_Baseline)->Unit(benchmark::kMicrosecond);
