#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/expressions/ZCalcFormulaRenderer.h"
#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/language/ZCalcFunctionTable.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/CalcText.h"
#include "calculator/tree/SyntaxTree.h"

#include <cmath>

namespace {

constexpr int CachedBitsMask = 0xF;
constexpr int PlainCachedForm = 0x8;
constexpr int HtmlCachedForm = 0xD;
constexpr int SmallestSmoothWidth = 5;
constexpr double LargestSmoothWidth = 999999;

void CollectCalls(ASTNode* node, ZCalcNodeList& calls)
{
    CollectNodesOfType(node, ASTNode::FunctionCall, ASTNode::BadNode, calls);
}

// The first reference inside an argument, the argument itself included.
ZCalcSymbol* FirstReferencedSymbol(const ASTNode* node)
{
    if (!node)
        return nullptr;
    if (node->nodeType == ASTNode::MeasRef)
        return node->left.symbol;
    if (HasLeftChild(node))
        if (ZCalcSymbol* found = FirstReferencedSymbol(node->left.node))
            return found;
    return HasRightChild(node) ? FirstReferencedSymbol(node->right.node) : nullptr;
}

} // namespace

QString ZCalcScopedExpression::RenderWith(int options, bool directionMarks) const
{
    const ASTNode* tree = GetTree();
    if (!tree)
        return QString();
    ZCalcFormulaRenderer renderer(mExpression->GetSettings(), tree, &mExpression->GetCheckResult(),
        options & HtmlOption, options & OmitTargetOption, options & ShowRunOption, options & UseIdsOption,
        options & NoUnitsOption);
    if (mContainer && mContainer->GetParser())
        renderer.SetFunctionTable(mContainer->GetParser()->GetFunctionTable());
    renderer.SetDirectionMarks(directionMarks);
    QString text;
    renderer.ToInfixText(text);
    return text;
}

QString ZCalcScopedExpression::RenderDisplay(int options) const
{
    const ASTNode* tree = GetTree();
    if (!tree)
        return QString();
    ZCalcFormulaRenderer renderer(
        mExpression->GetSettings(), tree, &mExpression->GetCheckResult(), false, false, false, false, false);
    if (mContainer && mContainer->GetParser())
        renderer.SetFunctionTable(mContainer->GetParser()->GetFunctionTable());
    QString text;
    renderer.ToMathML(
        text, mExpression->GetDataSourceIdValue(), options & (0x1000 | 0x2000 | DisplayFreshOption));
    return text;
}

QString ZCalcScopedExpression::GetText(int options)
{
    if (!HasWorkingTree())
        return QString();
    const int idBits = options & (UseIdsOption | NoUnitsOption);
    switch (options & CachedBitsMask) {
    case PlainCachedForm:
        if (mPlainText.isEmpty())
            mPlainText = RenderWith(idBits, true);
        return mPlainText;
    case HtmlCachedForm:
        if (mHtmlText.isEmpty())
            mHtmlText = RenderWith(HtmlOption | ShowRunOption | idBits, true);
        return mHtmlText;
    default:
        return RenderWith(options, options & DirectionMarksOption);
    }
}

QString ZCalcScopedExpression::GetText(bool html, bool omitTarget, bool showRun, bool directionMarks)
{
    return GetText((html ? HtmlOption : 0) | (omitTarget ? OmitTargetOption : 0)
        | (showRun ? ShowRunOption : 0) | (directionMarks ? DirectionMarksOption : 0));
}

int ZCalcScopedExpression::RenderText(QString& out, int options) const
{
    out = RenderWith(options & ~DirectionMarksOption, true);
    return out.size();
}

QString ZCalcScopedExpression::GetDisplayText(int options)
{
    if (!HasWorkingTree())
        return QString();
    if (options & DisplayFreshOption)
        return RenderDisplay(options);
    // Cached with the flags of the first request after an invalidation.
    if (mDisplayText.isEmpty())
        mDisplayText = RenderDisplay(options);
    return mDisplayText;
}

QString ZCalcScopedExpression::GetDisplayText(bool a, bool b, bool fresh)
{
    return GetDisplayText((a ? 0x1000 : 0) | (b ? 0x2000 : 0) | (fresh ? DisplayFreshOption : 0));
}

