// The line graph's state update on a graph of 3 plot areas with 20 runs each, against one plot area
// asking for its own repaint; a graph of 3 plot areas with 10 runs each made, shown on a page and
// drawn once, against making the graph alone; and a 1 kHz recording through the controller drawn by a
// graph on a page, counting the graph's state updates per recorded second, against the same recording
// with no graph.
#include "bench/BenchGuiApplication.h"
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/hardware/CallJournal.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"
#include "tests/support/timing/TestClock.h"

#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

// A graph on a page, with plot areas of runs.
struct LineGraphBench
{
    LineGraphBench()
    {
        TemporaryStaging();
        RegisterDisplays();
        ZDataRepository::CreateInstance();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    ~LineGraphBench()
    {
        delete mItem;
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }
    VNLineGraph* Open(int plotAreas, int runsEach)
    {
        mItem = new StandardWorkbookItem;
        mScene.addItem(mItem);
        mItem->resize(1000, 700);
        mItem->CreateContent(DisplayClassNames::LineGraphClass);
        auto* graph = qobject_cast<VNLineGraph*>(mItem->GetContentWidget());
        while (graph->GetPlotAreas().size() < plotAreas)
            graph->CreatePlotArea(graph->GetPlotAreas().size(), true);
        for (VNPlotArea* plotArea : graph->GetPlotAreas()) {
            ZRenderSet* renderSet = plotArea->GetRenderSet(0);
            for (int run = 0; run < runsEach; ++run) {
                auto* bundle = new ScriptedBundle2D;
                ZDataRepository::Instance()->AddBundle(bundle);
                new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
                    plotArea->GetIndependentAxis(), renderSet->GetDependentAxis(), plotArea,
                    renderSet->GetRendererAggregator(), false, true);
            }
        }
        return graph;
    }
    void Draw()
    {
        QPainter painter(&mImage);
        mScene.render(&painter, QRectF(0, 0, 1000, 700), QRectF(0, 0, 1000, 700));
    }

    QApplication& mApplication = BenchGuiApplication();
    QGraphicsScene mScene;
    StandardWorkbookItem* mItem = nullptr;
    QImage mImage = QImage(1000, 700, QImage::Format_ARGB32_Premultiplied);
};

void LineGraphStateUpdate(benchmark::State& state)
{
    LineGraphBench bench;
    VNLineGraph* graph = bench.Open(3, 20);
    for (auto _ : state)
        graph->UpdatePropertyStates(10);
    state.counters["updates"] = graph->GetStateUpdateCount();
}

void LineGraphStateUpdate_Baseline(benchmark::State& state)
{
    LineGraphBench bench;
    VNPlotArea* plotArea = bench.Open(3, 20)->GetPlotAreas().first();
    for (auto _ : state)
        plotArea->update();
}

void LineGraphOpen(benchmark::State& state)
{
    for (auto _ : state) {
        LineGraphBench bench;
        bench.Open(3, 10);
        bench.Draw();
    }
}

void LineGraphOpen_Baseline(benchmark::State& state)
{
    LineGraphBench bench;
    for (auto _ : state) {
        VNLineGraph graph;
        benchmark::DoNotOptimize(graph.GetPlotAreas().size());
    }
}

constexpr int RecordingPollMs = 50;
constexpr int RecordingFramesPerPoll = 50; // 1 kHz for 50 ms
constexpr int RecordingSeconds = 10;

