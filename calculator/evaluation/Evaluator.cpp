/*
 * Computes the value of a syntax tree by recursion and keeps constant results in the nodes.
 * Evaluated is the gate of the recursion: it returns a cached constant, gives 0 once the context
 * status is bad, or lets NodeValue choose the work. Results carry a state word beside the number,
 * so unset and imaginary values can travel upwards. Evaluation writes to nodes, symbols and the
 * context's x and status, so the order of the operands matters. After a named constant changes,
 * the caches built on it must be cleared before the next evaluation.
 */
#include "calculator/evaluation/Evaluator.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/evaluation/EvaluationEntryPoints.h"
#include "calculator/evaluation/ZCalcEvaluationContext.h"
#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/language/CalculationParser.h"
#include "calculator/language/ZCalcFunctionTable.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolRef.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/transforms/ZCalcTransformPoint.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/timing/ZTimeSource.h"

#include <QByteArray>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace ZCalcParserLib;

namespace {

// The evaluator's own recursion, the value of a node: internal, so that the calls between nodes are
// direct and can be inlined rather than resolved through the library's exported names.
ZDataValue Evaluated(
    const quint8* angleMode, ASTNode* node, ZCalcEvaluationContext* context, bool transform = false);
ZDataValue& OperatorValue(const quint8* angleMode, ZDataValue& out, qint32 functionId, ASTNode* node,
    ZCalcEvaluationContext* context);

constexpr double DegreesToRadians = 0.017453292519943295;
// Of the larger operand's magnitude: picofarads and gigahertz compare alike.
constexpr double RelativeComparisonTolerance = 1e-9;
// The flag a result keeps besides its state byte.
constexpr quint32 KeptResultFlag = 0x400;
// Deep enough for any real formula; a user function that calls itself stops here instead of
// exhausting the stack.
constexpr int MaxUserFunctionDepth = 64;

// Counts the user function bodies open on this thread, whichever tree or context they belong to.
thread_local int UserFunctionDepth = 0;

const char* const NullNodeError = "internal error: null RecEvaluate";

ZDataValue SetZero()
{
    return ZDataValue::MakeSet(0.0);
}

// Infinity is valid; NaN, unset and imaginary values and attributes from 0x10000000 up are not.
// Operations that ask this give no value instead of calculating with such an operand.
bool IsValid(const ZDataValue& value)
{
    const quint32 state = value.GetState();
    return state != ZDataValue::StateUnset && state != ZDataValue::StateImaginary
        && value.GetAttribute() < 0x10000000u && !std::isnan(value.GetValue());
}

// Keeps the state and KeptResultFlag. Evaluated applies it to each computed result, so the other
// flags do not pile up on the way to the root.
quint32 MaskedWord(const ZDataValue& value)
{
    return value.GetAttribute() & (ZData::AttributeStateMask | KeptResultFlag);
}

bool IsCached(const ASTNode* node)
{
    return node && node->evalState == ASTNode::CachedConstant;
}

// A cached value keeps its state word, so an imaginary constant stays imaginary. A node cached by the
// parser or a loaded tree has no word; its number is a plain set value.
ZDataValue CachedValue(const ASTNode* node)
{
    const quint32 word = node->evalWord ? node->evalWord : quint32(ZDataValue::StateSet);
    return ZDataValue(word, node->evalValue.number);
}

// An unset result is recomputed rather than cached: a word of 0 reads as a set number.
void MarkConstant(ASTNode* node, const ZDataValue& value)
{
    if (value.IsUnset())
        return;
    node->evalState = ASTNode::CachedConstant;
    node->evalValue.number = value.GetValue();
    node->evalWord = MaskedWord(value);
}

// For places that hold a bare double, such as a symbol's value: the imaginary state would be lost
// there, so the number becomes NaN.
double RealOrNaN(const ZDataValue& value)
{
    return value.IsImaginary() ? std::numeric_limits<double>::quiet_NaN() : value.GetValue();
}

bool InDegrees(const quint8* angleMode)
{
    return angleMode && *angleMode;
}

ZDataValue SetWithFlags(double number, quint32 flags)
{
    ZDataValue value = ZDataValue::MakeSet(number);
    value.AddFlags(flags);
    return value;
}

// With any status but 0 and 2, Evaluated stops computing and returns 0 for nodes that are not
// cached.
bool OkStatus(const ZCalcEvaluationContext* context)
{
    return context->mStatus == 0 || context->mStatus == 2;
}

// One generator per thread, seeded from the clock in whole seconds on first use.
std::mt19937& RandomGenerator()
{
    thread_local std::mt19937 generator(static_cast<quint32>(ZTimeSource::NowNs() / 1000000000));
    return generator;
}

ZDataValue DataInputValue(ASTNode* node, ZCalcEvaluationContext* context)
{
    ZDataValue value;
    if (context->ReadSymbolValue(node->evalValue.slot & 0xFFFFFFFF, value) == 0)
        return value;
    // An input that cannot be read has no value; evaluations at an independent value give it x.
    return context->mFallbackValue ? *context->mFallbackValue : ZDataValue();
}

// Resolves a name by the symbol's present stype, which EvaluateUserFunction changes while a
// function body runs. Only a Constant is cached in the node: a FitVariable changes between calls
// and a FitParameter depends on the context's parameters.
ZDataValue MeasRefValue(ASTNode* node, ZCalcEvaluationContext* context)
{
    const ZCalcSymbol* symbol = node->left.symbol;
    if (!symbol)
        return SetZero();
    switch (symbol->stype) {
    case ZCalcSymbol::Constant: {
        // Unit qualifiers convert through the data-source manager, which is not reached from here; the
        // value stays in the constant's own unit.
        const ZDataValue value = ZDataValue::MakeSet(symbol->value);
        MarkConstant(node, value);
        return value;
    }
    case ZCalcSymbol::FitVariable:
        return ZDataValue::MakeSet(symbol->value);
    case ZCalcSymbol::FitParameter: {
        // The index is a double; it is range-checked before it becomes an integer.
        const double index = symbol->value;
        // A symbol value of 1.0 picks the second parameter. NaN fails both comparisons and ends at
        // 0, as does an index past the end.
        if (context->mParameters && index >= 0.0 && index < static_cast<double>(context->mParameters->size()))
            return ZDataValue::MakeSet((*context->mParameters)[static_cast<size_t>(index)]);
        return SetZero();
    }
    default:
        // A data input is never passed to MarkConstant: that would replace the DataInput state,
        // and later rows would see the value of the first.
        if (node->evalState == ASTNode::DataInput)
            return DataInputValue(node, context);
        return SetZero();
    }
}

// Without the transform flag a precomputed series is read through its slot. The recursion does not
// hand the flag on, so a series call nested below the root uses its precomputed values when it has
// them, while a series call at the root can be told to compute.
Q_NEVER_INLINE ZDataValue XformValue(
    const quint8* angleMode, ASTNode* node, ZCalcEvaluationContext* context, bool transform)
{
    ZCalcTransformBinding* binding = node->left.binding;
    if (!transform && binding && !binding->mPrecomputedSourceId.isNull()) {
        ZDataValue value;
        return context->ReadSymbolValue(node->evalValue.slot & 0xFFFFFFFF, value) == 0 ? value : ZDataValue();
    }
    if (!binding || !binding->HasTransform()) {
        // Status 8 is not an accepted one, so the nodes still to come are skipped unless they are
        // cached.
        context->mStatus = 8;
        return SetZero();
    }
    ZCalcTransformPoint in;
    // x is taken before the series argument is evaluated: a series function inside that argument
    // replaces context->mX, and in.x keeps the x from before.
    in.x = binding->mIndependentArgument ? Evaluated(angleMode, binding->mIndependentArgument, context)
                                         : context->mX;
    in.y = Evaluated(angleMode, binding->mSeriesArgument, context);
    // A series function below that yielded no point decides the status.
    if (!OkStatus(context))
        return SetZero();
    ZCalcTransformPoint out;
    out.x = SetZero();
    out.y = SetZero();
    // A binding that needs the whole series takes ProcessSeries even if it also needs the
    // independent value. ProcessPointWithX gets context->mX as the series argument left it, beside
    // the earlier x in the point.
    int code;
    const quint32 row = static_cast<quint32>(context->mRow);
    if (binding->NeedsWholeSeries())
        code = binding->ProcessSeries(context->mRunId, angleMode, context, in, out);
    else if (binding->NeedsIndependentValue())
        code = binding->ProcessPointWithX(context->mRunId, row, context->mX, in, out);
    else
        code = binding->ProcessPoint(context->mRunId, row, in, out);
    context->mStatus = code;
    if (!OkStatus(context))
        return SetZero();
    // The x of the produced point becomes the x of the context. Later series calls without an
    // independent argument of their own start from it, and Finish hands it to the caller as the
    // result's x.
    context->mX = ZDataValue(MaskedWord(out.x), out.x.GetValue());
    return out.y;
}

// Bars differ from FuncAbs: an unset operand gives 0 and an imaginary one NaN, where the function
// gives no value. Negating such an operand gives a default ZDataValue.
Q_NEVER_INLINE ZDataValue UnaryValue(const quint8* angleMode, ASTNode* node, ZCalcEvaluationContext* context)
{
    ASTNode* operand = node->left.node;
    const ZDataValue value = Evaluated(angleMode, operand, context);
    ZDataValue result;
    switch (node->nodeType) {
    case ASTNode::AbsBars:
        if (value.IsUnset())
            result = SetZero();
        else if (value.IsImaginary())
            result = ZDataValue::MakeSet(std::numeric_limits<double>::quiet_NaN());
        else
            result = ZDataValue(value.GetFlags() | ZDataValue::StateSet, std::fabs(value.GetValue()));
        break;
    case ASTNode::UnaryMinus:
        if (!value.IsUnset() && !value.IsImaginary())
            result = ZDataValue(value.GetAttribute(), -value.GetValue());
        break;
    default:
        result = value;
        break;
    }
    // Constness climbs one node at a time: in -(2) the 2 is cached first, then the parentheses,
    // then the minus, and the next evaluation stops at the minus.
    if (IsCached(operand))
        MarkConstant(node, result);
    return result;
}

// Evaluates only the chosen branch, so a series function in the other one does not touch status
// and x. Without an else part a condition that fails is itself the result, such as the 0 of a
// comparison.
Q_NEVER_INLINE ZDataValue BranchValue(const quint8* angleMode, ASTNode* node, ZCalcEvaluationContext* context)
{
    const ZDataValue condition = Evaluated(angleMode, node->left.node, context);
    const double truth = RealOrNaN(condition);
    const bool holds = truth != 0.0; // NaN counts as true
    if (node->nodeType == ASTNode::BranchIfThen)
        return holds ? Evaluated(angleMode, node->right.node, context) : condition;
    ASTNode* branches = node->right.node;
    if (!branches || branches->nodeType != ASTNode::BranchThenElse)
        return SetZero();
    return Evaluated(angleMode, holds ? branches->left.node : branches->right.node, context);
}

// The function id of an operator node.
qint32 OperatorIdOfKind(quint32 kind)
{
    switch (kind) {
    case ASTNode::Plus:
        return FuncAdd;
    case ASTNode::Minus:
        return FuncSubtract;
    case ASTNode::Times:
    case ASTNode::ImplicitTimes:
        return FuncMultiply;
    case ASTNode::Divide:
        return FuncDivide;
    case ASTNode::Power:
    case ASTNode::SuperscriptPower:
        return FuncPower;
    case ASTNode::Greater:
        return FuncGreater;
    case ASTNode::Less:
        return FuncLess;
    case ASTNode::NotEqual:
        return FuncNotEqual;
    case ASTNode::Equal:
        return FuncEqual;
    case ASTNode::GreaterEqual:
        return FuncGreaterEqual;
    // Stands for LessEqual: NodeValue sends no other unlisted kind here.
    default:
        return FuncLessEqual;
    }
}

// The node kinds a row of data seldom meets, kept out of line so that the recursion over the hot kinds
// keeps a small frame.
Q_NEVER_INLINE ZDataValue OtherNodeValue(
    const quint8* angleMode, ASTNode* node, ZCalcEvaluationContext* context, bool transform)
{
    ZDataValue result;
    switch (node->nodeType) {
    case ASTNode::Number:
        result = ZDataValue::MakeSet(node->left.number);
        MarkConstant(node, result);
        return result;
    case ASTNode::NumberDegrees:
        // The literal 90 degrees stays 90 in degree mode, where FuncSin converts its argument, and
        // becomes about 1.5708 otherwise; its sine is 1 both ways.
        result = ZDataValue::MakeSet(
            InDegrees(angleMode) ? node->left.number : node->left.number * DegreesToRadians);
        MarkConstant(node, result);
        return result;
    case ASTNode::UserFunctionCall:
        return EvaluateUserFunction(angleMode, result, node->left.symbol, node->right.node, context);
    case ASTNode::AbsBars:
    case ASTNode::UnaryPlus:
    case ASTNode::UnaryMinus:
    case ASTNode::Parens:
        return UnaryValue(angleMode, node, context);
    case ASTNode::Xform:
        return XformValue(angleMode, node, context, transform);
    case ASTNode::ArgList:
        // Earlier arguments are evaluated for their effects and the last one gives the value: the
        // list a, b, c has the value of c.
        result = Evaluated(angleMode, node->left.node, context);
        return node->right.node ? Evaluated(angleMode, node->right.node, context) : result;
    case ASTNode::StatementList:
        // Statements run from left to right, so an assignment has stored its value before a later
        // statement reads the symbol.
        result = Evaluated(angleMode, node->left.node, context);
        return node->right.node ? Evaluated(angleMode, node->right.node, context) : result;
    case ASTNode::Assignment: {
        ASTNode* expression = node->right.node;
        result = Evaluated(angleMode, expression, context);
        // The symbol holds a bare number, so an imaginary result is stored as NaN, while the node
        // still returns the value with its state.
        if (node->left.symbol)
            node->left.symbol->value = RealOrNaN(result);
        if (IsCached(expression))
            MarkConstant(node, result);
        return result;
    }
    case ASTNode::ModelRange:
        // The parts are evaluated only for their effects on status, x and symbols; a range has no
        // value of its own.
        if (node->left.node)
            Evaluated(angleMode, node->left.node, context);
        if (node->right.node)
            Evaluated(angleMode, node->right.node, context);
        return SetZero();
    case ASTNode::ValueRange:
        Evaluated(angleMode, node->left.node, context);
        Evaluated(angleMode, node->right.node, context);
        return SetZero();
    case ASTNode::BranchIfThen:
    case ASTNode::BranchIfThEl:
        return BranchValue(angleMode, node, context);
    case ASTNode::FunctionDefinition:
    case ASTNode::Infinity:
    case ASTNode::EmptyParam:
        return SetZero();
    default:
        ReportInternalError(
            QByteArray("internal error: bad node ").append(QByteArray::number(node->nodeType)).constData());
        return SetZero();
    }
}

ZDataValue ArithmeticValue(
    const quint8* angleMode, qint32 functionId, ASTNode* node, ZCalcEvaluationContext* context);
bool TakesOneArgument(qint32 functionId);
ZDataValue OneArgumentCall(
    const quint8* angleMode, qint32 functionId, ASTNode* node, ZCalcEvaluationContext* context);

// Handles the operators, names and calls directly. The transform flag matters only to
// OtherNodeValue, which passes it to a series call.
ZDataValue NodeValue(const quint8* angleMode, ASTNode* node, ZCalcEvaluationContext* context, bool transform)
{
    ZDataValue result;
    switch (node->nodeType) {
    case ASTNode::MeasRef:
        return MeasRefValue(node, context);
    case ASTNode::Plus:
        return ArithmeticValue(angleMode, FuncAdd, node, context);
    case ASTNode::Minus:
        return ArithmeticValue(angleMode, FuncSubtract, node, context);
    case ASTNode::Times:
    case ASTNode::ImplicitTimes:
        return ArithmeticValue(angleMode, FuncMultiply, node, context);
    case ASTNode::Divide:
        return ArithmeticValue(angleMode, FuncDivide, node, context);
    case ASTNode::Power:
    case ASTNode::SuperscriptPower:
    case ASTNode::Greater:
    case ASTNode::Less:
    case ASTNode::NotEqual:
    case ASTNode::Equal:
    case ASTNode::GreaterEqual:
    case ASTNode::LessEqual:
        return OperatorValue(angleMode, result, OperatorIdOfKind(node->nodeType), node, context);
    case ASTNode::FunctionCall: {
        // Calls of one argument skip the dispatch over every function.
        const qint32 functionId = node->left.symbol ? node->left.symbol->ftype : FuncNone;
        if (TakesOneArgument(functionId))
            return OneArgumentCall(angleMode, functionId, node, context);
        return OperatorValue(angleMode, result, functionId, node, context);
    }
    default:
        return OtherNodeValue(angleMode, node, context, transform);
    }
}

// The operands of a two-operand operation: the node's children, or the two arguments of a call.
bool TwoOperands(qint32 functionId, ASTNode* node, ASTNode*& first, ASTNode*& second)
{
    ASTNode* holder = node;
    if (node->nodeType == ASTNode::FunctionCall) {
        holder = node->right.node;
        if (!holder || holder->nodeType != ASTNode::ArgList)
            holder = nullptr;
    }
    Q_UNUSED(functionId);
    first = holder ? holder->left.node : nullptr;
    second = holder ? holder->right.node : nullptr;
    return first && second;
}

// All six answers come from one equality test, so they agree with each other. With the tolerance
// of 1e-9, 1 and 1.0000000001 are equal: neither is less than the other, and <= and >= both give
// 1.
ZDataValue Compare(qint32 functionId, double a, double b)
{
    const bool equal = EqualWithRelativeTolerance(a, b, RelativeComparisonTolerance);
    const bool below = !equal && a < b;
    const bool above = !equal && a > b;
    switch (functionId) {
    case FuncLess:
        return ZDataValue::MakeSet(below ? 1.0 : 0.0);
    case FuncGreater:
        return ZDataValue::MakeSet(above ? 1.0 : 0.0);
    case FuncLessEqual:
        return ZDataValue::MakeSet(above ? 0.0 : 1.0);
    case FuncGreaterEqual:
        return ZDataValue::MakeSet(below ? 0.0 : 1.0);
    case FuncEqual:
        return ZDataValue::MakeSet(equal ? 1.0 : 0.0);
    default:
        return ZDataValue::MakeSet(equal ? 0.0 : 1.0);
    }
}

// Both operands must be valid, for logic too: 0 AND an unset value has no value, not 0. An invalid
// first operand keeps the second from being evaluated, but a first operand that already decides
// the answer does not.
Q_NEVER_INLINE ZDataValue TwoOperandValue(
    const quint8* angleMode, qint32 functionId, ASTNode* node, ZCalcEvaluationContext* context)
{
    ASTNode* firstNode = nullptr;
    ASTNode* secondNode = nullptr;
    if (!TwoOperands(functionId, node, firstNode, secondNode)) {
        ReportInternalError(NullNodeError);
        return ZDataValue();
    }
    const ZDataValue first = Evaluated(angleMode, firstNode, context);
    if (!IsValid(first))
        return ZDataValue();
    const ZDataValue second = Evaluated(angleMode, secondNode, context);
    if (!IsValid(second))
        return ZDataValue();
    const double a = first.GetValue();
    const double b = second.GetValue();
    const quint32 flags = first.MergeFlags(second.GetFlags());
    ZDataValue result;
    switch (functionId) {
    case FuncPower:
    case FuncPow:
        return SetWithFlags(std::pow(a, b), flags);
    case FuncMod:
        return SetWithFlags(std::fmod(a, b), flags);
    case FuncAnd:
        result = SetWithFlags(a != 0.0 && b != 0.0 ? 1.0 : 0.0, flags);
        break;
    case FuncOr:
        result = SetWithFlags(a != 0.0 || b != 0.0 ? 1.0 : 0.0, flags);
        break;
    case FuncXor:
        result = SetWithFlags((a != 0.0) != (b != 0.0) ? 1.0 : 0.0, flags);
        break;
    case FuncNand:
        result = SetWithFlags(a != 0.0 && b != 0.0 ? 0.0 : 1.0, flags);
        break;
    case FuncNor:
        result = SetWithFlags(a != 0.0 || b != 0.0 ? 0.0 : 1.0, flags);
        break;
    default:
        result = Compare(functionId, a, b);
        result.AddFlags(flags);
        return result;
    }
    // A logic call over two constants is constant through its argument list.
    if (IsCached(firstNode) && IsCached(secondNode))
        MarkConstant(node->right.node, result);
    return result;
}

// Expects a valid argument; OneArgumentCall holds back the others. In degree mode the
// trigonometric functions convert on the way in and their inverses on the way out: the sine of 30
// is 0.5 and the arcsine of 0.5 is 30.
ZDataValue OneArgumentValue(const quint8* angleMode, qint32 functionId, const ZDataValue& argument)
{
    const double a = argument.GetValue();
    const bool degrees = InDegrees(angleMode);
    double value = 0.0;
    switch (functionId) {
    case FuncSin:
        value = std::sin(degrees ? a * DegreesToRadians : a);
        break;
    case FuncCos:
        value = std::cos(degrees ? a * DegreesToRadians : a);
        break;
    case FuncTan:
        value = std::tan(degrees ? a * DegreesToRadians : a);
        break;
    case FuncArcsin:
        value = degrees ? std::asin(a) / DegreesToRadians : std::asin(a);
        break;
    case FuncArccos:
        value = degrees ? std::acos(a) / DegreesToRadians : std::acos(a);
        break;
    case FuncArctan:
        value = degrees ? std::atan(a) / DegreesToRadians : std::atan(a);
        break;
    case FuncExp:
        value = std::exp(a);
        break;
    case FuncTenPower:
        value = std::pow(10.0, a);
        break;
    case FuncReciprocal:
        value = 1.0 / a;
        break;
    case FuncAbs:
        value = std::fabs(a);
        break;
    case FuncSquare:
        value = a * a;
        break;
    case FuncLn:
        // A negative argument gives ln no value, while log below gives NaN. Zero passes both tests
        // and gives minus infinity.
        if (a < 0.0)
            return ZDataValue();
        value = std::log(a);
        break;
    case FuncLog:
        value = a < 0.0 ? std::numeric_limits<double>::quiet_NaN() : std::log10(a);
        break;
    case FuncSqrt:
        // SquareRoot delivers a whole ZDataValue with its own state, so the step that adds the
        // flags at the end is bypassed.
        return argument.SquareRoot();
    case FuncNot:
        value = a == 0.0 ? 1.0 : 0.0;
        break;
    default:
        return ZDataValue();
    }
    return SetWithFlags(value, argument.GetFlags());
}

// Rounds by adding 0.5 and cutting: 4.6 becomes 5.1, then 5, and gives 120. Negative numbers give
// 1, and an invalid argument comes back as it is.
Q_NEVER_INLINE ZDataValue FactorialValue(const ZDataValue& argument)
{
    ZDataValue result = argument;
    if (!IsValid(argument))
        return result;
    const double shifted = argument.GetValue() + 0.5;
    const quint32 flags = argument.GetFlags() | ZDataValue::StateSet;
    // Past the integer range the factorial is far beyond the largest double, as it is from 171 on.
    if (shifted >= static_cast<double>(INT_MAX) + 1.0)
        return ZDataValue(flags, std::numeric_limits<double>::infinity());
    // Casting a double outside the range of int is undefined. The test above took care of the
    // upper end; this one pins the lower end.
    const qint32 n = shifted >= static_cast<double>(INT_MIN) ? static_cast<qint32>(shifted) : INT_MIN;
    return ZDataValue(flags, Factorial(n));
}

// Stores a result that cannot change, so that the next evaluation stops at this node. A call is
// constant when its right child is: the argument itself, or a list marked by TwoOperandValue. In 2
// * 3 + x, with x a data input, the product is cached and the sum is not.
ZDataValue& FoldIfConstant(ZDataValue& out, qint32 functionId, ASTNode* node)
{
    if (node->nodeType == ASTNode::FunctionCall) {
        if (IsCached(node->right.node))
            MarkConstant(node, out);
        return out;
    }
    // The table is asked only once the operands are constant: a row of data pays nothing for it.
    if (!IsCached(node->right.node))
        return out;
    const int arguments = ZCalcFunctionTable::GetArgumentCount(functionId);
    // HasLeftChild comes first because left does not hold a node in every kind; in others it is a
    // number or a symbol.
    const bool leftCached = HasLeftChild(node) && IsCached(node->left.node);
    if ((arguments == 2 && leftCached) || arguments == 1)
        MarkConstant(node, out);
    return out;
}

// Unlike TwoOperandValue, this evaluates both operands even when the first has no value, and
// leaves unset and imaginary operands to the operations of ZDataValue.
ZDataValue ArithmeticValue(
    const quint8* angleMode, qint32 functionId, ASTNode* node, ZCalcEvaluationContext* context)
{
    const ZDataValue a = Evaluated(angleMode, node->left.node, context);
    const ZDataValue b = Evaluated(angleMode, node->right.node, context);
    ZDataValue out = functionId == FuncAdd ? a.Sum(b)
        : functionId == FuncSubtract       ? a.Difference(b)
        : functionId == FuncMultiply       ? a.Product(b)
                                           : a.Quotient(b);
    FoldIfConstant(out, functionId, node);
    return out;
}

// NodeValue and OperatorValue choose the path by this list. An id that OneArgumentValue can
// compute but that is absent here is never sent to it.
bool TakesOneArgument(qint32 functionId)
{
    switch (functionId) {
    case FuncFactorial:
    case FuncOutputSwitch:
    case FuncOutputVoltage:
    case FuncSin:
    case FuncCos:
    case FuncTan:
    case FuncArcsin:
    case FuncArccos:
    case FuncArctan:
    case FuncExp:
    case FuncTenPower:
    case FuncReciprocal:
    case FuncAbs:
    case FuncSquare:
    case FuncLn:
    case FuncLog:
    case FuncSqrt:
    case FuncNot:
        return true;
    default:
        return false;
    }
}

ZDataValue OneArgumentCall(
    const quint8* angleMode, qint32 functionId, ASTNode* node, ZCalcEvaluationContext* context)
{
    if (!node->right.node) {
        ReportInternalError(NullNodeError);
        return ZDataValue();
    }
    const ZDataValue argument = Evaluated(angleMode, node->right.node, context);
    ZDataValue out;
    // Factorial and FuncOutputVoltage hand an invalid argument on as it is. For the other
    // functions it ends here, with no value and nothing cached.
    if (functionId == FuncFactorial)
        out = FactorialValue(argument);
    else if (functionId == FuncOutputVoltage)
        out = argument;
    else if (!IsValid(argument))
        return out;
    else if (functionId == FuncOutputSwitch)
        out = ZDataValue::MakeSet(argument.GetValue() != 0.0 ? 1.0 : 0.0);
    else
        out = OneArgumentValue(angleMode, functionId, argument);
    FoldIfConstant(out, functionId, node);
    return out;
}

// The operators and functions a row of data seldom meets, out of line for the same reason as
// OtherNodeValue.
Q_NEVER_INLINE ZDataValue OutputStateValue(
    const quint8* angleMode, ASTNode* node, ZCalcEvaluationContext* context)
{
    ASTNode* arguments = node->right.node;
    if (!arguments || arguments->nodeType != ASTNode::ArgList || !arguments->right.node)
        return ZDataValue();
    // Needs at least two arguments. All of them are evaluated, but only the last one, which is the
    // value of the list, decides between 1 and 0.
    const ZDataValue last = Evaluated(angleMode, arguments, context);
    return IsValid(last) ? ZDataValue::MakeSet(last.GetValue() != 0.0 ? 1.0 : 0.0) : ZDataValue();
}

// Gives one of 32768 evenly spaced numbers from 0 to 1, both ends included. OperatorValue returns
// it without folding, so each evaluation draws again.
Q_NEVER_INLINE ZDataValue RandomValue(const ZCalcEvaluationContext* context)
{
    std::mt19937& generator = RandomGenerator();
    if (context->mRow == 0)
        generator.seed(static_cast<quint32>(ZTimeSource::NowNs() / 1000000000));
    std::uniform_int_distribution<int> draw(0, 32767);
    return ZDataValue::MakeSet(draw(generator) / 32767.0);
}

// Out of line, so that the recursion keeps a small frame.
Q_NEVER_INLINE ZDataValue NullNodeValue()
{
    ReportInternalError(NullNodeError);
    return SetZero();
}

// The order of the tests matters. A cached node answers even after the status has turned bad; any
// other node then gives 0 without being evaluated, so no later series function can overwrite the
// status that stopped the evaluation.
ZDataValue Evaluated(const quint8* angleMode, ASTNode* node, ZCalcEvaluationContext* context, bool transform)
{
    if (!node)
        return NullNodeValue();
    if (node->evalState == ASTNode::CachedConstant)
        return CachedValue(node);
    if (!OkStatus(context))
        return SetZero();
    const ZDataValue result = NodeValue(angleMode, node, context, transform);
    return ZDataValue(MaskedWord(result), result.GetValue());
}

ZDataValue& OperatorValue(const quint8* angleMode, ZDataValue& out, qint32 functionId, ASTNode* node,
    ZCalcEvaluationContext* context)
{
    if (TakesOneArgument(functionId)) {
        out = OneArgumentCall(angleMode, functionId, node, context);
        return out;
    }
    out = ZDataValue();
    switch (functionId) {
    case FuncAdd:
    case FuncSubtract:
    case FuncMultiply:
    case FuncDivide:
        out = ArithmeticValue(angleMode, functionId, node, context);
        return out;
    case FuncLess:
    case FuncGreater:
    case FuncLessEqual:
    case FuncGreaterEqual:
    case FuncEqual:
    case FuncNotEqual:
    case FuncPower:
    case FuncPow:
    case FuncAnd:
    case FuncOr:
    case FuncXor:
    case FuncNand:
    case FuncNor:
    case FuncMod:
        out = TwoOperandValue(angleMode, functionId, node, context);
        break;
    case FuncOutputState:
        out = OutputStateValue(angleMode, node, context);
        return out;
    case FuncRandom:
        out = RandomValue(context);
        return out;
    default:
        // Series functions without a transform (min ... sum included) have no value as plain calls.
        return out;
    }
    // Only the two-operand functions get here. Arithmetic and one-argument calls have folded their
    // own results, and a random number must not be kept.
    return FoldIfConstant(out, functionId, node);
}

} // namespace

