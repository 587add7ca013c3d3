/*
 * Tests the literals and ranges of a formula and records a refusal as a state on the checker plus
 * an error mark on the node. CheckModelRange passes its range to CheckValueRange, which reads both
 * bounds through RangeBoundValue and, below that, LiteralValue; the spelling of a number is judged
 * by LiteralFormState. Fail sets checker.state at once, so a later failure replaces an earlier
 * one, while the mark stays in a local variable until WriteMark stores it.
 */
#include "calculator/checks/CheckerParts.h"

#include "calculator/checks/ZCalcChecker.h"
#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace ZCalcParserLib;

namespace CheckerParts {

namespace {

// Judges the spelling, not the value. With integerState 0, 1.5 gives 0, 1.2.3 gives 17, .e5 gives
// 16 and 1e2.5 gives 17. A nonzero integerState comes back for 1.5 and 1.5e3, while 1e3 passes.
qint32 LiteralFormState(const char* text, qint32 integerState)
{
    if (!text)
        return 0;
    const char* exponent = std::strpbrk(text, "eE");
    const size_t length = std::strlen(text);
    const size_t mantissaLength = exponent ? static_cast<size_t>(exponent - text) : length;
    int separators = 0;
    bool onlySeparators = true;
    for (size_t i = 0; i < mantissaLength; ++i) {
        if (text[i] == '.' || text[i] == ',')
            ++separators;
        else
            onlySeparators = false;
    }
    if (!exponent)
        return integerState && separators > 0 ? integerState : separators >= 2 ? 17 : 0;
    // A mantissa of separators alone is left to the test that gives 16, so .e5 gets the same state
    // in both modes.
    if (integerState && separators > 0 && !onlySeparators)
        return integerState;
    if (separators >= 2 && !integerState)
        return 17;
    if (mantissaLength == 0 || onlySeparators)
        return 16;
    if (std::strpbrk(exponent, ".,"))
        return 17;
    return 0;
}

} // namespace

void CheckNumberLiteral(ZCalcChecker& checker, ASTNode* node, qint32& mark)
{
    const qint32 form = LiteralFormState(node->right.text, 0);
    if (form)
        Fail(checker, form, mark);
}

// Follows parentheses and signs down to one literal: -(3) gives -3. False means that no literal
// was found and sets no state. A malformed number sets state and mark but still returns its value
// and true.
bool LiteralValue(ZCalcChecker& checker, ASTNode* node, double& value, qint32& mark)
{
    if (!node)
        return false;
    switch (node->nodeType) {
    case ASTNode::Parens:
    case ASTNode::UnaryPlus:
        return LiteralValue(checker, node->left.node, value, mark);
    case ASTNode::UnaryMinus:
        if (!LiteralValue(checker, node->left.node, value, mark))
            return false;
        value = -value;
        return true;
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
        CheckNumberLiteral(checker, node, mark);
        value = node->left.number;
        return true;
    case ASTNode::Infinity:
        value = node->left.sign < 0 ? -std::numeric_limits<double>::infinity()
                                    : std::numeric_limits<double>::infinity();
        return true;
    default:
        return false;
    }
}

namespace {

// These states belong to the limits tested in IntegerLiteralValue: at least 1, at least 2, and odd
// from 5 up.
qint32 IntegerKindState(qint32 kind)
{
    return kind == ArgIntegerAtLeast1 ? 12 : kind == ArgIntegerAtLeast2 ? 13 : 14;
}

} // namespace

// Strips parentheses and signs first, so --5 counts as 5. value is already written when the range
// test refuses it.
bool IntegerLiteralValue(ZCalcChecker& checker, ASTNode* node, qint32 kind, double& value, qint32& mark)
{
    const qint32 kindState = IntegerKindState(kind);
    double sign = 1.0;
    while (node
        && (node->nodeType == ASTNode::Parens || node->nodeType == ASTNode::UnaryPlus
            || node->nodeType == ASTNode::UnaryMinus)) {
        if (node->nodeType == ASTNode::UnaryMinus)
            sign = -sign;
        node = node->left.node;
    }
    if (!node || node->nodeType != ASTNode::Number) {
        if (node && node->nodeType == ASTNode::Infinity)
            WriteMark(checker, node, MarkError);
        Fail(checker, kindState, mark);
        return false;
    }
    const qint32 form = LiteralFormState(node->right.text, kindState);
    if (form) {
        Fail(checker, form, mark);
        return false;
    }
    value = sign * node->left.number;
    // The upper limit comes first, so the cast to qint64 below sees a bounded number. In the odd
    // case 7 fits, 6 and 3 do not.
    bool fits = value < ZCalcChecker::MaxCountLiteral + 1.0;
    if (kind == ArgIntegerAtLeast1)
        fits = fits && value >= 1.0;
    else if (kind == ArgIntegerAtLeast2)
        fits = fits && value >= 2.0;
    else
        fits = fits && value >= 5.0 && (static_cast<qint64>(value) % 2) == 1;
    if (!fits) {
        Fail(checker, kindState, mark);
        return false;
    }
    return true;
}

namespace {

// A range bound: a literal, a constant name, or a quotient, product or negation of those.
bool RangeBoundValue(ZCalcChecker& checker, ASTNode* node, bool inRange, double& value, bool& degrees)
{
    if (!node)
        return false;
    qint32 mark = MarkNone;
    switch (node->nodeType) {
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
    case ASTNode::Infinity:
    case ASTNode::Parens:
        // LiteralValue knows no names, so only a literal may stand inside parentheses.
        degrees = node->nodeType == ASTNode::NumberDegrees;
        return LiteralValue(checker, node, value, mark);
    case ASTNode::MeasRef: {
        const ZCalcSymbol* symbol = node->left.symbol;
        // Relies on the order of the stype values from Constant to FitParameter.
        if (symbol && symbol->stype >= ZCalcSymbol::Constant && symbol->stype <= ZCalcSymbol::FitParameter) {
            value = symbol->value;
            return true;
        }
        checker.state = inRange ? 26 : 27;
        return false;
    }
    case ASTNode::Divide:
    case ASTNode::ImplicitTimes: {
        double a = 0.0;
        double b = 0.0;
        bool da = false;
        bool db = false;
        if (!RangeBoundValue(checker, node->left.node, inRange, a, da)
            || !RangeBoundValue(checker, node->right.node, inRange, b, db))
            return false;
        value = node->nodeType == ASTNode::Divide ? a / b : a * b;
        // One operand in degrees is enough: 180 degrees / 2 is 90 degrees.
        degrees = da || db;
        return true;
    }
    case ASTNode::UnaryMinus:
        if (!RangeBoundValue(checker, node->left.node, inRange, value, degrees))
            return false;
        value = -value;
        return true;
    case ASTNode::UnaryPlus:
        // A leading plus is accepted in a step, not in a bound.
        return !inRange && RangeBoundValue(checker, node->left.node, inRange, value, degrees);
    default:
        return false;
    }
}

} // namespace

// low, high and degrees are meaningful only on a true return. Both bounds must share a unit: a
// plain 0 up to 90 degrees gives 28.
bool CheckValueRange(ZCalcChecker& checker, ASTNode* node, double& low, double& high, bool& degrees)
{
    bool lowDegrees = false;
    bool highDegrees = false;
    qint32 mark = MarkNone;
    if (!RangeBoundValue(checker, node->left.node, true, low, lowDegrees)
        || !RangeBoundValue(checker, node->right.node, true, high, highDegrees)) {
        Fail(checker, 26, mark);
    } else if (lowDegrees != highDegrees) {
        Fail(checker, 28, mark);
    }
    degrees = lowDegrees;
    WriteMark(checker, node, mark);
    return mark == MarkNone;
}

// A signed right child is a step, an unsigned one a number of points: over 0 to 10, +2 steps by 2
// while 2 asks for two points. A step must run from low towards high, so 0 to 10 with -1 gives 23
// and 10 to 0 with +1 gives 24.
bool CheckModelRange(ZCalcChecker& checker, ASTNode* node)
{
    checker.checkFlags |= 0x2;
    ASTNode* range = node->left.node;
    qint32 mark = MarkNone;
    double low = 0.0;
    double high = 0.0;
    bool degrees = false;
    if (!range || range->nodeType != ASTNode::ValueRange) {
        Fail(checker, 25, mark);
    } else if (CheckValueRange(checker, range, low, high, degrees)) {
        ASTNode* count = node->right.node;
        const bool infiniteLow = range->left.node && range->left.node->nodeType == ASTNode::Infinity;
        const bool infiniteHigh = range->right.node && range->right.node->nodeType == ASTNode::Infinity;
        if (!count) {
            checker.checkFlags |= infiniteLow || infiniteHigh ? 0x30 : 0x10;
        } else if (infiniteLow) {
            Fail(checker, 25, mark);
        } else if (count->nodeType == ASTNode::UnaryPlus || count->nodeType == ASTNode::UnaryMinus
            || (count->nodeType == ASTNode::Number && count->left.number < 0)) {
            double step = 0.0;
            bool stepDegrees = false;
            if (!RangeBoundValue(checker, count, false, step, stepDegrees))
                Fail(checker, 27, mark);
            else if (high > low && step < 0)
                Fail(checker, 23, mark);
            else if (high == low)
                Fail(checker, 25, mark);
            else if (high < low && step > 0)
                Fail(checker, 24, mark);
            else if (infiniteHigh)
                checker.checkFlags |= 0x20;
            else if (stepDegrees != degrees)
                Fail(checker, 27, mark);
        } else if (count->nodeType == ASTNode::NumberDegrees) {
            Fail(checker, 27, mark);
        } else if (infiniteHigh) {
            Fail(checker, high > low ? 23 : 24, mark);
        } else {
            double points = 0.0;
            qint32 ignored = MarkNone;
            // IntegerLiteralValue sets its own state on failure; on a copy, so that the checker
            // reports 22 and not 12.
            ZCalcChecker probe = checker;
            bool whole = false;
            if (count->nodeType == ASTNode::MeasRef && count->left.symbol
                && count->left.symbol->stype == ZCalcSymbol::Constant) {
                points = count->left.symbol->value;
                whole = points == std::floor(points);
            } else {
                whole = IntegerLiteralValue(probe, count, ArgIntegerAtLeast1, points, ignored);
            }
            if (!whole || points < 1)
                Fail(checker, 22, mark);
        }
    } else {
        // CheckValueRange has already set the state.
        mark = MarkError;
    }
    WriteMark(checker, node, mark);
    return mark == MarkNone;
}

bool Usable(const ZCalcChecker& checker)
{
    return checker.state == 0 || checker.state == 1;
}

void Fail(ZCalcChecker& checker, qint32 state, qint32& mark)
{
    checker.state = state;
    mark = MarkError;
}

// The evaluator reads evalState to find cached constants, so any mark, MarkNone included, replaces
// that state.
void WriteMark(const ZCalcChecker& checker, ASTNode* node, qint32 mark)
{
    if (checker.markNodes && node)
        node->evalState = mark;
}

} // namespace CheckerParts
