/*
 * Turns one function call of a formula into a transform and routes a run's rows to it. The
 * constructor flattens the call's arguments, may switch an aggregate to its run-summary id, and
 * leaves CreateTransform to check the literals and build the prototype. Each processing call then
 * asks TransformForSeries for either that prototype or the run's own clone. The binding owns the
 * prototype and the clones, while the symbol and argument nodes stay borrowed from the tree. The
 * last-served clone is cached as a second pointer to a map entry, so code that frees a clone must
 * clear that pointer too.
 */
#include "calculator/transforms/ZCalcTransformBinding.h"

#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/language/ZCalcFunctionTable.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/transforms/ZCalcAverageFilterTransform.h"
#include "calculator/transforms/ZCalcAverageTransform.h"
#include "calculator/transforms/ZCalcChangeFilterTransform.h"
#include "calculator/transforms/ZCalcCountTransform.h"
#include "calculator/transforms/ZCalcDerivativeTransform.h"
#include "calculator/transforms/ZCalcFilterTransform.h"
#include "calculator/transforms/ZCalcFinalValueTransform.h"
#include "calculator/transforms/ZCalcFirstTransform.h"
#include "calculator/transforms/ZCalcFunctionBaseTransform.h"
#include "calculator/transforms/ZCalcInRangeTransform.h"
#include "calculator/transforms/ZCalcIndexedTransform.h"
#include "calculator/transforms/ZCalcIntegralTransform.h"
#include "calculator/transforms/ZCalcMaximumTransform.h"
#include "calculator/transforms/ZCalcMinimumTransform.h"
#include "calculator/transforms/ZCalcPeakAmpTransform.h"
#include "calculator/transforms/ZCalcPreviousTransform.h"
#include "calculator/transforms/ZCalcSmoothTransform.h"
#include "calculator/transforms/ZCalcStandardDeviationTransform.h"
#include "calculator/transforms/ZCalcSumTransform.h"
#include "calculator/transforms/ZCalcTimeAtValueTransform.h"
#include "calculator/transforms/ZCalcTimeFilterTransform.h"
#include "calculator/transforms/ZCalcTimeofTransform.h"
#include "calculator/transforms/ZCalcWaveTransform.h"
#include "calculator/tree/ASTNode.h"

#include <cstring>

using namespace ZCalcParserLib;

namespace {

// The run check sits on every row; the identifiers are compared as their 16 bytes rather than field by
// field.
static_assert(sizeof(QUuid) == 16, "QUuid holds its 16 bytes and nothing else");
bool SameRun(const QUuid& a, const QUuid& b)
{
    return std::memcmp(&a, &b, sizeof(QUuid)) == 0;
}

// The run-summary forms of the aggregates for the calculated data parameters.
bool IsDataParameterKind(qint32 kind)
{
    return kind == 8 || kind == 10;
}

// One class serves both forms of an aggregate, told apart by the flag. Null means the id is no
// aggregate, which CreateTransform takes as the sign to use its own switch.
ZCalcFunctionBaseTransform* NewAggregate(qint32 id)
{
    switch (id) {
    case FuncMin:
    case FuncSingleMin:
        return new ZCalcMinimumTransform(id, id == FuncSingleMin);
    case FuncMax:
    case FuncSingleMax:
        return new ZCalcMaximumTransform(id, id == FuncSingleMax);
    case FuncAvg:
    case FuncSingleAvg:
        return new ZCalcAverageTransform(id, id == FuncSingleAvg);
    case FuncStddev:
    case FuncSingleStddev:
        return new ZCalcStandardDeviationTransform(id, id == FuncSingleStddev);
    case FuncCount:
    case FuncSingleCount:
        return new ZCalcCountTransform(id, id == FuncSingleCount);
    case FuncSum:
    case FuncSingleSum:
        return new ZCalcSumTransform(id, id == FuncSingleSum);
    default:
        return nullptr;
    }
}

// A count argument truncated toward zero; false for a value that is no count in range, which is refused
// before it is converted so that no literal drives an allocation.
bool ReadCountArgument(const ASTNode* node, int minimum, int& count)
{
    // The comparisons are written as negated acceptances so that NaN, which compares false with
    // everything, is refused as well. The fraction is dropped only after the check: 2.9 gives 2
    // and 999999.7 gives 999999, but 0.5 fails a minimum of 1 and -0.5 fails a minimum of 0.
    double value = 0.0;
    if (!ReadConstantArgument(node, value) || !(value >= minimum)
        || !(value < ZCalcTransformBinding::MaxCountArgument + 1.0))
        return false;
    count = static_cast<int>(value);
    return true;
}

} // namespace

