#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/expressions/ZCalcCheckResult.h"
#include "calculator/expressions/ZCalcFormulaRenderer.h"
#include "calculator/language/ZCalcFunctionInfo.h"
#include "calculator/language/ZCalcFunctionTable.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolRef.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "framework/constants/CalculatorConstants.h"
#include "framework/constants/MarkupEscape.h"

#include <QUuid>

#include <cmath>
#include <cstdio>

namespace {

const QString RoundFenceStart = QStringLiteral("<mfenced open=\"(\" close=\")\" separators=\"\">");
const QString BraceFenceStart = QStringLiteral("<mfenced open=\"{\" close=\"}\" separators=\"\">");
const QString SquareFenceStart = QStringLiteral("<mfenced open=\"[\" close=\"]\" separators=\"\">");
const QString FenceEnd = QStringLiteral("</mfenced>");
const QString WhiteNameStart = QStringLiteral("<mi color=\"white\">");
const QString TableRowStart = QStringLiteral("<mtr><mtd columnalign='left'>");
const QString TableRowEnd = QStringLiteral("</mtd></mtr>");
const QString DefaultValuePadding = QStringLiteral("+2em");

enum MathElement {
    MathRoot = 1,
    MathRow = 2,
    MathOperator = 3,
    MathNumber = 4,
    MathIdentifier = 5,
    MathColouredIdentifier = 6,
    MathStyle = 7,
    MathFraction = 8,
    MathSuperscript = 9,
    MathSubscript = 10,
    MathFence = 11,
    MathTableRow = 12
};

QString MathUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

bool IsSubscriptDigit(QChar c)
{
    return c.unicode() >= 0x2080 && c.unicode() <= 0x2089;
}

int FirstSubscriptDigit(const QString& text, int from = 0)
{
    for (int i = from; i < text.size(); ++i) {
        if (IsSubscriptDigit(text.at(i)))
            return i;
    }
    return -1;
}

bool HasSubscriptDigit(const QString& text)
{
    return FirstSubscriptDigit(text) >= 0;
}

QString MathIdentifierText(const QString& text)
{
    return QStringLiteral("<mi>") + EscapeForMarkup(text) + QStringLiteral("</mi>");
}

QString MathDigits(const QString& text)
{
    QString digits = text;
    for (QChar& c : digits) {
        if (IsSubscriptDigit(c))
            c = QChar('0' + (c.unicode() - 0x2080));
    }
    return QStringLiteral("<mn>") + EscapeForMarkup(digits) + QStringLiteral("</mn>");
}

// The operators' function-table ids; -1 for the kinds MathML writes otherwise (division as a
// fraction, powers as superscripts). Implicit multiplication shows the times operator.
int MathOperatorId(quint32 kind)
{
    if (kind == ASTNode::ImplicitTimes)
        return ZCalcFormulaRenderer::OperatorFunctionId(ASTNode::Times);
    if (kind == ASTNode::Divide || kind == ASTNode::Power || kind == ASTNode::SuperscriptPower)
        return -1;
    return ZCalcFormulaRenderer::OperatorFunctionId(kind);
}

// Argument i of a call whose argument list is args; null when missing.
const ASTNode* CallArgument(const ASTNode* args, int index)
{
    if (!args)
        return nullptr;
    if (index == 0)
        return args->nodeType == ASTNode::ArgList ? args->left.node : args;
    if (args->nodeType != ASTNode::ArgList)
        return nullptr;
    const ASTNode* node = args;
    for (int i = 0; i < index && node; ++i)
        node = node->right.node;
    if (!node)
        return nullptr;
    return node->nodeType == ASTNode::ArgList ? node->left.node : node;
}

} // namespace

QString ZCalcFormulaRenderer::ElementTag(int kind, bool opening) const
{
    static const char* const names[]
        = { nullptr, "math", "mrow", "mo", "mn", "mi", "mi", "mstyle", "mfrac", "msup", "msub", "mfenced" };
    if (kind == MathTableRow)
        return opening ? TableRowStart : TableRowEnd;
    if (kind < MathRoot || kind > MathFence)
        return QString();
    const bool white = opening && !mMathExport && !mInColour;
    if (white && kind == MathColouredIdentifier)
        return WhiteNameStart;
    if (white && kind == MathStyle)
        return MathMLWhiteStyleStart;
    return QString::asprintf(opening ? "<%s>" : "</%s>", names[kind]);
}

