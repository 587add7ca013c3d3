// A user switching among the 10 pages of a workbook, each page's view holding 4 plain graphics widgets,
// through the workbook's undoable switch, the page's settings made current and the palettes activated;
// against QTabWidget::setCurrentIndex over 10 plain graphics views of the same scenes. Each switch is
// painted before the next. The program's English texts are loaded, as the program has them.
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchGuiApplication.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QFile>

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int PageCount = 10;
constexpr int WidgetsPerPage = 4;

// A page's scene: four plain graphics widgets that fill their background.
std::unique_ptr<QGraphicsScene> FourWidgetScene()
{
    auto scene = std::make_unique<QGraphicsScene>(0, 0, 800, 600);
    for (int w = 0; w < WidgetsPerPage; ++w) {
        auto* widget = new QGraphicsWidget;
        widget->setGeometry(QRectF(20 + 200 * w, 20, 180, 240));
        widget->setAutoFillBackground(true);
        scene->addItem(widget);
    }
    return scene;
}

// Without its texts every label would be looked up as a missing one, and logged.
void LoadShippedTexts()
{
    QFile file(QStringLiteral(VELMARIN_BENCH_SOURCE_DIR "/resources/Strings/Velmarin_enu.txt"));
    if (!file.open(QIODevice::ReadOnly) || !ZResourceManager::LoadStrings(file))
        qWarning() << "WorkbookSwitchBenchmark: the shipped texts could not be read from" << file.fileName();
}

void SwitchOnce(QTabWidget& tabs, int& index)
{
    index = (index + 1) % tabs.count();
    tabs.setCurrentIndex(index);
    tabs.repaint();
}

void WorkbookSwitch(benchmark::State& state)
{
    BenchGuiApplication();
    LoadShippedTexts();
    ZUndoStack::Initialize(true);
    PageToolManager::Create();
    std::vector<std::unique_ptr<QGraphicsScene>> scenes;
    {
        Workbook workbook(nullptr, true);
        workbook.resize(1200, 800);
        workbook.show();
        while (workbook.count() < PageCount)
            QMetaObject::invokeMethod(&workbook, "SlotAddNewPage");
        for (int i = 0; i < PageCount; ++i) {
            scenes.push_back(FourWidgetScene());
            workbook.GetPage(i)->GetPageContent()->setScene(scenes.back().get());
        }
        int index = 0;
        for (auto _ : state)
            SwitchOnce(workbook, index);
        for (int i = 0; i < PageCount; ++i)
            workbook.GetPage(i)->GetPageContent()->setScene(nullptr);
    }
    PageToolManager::Destroy();
    ZUndoStack::DestroyInstance();
}
BENCHMARK(WorkbookSwitch)->Unit(benchmark::kMicrosecond)->UseRealTime();

void WorkbookSwitch_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    std::vector<std::unique_ptr<QGraphicsScene>> scenes;
    QTabWidget tabs;
    tabs.resize(1200, 800);
    for (int i = 0; i < PageCount; ++i) {
        scenes.push_back(FourWidgetScene());
        tabs.addTab(new QGraphicsView(scenes.back().get()), QStringLiteral("Page %1").arg(i + 1));
    }
    tabs.show();
    int index = 0;
    for (auto _ : state)
        SwitchOnce(tabs, index);
}
BENCHMARK(WorkbookSwitch_Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
