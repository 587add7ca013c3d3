/*
 * Walks a parsed formula and works out what kind of result it gives, what data it reads and what
 * is wrong with it. CheckExpression resets the results, then CheckNode descends the tree, handing
 * references to CheckReference and calls to CheckCall, which take their arguments back to
 * CheckNode. The ZCalcChecker passed along is the shared state: state, flags, window sizes and the
 * caller's lists gather in it during the descent. Once the tree is done, the collected inputs are
 * classified through DataSourceBridge, which can still raise an error of its own. InitChecker and
 * the options come before CheckExpression, ExportCheckResult and PrintCheckError after it.
 */
#include "calculator/checks/ZCalcChecker.h"

#include "calculator/checks/CheckerParts.h"

#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/evaluation/Evaluator.h"
#include "calculator/expressions/ZCalcCheckResult.h"
#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/language/ZCalcFunctionInfo.h"
#include "calculator/language/ZCalcFunctionTable.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/symbols/ZCalcSymbolRef.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "calculator/tree/SymbolDependencies.h"
#include "calculator/tree/SyntaxTree.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace ZCalcParserLib;

namespace {

using namespace CheckerParts;

// Joins the classes of two operands: 2 (measurement) wins over 7 (run parameter), 7 over 8 (trial
// parameter), and these win even over 0. Two other non-zero classes give 1, so a measurement times
// a number is 2 and a number plus a number is 1.
qint32 MergeResultClass(qint32 a, qint32 b)
{
    if (a == 2 || b == 2)
        return 2;
    if (a == 7 || b == 7)
        return 7;
    if (a == 8 || b == 8)
        return 8;
    return a != 0 && b != 0 ? 1 : 0;
}

// The graver mark wins, in the order 4, 3, 2: an undefined operand (2) beside a sound one (0)
// leaves their parent undefined, beside a wrong one (4) it leaves the parent wrong.
qint32 MergeMark(qint32 a, qint32 b)
{
    if (a == b)
        return a;
    if (a == 4 || b == 4)
        return 4;
    if (a == 3 || b == 3)
        return 3;
    if (a == 2 || b == 2)
        return 2;
    return 0;
}

// Variable counts as undefined because CheckExpression gives that type to an assigned symbol whose
// formula yielded no class.
bool IsUndefinedType(qint32 stype)
{
    return stype == ZCalcSymbol::Undefined || stype == ZCalcSymbol::Variable;
}

// The symbol whose kind counts: the partner of a shared definition.
const ZCalcSymbol* EffectiveSymbol(const ZCalcSymbol* symbol)
{
    return symbol && symbol->sharedDefinition && symbol->partner ? symbol->partner : symbol;
}

// The separators and exponent of a literal's text: the state its form earns (0 when sound). Integer
// kinds refuse any separator before the exponent with their own state.
ASTNode* ParensDataReference(ASTNode* node)
{
    while (node && node->nodeType == ASTNode::Parens)
        node = node->left.node;
    return node && node->nodeType == ASTNode::MeasRef ? node : nullptr;
}

// The caller may pass no list. A node already in the list is not added twice.
void AppendInput(ZCalcNodeList* list, ASTNode* node)
{
    if (list)
        AppendUnique(*list, node);
}

// Declared ahead because arguments and calls, defined first, recurse into it.
qint32 CheckNode(ZCalcChecker& checker, ASTNode* node, qint32& mark);

// Returns the class of the referenced symbol: 1 for constants and fit values, 7 and 8 for run and
// trial parameters, 2 for the other sources, 0 with a mark on failure. The order matters: cycles
// are looked for before the kind is judged, and a reference joins dataInputs after the refusals
// are past.
qint32 CheckReference(ZCalcChecker& checker, ASTNode* node, qint32& mark)
{
    ZCalcSymbol* symbol = node->left.symbol;
    if (!symbol || symbol->stype == ZCalcSymbol::Removing) {
        Fail(checker, 33, mark);
        return 0;
    }
    // With usePartner the cycle is sought against the partner of the assigned symbol. When that
    // partner is null, the cycle tests below are skipped.
    const ZCalcSymbol* assigned = checker.usePartner && checker.assignedSymbol
        ? checker.assignedSymbol->partner
        : checker.assignedSymbol;
    // Catches the direct case, such as x = x + 1, and a reference to a symbol whose partner is the
    // assigned one. Longer loops are left to DependsOn.
    if (assigned && (symbol == assigned || symbol->partner == assigned)) {
        Fail(checker, 20, mark);
        return 0;
    }
    const ZCalcSymbol* effective = EffectiveSymbol(symbol);
    if (IsUndefinedType(effective->stype)) {
        checker.state = 1;
        // The kind was judged on the partner, but a name is listed just when the written symbol is
        // itself undefined. One that is undefined through its partner alone gives state 1 without
        // an entry.
        if (checker.undefinedSymbols && IsUndefinedType(symbol->stype))
            checker.undefinedSymbols->AppendUnique(symbol);
        // An undefined symbol can still lead back to the assigned one. The circular reference is
        // then reported in place of the missing definition.
        if (assigned && DependsOn(effective, assigned, false)) {
            Fail(checker, 20, mark);
            return 0;
        }
        mark = MarkUndefined;
        return 0;
    }
    if (assigned && DependsOn(effective, assigned, false)) {
        Fail(checker, 20, mark);
        return 0;
    }
    // Notes which parts of the qualifier are present: the integer (-1 when absent) sets 0x100000,
    // the right child 0x200000. ClassifyInputs later combines the second flag with the state of
    // the whole input list.
    if (const ASTNode* qualifier = node->right.node;
        qualifier && qualifier->nodeType == ASTNode::RefQualifier) {
        if (qualifier->left.integer != -1)
            checker.checkFlags |= 0x100000;
        if (qualifier->right.node)
            checker.checkFlags |= 0x200000;
    }
    // These give plain numbers, so they stay out of dataInputs and pass even when measurements are
    // not allowed.
    switch (effective->stype) {
    case ZCalcSymbol::Constant:
    case ZCalcSymbol::FitVariable:
    case ZCalcSymbol::FitParameter:
        return 1;
    default:
        break;
    }
    if (!checker.allowMeasurements) {
        Fail(checker, 43, mark);
        return 0;
    }
    AppendInput(checker.dataInputs, node);
    if (effective->stype == ZCalcSymbol::RunParameterSource)
        return 7;
    if (effective->stype == ZCalcSymbol::TrialParameterSource)
        return 8;
    return 2;
}

// Progress through one call's arguments, passed by reference through the recursion over the
// argument list.
struct CallState
{
    const ZCalcFunctionInfo* info;
    // Index of the next expected argument, from 0. It moves on when an argument is accepted, so
    // after the walk it can be compared with the declared count.
    int position = 0;
    // Value of the last literal argument read. CheckCall takes the point count or width of a
    // series function from here, which relies on no later literal argument overwriting it.
    double lastLiteral = 0.0;
    qint32 mark = MarkNone;
};

qint32 CheckArguments(ZCalcChecker& checker, ASTNode* node, CallState& call);

// Checks one argument against the kind declared for its position. A mismatch is first held as a
// failure code and turned into the checker's state further down, so an earlier error is not
// overwritten.
qint32 CheckOneArgument(ZCalcChecker& checker, ASTNode* node, CallState& call)
{
    const int count = call.info ? call.info->argCount : 0;
    // The kinds are read at positions 0 to 3. Past that, or past the declared count, the kind is
    // ArgNone, which falls to the default case and fails.
    const qint32 kind
        = call.position < count && call.position < 4 ? call.info->argKinds[call.position] : ArgNone;
    qint32 mark = MarkNone;
    qint32 result = 0;
    qint32 failure = 0;
    switch (kind) {
    case ArgNumber:
    case ArgMeasurement:
    case ArgNumberOrMeasurement:
        result = CheckNode(checker, node, mark);
        // An undefined symbol has no class yet, so a kind mismatch would be misleading; its state
        // 1 stands instead.
        if (mark != MarkUndefined) {
            if (kind == ArgNumber && result != 1)
                failure = 9;
            else if (kind == ArgMeasurement && result != 2 && result != 7)
                failure = 10;
            else if (kind == ArgNumberOrMeasurement && result == 0)
                failure = 8;
        }
        break;
    case ArgNumberLiteral:
        if (LiteralValue(checker, node, call.lastLiteral, mark))
            result = 1;
        else
            failure = 11;
        break;
    case ArgIntegerAtLeast1:
    case ArgIntegerAtLeast2:
    case ArgOddInteger:
        // No failure code on this path: IntegerLiteralValue has already set the state belonging to
        // the kind.
        if (IntegerLiteralValue(checker, node, kind, call.lastLiteral, mark))
            result = 1;
        else
            mark = MarkError;
        break;
    case ArgMeasurementRef: {
        // The argument has to be the reference itself: (a) is accepted, 2 * a gives 15. An
        // undefined symbol is taken as a measurement and reported as undefined.
        ASTNode* reference = ParensDataReference(node);
        const ZCalcSymbol* symbol = reference ? EffectiveSymbol(reference->left.symbol) : nullptr;
        if (symbol && IsDataSourceSymbolType(symbol->stype)) {
            AppendInput(checker.dataInputs, reference);
            result = 2;
        } else if (symbol && IsUndefinedType(symbol->stype)) {
            checker.state = 1;
            mark = MarkUndefined;
            if (checker.undefinedSymbols)
                checker.undefinedSymbols->AppendUnique(reference->left.symbol);
            result = 2;
        } else {
            failure = 15;
        }
        break;
    }
    default:
        failure = 8;
        break;
    }
    // A surplus argument turns into state 7, the wrong number of parameters; otherwise the failure
    // code itself becomes the state. The position and the expected kind are kept for the message.
    if (failure && Usable(checker)) {
        checker.state = call.position < count ? failure : 7;
        checker.badArgument = call.position;
        checker.expectedArgKind = kind;
        mark = MarkError;
    }
    if (!failure && Usable(checker))
        ++call.position;
    else if (mark != MarkError && !Usable(checker) && checker.badArgument < 0) {
        checker.badArgument = call.position;
        checker.expectedArgKind = kind;
    }
    WriteMark(checker, node, mark);
    call.mark = MergeMark(call.mark, mark == MarkUndefined ? MarkUndefined : mark);
    return Usable(checker) ? result : 0;
}

// Walks the ArgList nodes left before right, because CheckOneArgument matches arguments to kinds
// by counting them as they come. A node that is not an ArgList is a single argument.
qint32 CheckArguments(ZCalcChecker& checker, ASTNode* node, CallState& call)
{
    if (!node || node->nodeType != ASTNode::ArgList)
        return CheckOneArgument(checker, node, call);
    const qint32 left = CheckArguments(checker, node->left.node, call);
    qint32 right = 0;
    // With a list for undefined symbols the walk goes on after trouble on the left, so f(a, b)
    // with both names unknown lists both and not just a.
    if (Usable(checker) || checker.undefinedSymbols) {
        if (!node->right.node) {
            if (Usable(checker)) {
                checker.state = 3;
                WriteMark(checker, node, MarkError);
            }
        } else {
            right = CheckArguments(checker, node->right.node, call);
        }
    }
    return Usable(checker) ? MergeResultClass(left, right) : 0;
}

// The checkFlags a function brings by its category. The values are sets of bits: within neighbour
// points, the integral adds 0x2000 to the common 0x1400, giving 0x3400, while previous and
// difference add 0x18000, giving 0x19400.
quint32 CategoryFlags(qint32 id, qint32 category)
{
    switch (category) {
    case CategoryRunningStatistics:
        return 0x2000200;
    case CategoryNeighbourPoints:
        if (id == FuncIntegral)
            return 0x3400;
        if (id == FuncPrevious || id == FuncDiff)
            return 0x19400;
        return 0x1400;
    case CategoryFilter:
        return 0x40000;
    case CategoryPeak:
        return 0x40200;
    case CategoryCycle:
        return 0x41400;
    case CategorySmooth:
        return 0x800;
    case CategoryRunSummary:
        return 0x80000;
    default:
        return 0;
    }
}

// Relies on the run summary functions lying together in the enum from FuncFinalValue to
// FuncSingleSum. An id inserted between them becomes a run summary too.
bool IsRunSummaryId(qint32 id)
{
    return id >= FuncFinalValue && id <= FuncSingleSum;
}

// When a trial value is expected (class 8 or 10), minimum to sum of a run parameter are checked as
// their single counterparts. The tree keeps the original id; the caller uses the returned one.
qint32 RemapRunSummaryFunction(const ZCalcChecker& checker, ASTNode* call, qint32 id)
{
    if ((checker.expectedClass != 8 && checker.expectedClass != 10) || id < FuncMin || id > FuncSum)
        return id;
    const ASTNode* argument = call->right.node;
    // Looks at the argument node itself, so a run parameter in parentheses or inside an expression
    // keeps the ordinary function.
    if (argument && argument->nodeType == ASTNode::MeasRef && argument->left.symbol
        && argument->left.symbol->stype == ZCalcSymbol::RunParameterSource)
        return id + (FuncSingleMin - FuncMin);
    // The fixed offset needs FuncMin to FuncSum and their single counterparts in the same order in
    // the enum; reordering one group would pair the wrong functions.
    return id;
}

// Checks a call for both FunctionCall and Xform nodes and returns the class of its result. With
// arguments that class comes from them, not from the table: the sine of a number is 1, the sine of
// a measurement is 2. Failures leave the node in badCall for ExportCheckResult.
qint32 CheckCall(ZCalcChecker& checker, ASTNode* node, qint32 id, qint32& mark)
{
    id = RemapRunSummaryFunction(checker, node, id);
    const ZCalcFunctionInfo* info = ZCalcFunctionTable::GetInfo(id);
    // Output functions are refused before their arguments are looked at. FuncOutputSwitch gives
    // state 44, the other two follow by their distance from it in the enum.
    if (id == FuncOutputSwitch || id == FuncOutputVoltage || id == FuncOutputState) {
        Fail(checker, 44 + (id - FuncOutputSwitch), mark);
        checker.badCall = node;
        return 0;
    }
    const qint32 category = info ? info->category : CategoryScalar;
    const int count = info ? info->argCount : 0;
    checker.checkFlags |= CategoryFlags(id, category);
    ASTNode* arguments = node->right.node;
    // Without arguments nothing can supply a class, so it is taken from the table: result kind 1
    // gives a number, kinds 2, 3 and 8 a measurement, others 0.
    if (!arguments) {
        if (count > 0) {
            Fail(checker, 7, mark);
            checker.badCall = node;
            return 0;
        }
        const qint32 kind = info ? info->resultKind : 0;
        return kind == 1 ? 1 : kind == 2 || kind == 3 || kind == 8 ? 2 : 0;
    }
    CallState call { info };
    qint32 result = 0;
    // The count is compared first. With a wrong count the arguments are not visited, so undefined
    // names inside them are not collected.
    if (CountArguments(node) == count)
        result = CheckArguments(checker, arguments, call);
    else if (Usable(checker))
        checker.state = 7;
    if (call.mark == MarkUndefined && mark == MarkNone)
        mark = MarkUndefined;
    if (!Usable(checker)) {
        checker.badCall = node;
        mark = MarkError;
        return 0;
    }
    if (call.position < count) {
        Fail(checker, 7, mark);
        checker.badCall = node;
        return 0;
    }
    // Depends on the category enum keeping the series categories together between
    // CategoryRangeTest and CategoryRunSummary.
    const bool series = category >= CategoryRangeTest && category <= CategoryRunSummary;
    if (series) {
        // The literal is the number of points of the derivative. Two points need no extra window.
        // Five give (5 - 1) / 2 = 2 points on either side, six give (6 - 2) / 2 = 2 as well but
        // with 0x2000 added to the flags.
        if (id == FuncDerivative) {
            const qint64 points = static_cast<qint64>(call.lastLiteral);
            quint32 around = 0;
            if (points == 2) {
                checker.checkFlags |= 0x2000;
            } else if (points % 2 == 1) {
                checker.checkFlags |= 0x30000;
                around = static_cast<quint32>((points - 1) / 2);
            } else if (points > 2) {
                checker.checkFlags |= 0x32000;
                around = static_cast<quint32>((points - 2) / 2);
            }
            // One formula may hold several such calls. The maximum keeps the window wide enough
            // for the largest of them.
            checker.pointsBefore = std::max(checker.pointsBefore, around);
            checker.pointsAfter = std::max(checker.pointsAfter, around);
        } else if (id == FuncPrevious) {
            checker.pointsBefore = std::max(checker.pointsBefore, static_cast<quint32>(call.lastLiteral));
        }
        // Xform nodes pass the same checks but are not listed as series calls.
        if (node->nodeType == ASTNode::FunctionCall)
            AppendInput(checker.seriesCalls, node);
        // A summary turns a series into one value, one level up, when the expected class asks for
        // it. With 9 expected, the maximum of a measurement goes from 2 to 7, which
        // CheckExpression reports as 9 for an assignment, and the comparison there succeeds. With
        // 10 expected, a run parameter goes from 7 to 8 in the same way.
        if (IsRunSummaryId(id)) {
            checker.checkFlags |= 0x80000;
            if (result == 2 && checker.expectedClass == 9)
                result = 7;
            else if (result == 7 && checker.expectedClass == 10)
                result = 8;
        }
        checker.checkFlags |= 0x100;
        if (category == CategorySmooth)
            checker.smoothWidth = std::max(checker.smoothWidth, static_cast<quint32>(call.lastLiteral));
    } else if (id == FuncArcsin || id == FuncArccos || id == FuncArctan
        || ((id == FuncSin || id == FuncCos || id == FuncTan)
            && arguments->nodeType != ASTNode::NumberDegrees)) {
        // Set by the inverse functions, and by sine, cosine and tangent unless the argument node
        // is itself a degree literal. A degree literal in parentheses still sets it.
        checker.checkFlags |= 0x8;
    }
    return result;
}

// Returns the class of a subtree: 0 none, 1 number, 2 measurement, 3 range, 7 run parameter, 8
// trial parameter. The mark goes to the caller for merging and, for node types other than ranges,
// is written to the node as well.
qint32 CheckNode(ZCalcChecker& checker, ASTNode* node, qint32& mark)
{
    mark = MarkNone;
    if (!node) {
        checker.state = 3;
        return 0;
    }
    qint32 result = 0;
    switch (node->nodeType) {
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
        CheckNumberLiteral(checker, node, mark);
        result = 1;
        break;
    case ASTNode::MeasRef:
        result = CheckReference(checker, node, mark);
        break;
    case ASTNode::Plus:
    case ASTNode::Minus:
    case ASTNode::Times:
    case ASTNode::Divide:
    case ASTNode::ImplicitTimes:
    case ASTNode::Power:
    case ASTNode::SuperscriptPower:
    case ASTNode::Greater:
    case ASTNode::Less:
    case ASTNode::NotEqual:
    case ASTNode::Equal:
    case ASTNode::GreaterEqual:
    case ASTNode::LessEqual: {
        qint32 leftMark = MarkNone;
        qint32 rightMark = MarkNone;
        const qint32 left = CheckNode(checker, node->left.node, leftMark);
        // The right operand is skipped once the left has made the checker unusable. Comparisons
        // share this path, so a > 3 has the class of a.
        const qint32 right = Usable(checker) ? CheckNode(checker, node->right.node, rightMark) : 0;
        result = Usable(checker) ? MergeResultClass(left, right) : 0;
        mark = MergeMark(leftMark, rightMark);
        break;
    }
    case ASTNode::AbsBars:
    case ASTNode::UnaryPlus:
    case ASTNode::UnaryMinus:
    case ASTNode::Parens:
        result = node->left.node ? CheckNode(checker, node->left.node, mark) : 0;
        break;
    case ASTNode::FunctionCall:
        result = CheckCall(checker, node, node->left.symbol ? node->left.symbol->ftype : FuncNone, mark);
        break;
    case ASTNode::Xform: {
        ZCalcTransformBinding* binding = node->left.binding;
        // A precomputed transform is read like a finished source: its arguments are not checked,
        // and the node goes to precomputedCalls instead of adding its references to dataInputs.
        if (checker.allowPrecomputed && binding && !binding->mPrecomputedSourceId.isNull()) {
            result = IsRunSummaryId(binding->FunctionId()) ? 7 : 2;
            AppendInput(checker.precomputedCalls, node);
        } else {
            result = CheckCall(checker, node, binding ? binding->FunctionId() : FuncNone, mark);
        }
        break;
    }
    case ASTNode::UserFunctionCall: {
        int parameters = 0;
        if (const ZCalcSymbol* function = node->left.symbol) {
            // The definition holds one reference cell per parameter. A call is compared by number
            // of argument leaves alone, and its result counts as a number.
            for (const ZCalcSymbolRef* cell = function->references; cell; cell = cell->next)
                ++parameters;
        }
        if (parameters != CountArgumentLeaves(node->right.node))
            Fail(checker, 7, mark);
        result = 1;
        break;
    }
    case ASTNode::FunctionDefinition: {
        const ZCalcSymbol* function = node->left.symbol;
        result = function && function->definition ? CheckNode(checker, function->definition, mark) : 0;
        break;
    }
    // CheckExpression handles an assignment at the root itself, so one that arrives here is nested
    // inside another expression.
    case ASTNode::Assignment:
        Fail(checker, 18, mark);
        break;
    case ASTNode::ValueRange: {
        double low = 0.0;
        double high = 0.0;
        bool degrees = false;
        // Just the validity matters here; the bounds are dropped.
        result = CheckValueRange(checker, node, low, high, degrees) ? 3 : 0;
        return result;
    }
    case ASTNode::ModelRange:
        // States 22 to 29 still yield class 3, so the formula is recognised as a model range
        // although it has an error. Returning at once matters: the common exit below would turn
        // the class into 0 when the checker is not usable.
        result = CheckModelRange(checker, node) || (checker.state >= 22 && checker.state <= 29) ? 3 : 0;
        return result;
    case ASTNode::ExpressionString:
        Fail(checker, 3, mark);
        checker.resultClass = 0;
        break;
    case ASTNode::BadAssignment:
        Fail(checker, 21, mark);
        checker.resultClass = 0;
        break;
    default:
        break;
    }
    WriteMark(checker, node, mark);
    return Usable(checker) ? result : 0;
}

// The referenceFlags of one input type. Bit 0x01 is common to the listed types and the second bit
// names the type, which RefinedMeasurementType reads back. Run and trial parameters give 0.
quint32 InputFlags(qint32 stype)
{
    switch (stype) {
    case ZCalcSymbol::ModelRangeSource:
        return 0x09;
    case ZCalcSymbol::SensorSource:
        return 0x03;
    case ZCalcSymbol::TimeSource:
        return 0x05;
    case ZCalcSymbol::CalculationSource:
        return 0x21;
    case ZCalcSymbol::UserEnteredSource:
        return 0x81;
    case ZCalcSymbol::MeasurementSource:
        return 0x01;
    default:
        return 0;
    }
}

// Tests the same part of the qualifier for which CheckReference sets 0x200000.
bool HasSelector(const ASTNode* reference)
{
    const ASTNode* qualifier = reference->right.node;
    return qualifier && qualifier->nodeType == ASTNode::RefQualifier && qualifier->right.node;
}

// Looks at the collected inputs together, which the walk over single nodes cannot do: it gathers
// their type flags and refuses, with state 42, combinations of inputs with several runs. It needs
// dataInputs complete, so it runs after the whole tree is checked.
void ClassifyInputs(ZCalcChecker& checker, const ZCalcNodeList& inputs)
{
    bool reported = false;
    int several = 0;
    int severalEntered = 0;
    bool allSelected = true;
    for (const ASTNode* input : inputs) {
        if (!input || input->nodeType != ASTNode::MeasRef || !input->left.symbol)
            continue;
        const ZCalcSymbol* symbol = EffectiveSymbol(input->left.symbol);
        checker.referenceFlags |= InputFlags(symbol->stype);
        const bool selected = HasSelector(input);
        allSelected = allSelected && selected;
        bool flag = false;
        const qint32 runs = DataSourceBridge::QuerySourceRuns(symbol->id, flag);
        switch (symbol->stype) {
        case ZCalcSymbol::SensorSource:
            reported = reported || !selected;
            break;
        case ZCalcSymbol::CalculationSource:
            reported = reported || (!selected && flag);
            break;
        case ZCalcSymbol::UserEnteredSource:
        case ZCalcSymbol::MeasurementSource:
            reported = reported || flag;
            // Counts inputs that have two or more runs, no selector and no flag; the user-entered
            // ones are counted apart because they may be combined among themselves.
            if (runs >= 2 && !selected && !flag) {
                ++several;
                if (symbol->stype == ZCalcSymbol::UserEnteredSource)
                    ++severalEntered;
            }
            break;
        default:
            break;
        }
    }
    if (reported) {
        checker.checkFlags |= 0x40;
        // Beside a reported input, one measurement with several runs is enough for state 42,
        // unless the inputs counted are all user-entered.
        if (several > 0 && several != severalEntered)
            checker.state = 42;
    } else if (several > 1 && several != severalEntered) {
        // Without a reported input it takes two. A measurement and an entered series with three
        // runs each count as several 2 and entered 1, so they are refused; two entered series
        // count 2 and 2 and pass.
        checker.state = 42;
    }
    // One input without a selector prevents this flag. CheckExpression then goes on to refine the
    // type of the assigned symbol.
    if ((checker.checkFlags & 0x200000) && allSelected)
        checker.checkFlags |= 0x400000;
}

// Several data sources: precomputed inputs together with others, or inputs of two symbols.
bool ReadsSeveralSources(const ZCalcChecker& checker, const ZCalcNodeList& inputs)
{
    const int precomputed = checker.precomputedCalls ? checker.precomputedCalls->size() : 0;
    // A set of symbols, so a * a reads one source while a * b reads two.
    QSet<const ZCalcSymbol*> symbols;
    for (const ASTNode* input : inputs) {
        if (input && input->nodeType == ASTNode::MeasRef)
            symbols.insert(input->left.symbol);
    }
    return precomputed > 1 || (precomputed == 1 && !symbols.isEmpty()) || symbols.size() > 1;
}

// The first matching bit decides, so the order is a ranking. A sensor (0x03) combined with a
// calculation (0x21) gives 0x23 and is typed as a calculation.
qint32 RefinedMeasurementType(quint32 referenceFlags)
{
    if (referenceFlags & 0x20)
        return ZCalcSymbol::CalculationSource;
    if (referenceFlags & 0x02)
        return ZCalcSymbol::SensorSource;
    if (referenceFlags & 0x04)
        return ZCalcSymbol::TimeSource;
    if (referenceFlags & 0x08)
        return ZCalcSymbol::ModelRangeSource;
    if (referenceFlags & 0x80)
        return ZCalcSymbol::UserEnteredSource;
    return ZCalcSymbol::MeasurementSource;
}

// Recurses into left children and loops along right ones, so a long chain to the right does not
// deepen the stack. Literals keep their evalState.
void ClearBelow(const ZCalcChecker& checker, ASTNode* node, bool keepInputs)
{
    while (node) {
        switch (node->nodeType) {
        case ASTNode::Number:
        case ASTNode::NumberDegrees:
        case ASTNode::Infinity:
            return;
        case ASTNode::MeasRef: {
            const ZCalcSymbol* symbol = node->left.symbol;
            // Marks that stay: references without a symbol, to the assigned symbol or to an
            // undefined one, and bound data inputs when the caller asks for it.
            const bool keep = !symbol || symbol == checker.assignedSymbol || IsUndefinedType(symbol->stype)
                || (keepInputs && node->evalState == ASTNode::DataInput);
            if (!keep)
                node->evalState = 0;
            return;
        }
        default:
            break;
        }
        node->evalState = 0;
        // The left field can hold a symbol, a binding or an integer instead of a node, so it must
        // not be followed without this test.
        if (HasLeftChild(node))
            ClearBelow(checker, node->left.node, keepInputs);
        if (!HasRightChild(node))
            return;
        node = node->right.node;
    }
}

} // namespace