int ZCalcFormulaRenderer::ToMathML(QString& out, const QUuid& sourceId, int options)
{
    return RenderMathML(out, sourceId, options & 0x1000, options & 0x2000, options & 0x4000);
}

int ZCalcFormulaRenderer::RenderMathML(QString& out, const QUuid& sourceId, bool tableRow, bool showValue,
    bool exportForm, const QString& padding)
{
    const bool rightToLeft = mRightToLeft;
    mRightToLeft = false;
    mMathExport = exportForm;
    mMathML = true;
    mInColour = false;
    mText.clear();
    if (mRoot) {
        if (exportForm)
            mText += MathMLRootStart;
        else
            mText += ElementTag(tableRow ? MathTableRow : MathRoot, true) + MathMLWhiteStyleStart;
        AppendMathML(mRoot, 0);
        if (showValue)
            AppendValue(sourceId, padding);
        if (!exportForm)
            mText += MathMLStyleEnd;
        mText += ElementTag(tableRow ? MathTableRow : MathRoot, false);
    }
    mMathML = false;
    mMathExport = false;
    mRightToLeft = rightToLeft;
    out = mText;
    return 0;
}

void ZCalcFormulaRenderer::AppendValue(const QUuid& sourceId, const QString& padding)
{
    const ASTNode* expression = mRoot->right.node;
    if (!mCheck || mCheck->state != 0 || !IsImmediateClass(mCheck->resultKind) || !expression
        || expression->nodeType == ASTNode::Number || expression->nodeType == ASTNode::NumberDegrees)
        return;
    mText += QStringLiteral("<mpadded width=\"")
        + EscapeForMarkup(padding.isEmpty() ? DefaultValuePadding : padding) + QStringLiteral("\"/>=");
    const double value = mCheck->value;
    QString text;
    if (std::isnan(value)) {
        if (ZCalcManager* manager = ZCalcManager::Instance())
            text = manager->GetDisplayText(0);
    } else if (std::isinf(value)) {
        text = value < 0 ? QStringLiteral("-") : QString();
        text += QChar(0x221E);
    } else if (!DataSourceBridge::FormatSourceValue(sourceId, ZDataValue(0, value), text)) {
        text = QString::number(value, 'g', 6);
    }
    if (mDecimalComma)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    mText += EscapeForMarkup(text);
}

void ZCalcFormulaRenderer::AppendMathOperator(const QString& text)
{
    mText += ElementTag(MathOperator, true) + text + ElementTag(MathOperator, false);
}