void ZCalcScopedExpression::InvalidateTexts()
{
    mPlainText.clear();
    mHtmlText.clear();
    mDisplayText.clear();
}

void ZCalcScopedExpression::NotifyTextChanged()
{
    InvalidateTexts();
    RaiseExpressionChanged(1, false, false);
}

QString ZCalcScopedExpression::GetName(bool quoted)
{
    const ASTNode* root = GetTree();
    if (!root)
        return QString();
    if (root->nodeType != ASTNode::Assignment && root->nodeType != ASTNode::BadAssignment)
        return RenderWith(0, false);
    const ZCalcSymbol* symbol = root->left.symbol;
    const QString name = QString::fromUtf8(symbol && symbol->name ? symbol->name : "");
    return quoted && symbol && symbol->nameClass != 0 ? QLatin1Char('"') + name + QLatin1Char('"') : name;
}

bool ZCalcScopedExpression::NormalizeSmoothWidths()
{
    ZCalcNodeList calls;
    CollectCalls(GetTree(), calls);
    bool changed = false;
    for (ASTNode* call : calls) {
        const ZCalcSymbol* function = call->left.symbol;
        ASTNode* arguments = call->right.node;
        if (!function || function->ftype != ZCalcParserLib::FuncSmooth || !arguments
            || arguments->nodeType != ASTNode::ArgList)
            continue;
        ASTNode* width = arguments->left.node;
        if (!width || width->nodeType != ASTNode::Number)
            continue;
        const double truncated = std::trunc(width->left.number);
        double adjusted = truncated;
        if (!(adjusted >= SmallestSmoothWidth))
            adjusted = SmallestSmoothWidth;
        else if (adjusted >= 1000000)
            adjusted = LargestSmoothWidth;
        else if (std::fmod(adjusted, 2.0) == 0.0)
            adjusted += 1;
        if (adjusted == width->left.number)
            continue;
        width->left.number = adjusted;
        if (width->right.text) {
            CalcFreeText(width->right.text);
            width->right.text = CalcDupText(QByteArray::number(adjusted, 'f', 0));
        }
        changed = true;
    }
    if (changed)
        InvalidateTexts();
    return changed;
}

bool ZCalcScopedExpression::AddMissingDerivativeArguments(QStringList& oldNames, QStringList& newNames)
{
    ZCalcNodeList calls;
    CollectCalls(GetTree(), calls);
    bool extended = false;
    for (ASTNode* call : calls) {
        const ZCalcSymbol* function = call->left.symbol;
        if (!function
            || (function->ftype != ZCalcParserLib::FuncDerivative
                && function->ftype != ZCalcParserLib::FuncIntegral))
            continue;
        const int expected = ZCalcFunctionTable::GetArgumentCount(function->ftype);
        if (CountArguments(call) != expected - 1 || !call->right.node)
            continue;
        // The last argument: the right side of the last list cell, or the only argument.
        ASTNodeField* last = &call->right;
        while (last->node && last->node->nodeType == ASTNode::ArgList)
            last = &last->node->right;
        ASTNode* argument = last->node;
        const ZCalcSymbol* symbol = FirstReferencedSymbol(argument);
        if (!symbol || !symbol->name || !mContainer)
            continue;
        QByteArray name;
        for (int n = 2;; ++n) {
            name = QByteArray(symbol->name) + QByteArray::number(n);
            if (!mContainer->FindSymbol(name.constData()))
                break;
        }
        ZCalcSymbol* added = mContainer->LookupSymbol(name.constData());
        if (!added)
            continue;
        ASTNode* cell = NewNode(ASTNode::ArgList, nullptr);
        ASTNode* reference = NewNode(ASTNode::MeasRef, nullptr);
        cell->left.node = argument;
        cell->right.node = reference;
        cell->wsCount[3] = static_cast<quint8>(mExpression->GetSettings().usesDC ? ';' : ',');
        reference->left.symbol = added;
        last->node = cell;
        InvalidateTexts();
        oldNames.append(QString::fromUtf8(symbol->name));
        newNames.append(QString::fromUtf8(name));
        mExpression->RebuildSymbolSet();
        extended = true;
    }
    return extended;
}
