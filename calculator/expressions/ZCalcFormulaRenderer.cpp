#include "calculator/expressions/ZCalcFormulaRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/expressions/ZCalcCheckResult.h"
#include "calculator/language/ZCalcFunctionInfo.h"
#include "calculator/language/ZCalcFunctionTable.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "framework/constants/MarkupEscape.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDebug>

#include <cctype>
#include <cstring>

namespace {

const QChar LeftToRightMark(0x200E);
const QChar RightToLeftMark(0x200F);
const QString RedColour = QStringLiteral("color:#ff0000;");
const QString BlackColour = QStringLiteral("color:#000000;");
// The numeric form of the no-break space, so the markup stays well-formed XML as well.
const QString NoBreakSpace = QStringLiteral("&#160;");

QString Utf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

bool IsBracketed(const QString& name)
{
    return name.size() >= 2 && name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'));
}

bool IsBinaryRendered(quint32 kind)
{
    return (kind >= ASTNode::Plus && kind <= ASTNode::Divide) || kind == ASTNode::Power
        || (kind >= ASTNode::Greater && kind <= ASTNode::LessEqual);
}

// A name the scanner would not read back as one name: besides the classes the parser records, any
// ASCII character other than letters, digits and "_" (a name typed in quotes can hold any).
bool NeedsQuotes(const ZCalcSymbol* symbol)
{
    if (!symbol->name || !*symbol->name || symbol->nameClass != 0 || ClassifyName(symbol->name) != 0)
        return true;
    for (const char* p = symbol->name; p && *p; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte < 0x80 && !std::isalnum(byte) && byte != '_')
            return true;
    }
    return false;
}

// A target written without quotes is read back through the front end's quoting of the text before
// "=", which trims blanks and finds no name in an empty text.
bool TargetReadsBackUnquoted(const ZCalcSymbol* symbol)
{
    const char* name = symbol ? symbol->name : nullptr;
    if (!name || !*name || symbol->nameClass == 2)
        return false;
    int start = 0;
    int end = 0;
    return !TrimSpan(name, static_cast<int>(std::strlen(name)), start, end);
}

} // namespace

ZCalcFormulaRenderer::ZCalcFormulaRenderer(const ZCalcExpressionSettings& settings, const ASTNode* root,
    const ZCalcCheckResult* check, bool html, bool omitTarget, bool showRun, bool useIds, bool noUnits)
    // The run texts that showRun asks for and the check result's error marks come with the calculation
    // manager; until then nodes marked by the checks carry the error colour.
    : mHtml(html)
    , mDecimalComma(settings.usesDC != 0)
    , mCheck(check)
    , mOmitTarget(omitTarget)
    , mUseIds(useIds)
    , mNoUnits(noUnits)
    , mArgSeparator(settings.usesDC ? QLatin1Char(';') : QLatin1Char(','))
    , mRightToLeft(ZLocaleSettings::IsRightToLeft())
    , mRoot(root)
{
    Q_UNUSED(showRun);
}

QString ZCalcFormulaRenderer::Plain(const QString& text) const
{
    return mHtml || mMathML ? EscapeForMarkup(text) : text;
}

QString ZCalcFormulaRenderer::Span(const QString& colour, const QString& markup)
{
    return QStringLiteral("<span style=\"") + colour + QStringLiteral("\">") + markup
        + QStringLiteral("</span>");
}

int ZCalcFormulaRenderer::ToInfixText(QString& out)
{
    mText.clear();
    if (mRoot) {
        if (mHtml && mRoot->nodeType == ASTNode::ExpressionString) {
            mText = Span(RedColour, EscapeForMarkup(Utf8(mRoot->left.text)));
        } else if (mHtml) {
            AppendInfix(mRoot);
            mText = Span(BlackColour, mText);
        } else {
            AppendInfix(mRoot);
        }
    }
    out = mText;
    return 0;
}

void ZCalcFormulaRenderer::AppendWhitespace(int count)
{
    for (int i = 0; i < count; ++i)
        mText += mHtml ? NoBreakSpace : QStringLiteral(" ");
}

void ZCalcFormulaRenderer::AppendRtlMark()
{
    if (mDirectionMarks && mRightToLeft)
        mText += RightToLeftMark;
}

void ZCalcFormulaRenderer::AppendDirectionMark()
{
    if (mDirectionMarks)
        mText += mRightToLeft ? RightToLeftMark : LeftToRightMark;
}

