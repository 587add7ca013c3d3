// Formula text as people type, paste and import it: each input is parsed in point mode and in comma mode
// by a fresh front end and scanned once more into the token list, as after a failed parse. A tree the
// parser accepts keeps within the syntax-tree caps; it is then checked with its unknown names taken for
// measurements, its series calls become transforms and 64 rows are evaluated over two columns that hold
// ordinary, unset, NaN and infinite values. The whole front end then parses it in both modes; a
// formula it keeps as a tree is written out as infix text and as HTML: the HTML must be well-formed
// and the infix text must parse into the same tree again.
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/checks/ZCalcChecker.h"
#include "calculator/evaluation/EvaluationEntryPoints.h"
#include "calculator/evaluation/ZCalcEvaluationContext.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/expressions/ZCalcFormulaRenderer.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "calculator/tree/SyntaxTreeLimits.h"
#include "tests/support/calculator/FormulaFrontEnd.h"
#include "tests/support/calculator/InMemoryColumnReader.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr int EvaluatedRows = 64;

// Depth of the tree; nodes counted into count.
int MeasureTree(const ASTNode* node, int& count)
{
    if (!node)
        return 0;
    ++count;
    const int left = HasLeftChild(node) ? MeasureTree(node->left.node, count) : 0;
    const int right = HasRightChild(node) ? MeasureTree(node->right.node, count) : 0;
    return 1 + std::max(left, right);
}

// Unknown names read data; each gets a source of its own.
void NamesAsMeasurements(ASTNode* node)
{
    while (node) {
        if (node->nodeType == ASTNode::MeasRef) {
            ZCalcSymbol* symbol = node->left.symbol;
            if (symbol
                && (symbol->stype == ZCalcSymbol::Undefined || symbol->stype == ZCalcSymbol::Variable)) {
                symbol->stype = ZCalcSymbol::MeasurementSource;
                symbol->id = QUuid::createUuid();
            }
            return;
        }
        if (HasLeftChild(node))
            NamesAsMeasurements(node->left.node);
        if (!HasRightChild(node))
            return;
        node = node->right.node;
    }
}

InMemoryColumnReader& Columns()
{
    static InMemoryColumnReader reader = [] {
        InMemoryColumnReader made;
        const double specials[] = { std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 0.0, -1e308 };
        made.columns.resize(2);
        for (int row = 0; row < EvaluatedRows; ++row) {
            made.columns[0].append(ZDataValue::MakeSet(row * 0.5));
            if (row % 11 == 7)
                made.columns[1].append(ZDataValue());
            else if (row % 5 == 3)
                made.columns[1].append(ZDataValue::MakeSet(specials[(row / 5) % 5]));
            else
                made.columns[1].append(ZDataValue::MakeSet(std::sin(row * 0.7) * 10));
        }
        return made;
    }();
    return reader;
}

void CheckAndEvaluate(FormulaFrontEnd& frontEnd)
{
    ASTNode* root = CloneTree(frontEnd.Tree());
    if (!root)
        return;
    RewriteNegCalls(root);
    NamesAsMeasurements(root);
    ZCalcChecker checker;
    InitChecker(checker);
    ZCalcNodeList inputs;
    ZCalcNodeList calls;
    ZCalcSymbolList undefined;
    CheckExpression(checker, root, &inputs, &calls, nullptr, &undefined);
    if (checker.state == 0 || checker.state == 1) {
        BuildTransforms(0, calls);
        ZCalcNodeList dataInputs;
        CollectDataInputs(root, dataInputs);
        QVector<ZCalcSymbolBinding> bindings;
        DataSourceBridge::BuildSymbolBindings(dataInputs, bindings);
        for (int i = 0; i < bindings.size(); ++i)
            bindings[i].column = i % 2;
        const quint8 degrees = 0;
        const QUuid run = QUuid::createUuid();
        for (int row = 0; row < EvaluatedRows; ++row) {
            ZCalcEvaluationResult result;
            EvaluateAtIndex(&degrees, result, root, run, row, 0, &bindings, &Columns(), nullptr);
        }
    }
    FreeTree(root);
}

const ASTNode* WithoutBrackets(const ASTNode* node)
{
    while (node && node->nodeType == ASTNode::Parens)
        node = node->left.node;
    return node;
}

quint32 ProductKind(quint32 kind)
{
    return kind == ASTNode::ImplicitTimes ? quint32(ASTNode::Times) : kind;
}

// Equal up to the brackets the writer adds and the sign a product is written with: the grammar reads
// some texts into trees that plain text only states with brackets, such as ⟨a<b+c⟩ as (a<b)+c.
bool SameTree(const ASTNode* a, const ASTNode* b)
{
    a = WithoutBrackets(a);
    b = WithoutBrackets(b);
    if (!a || !b)
        return a == b;
    if (ProductKind(a->nodeType) != ProductKind(b->nodeType))
        return false;
    switch (a->nodeType) {
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
        return QByteArray(a->right.text) == QByteArray(b->right.text);
    case ASTNode::MeasRef:
    case ASTNode::Assignment:
    case ASTNode::FunctionCall:
    case ASTNode::UserFunctionCall:
        if ((a->left.symbol == nullptr) != (b->left.symbol == nullptr))
            return false;
        if (a->left.symbol && QByteArray(a->left.symbol->name) != QByteArray(b->left.symbol->name))
            return false;
        break;
    case ASTNode::ExpressionString:
        return QByteArray(a->left.text) == QByteArray(b->left.text);
    default:
        break;
    }
    if (HasLeftChild(a) && !SameTree(a->left.node, b->left.node))
        return false;
    return !HasRightChild(a) || SameTree(a->right.node, b->right.node);
}

QString Rendered(const ZCalcExpression& expression, bool html)
{
    ZCalcFormulaRenderer renderer(expression.GetSettings(), expression.GetTree(),
        &expression.GetCheckResult(), html, false, false, false, false);
    renderer.SetDirectionMarks(false);
    QString text;
    renderer.ToInfixText(text);
    return text;
}

void RenderAndParseAgain(bool decimalComma, const QByteArray& text)
{
    FormulaFrontEnd frontEnd(decimalComma);
    frontEnd.ParseText(text);
    const ZCalcExpression* expression = frontEnd.Parser().GetLastExpression();
    if (!expression)
        std::abort();
    QXmlStreamReader reader(
        QStringLiteral("<formula>") + Rendered(*expression, true) + QStringLiteral("</formula>"));
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        std::abort();
    const ASTNode* tree = expression->GetTree();
    if (!tree || tree->nodeType == ASTNode::ExpressionString || tree->nodeType == ASTNode::BadAssignment)
        return;
    FormulaFrontEnd again(decimalComma);
    again.ParseText(Rendered(*expression, false).toUtf8());
    if (!SameTree(tree, again.Tree()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    for (const bool decimalComma : { false, true }) {
        FormulaFrontEnd frontEnd(decimalComma);
        if (frontEnd.Parse(text) == 0) {
            int count = 0;
            if (MeasureTree(frontEnd.Tree(), count) > SyntaxTreeLimits::MaxTreeDepth
                || count > SyntaxTreeLimits::MaxTreeNodes)
                std::abort();
            CheckAndEvaluate(frontEnd);
        }
        frontEnd.ScanTokens(text);
        RenderAndParseAgain(decimalComma, text);
    }
    return 0;
}