// Recurses into the left side and loops along the right, so a long right-leaning chain needs no
// deep stack. ArgList(a, ArgList(b, c)) appends a, b, c. A null child adds nothing, so the list
// never receives a null entry from here.
void CollectArguments(ASTNode* node, QVector<ASTNode*>& arguments)
{
    while (node) {
        if (node->nodeType != ASTNode::ArgList) {
            arguments.append(node);
            return;
        }
        CollectArguments(node->left.node, arguments);
        node = node->right.node;
    }
}

// Unwraps signs and parentheses recursively down to a number or a name. On failure value keeps
// what the caller had put there.
bool ReadConstantArgument(const ASTNode* node, double& value)
{
    if (!node)
        return false;
    switch (node->nodeType) {
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
        value = node->left.number;
        return true;
    // A name gives the number its symbol holds at this moment. CreateTransform passes on a copy,
    // so a later change of the symbol does not reach a transform already built.
    case ASTNode::MeasRef:
        if (!node->left.symbol)
            return false;
        value = node->left.symbol->value;
        return true;
    case ASTNode::UnaryPlus:
    case ASTNode::Parens:
        return ReadConstantArgument(node->left.node, value);
    // The sign is flipped on the way back up, after the operand was read, so nested signs combine:
    // -(-3) reads 3, then -3, then 3.
    case ASTNode::UnaryMinus:
        if (!ReadConstantArgument(node->left.node, value))
            return false;
        value = -value;
        return true;
    default:
        return false;
    }
}

ZCalcTransformBinding::ZCalcTransformBinding(qint32 expressionKind, ASTNode* node)
    : mContextKind(expressionKind)
{
    // The node's fields are unions, so the kind has to be tested before left is read as a symbol.
    if (!node || node->nodeType != ASTNode::FunctionCall || !node->left.symbol)
        return;
    QVector<ASTNode*> arguments;
    ASTNode* right = node->right.node;
    if (right && right->nodeType == ASTNode::ArgList) {
        CollectArguments(right->left.node, arguments);
        CollectArguments(right->right.node, arguments);
    } else if (right) {
        // A lone argument hangs directly below the call without an ArgList around it.
        arguments.append(right);
    }
    // Leaving here keeps the function symbol null, so a call without arguments reports an empty
    // name and FunctionId -2.
    if (arguments.isEmpty())
        return;
    // Set before the transform is attempted: a call whose arguments are refused still answers for
    // its name and id while HasTransform is false.
    mFunctionSymbol = node->left.symbol;
    qint32 id = mFunctionSymbol->ftype;
    // A single-argument aggregate over a run parameter moves to its run-summary id by a fixed
    // offset. This relies on both groups of ids standing in the same order: FuncMax plus the
    // offset has to land on FuncSingleMax. Only the local id changes, so FunctionId keeps
    // reporting the symbol's own.
    if (IsDataParameterKind(expressionKind) && id >= FuncMin && id <= FuncSum && arguments.size() == 1
        && arguments[0]->nodeType == ASTNode::MeasRef && arguments[0]->left.symbol
        && arguments[0]->left.symbol->stype == ZCalcSymbol::RunParameterSource)
        id += FuncSingleMin - FuncMin;
    CreateTransform(id, arguments);
}

ZCalcTransformBinding::~ZCalcTransformBinding()
{
    delete mPrototype;
    ClearSeriesInstances();
}