void ZCalcFormulaRenderer::AppendNumber(const ASTNode* node)
{
    if (node->nodeType != ASTNode::Infinity && node->right.text) {
        mText += Plain(Utf8(node->right.text));
        return;
    }
    if (node->nodeType == ASTNode::Infinity) {
        if (node->right.text) {
            mText += Plain(Utf8(node->right.text));
            return;
        }
        if (node->left.sign < 0)
            mText += QLatin1Char('-');
        else if (node->left.sign > 0)
            mText += QLatin1Char('+');
        mText += QChar(0x221E);
        return;
    }
    mText += QString::asprintf("%.4g", node->left.number);
    if (node->nodeType == ASTNode::NumberDegrees)
        mText += QChar(0x00B0);
}

QString ZCalcFormulaRenderer::OperatorToken(quint32 kind) const
{
    if (mHtml && kind == ASTNode::Greater)
        return QStringLiteral("&gt;");
    if (mHtml && kind == ASTNode::Less)
        return QStringLiteral("&lt;");
    switch (kind) {
    case ASTNode::UnaryPlus:
        return QStringLiteral("+");
    case ASTNode::UnaryMinus:
        return QStringLiteral("-");
    case ASTNode::AbsBars:
        return QStringLiteral("|");
    case ASTNode::ImplicitTimes:
        return QStringLiteral(" ");
    case ASTNode::ArgList:
        return mArgSeparator;
    default:
        break;
    }
    const int id = OperatorFunctionId(kind);
    if (id < 0)
        return QString();
    if (mFunctionTable)
        return Plain(QString::fromUtf8(mFunctionTable->GetName(id)));
    const ZCalcFunctionInfo* info = ZCalcFunctionTable::GetInfo(id);
    return info ? Plain(Utf8(info->name)) : QString();
}

bool ZCalcFormulaRenderer::ShowsTimesSign(const ASTNode* node) const
{
    const ASTNode* left = node->left.node;
    const ASTNode* right = node->right.node;
    if (!left || !right)
        return true;
    if (left->nodeType == ASTNode::Divide && ComparePrecedence(ASTNode::Times, right->nodeType) < 0)
        return false;
    if (IsLiteralKind(left->nodeType)) {
        if (right->nodeType == ASTNode::MeasRef)
            return false;
        if (IsProductOrPowerKind(right->nodeType) && right->left.node
            && right->left.node->nodeType == ASTNode::MeasRef)
            return false;
    }
    return true;
}

void ZCalcFormulaRenderer::AppendOperand(const ASTNode* operand, bool bracket)
{
    if (bracket)
        mText += QLatin1Char('(');
    AppendInfix(operand);
    if (bracket)
        mText += QLatin1Char(')');
}

