// Re-entering "c = k" in a scope whose other lines depend on c: half of them on c alone, the other half
// on c and the line before, so that the change travels in two waves. Against building the scope's
// dependency list and the dependants of c alone. The time of one change is also reported.
#include "calculator/scopes/ZCalcDependencyList.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void FillDependants(FormulaFrontEnd& frontEnd, int count)
{
    ZCalcScopeContainer& scope = *frontEnd.Scope(1);
    const auto store = [&](const QByteArray& text) {
        const int line = scope.EnsureLine(-1, true);
        frontEnd.Parser().ParseAndStore(QString::fromUtf8(text), 1, line, false, QUuid(), nullptr);
        frontEnd.Parser().ResetParse();
    };
    store("c = 1");
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "d" + QByteArray::number(i);
        store(i % 2 == 0 ? name + " = c + " + QByteArray::number(i)
                         : name + " = c + d" + QByteArray::number(i - 1));
    }
}

void ConstantChange(benchmark::State& state)
{
    FormulaFrontEnd frontEnd;
    FillDependants(frontEnd, int(state.range(0)));
    double milliseconds = 0;
    int runs = 0;
    for (auto _ : state) {
        const QString text = runs % 2 == 0 ? QStringLiteral("c = 2") : QStringLiteral("c = 1");
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(frontEnd.Parser().ParseAndStore(text, 1, 0, false, QUuid(), nullptr));
        frontEnd.Parser().ResetParse();
        milliseconds
            += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    state.counters["change_ms"] = runs ? milliseconds / runs : 0;
}

void ConstantChange_Baseline(benchmark::State& state)
{
    FormulaFrontEnd frontEnd;
    FillDependants(frontEnd, int(state.range(0)));
    ZCalcScopeContainer& scope = *frontEnd.Scope(1);
    ZCalcSymbol* c = scope.FindSymbol("c");
    for (auto _ : state) {
        const ZCalcDependencyList list = BuildDependencyList(*scope.GetSymbolTable(), true);
        ZCalcSymbolList dependants;
        int sole = 0;
        CollectDependents(list, c, dependants, sole);
        benchmark::DoNotOptimize(dependants.Size());
    }
}

} // namespace

BENCHMARK(ConstantChange)->ArgName("dependants")->Arg(10)->Arg(100)->Arg(500);
BENCHMARK(ConstantChange_Baseline)->ArgName("dependants")->Arg(10)->Arg(100)->Arg(500);