// A sensor of the sampling catalog on a scripted interface, recorded at 1 kHz by the real controller
// on the test clock; with a graph, the graph shows the sensor's volts on a page and is drawn after
// every data poll.
void RecordAtOneKilohertz(benchmark::State& state, bool withGraph)
{
    BenchGuiApplication();
    TemporaryStaging();
    auto clock = std::make_unique<TestClock>();
    UsbDriverMgrList::CreateManagers(true);
    SamplingCatalog::Load();
    OrvikHardware::Create(true, HardwareBuses());
    OrvikHardware& hub = *OrvikHardware::Instance();
    ZDataRepository::CreateInstance();
    ZUndoStack::DestroyInstance();
    ZUndoStack::Initialize(true);
    ZExperimentControl* control = ZExperimentControl::Instance();
    control->Initialize();
    CallJournal journal;
    auto* iface = new RecordingInterface(journal, QStringLiteral("Bench"), 4);
    hub.AppendInterface(iface);
    iface->SetConnected(true);
    iface->BuildChannels(SamplingCatalog::InterfaceId);
    OrvikSensor* sensor = iface->PlaceSensor(SamplingCatalog::FastSensor, 0);
    if (!sensor) {
        state.SkipWithError("no sensor");
        return;
    }
    sensor->Announce();
    QVector<int> raws;
    for (int frame = 0; frame < RecordingFramesPerPoll; ++frame)
        raws.append((frame * 37) & 0x7FFF);
    iface->FeedOnEveryPoll(sensor, SamplingCatalog::Frames(raws));
    control->GetActiveSettings()->SetCommonSamplingRate(SamplingRate(1000.0, int32_t(SamplingRate::Hertz)));
    OrvikMeasurement* volts = sensor->FindMeasurementById(SamplingCatalog::VoltsMeasurement);
    ZData::IDataSource* source
        = volts ? ZDataRepository::Instance()->GetDataSource(volts->GetEUID()) : nullptr;

    QGraphicsScene scene;
    QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
    int updates = 0;
    for (auto _ : state) {
        ZNumberedObjectID run;
        if (!control->RecordNewRun(run)) {
            state.SkipWithError("the recording did not start");
            break;
        }
        // A graph made for each run, the measurement dragged onto it while the run records.
        state.PauseTiming();
        StandardWorkbookItem* item = nullptr;
        VNLineGraph* graph = nullptr;
        if (withGraph) {
            item = new StandardWorkbookItem;
            scene.addItem(item);
            item->resize(1000, 700);
            item->CreateContent(DisplayClassNames::LineGraphClass);
            graph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
            ZDataToken token = source ? source->GetDataToken() : ZDataToken();
            token.SetDataSetID(QUuid());
            QMimeData mime;
            token.WriteToMimeData(mime);
            if (!graph || !graph->ApplyDroppedData(&mime)) {
                state.SkipWithError("the graph does not show the sensor");
                delete item;
                state.ResumeTiming();
                break;
            }
        }
        state.ResumeTiming();
        const int before = graph ? graph->GetStateUpdateCount() : 0;
        for (int poll = 0; poll < RecordingSeconds * 1000 / RecordingPollMs; ++poll) {
            clock->AdvanceMs(RecordingPollMs);
            hub.PollForData();
            QCoreApplication::processEvents();
            if (graph) {
                QPainter painter(&image);
                scene.render(&painter, QRectF(0, 0, 1000, 700), QRectF(0, 0, 1000, 700));
            }
        }
        control->Stop();
        state.PauseTiming();
        updates += graph ? graph->GetStateUpdateCount() - before : 0;
        // The figure counts only while the graph really draws the run.
        const QList<ZTwoDimensionDataRender*> renderers = graph
            ? graph->GetPlotAreas().first()->GetRenderSet(0)->GetRenderers()
            : QList<ZTwoDimensionDataRender*>();
        const bool drawn = !renderers.isEmpty() && renderers.last()->GetBundle()->GetNumberOfRows() > 0;
        delete item;
        state.ResumeTiming();
        if (withGraph && !drawn) {
            state.SkipWithError("the graph draws no rows of the run");
            break;
        }
    }
    state.counters["state_updates_per_recorded_s"]
        = double(updates) / double(std::max<int64_t>(1, int64_t(state.iterations())) * RecordingSeconds);
    state.SetItemsProcessed(int64_t(state.iterations()) * RecordingSeconds * 1000);
    control->Cleanup();
    ZUndoStack::DestroyInstance();
    ZDataRepository::DestroyInstance();
    OrvikHardware::Destroy();
}

void LineGraphRecording(benchmark::State& state)
{
    RecordAtOneKilohertz(state, true);
}

void LineGraphRecording_Baseline(benchmark::State& state)
{
    RecordAtOneKilohertz(state, false);
}

} // namespace

BENCHMARK(LineGraphStateUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineGraphStateUpdate_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineGraphOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(LineGraphOpen_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(LineGraphRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(LineGraphRecording_Baseline)->Unit(benchmark::kMillisecond);
