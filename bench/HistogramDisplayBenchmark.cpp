// HistogramLiveRefresh: a histogram display showing a run of 10,000 values in 1,000 bins hears that the
// run's data changed and refreshes its first pane, against counting the same values into 1,000 bins in
// a plain loop. HistogramAxisDragStep: one mouse-move step of a drag on the bin axis of a pane with
// 1,000 bins, against 1,000 value-to-pixel mappings of that axis.
#include "bench/BenchGuiApplication.h"
#include "bench/HistogramPaneFixture.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "CrossPlatform/graph/VNPlotAreaHistogram.h"
#include "CrossPlatform/graph/VNRenderSetHistogram.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "CrossPlatform/scope/VNHistogramDisplay.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int Values = 10000;
constexpr int Bins = 1000;

// Values spread evenly over 0 .. 100, so that a width of 0.1 makes about 1,000 bins.
double ValueAt(int i)
{
    return 100.0 * ((i * 7919) % Values) / Values;
}

struct HistogramDisplayFixture : HistogramPaneApplication
{
    HistogramDisplayFixture()
    {
        // The runs keep their values in a staging folder of their own.
        TemporaryStaging();
        if (!ZDataRepository::Instance())
            ZDataRepository::CreateInstance();
        // A measurement shown is an undo step that keeps what it made.
        ZUndoStack::Initialize(true);
        mMeasurement = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(mMeasurement);
        ZDataSet* run = mMeasurement->Add(1);
        for (int i = 0; i < Values; ++i)
            run->AppendValue(ZDataValue::MakeSet(0.01 * i), ZDataValue::MakeSet(ValueAt(i)));
        mDisplay = new VNHistogramDisplay;
        mScene.addItem(mDisplay);
        mDisplay->resize(800, 500);
        mDisplay->SetDataSource(mMeasurement->GetEUID().toString());
        mDisplay->SetBinWidthValue(0.1);
        if (VNPlotAreaHistogram* pane = Pane())
            pane->RecomputeBins();
        mToken = mMeasurement->GetDataToken();
        mToken.SetDataSetID(run->GetID());
    }
    ~HistogramDisplayFixture()
    {
        mScene.removeItem(mDisplay);
        delete mDisplay;
    }
    VNPlotAreaHistogram* Pane() const { return mDisplay->FirstHistogramPlotArea(); }

    QGraphicsScene mScene;
    TestDataMeasurement* mMeasurement = nullptr;
    VNHistogramDisplay* mDisplay = nullptr;
    ZDataToken mToken;
};

void HistogramLiveRefresh(benchmark::State& state)
{
    HistogramDisplayFixture fixture;
    VNPlotAreaHistogram* pane = fixture.Pane();
    for (auto _ : state)
        fixture.mDisplay->PlotAreaDataChanged(pane, fixture.mToken);
    state.counters["bins"] = pane ? pane->GetHistogramRenderSet()->GetBinCount() : 0;
    state.counters["renderers"] = pane ? pane->GetHistogramRenderSet()->GetRenderers().size() : 0;
}

void HistogramLiveRefresh_Baseline(benchmark::State& state)
{
    std::vector<double> values(Values);
    for (int i = 0; i < Values; ++i)
        values[size_t(i)] = ValueAt(i);
    std::vector<int> counts(Bins);
    for (auto _ : state) {
        std::fill(counts.begin(), counts.end(), 0);
        for (double value : values) {
            const int bin = int(value / 0.1);
            if (bin >= 0 && bin < Bins)
                ++counts[size_t(bin)];
        }
        benchmark::DoNotOptimize(counts.data());
    }
}

void SendMouse(QGraphicsScene& scene, VNHistogramAxis* axis, QEvent::Type type, double x)
{
    QGraphicsSceneMouseEvent event(type);
    event.setPos(QPointF(x, 10));
    event.setScenePos(axis->mapToScene(QPointF(x, 10)));
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    scene.sendEvent(axis, &event);
}

void HistogramAxisDragStep(benchmark::State& state)
{
    ZUndoStack::Initialize(false);
    HistogramPaneFixture fixture(Bins, 1, 1);
    fixture.mPane->Relayout(false, false);
    // The in-memory bins from -0.5 on, one wide: the drag stretches them about the lower bound.
    fixture.RenderSet()->SetRangeStart(-0.5);
    fixture.RenderSet()->SetRangeEnd(Bins - 0.5);
    VNHistogramAxis* axis = fixture.mPane->GetHistogramAxis();
    SendMouse(fixture.mScene, axis, QEvent::GraphicsSceneMousePress, 300);
    bool right = false;
    for (auto _ : state) {
        SendMouse(fixture.mScene, axis, QEvent::GraphicsSceneMouseMove, right ? 320 : 300);
        right = !right;
    }
    state.counters["scale"] = axis->GetScale();
    SendMouse(fixture.mScene, axis, QEvent::GraphicsSceneMouseRelease, 300);
    state.counters["bins"] = fixture.RenderSet()->GetBinCount();
}

void HistogramAxisDragStep_Baseline(benchmark::State& state)
{
    HistogramPaneFixture fixture(Bins, 1, 1);
    fixture.mPane->Relayout(false, false);
    VNHistogramAxis* axis = fixture.mPane->GetHistogramAxis();
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < Bins; ++i)
            sum += axis->ValueToPixel(i * 0.5);
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(HistogramLiveRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(HistogramLiveRefresh_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(HistogramAxisDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(HistogramAxisDragStep_Baseline)->Unit(benchmark::kMicrosecond);
