// The line graph's state update on a graph of 3 plot areas with 20 runs each, against collecting the
// renderer inputs of its plot areas; the run lists rebuilt on 3 plot areas of 20 recorded runs, against
// collecting their renderer inputs alone; a graph of 3 plot areas with 10 runs each made, shown on a page and
// drawn once, against making the graph alone; that graph opened from its saved element, against
// making it with no file; and recordings through the controller (10 s at 1 and 10 kHz, 30 s at
// 10 kHz) drawn by a graph on a page after every 50 ms poll, against the same page whose run's line
// is hidden and painted instead as a plain polyline of the recorded points. Counters: the main
// thread's ms per poll over the last second ("poll_ms", and on the thread's own clock "poll_cpu_ms"),
// its longest poll ("longest_stall_ms"), the spread of the polls (PollTimes), and the graph's state
// updates per recorded second.
#include "bench/BenchGuiApplication.h"
#include "bench/PollTimes.h"
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/hardware/CallJournal.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/timing/TestClock.h"

#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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

// A state update of this reason rebuilds the run lists, which reads the inputs of every renderer:
// collecting them is the least it does.
void LineGraphStateUpdate_Baseline(benchmark::State& state)
{
    LineGraphBench bench;
    VNLineGraph* graph = bench.Open(3, 20);
    for (auto _ : state) {
        for (VNPlotArea* plotArea : graph->GetPlotAreas()) {
            ZPlotArea::InputDefinitionLists lists;
            plotArea->CollectRendererInputs(lists, false);
            benchmark::DoNotOptimize(lists.size());
        }
    }
}

// A graph of 3 plot areas, each drawing 20 recorded runs of its own measurement.
VNLineGraph* OpenWithRecordedRuns(LineGraphBench& bench)
{
    VNLineGraph* graph = bench.Open(3, 0);
    for (VNPlotArea* plotArea : graph->GetPlotAreas()) {
        auto* measurement = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(measurement);
        ZRenderSet* renderSet = plotArea->GetRenderSet(0);
        for (int run = 1; run <= 20; ++run) {
            ZDataSet* dataSet = measurement->Add(run);
            dataSet->AppendValue(
                ZDataValue::MakeSet(0), ZDataValue::MakeSet(run), ZDataSet::EditPolicy::Forced);
            auto* bundle
                = dynamic_cast<ZData::IDataBundle2D*>(ZDataRepository::Instance()->CreateBundle2D(nullptr));
            bundle->SetInput(0, dataSet->GetToken());
            bundle->SetInput(1, dataSet->GetToken());
            new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
                plotArea->GetIndependentAxis(), renderSet->GetDependentAxis(), plotArea,
                renderSet->GetRendererAggregator(), false, true);
        }
    }
    return graph;
}

// The run lists rebuilt from the plot areas, as every state update that records does, against only
// collecting the renderer inputs it reads.
void LineGraphRunLists(benchmark::State& state)
{
    LineGraphBench bench;
    VNLineGraph* graph = OpenWithRecordedRuns(bench);
    for (auto _ : state)
        graph->RebuildAvailableLists();
    state.counters["entries"] = graph->GetAvailableDataSets().mNames.size();
}

void LineGraphRunLists_Baseline(benchmark::State& state)
{
    LineGraphBench bench;
    VNLineGraph* graph = OpenWithRecordedRuns(bench);
    for (auto _ : state) {
        for (VNPlotArea* plotArea : graph->GetPlotAreas()) {
            ZPlotArea::InputDefinitionLists lists;
            plotArea->CollectRendererInputs(lists, false);
            benchmark::DoNotOptimize(lists.size());
        }
    }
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

// A saved graph of 3 plot areas with 10 runs each opened into a new graph on a page, against making
// the same graph with no file.
void LineGraphFromFile(benchmark::State& state)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VNLineGraph"));
    document.appendChild(element);
    {
        LineGraphBench source;
        source.Open(3, 10)->Save(element);
    }
    for (auto _ : state) {
        LineGraphBench bench;
        VNLineGraph* graph = bench.Open(1, 10);
        graph->Load(element);
        benchmark::DoNotOptimize(graph->GetPlotAreas().size());
    }
}

