// Loading a saved scope of 200 lines in reverse dependency order (each line uses the one below it) and
// recalculating it, against parsing the same "Container" element into a DOM alone. The loaded time is
// also reported in milliseconds.
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/tree/SyntaxTree.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <QDomDocument>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int LineCount = 200;

// v0 = v1 + 1, v1 = v2 + 1, ... v199 = 1, saved.
QString SavedReverseScope()
{
    FormulaFrontEnd frontEnd;
    ZCalcScopeContainer& scope = *frontEnd.Scope(1);
    for (int i = 0; i < LineCount; ++i) {
        const QByteArray text = i + 1 < LineCount
            ? "v" + QByteArray::number(i) + " = 2*v" + QByteArray::number(i + 1) + " + 1"
            : "v" + QByteArray::number(i) + " = 1";
        frontEnd.ParseText(text);
        scope.GetLine(scope.EnsureLine(-1, true))
            ->SetExpression(
                new ZCalcExpression(ZCalcExpressionSettings(), CloneTree(frontEnd.Tree()), 3), false);
    }
    frontEnd.Parser().ResetParse();
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Container"));
    document.appendChild(element);
    scope.Save(element);
    return document.toString(-1);
}

void ScopeLoadAndRecalculate(benchmark::State& state)
{
    const QString text = SavedReverseScope();
    double milliseconds = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QDomDocument document;
        document.setContent(text);
        FormulaFrontEnd frontEnd;
        frontEnd.Scope(1)->Load(document.documentElement());
        benchmark::DoNotOptimize(frontEnd.Scope(1)->GetLineCount());
        milliseconds
            += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    state.counters["load_ms"] = runs ? milliseconds / runs : 0;
}

void ScopeLoadAndRecalculate_Baseline(benchmark::State& state)
{
    const QString text = SavedReverseScope();
    for (auto _ : state) {
        QDomDocument document;
        benchmark::DoNotOptimize(document.setContent(text));
    }
}

} // namespace

BENCHMARK(ScopeLoadAndRecalculate);
BENCHMARK(ScopeLoadAndRecalculate_Baseline);