// out may be the context's own mY, as in Finish: it is assigned only after the evaluation has
// ended.
ZDataValue& RecEvaluate(
    const quint8* angleMode, ZDataValue& out, ASTNode* node, ZCalcEvaluationContext* context, bool transform)
{
    out = Evaluated(angleMode, node, context, transform);
    return out;
}

// The id comes from the caller; node tells where the operands are and receives the result if that
// is constant.
ZDataValue& EvaluateOperator(const quint8* angleMode, ZDataValue& out, qint32 functionId, ASTNode* node,
    ZCalcEvaluationContext* context)
{
    return OperatorValue(angleMode, out, functionId, node, context);
}

// Binds the arguments to the parameter symbols, evaluates the definition and puts the symbols
// back. The parameters are shared symbols, not copies, so a nested call of the same function has
// to restore what the outer call had bound. Surplus arguments are evaluated and ignored;
// parameters without an argument keep their present value.
ZDataValue& EvaluateUserFunction(const quint8* angleMode, ZDataValue& out, ZCalcSymbol* function,
    ASTNode* arguments, ZCalcEvaluationContext* context)
{
    out = SetZero();
    if (!function)
        return out;
    // Tested before the count goes up, so at most 64 bodies are open at once on a thread.
    if (UserFunctionDepth >= MaxUserFunctionDepth) {
        ReportInternalError("internal error: user functions nested too deeply");
        out = ZDataValue();
        return out;
    }
    // All arguments are evaluated before a parameter is set. When f with parameters a and b calls
    // f(b, a), setting a first would change the value read for the second argument.
    std::vector<double> values;
    for (ASTNode* cell = arguments; cell;) {
        // A cell that is not an ArgList is the single argument or the last one of the chain, and
        // ends the loop.
        ASTNode* argument = cell;
        ASTNode* next = nullptr;
        if (cell->nodeType == ASTNode::ArgList) {
            argument = cell->left.node;
            next = cell->right.node;
        }
        if (argument)
            values.push_back(RealOrNaN(Evaluated(angleMode, argument, context)));
        cell = next;
    }
    struct Saved
    {
        ZCalcSymbol* symbol;
        qint32 stype;
        double value;
    };
    std::vector<Saved> saved;
    ZCalcSymbolRef* parameter = function->references;
    for (size_t i = 0; i < values.size() && parameter; ++i, parameter = parameter->next) {
        ZCalcSymbol* symbol = parameter->symbol;
        if (!symbol)
            continue;
        saved.push_back(Saved { symbol, symbol->stype, symbol->value });
        // As a Constant the parameter would be cached in the nodes of the definition, and the next
        // call would get the old argument. A FitVariable is read afresh each time.
        symbol->stype = ZCalcSymbol::FitVariable;
        symbol->value = values[i];
    }
    ++UserFunctionDepth;
    out = Evaluated(angleMode, function->definition, context);
    --UserFunctionDepth;
    // Goes backwards so that a symbol bound twice ends with its oldest value: if 5 was saved first
    // and the argument 1 after it, the symbol gets 1 and then 5.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
        it->symbol->stype = it->stype;
        it->symbol->value = it->value;
    }
    return out;
}