void LineGraphFromFile_Baseline(benchmark::State& state)
{
    for (auto _ : state) {
        LineGraphBench bench;
        benchmark::DoNotOptimize(bench.Open(3, 10)->GetPlotAreas().size());
    }
}

constexpr int RecordingPollMs = 50;

// What draws the recording: the line graph on a page, or the same page and graph with the run's line
// hidden and the recorded points painted over it as one plain polyline.
enum class LiveScene { Graph, PlainPolyline };

// The view of both scenes, as a teacher sets it for the run: time from 0 to its end, volts around the
// wave.
constexpr double ViewLowVolts = 15000.0;
constexpr double ViewHighVolts = 50000.0;

// The recorded points, read as they arrive and painted into the plot area as one plain polyline.
class PlainTrace
{
public:
    void Follow(ZDataSet* run)
    {
        if (!run)
            return;
        uint32_t count = run->GetCount() - uint32_t(mTimes.size());
        if (count == 0)
            return;
        QVector<ZDataValue> times, values;
        run->GetIndependentValues(uint32_t(mTimes.size()), count, times);
        run->GetValues(uint32_t(mTimes.size()), count, values);
        for (int i = 0; i < std::min(times.size(), values.size()); ++i) {
            mTimes.push_back(times[i].GetValue());
            mValues.push_back(values[i].GetValue());
        }
    }
    void Paint(QPainter& painter, const QRectF& area, double seconds)
    {
        const double xScale = area.width() / seconds;
        const double yScale = area.height() / (ViewHighVolts - ViewLowVolts);
        mPolyline.resize(int(mTimes.size()));
        for (size_t i = 0; i < mTimes.size(); ++i)
            mPolyline[int(i)] = QPointF(
                area.left() + mTimes[i] * xScale, area.bottom() - (mValues[i] - ViewLowVolts) * yScale);
        painter.setPen(QPen(Qt::blue, 1));
        painter.drawPolyline(mPolyline);
    }
    size_t Size() const { return mTimes.size(); }

private:
    std::vector<double> mTimes;
    std::vector<double> mValues;
    QPolygonF mPolyline;
};

