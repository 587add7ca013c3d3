// Adding one page to a shown workbook: the page with its tool palette (fifteen buttons, the page
// tools it holds, its state machine), display palette and control bar, shown and laid out; against
// the bare page form in a plain frame, shown the same way. The aim is 100 ms per page.
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageForm.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchGuiApplication.h"

#include <QCoreApplication>
#include <QFrame>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void PageCreate(benchmark::State& state)
{
    BenchGuiApplication();
    ZUndoStack::Initialize(true);
    PageToolManager::Create();
    {
        Workbook workbook(nullptr, true);
        workbook.resize(1200, 800);
        workbook.show();
        for (auto _ : state) {
            auto page = std::make_unique<WorkbookPage>(&workbook, false);
            page->resize(workbook.size());
            page->show();
            QCoreApplication::processEvents();
            benchmark::DoNotOptimize(page.get());
        }
    }
    PageToolManager::Destroy();
    ZUndoStack::DestroyInstance();
}
BENCHMARK(PageCreate)->Unit(benchmark::kMillisecond)->UseRealTime();

void PageCreate_Baseline(benchmark::State& state)
{
    BenchGuiApplication();
    ZUndoStack::Initialize(true);
    PageToolManager::Create();
    for (auto _ : state) {
        auto frame = std::make_unique<QFrame>();
        Ui::WorkbookPage form;
        form.setupUi(frame.get());
        frame->resize(1200, 800);
        frame->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(frame.get());
    }
    PageToolManager::Destroy();
    ZUndoStack::DestroyInstance();
}
BENCHMARK(PageCreate_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