// Counts through lists nested on either side: a, (b, c) gives 1 + 1 + 1 = 3. A null child adds
// nothing.
int CountArgumentLeaves(const ASTNode* node)
{
    if (!node)
        return 0;
    if (node->nodeType != ASTNode::ArgList)
        return 1;
    return CountArgumentLeaves(node->left.node) + CountArgumentLeaves(node->right.node);
}

namespace {

// Named constants count as leaves here, together with the literals; IsLiteral below leaves them
// out.
bool KeepsItsCache(const ASTNode* node)
{
    const quint32 kind = node->nodeType;
    return kind == ASTNode::Number || kind == ASTNode::NumberDegrees || kind == ASTNode::MeasRef
        || kind == ASTNode::Infinity;
}

// Recurses to the left and loops to the right, so a chain through right children adds no stack
// depth.
void InvalidateBelow(ASTNode* node)
{
    while (node && !KeepsItsCache(node)) {
        // Only cached constants are reset. Data inputs and check marks use evalState too and have
        // to survive.
        if (node->evalState == ASTNode::CachedConstant) {
            node->evalState = ASTNode::NothingCached;
            // CachedValue believes a nonzero word, so an old one would give its state to a number
            // cached later without a word.
            node->evalWord = 0;
        }
        if (HasLeftChild(node))
            InvalidateBelow(node->left.node);
        if (!HasRightChild(node))
            break;
        node = node->right.node;
    }
}

// Without MeasRef in this list, the walk below also clears the values cached for named constants.
bool IsLiteral(const ASTNode* node)
{
    const quint32 kind = node->nodeType;
    return kind == ASTNode::Number || kind == ASTNode::NumberDegrees || kind == ASTNode::Infinity;
}

void InvalidateNamedBelow(ASTNode* node)
{
    while (node && !IsLiteral(node)) {
        if (node->evalState == ASTNode::CachedConstant) {
            node->evalState = ASTNode::NothingCached;
            node->evalWord = 0;
        }
        if (HasLeftChild(node))
            InvalidateNamedBelow(node->left.node);
        if (!HasRightChild(node))
            break;
        node = node->right.node;
    }
}

} // namespace

