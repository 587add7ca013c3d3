// Scanning and parsing a formula of 200 tokens into its syntax tree, against scanning the same text
// alone: the ratio is what the grammar and the tree builders add to the scanner. The whole front end
// (parse, checks, constant evaluation, source-text match) against the scan alone, and writing the
// parsed tree as infix text and as HTML against its parse; the MathML of a 40-token formula against its
// infix text; the calculation manager's load and save of a section of 200 lines against the plain DOM
// parse of its text.
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/expressions/ZCalcFormulaRenderer.h"
#include "calculator/language/CalcTokenCodes.h"
#include "calculator/language/ZCalcLocation.h"
#include "calculator/language/ZCalcScanner.h"
#include "calculator/language/ZCalcTokenValue.h"
#include "calculator/manager/ZCalcManager.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <QByteArray>
#include <QDomDocument>
#include <QUuid>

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

// Three of those groups and a quotient: 40 tokens.
QByteArray FormulaOf40Tokens()
{
    QByteArray text = "v =";
    for (int i = 0; i < 3; ++i)
        text += " 2.5*x" + QByteArray::number(i) + "^2 + sin(t) -";
    text += " 1 + y/2";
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

int RenderLastMathML(FormulaFrontEnd& frontEnd)
{
    const ZCalcExpression* expression = frontEnd.Parser().GetLastExpression();
    ZCalcFormulaRenderer renderer(expression->GetSettings(), expression->GetTree(),
        &expression->GetCheckResult(), false, false, false, false, false);
    QString text;
    renderer.ToMathML(text, QUuid(), 0);
    return text.size();
}

void FormulaMathMLText(benchmark::State& state)
{
    FormulaFrontEnd frontEnd;
    frontEnd.ParseText(FormulaOf40Tokens());
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderLastMathML(frontEnd));
}

void FormulaMathMLText_Baseline(benchmark::State& state)
{
    FormulaFrontEnd frontEnd;
    frontEnd.ParseText(FormulaOf40Tokens());
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderLast(frontEnd, false));
}

// Two hundred constant lines c0 = pi*e, c1 = pi*e, ... in the calculator scope.
QString SectionOf200Lines()
{
    const QString zero = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    QString text
        = QStringLiteral("<CalculationManager><Container Scope=\"1\" Count=\"200\" RulesVersion=\"1.1\">");
    for (int i = 0; i < 200; ++i) {
        text += QStringLiteral(
            "<Expression Index=\"%1\" UsesDeg=\"FALSE\" UsesDC=\"FALSE\" UsesTM=\"FALSE\">"
            "<ASTNode Type=\"27\" Name=\"c%1\" EUID=\"%2\"><ASTNode Type=\"7\">"
            "<ASTNode Type=\"3\" Name=\"\u03C0\" EUID=\"%2\"/><ASTNode Type=\"3\" Name=\"e\" "
            "EUID=\"%2\"/></ASTNode></ASTNode></Expression>")
                    .arg(i)
                    .arg(zero);
    }
    return text + QStringLiteral("</Container></CalculationManager>");
}

void CalculationSectionLoadAndSave(benchmark::State& state)
{
    ZCalcManager::CreateInstance();
    ZCalcManager& manager = *ZCalcManager::Instance();
    const QString text = SectionOf200Lines();
    for (auto _ : state) {
        QDomDocument document;
        document.setContent(text);
        QDomElement section = document.documentElement();
        manager.Load(section);
        QDomDocument saved;
        QDomElement element = saved.createElement(QStringLiteral("CalculationManager"));
        saved.appendChild(element);
        manager.Save(element);
        benchmark::DoNotOptimize(element.childNodes().size());
    }
    ZCalcManager::DestroyInstance();
}

void CalculationSectionLoadAndSave_Baseline(benchmark::State& state)
{
    const QString text = SectionOf200Lines();
    for (auto _ : state) {
        QDomDocument document;
        document.setContent(text);
        benchmark::DoNotOptimize(document.documentElement().childNodes().size());
    }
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
BENCHMARK(FormulaMathMLText);
BENCHMARK(FormulaMathMLText_Baseline);
BENCHMARK(CalculationSectionLoadAndSave);
BENCHMARK(CalculationSectionLoadAndSave_Baseline);
