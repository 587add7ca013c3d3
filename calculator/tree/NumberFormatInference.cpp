/*
 * Works out how many digits a formula's result needs by walking its tree and raising the caller's
 * formatter in place. Walk descends through the child nodes, hands typed literals to Literal and
 * takes decimals from the sources of referenced symbols, while mInexact notes operations that may
 * bring in further digits. After the walk, InferNumberFormat uses that flag to set a floor of
 * three decimals. The checks on evalState count only for constants that are already cached.
 */
#include "calculator/tree/NumberFormatInference.h"

#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QByteArray>

#include <cmath>

namespace {

constexpr int ScientificMode = 0;
constexpr int FixedMode = 1;

// A node's left slot can hold a symbol, number or text instead of a child, so only the kinds
// listed here may be followed. These are raw kind numbers and must keep step with ASTNode's
// numbering; the same holds for WalksRight.
bool WalksLeft(quint32 kind)
{
    return (kind >= 5 && kind <= 20) || kind == 25 || kind == 26 || kind == 28 || (kind >= 31 && kind <= 35);
}

bool WalksRight(quint32 kind)
{
    return (kind >= 4 && kind <= 9) || (kind >= 13 && kind <= 27) || (kind >= 30 && kind <= 35);
}

class FormatInference
{
public:
    explicit FormatInference(ZNumberFormatter& formatter)
        : mFormatter(formatter)
    {
    }

    void Walk(const ASTNode* node);
    void Literal(const QByteArray& text);

    bool mFound = false;
    bool mInexact = false;

private:
    ZNumberFormatter& mFormatter;
};

// The literal's digits as typed: decimals after the separator, significant digits of the mantissa,
// whether it has an exponent. Either separator counts; so do the locale's digits only as far as they
// are ASCII.
void FormatInference::Literal(const QByteArray& text)
{
    int decimals = 0;
    int significant = 0;
    bool afterSeparator = false;
    bool leading = true;
    bool exponent = false;
    for (const char c : text) {
        if (c == 'e' || c == 'E') {
            exponent = true;
            break;
        }
        if (c == '.' || c == ',') {
            afterSeparator = true;
        } else if (c >= '0' && c <= '9') {
            if (afterSeparator)
                ++decimals;
            // Zeros before the first other digit are not significant: 0.050 has three decimals but
            // two significant digits.
            if (c != '0')
                leading = false;
            if (!leading)
                ++significant;
        }
    }
    mFound = true;
    // 1.50e3 asks for three significant figures and moves a fixed format to scientific. Nothing
    // here switches back, so plain literals met later no longer raise the decimals.
    if (exponent) {
        if (mFormatter.GetOutputFormatMode() == FixedMode)
            mFormatter.SetOutputFormatMode(ScientificMode);
        if (significant > mFormatter.GetSignificantFigures())
            mFormatter.SetSignificantFigures(significant);
    } else if (mFormatter.GetOutputFormatMode() == FixedMode && decimals > mFormatter.GetFixedDecimals()) {
        mFormatter.SetFixedDecimals(decimals);
    }
}

void FormatInference::Walk(const ASTNode* node)
{
    if (!node)
        return;
    const quint32 kind = node->nodeType;
    switch (kind) {
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
    case ASTNode::Infinity:
        if (node->right.text)
            Literal(QByteArray(node->right.text));
        return;
    case ASTNode::MeasRef: {
        const ZCalcSymbol* symbol = node->left.symbol;
        if (symbol
            && (symbol->stype == ZCalcSymbol::Constant || symbol->stype == ZCalcSymbol::FitVariable
                || symbol->stype == ZCalcSymbol::FitParameter)) {
            ZNumberFormatter source;
            if (DataSourceBridge::GetSourceFormatter(symbol->id, source)) {
                mFound = true;
                if (source.GetFixedDecimals() > mFormatter.GetFixedDecimals())
                    mFormatter.SetFixedDecimals(source.GetFixedDecimals());
            }
        }
        return;
    }
    case ASTNode::Divide:
    case ASTNode::FunctionCall:
        mInexact = true;
        break;
    case ASTNode::Power:
    case ASTNode::SuperscriptPower: {
        const ASTNode* exponent = node->right.node;
        // Only an exponent cached as a constant of at least 1 leaves the flag alone: x^2 does,
        // while x^0.5 and x^-1 set it.
        if (!exponent || exponent->evalState != ASTNode::CachedConstant || exponent->evalValue.number < 1)
            mInexact = true;
        break;
    }
    case ASTNode::ModelRange: {
        Walk(node->left.node);
        const ASTNode* count = node->right.node;
        if (count && (count->nodeType == ASTNode::UnaryPlus || count->nodeType == ASTNode::UnaryMinus)) {
            Walk(count);
        } else if (count && node->left.node) {
            double low = 0.0;
            double high = 0.0;
            double points = 0.0;
            // The step counts like a typed literal: bounds 0 and 1 with 8 points give 0.125, hence
            // three decimals. Testing the truncated count avoids a division by zero for counts
            // below 1.
            if (ModelRangeBounds(node, low, high, points) && std::trunc(points) != 0.0)
                Literal(QByteArray::number((high - low) / std::trunc(points), 'g', 6));
        }
        return;
    }
    default:
        break;
    }
    if (WalksLeft(kind))
        Walk(node->left.node);
    if (WalksRight(kind))
        Walk(node->right.node);
}

} // namespace

bool InferNumberFormat(const ASTNode* tree, ZNumberFormatter& formatter)
{
    FormatInference inference(formatter);
    inference.Walk(tree);
    // A cached result within 2^-52 of a whole number needs no extra decimals: 6/3 is left alone,
    // 1/3 gets at least three.
    const bool wholeConstant = tree && tree->evalState == ASTNode::CachedConstant
        && std::fabs(tree->evalValue.number - std::round(tree->evalValue.number)) <= std::ldexp(1.0, -52);
    if (inference.mInexact && !wholeConstant && formatter.GetFixedDecimals() < 3)
        formatter.SetFixedDecimals(3);
    // Can be false although the floor of three decimals was applied, as that depends on mInexact
    // alone.
    return inference.mFound;
}
