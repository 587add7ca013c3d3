// The calculator window's accept flow (check of the names, parse, command and push) for a changed
// formula in a scope of 50 rows, against the parser's parse and store of the same text in that row.
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"

#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Rows r0 to r49 form a chain in which each row after the first uses the one before, so the 24
// rows r26 to r49 depend on row 25. EditedRow must stay between 1 and RowCount - 1, because
// Formula also names the row before it.
constexpr int RowCount = 50;
constexpr int EditedRow = 25;

struct AcceptBench
{
    AcceptBench()
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZCalcManager::CreateInstance();
        ZCalcManager::Instance()->Reset();
        // Recording off: each command runs and goes, so the stack does not grow over the iterations.
        ZUndoStack::Initialize(false);
        mWindow = std::make_unique<CalculatorWidget>();
        ZCalcScopeContainer* scope = ZCalcManager::Instance()->GetScope(1);
        ZCalcParserLib::ICalculationParser* parser = ZCalcManager::Instance()->GetParser();
        for (int i = 0; i < RowCount; ++i) {
            // For i = 1 this gives "r1 = r0*2 + 1". Rows are stored in rising order, so the name
            // each formula uses has already been entered.
            const QString text
                = i == 0 ? QStringLiteral("r0 = 1") : QStringLiteral("r%1 = r%2*2 + 1").arg(i).arg(i - 1);
            parser->ParseAndStore(text, 1, scope->EnsureLine(-1, true), false, QUuid(), nullptr);
            parser->ResetParse();
        }
        mWindow->AppendEmptyExpression();
    }
    ~AcceptBench()
    {
        // The window must go while the undo stack and the managers still exist. Left to the
        // member's own destruction it would outlive them, since members are destroyed after this
        // body.
        mWindow.reset();
        ZUndoStack::DestroyInstance();
        ZCalcManager::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }
    AcceptBench(const AcceptBench&) = delete;
    AcceptBench& operator=(const AcceptBench&) = delete;

    static QString Formula(int iteration)
    {
        // Iterations 0, 1, 2 end in + 2, + 3, + 2 while the constructor stored + 1, so each text
        // differs from the one before it.
        return QStringLiteral("r%1 = r%2*2 + %3").arg(EditedRow).arg(EditedRow - 1).arg(iteration % 2 + 2);
    }

    // Bound before the constructor body runs, so the application exists when the window is created
    // there.
    QApplication& mApplication = BenchGuiApplication();
    std::unique_ptr<CalculatorWidget> mWindow;
};

void CalculatorAcceptFormula(benchmark::State& state)
{
    AcceptBench bench;
    int iteration = 0;
    for (auto _ : state)
        bench.mWindow->OnAcceptExpression(EditedRow, AcceptBench::Formula(iteration++));
    state.counters["rows"] = bench.mWindow->RowCount();
}

void CalculatorAcceptFormula_Baseline(benchmark::State& state)
{
    AcceptBench bench;
    ZCalcParserLib::ICalculationParser* parser = ZCalcManager::Instance()->GetParser();
    int iteration = 0;
    for (auto _ : state) {
        // The text is built inside the timed loop, as in the window's benchmark, so its cost
        // counts on both sides.
        parser->ParseAndStore(AcceptBench::Formula(iteration++), 1, EditedRow, true, QUuid(), nullptr);
        parser->ResetParse();
    }
    state.counters["rows"] = bench.mWindow->RowCount();
}

} // namespace

BENCHMARK(CalculatorAcceptFormula)->Unit(benchmark::kMicrosecond);
BENCHMARK(CalculatorAcceptFormula_Baseline)->Unit(benchmark::kMicrosecond);