// Also resets what CheckExpression leaves alone, such as expectedClass, assignedSymbol and
// usePartner. Options therefore have to be set after this call, and a reused checker carries the
// old ones over without it.
void InitChecker(ZCalcChecker& checker)
{
    checker = ZCalcChecker();
}

// Checks a whole formula and fills the lists, of which any may be null. For an assignment
// resultClass is 4, 5, 6, 9 or 10, matching the classes 1, 2, 3, 7 and 8 of the right side; for a
// bare expression it is the class itself.
void CheckExpression(ZCalcChecker& checker, ASTNode* tree, ZCalcNodeList* dataInputs,
    ZCalcNodeList* seriesCalls, ZCalcNodeList* precomputedCalls, ZCalcSymbolList* undefinedSymbols)
{
    checker.badArgument = -1;
    checker.resultClass = 0;
    checker.state = 0;
    checker.checkFlags = 0;
    checker.referenceFlags = 0;
    checker.smoothWidth = 0;
    checker.pointsBefore = 0;
    checker.pointsAfter = 0;
    checker.badCall = nullptr;
    // An empty formula ends here with state 4, before the caller's lists are touched.
    if (!tree) {
        checker.state = 4;
        return;
    }
    checker.dataInputs = dataInputs;
    checker.seriesCalls = seriesCalls;
    checker.precomputedCalls = precomputedCalls;
    checker.undefinedSymbols = undefinedSymbols;
    for (ZCalcNodeList* list : { dataInputs, seriesCalls, precomputedCalls }) {
        if (list)
            list->clear();
    }
    if (undefinedSymbols)
        undefinedSymbols->Clear();

    qint32 mark = MarkNone;
    qint32 assignedType = 0;
    ZCalcSymbol* assigned = nullptr;
    if (tree->nodeType == ASTNode::Assignment) {
        assigned = tree->left.symbol;
        checker.assignedSymbol = assigned;
        assignedType = assigned ? assigned->stype : 0;
        // Has to precede the descent, since CheckCall uses the expected class to choose run
        // summary variants.
        if (assigned)
            SetExpectedClassFromSymbol(checker, assigned->partner);
        qint32 sourceType = 0;
        if (assigned
            && ((DataSourceBridge::GetSourceType(assigned->id, sourceType) && sourceType == 100)
                || assigned->scope == 2)) {
            Fail(checker, 19, mark);
            WriteMark(checker, tree, mark);
        } else {
            const qint32 found = CheckNode(checker, tree->right.node, mark);
            switch (found) {
            case 1:
                checker.resultClass = 4;
                assignedType = ZCalcSymbol::Constant;
                break;
            case 2:
                checker.resultClass = 5;
                assignedType = ZCalcSymbol::MeasurementSource;
                break;
            case 3:
                checker.resultClass = 6;
                assignedType = ZCalcSymbol::ModelRangeSource;
                break;
            case 7:
                checker.resultClass = 9;
                assignedType = ZCalcSymbol::RunParameterSource;
                break;
            case 8:
                // Where a run parameter is expected, a trial parameter is reported as 9 too, so
                // the comparison below does not reject it.
                checker.resultClass = checker.expectedClass == 9 ? 9 : 10;
                assignedType = ZCalcSymbol::TrialParameterSource;
                break;
            case 0:
                // The symbol stays in the undefined group, so formulas that refer to it are
                // reported as reading an undefined symbol.
                assignedType = ZCalcSymbol::Variable;
                break;
            default:
                break;
            }
            // Without markNodes the symbol keeps its type, which lets a formula be checked without
            // redefining what it assigns to.
            if (checker.markNodes && assigned)
                assigned->stype = assignedType;
        }
    } else {
        checker.resultClass = CheckNode(checker, tree, mark);
    }
    // Tested only while the checker is usable, so an error found in the tree is not replaced by a
    // class mismatch.
    if (checker.expectedClass && Usable(checker)
        && static_cast<quint32>(checker.resultClass) != checker.expectedClass)
        checker.state = checker.expectedClass == 9 ? 48 : checker.expectedClass == 10 ? 49 : 47;

    const ZCalcNodeList noInputs;
    const ZCalcNodeList& inputs = dataInputs ? *dataInputs : noInputs;
    if (Usable(checker)) {
        if (ReadsSeveralSources(checker, inputs))
            checker.referenceFlags |= 0x10;
        // True for a formula that is one bare reference; for x = a the root is the assignment, so
        // the flag stays clear.
        if (tree->nodeType == ASTNode::MeasRef)
            checker.checkFlags |= 0x4;
        ClassifyInputs(checker, inputs);
        if (precomputedCalls) {
            for (ASTNode* call : *precomputedCalls) {
                ZCalcTransformBinding* binding = call->left.binding;
                if (!binding || binding->mPrecomputedSourceId.isNull())
                    continue;
                // The source behind a precomputed call is absent from inputs, so it is counted
                // here as a calculation (0x21), together with the third byte of the flags stored
                // in its binding.
                checker.referenceFlags
                    |= 0x21 | (static_cast<quint32>(binding->mPrecomputedFlags) & 0xFF0000);
                bool flag = false;
                DataSourceBridge::QuerySourceRuns(binding->mPrecomputedSourceId, flag);
                if (flag)
                    checker.checkFlags |= 0x40;
            }
        }
        if (assigned) {
            checker.checkFlags |= 0x1;
            // Needs ClassifyInputs to have run, as it supplies both the 0x400000 flag and the type
            // bits. For x = 2 * s with a sensor s the bits are 0x03, and x becomes a sensor
            // source.
            if (assignedType == ZCalcSymbol::MeasurementSource && !(checker.checkFlags & 0x400000)) {
                assignedType = RefinedMeasurementType(checker.referenceFlags);
                if (checker.markNodes)
                    assigned->stype = assignedType;
            }
        }
    } else if (!inputs.isEmpty()) {
        // After an error the inputs are not classified, yet the result still tells that the
        // formula refers to data.
        checker.referenceFlags |= 0x1;
    }
    // Copies the low byte into the third byte, keeping bits a precomputed call put there: 0x21
    // with 0x040000 becomes 0x250021.
    checker.referenceFlags |= (checker.referenceFlags & 0xFF) << 16;
}

