// Opening the calculator window over a scope of 50 rows (construction, binding to the manager and the
// first refresh of its table), against constructing the same table model and view alone and giving them
// the rows.
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"

#include "CrossPlatform/calculatorui/window/CalculatorTableModel.h"
#include "CrossPlatform/calculatorui/window/CalculatorTableView.h"
#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The fixture stores a chain of formulas in scope 1 before any timing starts, and both benchmarks
// then show those rows in widgets built anew in each iteration. One builds the whole calculator
// window, the other a bare table view that is attached and refreshed by hand. The widgets are
// locals of the loop body, so their destruction is timed too, and they are gone before the fixture
// takes the manager down.
constexpr int WindowRowCount = 50;

struct WindowBench
{
    WindowBench()
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZCalcManager::CreateInstance();
        ZCalcManager::Instance()->Reset();
        ZUndoStack::Initialize(false);
        ZCalcScopeContainer* scope = ZCalcManager::Instance()->GetScope(1);
        ZCalcParserLib::ICalculationParser* parser = ZCalcManager::Instance()->GetParser();
        for (int i = 0; i < WindowRowCount; ++i) {
            // Each row refers to the one before it, so the rows must be stored in order: r0 is 1,
            // r1 works out to 3 and r2 to 7.
            const QString text
                = i == 0 ? QStringLiteral("r0 = 1") : QStringLiteral("r%1 = r%2*2 + 1").arg(i).arg(i - 1);
            parser->ParseAndStore(text, 1, scope->EnsureLine(-1, true), false, QUuid(), nullptr);
            // One parser serves all the rows, so it is reset before the next text.
            parser->ResetParse();
        }
    }
    ~WindowBench()
    {
        // Teardown runs in reverse order of creation.
        ZUndoStack::DestroyInstance();
        ZCalcManager::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }
    WindowBench(const WindowBench&) = delete;
    WindowBench& operator=(const WindowBench&) = delete;

    QApplication& mApplication = BenchGuiApplication();
};

void CalculatorWindowOpen(benchmark::State& state)
{
    WindowBench bench;
    int rows = 0;
    for (auto _ : state) {
        CalculatorWidget window;
        window.show();
        rows = window.CalcEntryWidget->GetModel()->rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void CalculatorWindowOpen_Baseline(benchmark::State& state)
{
    WindowBench bench;
    int rows = 0;
    for (auto _ : state) {
        CalculatorTableView view;
        // With no window around it, the view gets a null window and an explicit refresh.
        view.AttachWindow(nullptr);
        view.RefreshRows();
        view.show();
        rows = view.GetModel()->rowCount();
        benchmark::DoNotOptimize(rows);
    }
    // Holds the count of the last iteration, to be compared with the window's own count.
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(CalculatorWindowOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculatorWindowOpen_Baseline)->Unit(benchmark::kMillisecond);
