// 200 pointer moves along a 2,000-character formula of references and function calls in the formula
// editor, each looking for the reference part or the function name under the pointer, against finding
// the text position under the same points alone.
#include "bench/BenchGuiApplication.h"
#include "tests/support/data/TemporaryStaging.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/manager/ZCalcManager.h"

#include <QMouseEvent>
#include <QTextCursor>
#include <QVector>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The fixture creates the repository, manager and undo stack, fills a formula editor with text and
// records one viewport point for each simulated move. Both benchmarks build it ahead of their
// timed loop, so the setup is not measured. One sends the points to the viewport as mouse events
// and so runs the editor's own handling of a move. The other only asks the editor for the text
// position at each point.
constexpr int HoverFormulaLength = 2000;
constexpr int HoverMoves = 200;

struct HoverBench
{
    HoverBench()
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZDataRepository::Instance()->CreateUserEnteredData(QStringLiteral("Voltage"), 0, 0, 0);
        ZCalcManager::CreateInstance();
        ZCalcManager::Instance()->Reset();
        ZUndoStack::Initialize(false);
        mEditor = std::make_unique<CalculatorTextEdit>(nullptr, false, true, false);
        mEditor->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        mEditor->SetSingleLine(false, false);
        QString formula;
        // Each piece is 30 characters long, so 67 of them give 2010 and the cut to 2000 drops the
        // last 10, which leaves the final reference without its closing bracket.
        while (formula.size() < HoverFormulaLength)
            formula += QStringLiteral("2*[Voltage (V), Run 1]+sin(x)-");
        formula.truncate(HoverFormulaLength);
        mEditor->setPlainText(formula);
        mEditor->resize(400, int(mEditor->document()->size().height()) + 10);
        mEditor->show();
        for (int i = 0; i < HoverMoves; ++i) {
            QTextCursor cursor(mEditor->document());
            // Multiplying before dividing gives even steps: positions 0, 10, 20 and so on up to
            // 1990, inside the text.
            cursor.setPosition(i * HoverFormulaLength / HoverMoves);
            // cursorRect answers in viewport coordinates, which is why the moves go to the
            // viewport. The rectangle stands before a character, so two pixels to the right lean
            // the point onto it.
            mPoints << mEditor->cursorRect(cursor).center() + QPoint(2, 0);
        }
    }
    ~HoverBench()
    {
        // The editor goes first, while the services still exist; they then go in reverse order of
        // creation.
        mEditor.reset();
        ZUndoStack::DestroyInstance();
        ZCalcManager::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }
    HoverBench(const HoverBench&) = delete;
    HoverBench& operator=(const HoverBench&) = delete;

    // Member initializers run before the constructor body, so the application exists before the
    // editor widget is made.
    QApplication& mApplication = BenchGuiApplication();
    std::unique_ptr<CalculatorTextEdit> mEditor;
    QVector<QPoint> mPoints;
};

void CalculatorTextEditHover(benchmark::State& state)
{
    HoverBench bench;
    QWidget* viewport = bench.mEditor->viewport();
    for (auto _ : state) {
        for (const QPoint& point : qAsConst(bench.mPoints)) {
            QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
            // sendEvent returns only after the move is handled, so that work falls inside the
            // timed loop.
            QApplication::sendEvent(viewport, &move);
        }
    }
    state.counters["moves"] = HoverMoves;
    // Seconds per move.
    state.counters["per_move"] = benchmark::Counter(
        HoverMoves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void CalculatorTextEditHover_Baseline(benchmark::State& state)
{
    HoverBench bench;
    for (auto _ : state) {
        for (const QPoint& point : qAsConst(bench.mPoints))
            benchmark::DoNotOptimize(bench.mEditor->cursorForPosition(point).position());
    }
    state.counters["moves"] = HoverMoves;
}

} // namespace

BENCHMARK(CalculatorTextEditHover)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculatorTextEditHover_Baseline)->Unit(benchmark::kMillisecond);
