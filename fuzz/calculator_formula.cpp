// Formula text as people type, paste and import it: each input is parsed in point mode and in comma mode
// by a fresh front end and scanned once more into the token list, as after a failed parse. A tree the
// parser accepts keeps within the syntax-tree caps; it is then checked with its unknown names taken for
// measurements, its series calls become transforms and 64 rows are evaluated over two columns that hold
// ordinary, unset, NaN and infinite values.
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/checks/ZCalcChecker.h"
#include "calculator/evaluation/EvaluationEntryPoints.h"
#include "calculator/evaluation/ZCalcEvaluationContext.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "calculator/tree/SyntaxTreeLimits.h"
#include "tests/support/calculator/FormulaFrontEnd.h"
#include "tests/support/calculator/InMemoryColumnReader.h"

#include <QByteArray>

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
    }
    return 0;
}