// Builds first and replaces last: each refusal returns before the members are touched, so a failed
// call leaves an earlier prototype in place. Literals are read before the matching transform is
// allocated, so those early returns have nothing to free.
void ZCalcTransformBinding::CreateTransform(qint32 functionId, const QVector<ASTNode*>& arguments)
{
    // The fixed argument indexes below depend on this match with the function table.
    if (ZCalcFunctionTable::GetArgumentCount(functionId) != arguments.size())
        return;
    double a = 0.0;
    double b = 0.0;
    int count = 0;
    int seriesPosition = 0;
    int independentPosition = -1;
    ZCalcFunctionBaseTransform* built = NewAggregate(functionId);
    // An aggregate that is already built is sent to the empty FuncNone case. It keeps the default
    // positions: series first, no independent argument.
    switch (built ? FuncNone : functionId) {
    case FuncNone:
        break;
    case FuncIntegral:
        built = new ZCalcIntegralTransform(functionId);
        independentPosition = 1;
        break;
    // The written order is span, series, independent variable, whereas the integral above starts
    // with the series.
    case FuncDerivative:
        if (!ReadCountArgument(arguments[0], 1, count))
            return;
        built = new ZCalcDerivativeTransform(functionId, count);
        seriesPosition = 1;
        independentPosition = 2;
        break;
    case FuncFirst:
        built = new ZCalcFirstTransform(functionId);
        break;
    // Zero is an accepted count here, unlike for the derivative, smooth and avgfilter.
    case FuncPrevious:
    case FuncDiff:
        if (!ReadCountArgument(arguments[0], 0, count))
            return;
        built = new ZCalcPreviousTransform(functionId, count, functionId == FuncDiff);
        seriesPosition = 1;
        break;
    case FuncPeriod:
    case FuncAmplitude: {
        double span = 0.0;
        // All three numbers must be constants; the series comes fourth, hence position 3.
        if (!ReadConstantArgument(arguments[0], a) || !ReadConstantArgument(arguments[1], b)
            || !ReadConstantArgument(arguments[2], span))
            return;
        built = new ZCalcWaveTransform(functionId, a, b, span);
        seriesPosition = 3;
        break;
    }
    case FuncPeakamp:
        if (!ReadConstantArgument(arguments[0], a))
            return;
        built = new ZCalcPeakAmpTransform(functionId, a);
        seriesPosition = 1;
        break;
    case FuncLimit:
    case FuncFilter:
        if (!ReadConstantArgument(arguments[0], a) || !ReadConstantArgument(arguments[1], b))
            return;
        built = new ZCalcFilterTransform(functionId, a, b);
        seriesPosition = 2;
        break;
    case FuncSmooth:
        if (!ReadCountArgument(arguments[0], 2, count))
            return;
        built = new ZCalcSmoothTransform(functionId, count);
        seriesPosition = 1;
        break;
    case FuncAvgfilter:
        if (!ReadCountArgument(arguments[0], 1, count))
            return;
        built = new ZCalcAverageFilterTransform(functionId, count);
        seriesPosition = 1;
        break;
    case FuncChgfilter:
        if (!ReadConstantArgument(arguments[0], a))
            return;
        built = new ZCalcChangeFilterTransform(functionId, a);
        seriesPosition = 1;
        break;
    case FuncTimefilter:
        if (!ReadConstantArgument(arguments[0], a))
            return;
        built = new ZCalcTimeFilterTransform(functionId, a);
        seriesPosition = 1;
        break;
    case FuncInrange:
        if (!ReadConstantArgument(arguments[0], a) || !ReadConstantArgument(arguments[1], b))
            return;
        built = new ZCalcInRangeTransform(functionId, a, b);
        seriesPosition = 2;
        break;
    case FuncTimeof:
        built = new ZCalcTimeofTransform(functionId);
        break;
    case FuncValueAt:
    case FuncTimeAt:
        if (!ReadConstantArgument(arguments[0], a))
            return;
        built = new ZCalcIndexedTransform(functionId, functionId == FuncValueAt, a);
        seriesPosition = 1;
        break;
    // Here the series is written first and the constant second, the reverse of the other functions
    // with a constant, so the series position stays 0.
    case FuncTimeAtValue:
        if (!ReadConstantArgument(arguments[1], a))
            return;
        built = new ZCalcTimeAtValueTransform(functionId, a);
        break;
    case FuncFinalValue:
        built = new ZCalcFinalValueTransform(functionId);
        break;
    default:
        return;
    }
    if (!built)
        return;
    // The clones go together with the prototype they were made from; otherwise runs seen earlier
    // would still be served by copies of the old transform.
    delete mPrototype;
    ClearSeriesInstances();
    mPrototype = built;
    mWholeSeries = built->NeedsWholeSeries();
    mIndependentValue = built->NeedsIndependentValue();
    // These nodes belong to the tree, so the binding must not be used for evaluation after they
    // are freed.
    mSeriesArgument = arguments[seriesPosition];
    mIndependentArgument = independentPosition >= 0 ? arguments[independentPosition] : nullptr;
}