void ZCalcFormulaRenderer::AppendMathML(const ASTNode* node, int position)
{
    if (!node)
        return;
    const bool colourOnEntry = mInColour;
    bool styleOpen = false;
    if (node->evalState == ASTNode::CheckError) {
        mText += MathMLRedStyleStart;
        mInColour = true;
        styleOpen = true;
    } else if (!mInColour && !mMathExport && node->evalState == ASTNode::KeptAsText) {
        mText += MathMLWhiteStyleStart;
        styleOpen = true;
    }
    const quint32 kind = node->nodeType;
    const ASTNode* left = node->left.node;
    const ASTNode* right = node->right.node;
    switch (kind) {
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
    case ASTNode::Infinity:
        mText += ElementTag(MathNumber, true);
        AppendNumber(node);
        mText += ElementTag(MathNumber, false);
        break;
    case ASTNode::MeasRef: {
        const ZCalcSymbol* symbol = node->left.symbol;
        if (symbol && styleOpen) {
            AppendName(MathIdentifier, MathUtf8(symbol->name), symbol->nameClass != 0, nullptr, nullptr);
        } else if (symbol) {
            AppendName(MathColouredIdentifier, MathUtf8(symbol->name), symbol->nameClass != 0, symbol, right);
        } else {
            const QString text = MathUtf8(node->right.text);
            AppendName(MathIdentifier, text,
                !text.startsWith(QLatin1Char('[')) && !text.startsWith(QLatin1Char('"')), nullptr, nullptr);
        }
        break;
    }
    case ASTNode::Times:
    case ASTNode::ImplicitTimes:
        if (!ShowsTimesSign(node)) {
            AppendMathML(left, -1);
            AppendMathML(right, 1);
            break;
        }
        Q_FALLTHROUGH();
    case ASTNode::Plus:
    case ASTNode::Minus:
    case ASTNode::Greater:
    case ASTNode::Less:
    case ASTNode::NotEqual:
    case ASTNode::Equal:
    case ASTNode::GreaterEqual:
    case ASTNode::LessEqual: {
        const ZCalcFunctionInfo* info = ZCalcFunctionTable::GetInfo(MathOperatorId(kind));
        if (!info)
            break;
        AppendMathML(left, -1);
        // Table entries are markup already: entities for the signs that XML reserves.
        AppendMathOperator(MathUtf8(info->mathmlName[0] != '\0' ? info->mathmlName : info->name));
        AppendMathML(right, 1);
        break;
    }
    case ASTNode::Divide:
        mText += ElementTag(MathFraction, true) + ElementTag(MathRow, true);
        AppendMathML(left, -1);
        mText += ElementTag(MathRow, false) + ElementTag(MathRow, true);
        AppendMathML(right, 1);
        mText += ElementTag(MathRow, false) + ElementTag(MathFraction, false);
        break;
    case ASTNode::AbsBars:
        AppendMathOperator(QStringLiteral("|"));
        AppendMathML(left, 0);
        AppendMathOperator(QStringLiteral("|"));
        break;
    case ASTNode::UnaryPlus:
    case ASTNode::UnaryMinus: {
        AppendMathOperator(kind == ASTNode::UnaryPlus ? QStringLiteral("+") : QStringLiteral("-"));
        const bool plain = !left || IsLeafKind(left->nodeType) || IsProductOrPowerKind(left->nodeType)
            || left->nodeType == ASTNode::Parens || left->nodeType == ASTNode::FunctionCall;
        if (!plain)
            mText += RoundFenceStart;
        AppendMathML(left, 1);
        if (!plain)
            mText += FenceEnd;
        break;
    }
    case ASTNode::Power:
    case ASTNode::SuperscriptPower: {
        mText += ElementTag(MathSuperscript, true) + ElementTag(MathRow, true);
        const bool fenced = left && !IsLeafKind(left->nodeType) && left->nodeType != ASTNode::Parens;
        if (fenced)
            mText += RoundFenceStart;
        AppendMathML(left, -1);
        if (fenced)
            mText += FenceEnd;
        mText += ElementTag(MathRow, false) + ElementTag(MathRow, true);
        AppendMathML(right, 1);
        mText += ElementTag(MathRow, false) + ElementTag(MathSuperscript, false);
        break;
    }
    case ASTNode::Parens:
        mText += RoundFenceStart;
        AppendMathML(left, 0);
        mText += FenceEnd;
        break;
    case ASTNode::FunctionCall:
        AppendFunctionCall(node, node->left.symbol ? node->left.symbol->ftype : -1,
            node->left.symbol ? node->left.symbol->name : nullptr, styleOpen, colourOnEntry);
        break;
    case ASTNode::UserFunctionCall:
        AppendFunctionCall(
            node, -1, node->left.symbol ? node->left.symbol->name : nullptr, styleOpen, colourOnEntry);
        break;
    case ASTNode::Xform: {
        const ZCalcTransformBinding* binding = node->left.binding;
        AppendFunctionCall(node, binding ? binding->FunctionId() : -1,
            binding ? binding->FunctionName() : nullptr, styleOpen, colourOnEntry);
        break;
    }
    case ASTNode::FunctionDefinition: {
        // The parameters are the function symbol's reference list, in parameter order.
        const ZCalcSymbol* symbol = node->left.symbol;
        mText += QLatin1Char('{');
        AppendMathOperator(EscapeForMarkup(symbol ? MathUtf8(symbol->name) : QString()));
        mText += RoundFenceStart;
        for (const ZCalcSymbolRef* cell = symbol ? symbol->references : nullptr; cell; cell = cell->next) {
            if (cell != symbol->references)
                AppendMathOperator(EscapeForMarkup(QString(mArgSeparator)));
            const ZCalcSymbol* parameter = cell->symbol;
            if (parameter)
                AppendName(MathColouredIdentifier, MathUtf8(parameter->name), parameter->nameClass != 0,
                    parameter, nullptr);
        }
        mText += FenceEnd + QLatin1Char('}');
        AppendMathOperator(QStringLiteral("="));
        AppendMathStatements(right, true);
        break;
    }
    case ASTNode::ArgList: {
        AppendMathML(left, -1);
        const bool omitted = (left && left->nodeType == ASTNode::EmptyParam)
            || (right && right->nodeType == ASTNode::EmptyParam);
        const bool red = !mInColour && omitted;
        if (red)
            mText += MathMLRedStyleStart;
        AppendMathOperator(EscapeForMarkup(QString(mArgSeparator)));
        if (red)
            mText += MathMLStyleEnd;
        AppendMathML(right, 1);
        break;
    }
    case ASTNode::Assignment:
    case ASTNode::BadAssignment: {
        const ZCalcSymbol* target = node->left.symbol;
        if (target)
            AppendName(MathIdentifier, MathUtf8(target->name), target->nameClass == 2, nullptr, nullptr);
        AppendMathOperator(QStringLiteral("="));
        AppendMathML(right, 1);
        break;
    }
    case ASTNode::ExpressionString: {
        const QByteArray text(node->left.text);
        if (text.isEmpty())
            break;
        QString before;
        QString error;
        QString after;
        SplitErrorText(text, node->right.integer, node->wsCount[3], before, error, after);
        auto white = [this](const QString& part) {
            mText += mMathExport ? part : MathMLWhiteStyleStart + part + MathMLStyleEnd;
        };
        white(before);
        mText += error;
        if (!after.isEmpty())
            white(after);
        break;
    }
    case ASTNode::ModelRange:
        mText += BraceFenceStart;
        AppendMathML(left, -1);
        mText += QLatin1Char(';');
        if (right)
            AppendMathML(right, 1);
        else
            mText += QChar(0x211D);
        mText += FenceEnd;
        break;
    case ASTNode::ValueRange:
        AppendMathML(left, -1);
        mText += QStringLiteral(" .. ");
        AppendMathML(right, 1);
        break;
    default:
        std::printf("bad %d\n", static_cast<int>(kind));
        break;
    }
    Q_UNUSED(position);
    if (styleOpen)
        mText += MathMLStyleEnd;
    mInColour = colourOnEntry;
}