void ZCalcFormulaRenderer::AppendInfix(const ASTNode* node)
{
    if (!node)
        return;
    const quint32 kind = node->nodeType;
    const bool red = mHtml && (node->evalState == ASTNode::CheckError || kind == ASTNode::BadAssignment);
    const int outerStart = mText.size();
    auto closeRed = [&](int start) {
        if (red)
            mText = mText.left(start) + Span(RedColour, mText.mid(start));
    };
    const int prec = PrecedenceOfNodeKind(kind);
    const ASTNode* left = node->left.node;
    const ASTNode* right = node->right.node;
    // Operands of lower precedence need brackets; so do equal ones where regrouping changes the value.
    auto leftBracket = [&]() {
        return left
            && (PrecedenceOfNodeKind(left->nodeType) < prec
                || (kind == ASTNode::Power
                    && (left->nodeType == ASTNode::Power || left->nodeType == ASTNode::SuperscriptPower)));
    };
    auto rightBracket = [&]() {
        return right
            && (PrecedenceOfNodeKind(right->nodeType) < prec
                || (PrecedenceOfNodeKind(right->nodeType) == prec
                    && (kind == ASTNode::Minus || kind == ASTNode::Divide)));
    };
    switch (kind) {
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
    case ASTNode::Infinity:
        AppendWhitespace(node->wsCount[0]);
        AppendNumber(node);
        break;
    case ASTNode::MeasRef:
        AppendWhitespace(node->wsCount[0]);
        mText += ReferenceLabel(node, right, false, false);
        break;
    case ASTNode::ImplicitTimes:
        AppendOperand(left, leftBracket());
        if (ShowsTimesSign(node)) {
            AppendRtlMark();
            if (node->wsCount[0]) {
                AppendWhitespace(node->wsCount[0]);
                AppendOperand(right, rightBracket());
            } else {
                // The blank the right operand recorded before itself separates the two already.
                const int start = mText.size();
                AppendOperand(right, rightBracket());
                const bool separated = mText.size() > start
                    && (mText.at(start) == QLatin1Char(' ') || mText.midRef(start).startsWith(NoBreakSpace));
                if (!separated)
                    mText.insert(start, mHtml ? NoBreakSpace : QStringLiteral(" "));
            }
        } else {
            AppendWhitespace(node->wsCount[0]);
            AppendOperand(right, rightBracket());
        }
        break;
    case ASTNode::SuperscriptPower: {
        AppendOperand(left, left && PrecedenceOfNodeKind(left->nodeType) < 3);
        if (right) {
            AppendWhitespace(right->wsCount[0]);
            if (right->nodeType == ASTNode::Number) {
                bool converted = false;
                mText += SuperscriptDigits(right->right.text, converted);
            }
        }
        break;
    }
    case ASTNode::AbsBars:
        mText += QLatin1Char('|');
        AppendInfix(left);
        mText += QLatin1Char('|');
        break;
    case ASTNode::UnaryPlus:
    case ASTNode::UnaryMinus: {
        AppendWhitespace(node->wsCount[0]);
        mText += kind == ASTNode::UnaryPlus ? QLatin1Char('+') : QLatin1Char('-');
        const bool plain = !left || IsLeafKind(left->nodeType) || IsProductOrPowerKind(left->nodeType)
            || left->nodeType == ASTNode::Parens || left->nodeType == ASTNode::FunctionCall;
        AppendOperand(left, !plain && PrecedenceOfNodeKind(left->nodeType) < 4);
        break;
    }
    case ASTNode::Parens:
        AppendWhitespace(node->wsCount[0]);
        mText += QLatin1Char('(');
        AppendInfix(left);
        AppendWhitespace(node->wsCount[1]);
        mText += QLatin1Char(')');
        break;
    case ASTNode::FunctionCall:
    case ASTNode::UserFunctionCall:
    case ASTNode::Xform: {
        AppendWhitespace(node->wsCount[0]);
        const char* name = kind == ASTNode::Xform
            ? (node->left.binding ? node->left.binding->FunctionName() : nullptr)
            : (node->left.symbol ? node->left.symbol->name : nullptr);
        mText += Plain(Utf8(name));
        closeRed(outerStart);
        AppendWhitespace(node->wsCount[1]);
        AppendRtlMark();
        mText += QLatin1Char('(');
        AppendInfix(right);
        AppendWhitespace(node->wsCount[2]);
        AppendRtlMark();
        mText += QLatin1Char(')');
        return;
    }
    case ASTNode::ArgList: {
        AppendInfix(left);
        AppendWhitespace(node->wsCount[0]);
        const bool empty = (left && left->nodeType == ASTNode::EmptyParam)
            || (right && right->nodeType == ASTNode::EmptyParam);
        const int separatorStart = mText.size();
        AppendRtlMark();
        mText += mArgSeparator;
        if (mHtml && empty)
            mText = mText.left(separatorStart) + Span(RedColour, mText.mid(separatorStart));
        AppendInfix(right);
        break;
    }
    case ASTNode::Assignment:
    case ASTNode::BadAssignment:
        if (!mOmitTarget) {
            AppendWhitespace(node->wsCount[0]);
            AppendDirectionMark();
            mText += ReferenceLabel(node, nullptr, TargetReadsBackUnquoted(node->left.symbol), true);
        }
        AppendWhitespace(node->wsCount[1]);
        AppendDirectionMark();
        mText += QLatin1Char('=');
        AppendInfix(right);
        break;
    case ASTNode::ExpressionString:
        AppendWhitespace(node->wsCount[0]);
        mText += Plain(Utf8(node->left.text));
        break;
    case ASTNode::ModelRange:
        AppendWhitespace(node->wsCount[0]);
        mText += QLatin1Char('{');
        AppendInfix(left);
        AppendWhitespace(node->wsCount[1]);
        mText += QLatin1Char(';');
        if (right)
            AppendInfix(right);
        else
            mText += QChar(0x211D);
        AppendWhitespace(node->wsCount[2]);
        mText += QLatin1Char('}');
        break;
    case ASTNode::ValueRange:
        AppendInfix(left);
        mText += QStringLiteral(" .. ");
        AppendInfix(right);
        break;
    case ASTNode::BranchIfThen:
        AppendWhitespace(node->wsCount[0]);
        mText += QStringLiteral("if ");
        AppendInfix(left);
        AppendWhitespace(node->wsCount[1]);
        mText += QStringLiteral("then ");
        AppendStatements(right, true, node->wsCount[2]);
        break;
    case ASTNode::BranchIfThEl:
        AppendWhitespace(node->wsCount[0]);
        mText += QStringLiteral("if ");
        AppendInfix(left);
        mText += QLatin1Char(' ');
        AppendInfix(right);
        break;
    case ASTNode::BranchThenElse:
        AppendWhitespace(node->wsCount[0]);
        mText += QStringLiteral("then ");
        AppendStatements(left, true, node->wsCount[1]);
        mText += QLatin1Char(' ');
        AppendWhitespace(node->wsCount[2]);
        mText += QStringLiteral("else ");
        AppendStatements(right, true, node->wsCount[3]);
        break;
    default:
        if (IsBinaryRendered(kind)) {
            AppendOperand(left, leftBracket());
            AppendWhitespace(node->wsCount[0]);
            AppendRtlMark();
            mText += OperatorToken(kind);
            AppendOperand(right, rightBracket());
        }
        break;
    }
    closeRed(outerStart);
}