// For use after a named constant has changed: MeasRefValue caches its number in each node that
// refers to it, and the tree would go on using the old one. The walk follows child nodes only, so
// the definition of a called user function, held by its symbol, is not visited.
void InvalidateNamedConstants(ASTNode* root)
{
    InvalidateNamedBelow(root);
}

// Clears computed results but keeps the values cached in literals and names, so it is not enough
// after a named constant has changed.
void InvalidateConstants(ASTNode* root)
{
    InvalidateBelow(root);
}

// Reads left and right as child nodes without looking at the kind, so it suits only nodes that
// have nodes on both sides.
void CacheIfOperandsConstant(ASTNode* node, const ZDataValue& value)
{
    if (node && IsCached(node->left.node) && IsCached(node->right.node))
        MarkConstant(node, value);
}

// True means a valid number. The context's status is not part of the answer: after a bad status
// the 0 returned for a node is valid too, so the status has to be read separately.
bool Evaluate(const quint8* angleMode, ASTNode* tree, ZCalcEvaluationContext* context, ZDataValue& out)
{
    if (!tree) {
        ReportInternalError(NullNodeError);
        out = ZDataValue();
        return false;
    }
    out = Evaluated(angleMode, tree, context);
    return IsValid(out);
}

// If the first tree fails, the second is not evaluated and outSecond stays as it was.
bool EvaluatePair(const quint8* angleMode, ASTNode* first, ASTNode* second, ZCalcEvaluationContext* context,
    ZDataValue& outFirst, ZDataValue& outSecond)
{
    if (!Evaluate(angleMode, first, context, outFirst))
        return false;
    if (Evaluate(angleMode, second, context, outSecond))
        return true;
    // The failed second value also replaces the good first one, so a caller that looks only at
    // outFirst still sees that the pair failed.
    outFirst = outSecond;
    return false;
}