void ZCalcFormulaRenderer::AppendMathStatements(const ASTNode* node, bool braces)
{
    if (!node)
        return;
    if (node->nodeType == ASTNode::StatementList) {
        if (braces)
            mText += QLatin1Char('{');
        AppendMathML(node->left.node, 0);
        mText += QLatin1Char(';');
        AppendMathStatements(node->right.node, false);
        if (braces)
            mText += QLatin1Char('}');
        return;
    }
    AppendMathML(node, 0);
    if (node->nodeType != ASTNode::BranchIfThen && node->nodeType != ASTNode::BranchIfThEl)
        mText += QLatin1Char(';');
}

void ZCalcFormulaRenderer::AppendFunctionCall(
    const ASTNode* node, int functionId, const char* name, bool& styleOpen, bool colourBefore)
{
    if (mCheck && !IsUsableExpressionState(mCheck->state))
        functionId = -2;
    const ASTNode* args = node->right.node;
    const ZCalcTransformBinding* binding = node->nodeType == ASTNode::Xform ? node->left.binding : nullptr;
    auto argument = [&](int index, bool independent) -> const ASTNode* {
        if (binding)
            return independent ? binding->mIndependentArgument : binding->mSeriesArgument;
        return CallArgument(args, index);
    };
    // The colour of the call node covers its name, not its arguments.
    auto close = [&]() {
        if (styleOpen)
            mText += MathMLStyleEnd;
        else
            return;
        styleOpen = false;
        mInColour = colourBefore;
    };
    switch (functionId) {
    case ZCalcParserLib::FuncSqrt:
        mText += QStringLiteral("<msqrt>");
        AppendMathML(args, 0);
        mText += QStringLiteral("</msqrt>");
        close();
        break;
    case ZCalcParserLib::FuncIntegral: {
        const ASTNode* integrand = argument(0, false);
        const ASTNode* variable = argument(1, true);
        if (!integrand || !variable) {
            close();
            break;
        }
        mText += QStringLiteral("<mo>&int;</mo>");
        close();
        AppendMathML(integrand, 0);
        mText += QStringLiteral("<mi>d</mi>");
        AppendMathML(variable, 0);
        break;
    }
    case ZCalcParserLib::FuncDerivative: {
        const ASTNode* numerator = argument(1, false);
        const ASTNode* denominator = argument(2, true);
        if (numerator && denominator) {
            mText += QStringLiteral("<mfrac><mrow><mi>d</mi>");
            AppendMathML(numerator, 0);
            mText += QStringLiteral("</mrow><mrow><mi>d</mi>");
            AppendMathML(denominator, 0);
            mText += QStringLiteral("</mrow></mfrac>");
        }
        close();
        break;
    }
    default:
        AppendMathOperator(EscapeForMarkup(MathUtf8(name)));
        close();
        mText += RoundFenceStart;
        AppendMathML(args, 0);
        mText += FenceEnd;
        break;
    }
}

