// The tool palette's 800 ms slide of its tool area while pinned, on a page whose view holds four
// graphics widgets, against the same slide on an empty page. Each iteration opens and closes the
// calculator; the counter "fps" is the rate of the palette's new geometries during the slides. The
// aim is 30 frames per second or more; run it under Xvfb for real painting.
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchGuiApplication.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int CalculatorPosition = 3;

// Runs the event loop until the condition holds or the time is up.
template <typename Condition> bool WaitFor(Condition condition, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

std::unique_ptr<QGraphicsScene> Scene(int widgets)
{
    auto scene = std::make_unique<QGraphicsScene>(0, 0, 1000, 700);
    for (int w = 0; w < widgets; ++w) {
        auto* widget = new QGraphicsWidget;
        widget->setGeometry(QRectF(20 + 240 * w, 20, 220, 300));
        widget->setAutoFillBackground(true);
        scene->addItem(widget);
    }
    return scene;
}

// One open and one close slide; the frames are the palette's resizes while they run.
void Slide(benchmark::State& state, int widgets)
{
    BenchGuiApplication();
    ZUndoStack::Initialize(true);
    PageToolManager::Create();
    {
        Workbook workbook(nullptr, true);
        workbook.resize(1400, 900);
        workbook.show();
        WorkbookPage* page = workbook.GetPage(0);
        std::unique_ptr<QGraphicsScene> scene = Scene(widgets);
        page->GetPageContent()->setScene(scene.get());
        PageToolPalette* palette = page->GetToolPalette();
        palette->SetPinnedToolPalette(true);
        int frames = 0;
        QObject::connect(palette, &PageToolPalette::SignalResized, [&frames] { ++frames; });
        QElapsedTimer sliding;
        qint64 slidingMs = 0;
        QAbstractButton* button = palette->GetButton(CalculatorPosition);
        for (auto _ : state) {
            for (bool open : { true, false }) {
                const int wanted = palette->GetButtonColumnWidth() + (open ? palette->GetToolAreaWidth() : 0);
                sliding.start();
                button->click();
                WaitFor([palette, wanted] { return palette->width() == wanted; }, 3000);
                slidingMs += sliding.elapsed();
            }
        }
        state.counters["fps"] = slidingMs > 0 ? 1000.0 * frames / slidingMs : 0.0;
        page->GetPageContent()->setScene(nullptr);
    }
    PageToolManager::Destroy();
    ZUndoStack::DestroyInstance();
}

void SlideFps(benchmark::State& state)
{
    Slide(state, 4);
}
BENCHMARK(SlideFps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void SlideFps_Baseline(benchmark::State& state)
{
    Slide(state, 0);
}
BENCHMARK(SlideFps_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