// A sensor of the sampling catalog on a scripted interface, recorded at the given rate by the real
// controller on the test clock, for the given seconds; the page with its graph of the sensor's volts is
// drawn after every data poll, the line by the graph or by a plain polyline.
void RecordLive(benchmark::State& state, LiveScene scene)
{
    const int rate = int(state.range(0));
    const int seconds = int(state.range(1));
    const int framesPerPoll = rate * RecordingPollMs / 1000;
    const int polls = seconds * 1000 / RecordingPollMs;
    BenchGuiApplication();
    TemporaryStaging();
    RegisterDisplays();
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
    // A slow wave with a little noise, as a voltage or a pendulum gives: one cycle a second.
    qint64 sample = 0;
    QVector<int> raws(framesPerPoll);
    iface->SetPollAction([&] {
        for (int& raw : raws) {
            raw = 16384 + int(8000.0 * std::sin(double(sample) * 6.283185307 / rate)) + int((sample * 37) % 9)
                - 4;
            ++sample;
        }
        const QByteArray frames = SamplingCatalog::Frames(raws);
        sensor->DeliverRawSamples(reinterpret_cast<const uint8_t*>(frames.constData()), frames.size(), false);
    });
    control->GetActiveSettings()->SetCommonSamplingRate(
        SamplingRate(double(rate), int32_t(SamplingRate::Hertz)));
    OrvikMeasurement* volts = sensor->FindMeasurementById(SamplingCatalog::VoltsMeasurement);
    ZData::IDataSource* source
        = volts ? ZDataRepository::Instance()->GetDataSource(volts->GetEUID()) : nullptr;
    auto* measurement = dynamic_cast<ZDataMeasurement*>(source);

    QGraphicsScene page;
    QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
    int updates = 0;
    for (auto _ : state) {
        ZNumberedObjectID run;
        if (!control->RecordNewRun(run)) {
            state.SkipWithError("the recording did not start");
            break;
        }
        // A graph made for each run; the measurement dragged onto it while the run records.
        auto* item = new StandardWorkbookItem;
        page.addItem(item);
        item->resize(1000, 700);
        item->CreateContent(DisplayClassNames::LineGraphClass);
        auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
        if (!graph) {
            state.SkipWithError("no graph");
            delete item;
            break;
        }
        ZDataToken token = source ? source->GetDataToken() : ZDataToken();
        token.SetDataSetID(QUuid());
        QMimeData mime;
        token.WriteToMimeData(mime);
        VNPlotArea* plotArea = graph->GetPlotAreas().first();
        const QList<ZTwoDimensionDataRender*>& renderers = plotArea->GetRenderSet(0)->GetRenderers();
        if (!graph->ApplyDroppedData(&mime) || renderers.isEmpty()) {
            state.SkipWithError("the graph does not show the sensor");
            delete item;
            break;
        }
        // The same page, axes and legend; only the line is left to the plain polyline.
        if (scene == LiveScene::PlainPolyline)
            renderers.last()->SetShown(false);
        plotArea->GetIndependentAxis()->SetRange(0.0, seconds);
        plotArea->GetRenderSet(0)->GetDependentAxis()->SetRange(ViewLowVolts, ViewHighVolts);
        const QUuid runId
            = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run.GetNumber()));
        ZDataSet* recorded = measurement && !runId.isNull() ? measurement->LookupDataSet(runId) : nullptr;
        ZDataArea* dataArea = plotArea->GetDataArea();
        const QRectF traceArea = dataArea->mapRectToScene(dataArea->boundingRect());
        PlainTrace trace;
        PollTimes pollTimes(polls);
        const int before = graph->GetStateUpdateCount();
        for (int poll = 0; poll < polls; ++poll) {
            pollTimes.Measure([&] {
                clock->AdvanceMs(RecordingPollMs);
                hub.PollForData();
                QCoreApplication::processEvents();
                QPainter painter(&image);
                page.render(&painter, QRectF(0, 0, 1000, 700), QRectF(0, 0, 1000, 700));
                if (scene == LiveScene::PlainPolyline) {
                    trace.Follow(recorded);
                    trace.Paint(painter, traceArea, seconds);
                }
            });
        }
        control->Stop();
        // The polls of the last second, where the rows held are most.
        state.counters["poll_ms"] = pollTimes.TailMeanMs(1000 / RecordingPollMs);
        state.counters["poll_cpu_ms"] = pollTimes.TailMeanMs(1000 / RecordingPollMs, true);
        state.counters["longest_stall_ms"] = pollTimes.LongestMs();
        pollTimes.Report(state);
        updates += graph->GetStateUpdateCount() - before;
        // The figures count only while the page really draws the run.
        qint64 drawnRows = qint64(trace.Size());
        if (scene == LiveScene::Graph)
            drawnRows = renderers.last()->GetBundle()->GetNumberOfRows();
        delete item;
        control->DeleteRun(run, false, 0, QUuid());
        // The first poll starts the run and brings no samples.
        if (drawnRows < qint64(rate) * seconds - framesPerPoll) {
            state.SkipWithError("the page draws fewer rows than the run holds");
            break;
        }
    }
    state.counters["state_updates_per_recorded_s"]
        = double(updates) / double(std::max<int64_t>(1, int64_t(state.iterations())) * seconds);
    state.SetItemsProcessed(int64_t(state.iterations()) * seconds * rate);
    control->Cleanup();
    ZUndoStack::DestroyInstance();
    ZDataRepository::DestroyInstance();
    OrvikHardware::Destroy();
}

void LineGraphRecording(benchmark::State& state)
{
    RecordLive(state, LiveScene::Graph);
}

void LineGraphRecording_Baseline(benchmark::State& state)
{
    RecordLive(state, LiveScene::PlainPolyline);
}

// Rate in Hz, seconds recorded: 10 s at 1 and 10 kHz, and the 30 s of the longest stall.
void RecordingRuns(benchmark::internal::Benchmark* runs)
{
    runs->Args({ 1000, 10 })->Args({ 10000, 10 })->Args({ 10000, 30 });
    runs->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(LineGraphStateUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineGraphStateUpdate_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineGraphRunLists)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineGraphRunLists_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineGraphOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(LineGraphOpen_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(LineGraphFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(LineGraphFromFile_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(LineGraphRecording)->Apply(RecordingRuns);
BENCHMARK(LineGraphRecording_Baseline)->Apply(RecordingRuns);
