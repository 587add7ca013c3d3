// Statistics arriving while recording: 20 events a second, each bringing new statistics of both inputs
// to 4 product renderers on one plot area, each showing all five statistics on both axes (10 value
// boxes). "StatisticsOverlays" is one event's handling by every renderer plus the repaint of every
// overlay and its text box into a 1000 x 600 image; the baseline is the renderers' paint of the rows
// that arrived in the same 50 ms (50 rows each at 1 kHz) into the same image.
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

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Renderers = 4;
constexpr int RowsPerEvent = 50;

class StatisticsBundle : public TableTestBundle2D
{
public:
    void SetStatistics(int input, double shift)
    {
        ZStatisticsRecord& record = mStatistics[input];
        record.mInputIndex = input;
        record.mStatistics = ZDataStatistics::InitStatisticsList();
        const double values[] = { -1.0 + shift, 1.0 + shift, shift, 0.5, double(mX.size()) };
        for (int i = 0; i < 5; ++i)
            record.mStatistics[i] = ZPhysicalQuantity(values[i], 0);
    }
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
            auto bundle = std::make_unique<StatisticsBundle>();
            for (int row = 0; row < 1000; ++row)
                bundle->Append(row * 0.001, std::sin(row * 0.01) + r);
            bundle->SetStatistics(0, 0.0);
            bundle->SetStatistics(1, 0.0);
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
    // Every overlay and its text box painted where the scene has them.
    void PaintOverlays(QPainter& painter)
    {
        QStyleOptionGraphicsItem option;
        for (const auto& renderer : mRenderers) {
            for (bool independent : { true, false }) {
                for (int s = 0; s < ZTwoDimensionDataRender::StatisticSlotCount; ++s) {
                    auto* box = dynamic_cast<VNStatisticsSingleValueRenderer*>(
                        renderer->GetStatisticsOverlay(independent, s));
                    if (!box)
                        continue;
                    for (QGraphicsWidget* item : { static_cast<QGraphicsWidget*>(box),
                             static_cast<QGraphicsWidget*>(box->GetStatsTextBox()) }) {
                        if (!item || !item->isVisible())
                            continue;
                        painter.save();
                        painter.translate(item->scenePos());
                        item->paint(&painter, &option, nullptr);
                        painter.restore();
                    }
                }
            }
        }
    }

    // The application comes before the scene.
    QApplication& mApplication = BenchGuiApplication();
    RecordingPlotAreaOwner mOwner;
    QGraphicsScene mScene;
    ConcretePlotArea* mPlotArea = nullptr;
    ZLinearAxis* mYAxis = nullptr;
    std::vector<std::unique_ptr<StatisticsBundle>> mBundles;
    std::vector<std::unique_ptr<VNTwoDimensionDataRender>> mRenderers;
};

void StatisticsOverlays(benchmark::State& state)
{
    Plot plot;
    QImage image(1000, 600, QImage::Format_ARGB32_Premultiplied);
    double shift = 0.0;
    for (auto _ : state) {
        shift += 0.001;
        for (size_t r = 0; r < plot.mRenderers.size(); ++r) {
            StatisticsBundle& bundle = *plot.mBundles[r];
            for (int input : { 1, 0 }) {
                bundle.SetStatistics(input, shift);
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
            for (int row = first; row < first + RowsPerEvent; ++row)
                bundle.Append(row * 0.001, std::sin(row * 0.01) + int(r));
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