// Looks in three places: the cached last clone, the prototype if the run needs no state of its
// own, then the map. A clone is made on the first request for a run, whichever method asks.
ZCalcFunctionBaseTransform* ZCalcTransformBinding::TransformForSeries(const QUuid& runId)
{
    if (!mPrototype)
        return nullptr;
    // Only a run that needs its own copy is remembered, so the common case asks nothing more.
    if (mLastInstance && SameRun(runId, mLastRunId))
        return mLastInstance;
    // A null run id is served by the prototype itself and never gets a map entry.
    if (runId.isNull() || !mPrototype->NeedsSeriesInstance(runId))
        return mPrototype;
    auto found = mSeriesInstances.find(runId);
    ZCalcFunctionBaseTransform* instance = nullptr;
    if (found != mSeriesInstances.end()) {
        instance = found->second;
    } else {
        // A failed clone is not stored, so the run's next row tries again.
        instance = mPrototype->Clone();
        if (!instance)
            return nullptr;
        mSeriesInstances.emplace(runId, instance);
    }
    // Id and pointer are updated together because the shortcut above trusts the pair. Alternating
    // between two stateful runs costs a map search at each switch.
    mLastRunId = runId;
    mLastInstance = instance;
    return instance;
}

// Without a transform the result is NoTransform and out is left as it was.
int ZCalcTransformBinding::ProcessPoint(
    const QUuid& runId, quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    ZCalcFunctionBaseTransform* transform = TransformForSeries(runId);
    return transform ? transform->ProcessPoint(row, in, out) : ZCalcFunctionBaseTransform::NoTransform;
}

int ZCalcTransformBinding::ProcessPointWithX(const QUuid& runId, quint32 row, const ZDataValue& x,
    const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    ZCalcFunctionBaseTransform* transform = TransformForSeries(runId);
    return transform ? transform->ProcessPointWithX(row, x, in, out)
                     : ZCalcFunctionBaseTransform::NoTransform;
}

// Unlike the point calls, this one also hands over the argument node and the context, so the
// transform can work on the series expression itself.
int ZCalcTransformBinding::ProcessSeries(const QUuid& runId, const quint8* angleMode,
    ZCalcEvaluationContext* context, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    ZCalcFunctionBaseTransform* transform = TransformForSeries(runId);
    return transform ? transform->ProcessSeries(angleMode, mSeriesArgument, context, in, out)
                     : ZCalcFunctionBaseTransform::NoTransform;
}

// A binding without a prototype answers true, as there is no transform to object.
bool ZCalcTransformBinding::CanEvaluateInline() const
{
    return !mPrototype || mPrototype->CanEvaluateInline();
}

// Goes through TransformForSeries, so merely asking can create the run's clone. False without a
// transform, with restartRow untouched.
bool ZCalcTransformBinding::GetRestartIndex(const QUuid& runId, quint32 changedRow, int& restartRow)
{
    ZCalcFunctionBaseTransform* transform = TransformForSeries(runId);
    return transform && transform->GetRestartIndex(changedRow, restartRow);
}

// Never null. The text belongs to the symbol, so the pointer lasts no longer than the symbol's
// name does.
const char* ZCalcTransformBinding::FunctionName() const
{
    return mFunctionSymbol && mFunctionSymbol->name ? mFunctionSymbol->name : "";
}

qint16 ZCalcTransformBinding::FunctionTokenSet() const
{
    return mFunctionSymbol ? mFunctionSymbol->tokenSet : 0;
}

qint32 ZCalcTransformBinding::FunctionId() const
{
    return mFunctionSymbol ? mFunctionSymbol->ftype : -2;
}

// The cached pointer is dropped along with the copies; were it kept, the shortcut in
// TransformForSeries would return a deleted clone for the last run. The prototype stays, so runs
// can get fresh clones afterwards.
void ZCalcTransformBinding::ClearSeriesInstances()
{
    mLastInstance = nullptr;
    for (auto& entry : mSeriesInstances)
        delete entry.second;
    mSeriesInstances.clear();
}

// A run served by the prototype has no entry, and nothing happens. mLastRunId may keep the
// forgotten id, since it is consulted only while mLastInstance is set.
void ZCalcTransformBinding::ForgetSeries(const QUuid& runId)
{
    auto found = mSeriesInstances.find(runId);
    if (found == mSeriesInstances.end())
        return;
    if (found->second == mLastInstance)
        mLastInstance = nullptr;
    delete found->second;
    mSeriesInstances.erase(found);
}