void ZCalcFormulaRenderer::AppendStatements(const ASTNode* node, bool braces, int trailing)
{
    if (!node)
        return;
    if (node->nodeType == ASTNode::StatementList) {
        if (braces) {
            AppendWhitespace(node->wsCount[0]);
            mText += QLatin1Char('{');
        }
        AppendInfix(node->left.node);
        AppendWhitespace(node->wsCount[1]);
        mText += QLatin1Char(';');
        AppendStatements(node->right.node, false, 0);
        if (braces) {
            AppendWhitespace(node->wsCount[2]);
            mText += QLatin1Char('}');
        }
        return;
    }
    AppendInfix(node);
    if (node->nodeType != ASTNode::BranchIfThen && node->nodeType != ASTNode::BranchIfThEl) {
        AppendWhitespace(trailing);
        mText += QLatin1Char(';');
    }
}

QString ZCalcFormulaRenderer::SymbolDisplayName(const ZCalcSymbol* symbol) const
{
    if (mUseIds && symbol->sharedDefinition)
        return QLatin1Char('[') + QChar(0x1A) + symbol->id.toString() + QChar(0x1A) + QLatin1Char(']');
    return Utf8(symbol->name);
}

bool ZCalcFormulaRenderer::UnitLabel(const ZCalcSymbol* symbol, const ASTNode* qualifier, QString& text) const
{
    text.clear();
    const int unit = qualifier ? qualifier->left.integer : -1;
    if (unit == -1)
        return false;
    if (ZData::IDataSource* source = DataSourceBridge::GetDataSource(symbol->id)) {
        QList<ZUnitChoice> choices;
        source->SetUnitList(choices);
        for (const ZUnitChoice& choice : qAsConst(choices)) {
            if (choice.mUnit == unit)
                text = choice.mName;
        }
    } else {
        text = ZHWResourceInfo::Instance().GetUnitName(unit);
    }
    return !text.isEmpty();
}

