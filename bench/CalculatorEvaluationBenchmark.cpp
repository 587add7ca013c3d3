// Evaluating formulas row by row through EvaluateAtIndex against the same data-value arithmetic in plain
// loops over the same arrays: a scalar formula over 10 M rows, smooth and integral over 1 M rows. Period
// on a flat signal runs 1 M rows as one series against 100 series of 10,000 rows (100,000 rows against
// 10 series for a drifting one), so the ratio is the cost per row of the long series over that at 10,000. The
// scalar formula also reports the allocations per row once its bindings and transforms exist.
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "bench/AllocationCounter.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/evaluation/EvaluationEntryPoints.h"
#include "calculator/evaluation/ZCalcEvaluationContext.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/transforms/ZCalcTransformPoint.h"
#include "calculator/transforms/ZCalcWaveTransform.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "tests/support/calculator/FormulaFrontEnd.h"
#include "tests/support/calculator/InMemoryColumnReader.h"

#include <QByteArray>

#include <cmath>

#include <benchmark/benchmark.h>

namespace {

constexpr int ScalarRows = 10000000;
constexpr int SeriesRows = 1000000;
// A drifting signal moves the thresholds every row, so each row rescans the history (at most 32,768
// points): 100,000 rows keep the run short.
constexpr int DriftingRows = 100000;

// Column A a noisy wave, column t the time, both as long as asked.
InMemoryColumnReader& Columns(int rows)
{
    static InMemoryColumnReader reader;
    if (reader.columns.isEmpty() || reader.columns[0].size() != rows) {
        reader.columns.resize(2);
        reader.columns[0].resize(rows);
        reader.columns[1].resize(rows);
        for (int row = 0; row < rows; ++row) {
            reader.columns[0][row] = ZDataValue::MakeSet(std::sin(row * 0.01) + (row % 7) * 0.01);
            reader.columns[1][row] = ZDataValue::MakeSet(row * 0.05);
        }
    }
    return reader;
}

// A formula whose names A and t (or B, read from column t) are measurements in columns 0 and 1.
struct BenchFormula
{
    explicit BenchFormula(const char* text)
    {
        frontEnd.Parse(text);
        root = CloneTree(frontEnd.Tree());
        RewriteNegCalls(root);
        const char* names[] = { "A", "t", "B" };
        for (const char* name : names) {
            if (ZCalcSymbol* symbol = frontEnd.Scope(1)->FindSymbol(name)) {
                symbol->stype = ZCalcSymbol::MeasurementSource;
                symbol->id = QUuid::createUuid();
            }
        }
        ZCalcNodeList calls;
        CollectNodesOfType(root, ASTNode::FunctionCall, ASTNode::BadNode, calls);
        BuildTransforms(0, calls);
        ZCalcNodeList inputs;
        CollectDataInputs(root, inputs);
        DataSourceBridge::BuildSymbolBindings(inputs, bindings);
        for (int i = 0; i < bindings.size(); ++i)
            bindings[i].column = i;
    }
    ~BenchFormula() { FreeTree(root); }

    // Every row of the run once; the sum of the values keeps the work observable.
    double Run(InMemoryColumnReader& reader, int rows)
    {
        const quint8 degrees = 0;
        const QUuid run = QUuid::createUuid();
        double sum = 0.0;
        ZCalcEvaluationResult result;
        for (int row = 0; row < rows; ++row) {
            EvaluateAtIndex(&degrees, result, root, run, row, 1, &bindings, &reader, nullptr);
            sum += result.mY.GetValue();
        }
        return sum;
    }

    FormulaFrontEnd frontEnd;
    ASTNode* root = nullptr;
    QVector<ZCalcSymbolBinding> bindings;
};

void ScalarFormula(benchmark::State& state)
{
    InMemoryColumnReader& reader = Columns(ScalarRows);
    BenchFormula formula("2*A+sin(B)");
    formula.Run(reader, 1000);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = AllocationCount();
        benchmark::DoNotOptimize(formula.Run(reader, ScalarRows));
        allocations += AllocationCount() - before;
    }
    state.counters["allocs_per_row"] = benchmark::Counter(
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * ScalarRows));
}