// Copies the outcome into the result record and clears its value and error text, so nothing from
// an earlier check remains.
void ExportCheckResult(const ZCalcChecker& checker, ZCalcCheckResult& result)
{
    result.checkFlags = checker.checkFlags;
    result.referenceFlags = checker.referenceFlags;
    result.smoothWidth = static_cast<int>(checker.smoothWidth);
    result.pointsBefore = static_cast<int>(checker.pointsBefore);
    result.pointsAfter = static_cast<int>(checker.pointsAfter);
    result.state = checker.state;
    result.resultKind = checker.resultClass;
    result.value = 0.0;
    result.errorChar.clear();
    if (const ASTNode* call = checker.badCall) {
        qint32 id = FuncNone;
        if (call->nodeType == ASTNode::Xform)
            id = call->left.binding ? call->left.binding->FunctionId() : FuncNone;
        else if (call->left.symbol)
            id = call->left.symbol->ftype;
        // The function id travels as the code of a single character, not as readable text: id 65
        // would be stored as "A". It is cut to 16 bits.
        result.errorChar = QString(QChar(static_cast<ushort>(id)));
    }
}

// Debug output for states 7, 8, 18 and 20; other states print nothing.
void PrintCheckError(const ZCalcChecker& checker)
{
    static const char* const kindTexts[] = { "no parameter", "number", "measurement", " both allowed",
        "number literal", "integer literal >= 1", "integer literal >= 2", "", " measurement ref only" };
    switch (checker.state) {
    case 7:
        qDebug().noquote() << "Wrong number of parameters";
        break;
    case 18:
        qDebug().noquote() << "Illegal assignment";
        break;
    case 20:
        qDebug().noquote() << "Symbol has a circular reference!";
        break;
    case 8: {
        const qint32 kind = checker.expectedArgKind;
        // The table has nine entries, indexed by argument kind. The range test guards the access,
        // and a kind outside it prints an empty text.
        const char* text = kind >= 0 && kind <= 8 ? kindTexts[kind] : "";
        qDebug().noquote() << QStringLiteral("Bad function call for argument %1: expected %2")
                                  .arg(checker.badArgument)
                                  .arg(QString::fromUtf8(text));
        break;
    }
    default:
        break;
    }
}

// Leaves expectedClass as it is when the symbol is null, not a shared definition or of another
// type, so a value set beforehand by the caller survives.
void SetExpectedClassFromSymbol(ZCalcChecker& checker, const ZCalcSymbol* symbol)
{
    if (!symbol || !symbol->sharedDefinition)
        return;
    if (symbol->stype == ZCalcSymbol::RunParameterSource)
        checker.expectedClass = 9;
    else if (symbol->stype == ZCalcSymbol::TrialParameterSource)
        checker.expectedClass = 10;
}

// With keepInputs, references already turned into data inputs keep that state and so stay tied to
// their bindings.
void ClearCheckMarks(const ZCalcChecker& checker, ASTNode* tree, bool keepInputs)
{
    ClearBelow(checker, tree, keepInputs);
}