void ZCalcFormulaRenderer::AppendName(
    int kind, const QString& text, bool quoted, const ZCalcSymbol* symbol, const ASTNode* qualifier)
{
    if (quoted) {
        mText += ElementTag(kind, true) + QLatin1Char('"') + EscapeForMarkup(text) + QLatin1Char('"')
            + QStringLiteral("</mi>");
        return;
    }
    QString name = text;
    if (name.startsWith(QLatin1Char('"'))) {
        name = name.mid(1, name.size() - 2);
    } else {
        const QString normalised = NormaliseUnderscores(name);
        if (normalised.contains(QLatin1Char('_')) || HasSubscriptDigit(normalised)) {
            if (kind == MathIdentifier) {
                AppendSubscriptRendering(normalised);
                return;
            }
            QString inner = normalised;
            const bool bracketed = inner.startsWith(QLatin1Char('['));
            if (bracketed) {
                inner = inner.mid(1, inner.size() - 2);
                mText += SquareFenceStart;
            }
            mText += !mMathExport && !mInColour ? MathMLWhiteStyleStart : QStringLiteral("<mstyle>");
            AppendSubscriptRendering(inner);
            AppendQualifier(symbol, qualifier);
            mText += MathMLStyleEnd;
            if (bracketed)
                mText += FenceEnd;
            return;
        }
    }
    if (kind == MathIdentifier) {
        mText += ElementTag(MathIdentifier, true) + EscapeForMarkup(name) + QStringLiteral("</mi>");
        return;
    }
    const bool bracketed = name.startsWith(QLatin1Char('['));
    if (bracketed) {
        name = name.mid(1, name.size() - 2);
        mText += SquareFenceStart;
    }
    mText += ElementTag(MathColouredIdentifier, true) + EscapeForMarkup(name);
    AppendQualifier(symbol, qualifier);
    mText += QStringLiteral("</mi>");
    if (bracketed)
        mText += FenceEnd;
}

void ZCalcFormulaRenderer::AppendQualifier(const ZCalcSymbol* symbol, const ASTNode* qualifier)
{
    if (!symbol || !qualifier)
        return;
    QString unit;
    if (UnitLabel(symbol, qualifier, unit) && !unit.isEmpty())
        mText += QLatin1Char('(') + EscapeForMarkup(unit) + QLatin1Char(')');
    const ASTNode* selector = qualifier->right.node;
    if (selector && selector->nodeType == ASTNode::DataSetSelector) {
        QString run;
        DataSourceBridge::GetRunName(selector->right.integer, run);
        mText += QStringLiteral(", ") + EscapeForMarkup(run);
    }
}

QString ZCalcFormulaRenderer::NormaliseUnderscores(const QString& text)
{
    QString out;
    out.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        if (text.at(i) != QLatin1Char('_')) {
            out += text.at(i++);
            continue;
        }
        int end = i;
        while (end < text.size() && text.at(end) == QLatin1Char('_'))
            ++end;
        const bool beforeDigit = end < text.size() && IsSubscriptDigit(text.at(end));
        const bool afterDigit = i > 0 && IsSubscriptDigit(text.at(i - 1));
        if (!beforeDigit || afterDigit)
            out += QLatin1Char('_');
        i = end;
    }
    return out;
}

