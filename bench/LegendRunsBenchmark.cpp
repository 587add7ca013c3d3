// Filling a graph legend with many runs and using it, against a plain table section of as many text
// cells. The legend keeps one symbol item per cell and shows only the visible rows' items.
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/tables/VNDataLegend.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <QGraphicsScene>
#include <QGraphicsSceneWheelEvent>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times two loops over one shared world that is made on first use and kept until the process ends.
// Both loops ask for that world before their first pass, so making the 600 runs is not in the
// timings. A legend pass builds a new legend, adds the runs, lays it out, scrolls, activates ten
// runs and paints, and destroying the legend counts too. The baseline pass fills and paints a new
// table section with no scene, scrolling or activation.
constexpr int LegendMeasurements = 3;
constexpr int RunsPerMeasurement = 200;

// A pane in a scene over a repository of three measurements with 200 runs each, made once.
struct LegendWorld
{
    LegendWorld()
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZUndoStack::Initialize(true);
        mPane = new VNPlotArea(nullptr, &mOwner, nullptr, true);
        mPane->resize(600, 400);
        // The scene owns the pane from here on and deletes it in its own destructor.
        mScene.addItem(mPane);
        for (int m = 0; m < LegendMeasurements; ++m) {
            auto* measurement = new TestDataMeasurement(1007);
            ZDataRepository::Instance()->AddDataSource(measurement);
            mMeasurements.push_back(measurement);
            for (int run = 1; run <= RunsPerMeasurement; ++run)
                measurement->Add(run);
        }
    }
    static LegendWorld& Instance()
    {
        static LegendWorld world;
        return world;
    }

    // Made before the scene.
    QApplication& mApplication = BenchGuiApplication();
    // Declared before the scene, so it is destroyed after it: the pane, which was given this
    // owner's address, goes first.
    RecordingPlotAreaOwner mOwner;
    QGraphicsScene mScene;
    VNPlotArea* mPane = nullptr;
    std::vector<TestDataMeasurement*> mMeasurements;
};

void LegendRuns(benchmark::State& state)
{
    LegendWorld& world = LegendWorld::Instance();
    QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionGraphicsItem option;
    for (auto _ : state) {
        auto legend = std::make_unique<VNDataLegend>(world.mPane, world.mPane);
        for (TestDataMeasurement* measurement : world.mMeasurements) {
            QList<ZDataSet*> runs;
            measurement->GetDataSets(runs, ZData::IDataMeasurement::SelectAll);
            for (ZDataSet* run : runs)
                legend->AddDataSet(measurement, run->GetToken(), 0);
        }
        // One layout after the 600 additions, before the wheel events and the activations.
        legend->FitContentAndRelayout();
        for (int notch = 0; notch < 20; ++notch) {
            // A delta of 120 is one wheel notch, and the minus sign turns it towards the user, so
            // the loop scrolls 20 notches down.
            QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
            wheel.setDelta(-120);
            wheel.setOrientation(Qt::Vertical);
            world.mScene.sendEvent(legend.get(), &wheel);
        }
        QList<ZDataSet*> runs;
        world.mMeasurements[1]->GetDataSets(runs, ZData::IDataMeasurement::SelectAll);
        // Takes indexes 0, 20, up to 180 of the middle measurement's 200 runs; more activations or
        // a wider step need more runs, or the index leaves the list.
        for (int run = 0; run < 10; ++run)
            legend->ActivateDataSet(runs[run * 20]->GetToken(), 0);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The empty target rectangle means the whole 600 by 400 image; the legend's rectangle is
        // scaled into it with its proportions kept.
        world.mScene.render(&painter, QRectF(), legend->sceneBoundingRect());
        benchmark::DoNotOptimize(legend->GetRowCount());
    }
}
BENCHMARK(LegendRuns)->Unit(benchmark::kMillisecond);

void LegendRuns_Baseline(benchmark::State& state)
{
    // Called only for its set-up: the application must exist before the section, also when this
    // benchmark runs alone.
    LegendWorld::Instance();
    QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionGraphicsItem option;
    for (auto _ : state) {
        ZTableSection section(nullptr, true, true);
        section.AppendColumns(LegendMeasurements);
        section.AppendRows(RunsPerMeasurement);
        for (int row = 0; row < RunsPerMeasurement; ++row) {
            // Texts run from "0/0" to "2/199", column first, so the 600 cells all differ.
            for (int column = 0; column < LegendMeasurements; ++column)
                section.SetCellText(row, column, QStringLiteral("%1/%2").arg(column).arg(row));
        }
        section.resize(600, 400);
        image.fill(Qt::white);
        QPainter painter(&image);
        section.paint(&painter, &option, nullptr);
        benchmark::DoNotOptimize(section.GetRowCount());
    }
}
BENCHMARK(LegendRuns_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
