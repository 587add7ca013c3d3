// A frame of the instrument calibration display's live graph over a shown workbook page: the graph of
// one calibration run of 2000 samples and its digits inset repainted inside the calibration container
// that darkens the page and points at the palette; against the same display class, run and size
// placed straight on the same page. The ratio is what the container and its overlay cost a frame.
#include "CrossPlatform/calibration/CalibrateMaterialsTesterDisplayWithToolButtons.h"
#include "CrossPlatform/calibration/CalibrationDisplayContainer.h"
#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNSelvakSpecialLineGraph.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchGuiApplication.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QGraphicsView>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int Samples = 2000;
constexpr int CalibrationRunGroup = 1536;

// Without the program's texts every axis and inset writes warnings while it draws.
void LoadShippedTexts()
{
    QFile file(QStringLiteral(VELMARIN_BENCH_SOURCE_DIR "/resources/Strings/Velmarin_enu.txt"));
    if (!file.open(QIODevice::ReadOnly) || !ZResourceManager::LoadStrings(file))
        qWarning() << "CalibrationOverlayBenchmark: the shipped texts could not be read from"
                   << file.fileName();
}

// The undo stack, the page tool manager, the repository and a shown workbook.
class OverlayBenchRig
{
public:
    OverlayBenchRig()
    {
        BenchGuiApplication();
        LoadShippedTexts();
        TemporaryStaging();
        RegisterDisplays();
        ZUndoStack::Initialize(true);
        if (!ZDataRepository::Instance())
            ZDataRepository::CreateInstance();
        PageToolManager::Create();
        mBook = std::make_unique<Workbook>(nullptr, true);
        mBook->resize(1280, 800);
        mBook->show();
        mHelper = std::make_unique<CalibrationHelper>(nullptr);
        // One calibration run: a force rising with the extension, with a little wobble.
        mMeasurement = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(mMeasurement);
        mRun = mMeasurement->Add(1, CalibrationRunGroup);
        for (int i = 0; i < Samples; ++i) {
            const double x = i * 0.001;
            mRun->AppendValue(ZDataValue::MakeSet(x), ZDataValue::MakeSet(3 * x + 0.1 * std::sin(40 * x)),
                ZDataSet::EditPolicy::Forced);
        }
    }
    ~OverlayBenchRig()
    {
        mBook.reset();
        mHelper.reset();
        PageToolManager::Destroy();
        ZDataRepository::DestroyInstance();
        ZUndoStack::DestroyInstance();
        ZNumberedObjectID::ResetNumberBook();
    }
    OverlayBenchRig(const OverlayBenchRig&) = delete;
    OverlayBenchRig& operator=(const OverlayBenchRig&) = delete;

    WorkbookPage* Page() const { return mBook->GetActivePage(); }
    CalibrateMaterialsTesterDisplayWithToolButtons* MakeDisplay(QWidget* parent, const QUuid& pageId) const
    {
        auto* display = new CalibrateMaterialsTesterDisplayWithToolButtons(
            parent, Qt::AlignBottom, mHelper.get(), nullptr, pageId);
        if (VNSelvakSpecialLineGraph* graph = display->GetGraph())
            graph->GetPlotAreas().first()->GetRenderSet(0)->AddInput(mRun->GetToken(), true, false);
        return display;
    }

private:
    std::unique_ptr<Workbook> mBook;
    std::unique_ptr<CalibrationHelper> mHelper;
    TestDataMeasurement* mMeasurement = nullptr;
    ZDataSet* mRun = nullptr;
};

// One frame of the live graph: its view repainted where it stands, with whatever lies under and over
// it on the page, as the window's backing store repaints it when new samples arrive.
void Frames(benchmark::State& state, QWidget& display)
{
    QCoreApplication::processEvents();
    auto* view = display.findChild<QGraphicsView*>();
    if (!view) {
        state.SkipWithError("the display has no view");
        return;
    }
    QWidget* frame = view->viewport();
    for (auto _ : state)
        frame->repaint();
}

void CalibrationOverlayFrame(benchmark::State& state)
{
    OverlayBenchRig rig;
    PageToolManager* manager = PageToolManager::Instance();
    CalibrationDisplayContainer* container = manager->GetCalibrationDisplayContainer();
    CalibrateMaterialsTesterDisplayWithToolButtons* display
        = rig.MakeDisplay(container->GetInnerFrame(), container->GetIdentifier());
    container->DockDisplay(display);
    container->PlaceOnPage(rig.Page());
    container->raise();
    Frames(state, *display);
}
BENCHMARK(CalibrationOverlayFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void CalibrationOverlayFrame_Baseline(benchmark::State& state)
{
    OverlayBenchRig rig;
    PageToolManager* manager = PageToolManager::Instance();
    // The display where the container's inner frame would put it, without the container.
    CalibrationDisplayContainer* sizing = manager->GetCalibrationDisplayContainer();
    sizing->PlaceOnPage(rig.Page());
    QCoreApplication::processEvents();
    const QRect area = sizing->GetInnerFrame()->geometry().translated(sizing->pos());
    sizing->hide();
    CalibrateMaterialsTesterDisplayWithToolButtons* display
        = rig.MakeDisplay(rig.Page(), sizing->GetIdentifier());
    display->setGeometry(area);
    display->show();
    display->raise();
    Frames(state, *display);
}
BENCHMARK(CalibrationOverlayFrame_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
