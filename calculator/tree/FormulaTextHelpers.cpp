/*
 * Splits and repairs the name part of an assignment text and classifies node kinds, symbol types
 * and states. SplitAssignment finds the sign, trims the name and rates it; its offsets are what
 * QuoteNamePrefix and JoinNamePrefix need to rebuild the text. Many of the kind tests are ranges
 * over the numbers of ASTNode::Kind, so they depend on the order of that enumeration.
 */
#include "calculator/tree/FormulaTextHelpers.h"

#include "calculator/expressions/ZCalcCheckResult.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"

#include <cstring>

namespace {

// The blanks of the C library's white-space test in the "C" locale, whatever the process locale.
bool IsAsciiBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool InRange(quint32 kind, quint32 first, quint32 last)
{
    return kind >= first && kind <= last;
}

// ¹ ² ³ or a three-byte character from U+2070 to U+207F.
bool HoldsSuperscript(const char* name)
{
    // Read as unsigned bytes, since a signed char would never equal 0xC2 or 0xE2. The tests run
    // left to right and stop at the terminator, so a sequence cut short is not read past its end.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        if (p[0] == 0xC2 && (p[1] == 0xB9 || p[1] == 0xB2 || p[1] == 0xB3))
            return true;
        if (p[0] == 0xE2 && p[1] == 0x81 && p[2] >= 0xB0 && p[2] <= 0xBF)
            return true;
    }
    return false;
}

// The returned rest begins with the sign itself, so callers add no "=" of their own.
QByteArray TextFromSign(const char* text, int signPosition, bool newline)
{
    QByteArray rest(text + signPosition);
    if (newline)
        rest.append('\n');
    return rest;
}

} // namespace

// A higher number binds tighter; -1 marks kinds that have no place in the ranking.
int PrecedenceOfNodeKind(quint32 kind)
{
    switch (kind) {
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
    case ASTNode::MeasRef:
    case ASTNode::Assignment:
    case ASTNode::Infinity:
    case ASTNode::EmptyParam:
        return 5;
    case ASTNode::AbsBars:
    case ASTNode::UnaryPlus:
    case ASTNode::UnaryMinus:
    case ASTNode::Parens:
        return 4;
    case ASTNode::Power:
    case ASTNode::SuperscriptPower:
    case ASTNode::FunctionCall:
    case ASTNode::UserFunctionCall:
    case ASTNode::FunctionDefinition:
    case ASTNode::Xform:
        return 3;
    case ASTNode::Times:
    case ASTNode::Divide:
    case ASTNode::ImplicitTimes:
        return 2;
    case ASTNode::Plus:
    case ASTNode::Minus:
        return 1;
    case ASTNode::Greater:
    case ASTNode::Less:
    case ASTNode::NotEqual:
    case ASTNode::Equal:
    case ASTNode::GreaterEqual:
    case ASTNode::LessEqual:
    case ASTNode::ArgList:
        return 0;
    default:
        return -1;
    }
}