QString ZCalcFormulaRenderer::ReferenceLabel(
    const ASTNode* node, const ASTNode* qualifier, bool plain, bool target) const
{
    const ZCalcSymbol* symbol = node->left.symbol;
    QString label;
    bool marked = false;
    QString colour = BlackColour;
    if (!symbol) {
        const char* unresolved = node->nodeType == ASTNode::MeasRef ? node->right.text : nullptr;
        if (!unresolved)
            return QString();
        label = Utf8(unresolved);
        marked = mHtml;
        colour = RedColour;
    } else if (qualifier) {
        QString unit;
        const bool hasUnit = UnitLabel(symbol, qualifier, unit);
        // The run name of a selected data set and the current run come with the calculation manager.
        const QString run;
        const QString name = SymbolDisplayName(symbol);
        if ((hasUnit && !mNoUnits) || !run.isEmpty()) {
            if (!IsBracketed(name))
                return Plain(name);
            QString inner = Plain(BuildMeasurementLabel(name.mid(1, name.size() - 2), unit, false, false));
            if (mHtml)
                inner = Span(BlackColour, inner);
            QString text = QLatin1Char('[') + inner;
            if (mDirectionMarks)
                text += mRightToLeft ? RightToLeftMark : LeftToRightMark;
            text += QLatin1Char(']');
            if (!run.isEmpty())
                text += QStringLiteral(", ") + Plain(run);
            return text;
        }
        label = name;
        marked = mHtml;
    } else if (!plain && NeedsQuotes(symbol)
        && !((IsDataSourceSymbolType(symbol->stype) || symbol->scope == ZCalcSymbol::DataSourceScope)
            && IsBracketed(SymbolDisplayName(symbol)))) {
        // A data source's bracketed name, a constant's or a single value's too, reads back as a data
        // reference: it needs no quotes.
        QString text;
        const QString mark
            = mDirectionMarks ? QString(mRightToLeft ? RightToLeftMark : LeftToRightMark) : QString();
        text = mark + QLatin1Char('"') + Plain(SymbolDisplayName(symbol)) + mark + QLatin1Char('"');
        return text;
    } else {
        label = SymbolDisplayName(symbol);
        marked = mHtml;
    }
    Q_UNUSED(target);
    if (marked && IsBracketed(label))
        return QLatin1Char('[') + Span(colour, Plain(label.mid(1, label.size() - 2))) + QLatin1Char(']');
    return Plain(label);
}

QString ZCalcFormulaRenderer::SuperscriptDigits(const char* text, bool& allConverted)
{
    static const ushort digits[10]
        = { 0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079 };
    allConverted = true;
    QString out;
    if (!text)
        return out;
    for (const char* p = text; *p; ++p) {
        if (p == text && *p == '-')
            out += QChar(0x207B);
        else if (*p >= '0' && *p <= '9')
            out += QChar(digits[*p - '0']);
        else
            allConverted = false;
    }
    return out;
}

int ZCalcFormulaRenderer::ToPostfixText(QString& out)
{
    mText.clear();
    AppendPostfix(mRoot);
    out = mText;
    return 0;
}

void ZCalcFormulaRenderer::AppendPostfix(const ASTNode* node)
{
    if (!node)
        return;
    const quint32 kind = node->nodeType;
    if (IsBinaryRendered(kind) || kind == ASTNode::ImplicitTimes || kind == ASTNode::SuperscriptPower
        || kind == ASTNode::ArgList) {
        AppendPostfix(node->left.node);
        AppendPostfix(node->right.node);
        mText += OperatorToken(kind) + QLatin1Char(' ');
        return;
    }
    switch (kind) {
    case ASTNode::MeasRef:
        mText += ReferenceLabel(node, node->right.node, false, false) + QLatin1Char(' ');
        break;
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
    case ASTNode::Infinity:
        AppendNumber(node);
        mText += QLatin1Char(' ');
        break;
    case ASTNode::AbsBars:
    case ASTNode::UnaryPlus:
    case ASTNode::UnaryMinus:
    case ASTNode::Parens:
        AppendPostfix(node->left.node);
        break;
    case ASTNode::FunctionCall:
    case ASTNode::UserFunctionCall:
        AppendPostfix(node->right.node);
        mText += Utf8(node->left.symbol ? node->left.symbol->name : nullptr) + QLatin1Char(' ');
        break;
    case ASTNode::Assignment:
    case ASTNode::BadAssignment:
        AppendPostfix(node->right.node);
        break;
    case ASTNode::ExpressionString:
        mText += Utf8(node->left.text);
        break;
    default:
        qDebug().noquote() << QStringLiteral("bad %1").arg(kind);
        break;
    }
}

int ZCalcFormulaRenderer::OperatorFunctionId(quint32 kind)
{
    switch (kind) {
    case ASTNode::Plus:
        return 0;
    case ASTNode::Minus:
        return 1;
    case ASTNode::Times:
        return 2;
    case ASTNode::Divide:
        return 3;
    case ASTNode::Power:
    case ASTNode::SuperscriptPower:
        return 10;
    case ASTNode::Greater:
        return 5;
    case ASTNode::Less:
        return 4;
    case ASTNode::NotEqual:
        return 9;
    case ASTNode::Equal:
        return 8;
    case ASTNode::GreaterEqual:
        return 7;
    case ASTNode::LessEqual:
        return 6;
    default:
        return -1;
    }
}
