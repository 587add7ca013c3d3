// Scanning and parsing a formula of 200 tokens into its syntax tree, against scanning the same text
// alone: the ratio is what the grammar and the tree builders add to the scanner. The whole front end
// (parse, checks, constant evaluation, source-text match) against the scan alone, and writing the
// parsed tree as infix text and as HTML against its parse.
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/expressions/ZCalcFormulaRenderer.h"
#include "calculator/language/CalcTokenCodes.h"
#include "calculator/language/ZCalcLocation.h"
#include "calculator/language/ZCalcScanner.h"
#include "calculator/language/ZCalcTokenValue.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

namespace {

// Eighteen groups of eleven tokens (names, numbers, a call, products, powers and sums) in an assignment:
// 202 tokens with the line feed.
QByteArray FormulaOf200Tokens()
{
    QByteArray text = "v =";
    for (int i = 0; i < 18; ++i)
        text += " 2.5*x" + QByteArray::number(i) + "^2 + sin(t) -";
    text += " 1";
    return text;
}

int ScanOnly(FormulaFrontEnd& frontEnd, const QByteArray& text)
{
    frontEnd.Parser().ResetParseState(true);
    const QByteArray line = text + '\n';
    ZCalcScanner scanner;
    scanner.SetTextLimit(line.size());
    ZCalcScanner::Buffer* buffer = scanner.ScanText(line);
    scanner.UseBuffer(buffer);
    ZCalcLocation location;
    ZCalcTokenValue value;
    int tokens = 0;
    while (scanner.Scan(value, location, frontEnd.Parser()) != CalcToken::EndOfInput)
        ++tokens;
    scanner.DeleteBuffer(buffer);
    return tokens;
}

void FormulaScanAndParse(benchmark::State& state)
{
    FormulaFrontEnd frontEnd;
    const QByteArray text = FormulaOf200Tokens();
    for (auto _ : state)
        benchmark::DoNotOptimize(frontEnd.Parse(text));
    state.counters["tokens"] = ScanOnly(frontEnd, text);
}

void FormulaScanAndParse_Baseline(benchmark::State& state)
{
    FormulaFrontEnd frontEnd;
    const QByteArray text = FormulaOf200Tokens();
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanOnly(frontEnd, text));
}

void FormulaParseAndCheck(benchmark::State& state)
{
    FormulaFrontEnd frontEnd;
    const QByteArray text = FormulaOf200Tokens();
    for (auto _ : state)
        benchmark::DoNotOptimize(frontEnd.ParseText(text));
    state.counters["state"] = frontEnd.Parser().GetCheckState();
}

void FormulaParseAndCheck_Baseline(benchmark::State& state)
{
    FormulaScanAndParse_Baseline(state);
}

int RenderLast(FormulaFrontEnd& frontEnd, bool html)
{
    const ZCalcExpression* expression = frontEnd.Parser().GetLastExpression();
    ZCalcFormulaRenderer renderer(expression->GetSettings(), expression->GetTree(),
        &expression->GetCheckResult(), html, false, false, false, false);
    QString text;
    renderer.ToInfixText(text);
    return text.size();
}

void RenderedText(benchmark::State& state, bool html)
{
    FormulaFrontEnd frontEnd;
    frontEnd.ParseText(FormulaOf200Tokens());
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderLast(frontEnd, html));
}

void FormulaInfixText(benchmark::State& state)
{
    RenderedText(state, false);
}

void FormulaInfixText_Baseline(benchmark::State& state)
{
    FormulaParseAndCheck(state);
}

void FormulaHtmlText(benchmark::State& state)
{
    RenderedText(state, true);
}

void FormulaHtmlText_Baseline(benchmark::State& state)
{
    FormulaParseAndCheck(state);
}

} // namespace

BENCHMARK(FormulaScanAndParse);
BENCHMARK(FormulaScanAndParse_Baseline);
BENCHMARK(FormulaParseAndCheck);
BENCHMARK(FormulaParseAndCheck_Baseline);
BENCHMARK(FormulaInfixText);
BENCHMARK(FormulaInfixText_Baseline);
BENCHMARK(FormulaHtmlText);
BENCHMARK(FormulaHtmlText_Baseline);