void ScalarFormula_Baseline(benchmark::State& state)
{
    InMemoryColumnReader& reader = Columns(ScalarRows);
    for (auto _ : state) {
        double sum = 0.0;
        for (int row = 0; row < ScalarRows; ++row) {
            ZDataValue a;
            ZDataValue b;
            reader.ReadColumnValue(0, row, a);
            reader.ReadColumnValue(1, row, b);
            const ZDataValue sine(b.GetAttribute(), std::sin(b.GetValue()));
            sum += a.DoubleTimes(2.0).Sum(sine).GetValue();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void SmoothFormula(benchmark::State& state)
{
    InMemoryColumnReader& reader = Columns(SeriesRows);
    BenchFormula formula("smooth(7,A)");
    for (auto _ : state)
        benchmark::DoNotOptimize(formula.Run(reader, SeriesRows));
}

// The same 7-point weighted sums over a sliding window.
void SmoothFormula_Baseline(benchmark::State& state)
{
    InMemoryColumnReader& reader = Columns(SeriesRows);
    const double weights[7] = { -2.0 / 21, 3.0 / 21, 6.0 / 21, 7.0 / 21, 6.0 / 21, 3.0 / 21, -2.0 / 21 };
    for (auto _ : state) {
        double sum = 0.0;
        for (int row = 3; row + 3 < SeriesRows; ++row) {
            ZDataValue smoothed = ZDataValue::MakeSet(0.0);
            for (int i = 0; i < 7; ++i) {
                ZDataValue value;
                reader.ReadColumnValue(0, row - 3 + i, value);
                smoothed.AddValue(value.TimesDouble(weights[i]));
            }
            sum += smoothed.GetValue();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void IntegralFormula(benchmark::State& state)
{
    InMemoryColumnReader& reader = Columns(SeriesRows);
    BenchFormula formula("integral(A,t)");
    for (auto _ : state)
        benchmark::DoNotOptimize(formula.Run(reader, SeriesRows));
}

void IntegralFormula_Baseline(benchmark::State& state)
{
    InMemoryColumnReader& reader = Columns(SeriesRows);
    for (auto _ : state) {
        ZDataValue integral = ZDataValue::MakeSet(0.0);
        ZDataValue lastX;
        ZDataValue lastY;
        for (int row = 0; row < SeriesRows; ++row) {
            ZDataValue x;
            ZDataValue y;
            reader.ReadColumnValue(1, row, x);
            reader.ReadColumnValue(0, row, y);
            if (row > 0)
                integral.AddValue(x.Difference(lastX).Product(y.Sum(lastY)).DivideByDouble(2.0));
            lastX = x;
            lastY = y;
        }
        benchmark::DoNotOptimize(integral);
    }
}

// rows per series; the same total rows either way.
double RunPeriod(bool drifting, int totalRows, int rowsPerSeries)
{
    ZCalcWaveTransform period(44, 10, 10, 0);
    ZCalcTransformPoint in;
    ZCalcTransformPoint out;
    double sum = 0.0;
    for (int row = 0; row < totalRows; ++row) {
        const quint32 seriesRow = static_cast<quint32>(row % rowsPerSeries);
        in.x = ZDataValue::MakeSet(seriesRow);
        in.y = ZDataValue::MakeSet(drifting ? seriesRow * 0.001 : 1.0);
        if (period.ProcessPoint(seriesRow, in, out) == 0)
            sum += out.y.GetValue();
    }
    return sum;
}

void PeriodFlat(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RunPeriod(false, SeriesRows, SeriesRows));
}

void PeriodFlat_Baseline(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RunPeriod(false, SeriesRows, 10000));
}

void PeriodDrifting(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RunPeriod(true, DriftingRows, DriftingRows));
}

void PeriodDrifting_Baseline(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RunPeriod(true, DriftingRows, 10000));
}

} // namespace

BENCHMARK(ScalarFormula)->Unit(benchmark::kMillisecond);
BENCHMARK(ScalarFormula_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(SmoothFormula)->Unit(benchmark::kMillisecond);
BENCHMARK(SmoothFormula_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(IntegralFormula)->Unit(benchmark::kMillisecond);
BENCHMARK(IntegralFormula_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(PeriodFlat)->Unit(benchmark::kMillisecond);
BENCHMARK(PeriodFlat_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(PeriodDrifting)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PeriodDrifting_Baseline)->Unit(benchmark::kMillisecond)->Iterations(1);