void ZCalcFormulaRenderer::AppendSubscriptRendering(const QString& text)
{
    if (!text.contains(QLatin1Char('_')))
        AppendDigitSubscripts(text);
    else if (!HasSubscriptDigit(text))
        AppendUnderscoreSubscripts(text);
    else
        AppendSubscriptedName(text);
}

void ZCalcFormulaRenderer::AppendUnderscoreSubscripts(const QString& text)
{
    const int first = text.indexOf(QLatin1Char('_'));
    if (first < 0) {
        mText += MathIdentifierText(text);
        return;
    }
    const QString after = text.mid(first + 1);
    if (!after.contains(QLatin1Char('_'))) {
        if (first == 0)
            mText += MathIdentifierText(after);
        else
            mText += QStringLiteral("<msub>") + MathIdentifierText(text.left(first))
                + MathIdentifierText(after) + QStringLiteral("</msub>");
        return;
    }
    mText += QStringLiteral("<msub>") + MathIdentifierText(text.left(first));
    AppendUnderscoreSubscripts(after);
    mText += QStringLiteral("</msub>");
}

void ZCalcFormulaRenderer::AppendDigitSubscripts(const QString& text)
{
    const int first = FirstSubscriptDigit(text);
    if (first < 0) {
        mText += MathIdentifierText(text);
        return;
    }
    int end = first;
    while (end < text.size() && IsSubscriptDigit(text.at(end)))
        ++end;
    auto subscripted = [this](const QString& part, int digit) {
        if (digit == 0)
            mText += MathDigits(part);
        else
            mText += QStringLiteral("<msub>") + MathIdentifierText(part.left(digit))
                + MathDigits(part.mid(digit)) + QStringLiteral("</msub>");
    };
    if (end == text.size()) {
        subscripted(text, first);
        return;
    }
    mText += QStringLiteral("<mrow>");
    subscripted(text.left(end), first);
    const QString rest = text.mid(end);
    if (HasSubscriptDigit(rest))
        AppendDigitSubscripts(rest);
    else
        mText += MathIdentifierText(rest);
    mText += QStringLiteral("</mrow>");
}

void ZCalcFormulaRenderer::AppendSubscriptedName(const QString& text)
{
    const int underscore = text.indexOf(QLatin1Char('_'));
    const int digit = FirstSubscriptDigit(text);
    if (underscore < 0 || digit < 0) {
        AppendSubscriptRendering(text);
        return;
    }
    const QString after = text.mid(underscore + 1);
    if (digit < underscore) {
        int end = digit;
        while (end < underscore && IsSubscriptDigit(text.at(end)))
            ++end;
        const QString run = text.mid(digit, end - digit);
        if (end == underscore) {
            mText += QStringLiteral("<msub>") + MathIdentifierText(text.left(digit))
                + QStringLiteral("<msub>") + MathDigits(run);
            AppendSubscriptedName(after);
            mText += QStringLiteral("</msub></msub>");
        } else {
            mText += QStringLiteral("<mrow><msub>") + MathIdentifierText(text.left(digit)) + MathDigits(run)
                + QStringLiteral("</msub><msub>") + MathIdentifierText(text.mid(end, underscore - end));
            AppendSubscriptedName(after);
            mText += QStringLiteral("</msub></mrow>");
        }
        return;
    }
    mText += QStringLiteral("<msub>") + MathIdentifierText(text.left(underscore));
    if (after.contains(QLatin1Char('_')))
        AppendSubscriptedName(after);
    else
        AppendDigitSubscripts(after);
    mText += QStringLiteral("</msub>");
}

void ZCalcFormulaRenderer::SplitErrorText(
    const QByteArray& text, int column, int length, QString& before, QString& error, QString& after)
{
    const int size = text.size();
    column = qMax(0, column);
    length = qMax(0, length);
    if (column >= size) {
        column = qMax(0, size - 1);
        length = 1;
    }
    before = EscapeForMarkup(QString::fromUtf8(text.left(column)));
    if (column + length < size) {
        const int errorLength = length == 0 ? 1 : length;
        error = EscapeForMarkup(QString::fromUtf8(text.mid(column, errorLength)));
        after = EscapeForMarkup(QString::fromUtf8(text.mid(column + errorLength)));
    } else {
        error = EscapeForMarkup(QString::fromUtf8(text.mid(column)));
        after.clear();
    }
}