int ComparePrecedence(quint32 first, quint32 second)
{
    const int a = PrecedenceOfNodeKind(first);
    const int b = PrecedenceOfNodeKind(second);
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Position is the byte offset of the first single "=" outside quotes, and it is written only on
// success.
bool FindAssignmentSign(const char* text, int& position)
{
    if (!text || !*text)
        return false;
    // A quoted name directly before the sign is settled at once: in "a=b"=3, quotes included, the
    // sign is at 5.
    if (text[0] == '"') {
        const char* close = std::strchr(text + 1, '"');
        if (close && close[1] == '=') {
            position = static_cast<int>(close + 1 - text);
            return true;
        }
    }
    // A "=" inside a quoted name is part of the name.
    bool quoted = false;
    for (int i = 0; text[i]; ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        if (quoted || text[i] != '=')
            continue;
        // A run of "=" is a comparison and is skipped whole, so a==b=2 yields position 4.
        if (text[i + 1] == '=') {
            while (text[i + 1] == '=')
                ++i;
            continue;
        }
        // The "=" of "<=" and ">=" compares.
        if (i > 0 && (text[i - 1] == '<' || text[i - 1] == '>'))
            continue;
        position = i;
        return true;
    }
    return false;
}

// The span is half open. Text of blanks only ends with start equal to end at length and still
// counts as trimmed.
bool TrimSpan(const char* bytes, int length, int& start, int& end)
{
    start = 0;
    end = length;
    while (start < end && IsAsciiBlank(bytes[start]))
        ++start;
    while (end > start && IsAsciiBlank(bytes[end - 1]))
        --end;
    return start != 0 || end != length;
}

// A result of 0 stands both for a missing sign and for a name that needs nothing; signPosition -1
// tells the first case apart.
int SplitAssignment(const char* text, int& signPosition, bool& blanksTrimmed, int& nameStart, int& nameEnd)
{
    signPosition = -1;
    blanksTrimmed = false;
    nameStart = 0;
    nameEnd = 0;
    int sign = 0;
    if (!FindAssignmentSign(text, sign))
        return 0;
    signPosition = sign;
    blanksTrimmed = TrimSpan(text, sign, nameStart, nameEnd);
    const QByteArray name(text + nameStart, nameEnd - nameStart);
    return ClassifyName(name.constData());
}

// Gives 2 for a name holding an operator character, 1 for one with a space, a leading digit, a
// function's name or a superscript, and 0 otherwise. Operators are tested first, so "a+b c" gives
// 2. A null or empty name gives 0.
int ClassifyName(const char* name)
{
    if (!name)
        return 0;
    const size_t length = std::strlen(name);
    if (name[0] == '"') {
        const char* close = std::strchr(name + 1, '"');
        // The closing quote has to be the last character; a name with text behind it goes through
        // the tests below.
        if (close && static_cast<size_t>(close - name) == length - 1)
            return 0;
    }
    if (std::strpbrk(name, "+-*/^><="))
        return 2;
    if (std::strchr(name, ' ') || (name[0] >= '0' && name[0] <= '9'))
        return 1;
    // Without a current parser the function-name test is skipped, so such a name can pass as
    // plain.
    ZCalcParser* parser = ZCalcParser::Current();
    if (parser && length > 0 && parser->FindFunctionSymbol(name))
        return 1;
    if (HoldsSuperscript(name))
        return 1;
    return 0;
}

// Blanks around the name are lost because only the trimmed span is copied: "  my x =3" with sign 7
// and name 2 to 6 becomes "my x"=3, with the quotes in the text.
QByteArray QuoteNamePrefix(const char* text, int signPosition, int nameStart, int nameEnd, bool newline)
{
    if (!text)
        return QByteArray();
    QByteArray result;
    result.append('"');
    result.append(text + nameStart, nameEnd - nameStart);
    result.append('"');
    result.append(TextFromSign(text, signPosition, newline));
    return result;
}

QByteArray JoinNamePrefix(const char* text, int signPosition, int nameStart, int nameEnd, bool newline)
{
    if (!text)
        return QByteArray();
    QByteArray result(text + nameStart, nameEnd - nameStart);
    result.append(TextFromSign(text, signPosition, newline));
    return result;
}

void ResetCheckResult(ZCalcCheckResult& result)
{
    result.checkFlags = 0;
    result.referenceFlags = 0;
    result.smoothWidth = 0;
    result.value = 0.0;
    result.state = ZCalcCheckResult::NotChecked;
    result.resultKind = 0;
    result.errorChar.clear();
}

void CopyCheckResult(ZCalcCheckResult& target, const ZCalcCheckResult& source)
{
    target = source;
}

bool CheckResultIsSimpleReference(const ZCalcCheckResult& result)
{
    return (result.checkFlags & 0x4) != 0;
}

bool IsUsableExpressionState(int state)
{
    return state == 0 || state == 1;
}

// Two ranges are needed because AbsBars, UnaryPlus and UnaryMinus are numbered between the product
// kinds and Power.
bool IsBinaryOperatorKind(quint32 kind)
{
    return InRange(kind, ASTNode::Plus, ASTNode::ImplicitTimes)
        || InRange(kind, ASTNode::Power, ASTNode::LessEqual);
}

bool IsUnaryKind(quint32 kind)
{
    return InRange(kind, ASTNode::AbsBars, ASTNode::UnaryMinus) || kind == ASTNode::Parens;
}

bool IsArithmeticKind(quint32 kind)
{
    return InRange(kind, ASTNode::Plus, ASTNode::ImplicitTimes);
}

bool IsNumberKind(quint32 kind)
{
    return kind == ASTNode::Number || kind == ASTNode::NumberDegrees;
}

bool IsLiteralKind(quint32 kind)
{
    return IsNumberKind(kind) || kind == ASTNode::Infinity;
}

bool IsLeafKind(quint32 kind)
{
    return IsLiteralKind(kind) || kind == ASTNode::MeasRef;
}

bool IsMeasRefKind(quint32 kind)
{
    return kind == ASTNode::MeasRef;
}

bool IsProductOrPowerKind(quint32 kind)
{
    return InRange(kind, ASTNode::Times, ASTNode::ImplicitTimes) || kind == ASTNode::Power
        || kind == ASTNode::SuperscriptPower;
}

// The unary kinds fall inside the first range, as their operand is on the left. FunctionCall is
// absent because its left field holds a symbol, which must not be walked as a node.
bool KindHasLeftChild(quint32 kind)
{
    return InRange(kind, ASTNode::Plus, ASTNode::LessEqual) || kind == ASTNode::ArgList
        || kind == ASTNode::StatementList || kind == ASTNode::Parens
        || InRange(kind, ASTNode::ModelRange, ASTNode::BranchThenElse);
}

// The gaps leave out the unary kinds and Parens, whose only child is the left one.
bool KindHasRightChild(quint32 kind)
{
    return InRange(kind, ASTNode::RefQualifier, ASTNode::ImplicitTimes)
        || InRange(kind, ASTNode::Power, ASTNode::Assignment)
        || InRange(kind, ASTNode::BadAssignment, ASTNode::BranchThenElse);
}

// Inclusive range, so it depends on the order of the ZCalcSymbol source kinds.
bool IsDataSourceSymbolType(int stype)
{
    return stype >= ZCalcSymbol::FirstDataSourceKind && stype <= ZCalcSymbol::MeasurementSource;
}

bool IsValueSymbolType(int stype)
{
    return stype >= ZCalcSymbol::Constant && stype <= ZCalcSymbol::FitParameter;
}

bool HasUnderscore(const char* name)
{
    return name && std::strchr(name, '_');
}

bool IsModelRangeState(int state)
{
    return state >= 22 && state <= 29;
}

bool IsOutputFunctionState(int state)
{
    return state >= 44 && state <= 46;
}

// This test and the two below divide the classes 1 to 6 into pairs three apart without overlap; a
// number outside that range satisfies none of them.
bool IsCalculationClass(int calculationClass)
{
    return calculationClass == 2 || calculationClass == 5;
}

bool IsModelRangeClass(int calculationClass)
{
    return calculationClass == 3 || calculationClass == 6;
}

bool IsImmediateClass(int calculationClass)
{
    return calculationClass == 1 || calculationClass == 4;
}
