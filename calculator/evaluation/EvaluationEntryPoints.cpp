/*
 * Sets up a context for each way of asking for a value and runs the tree through RecEvaluate.
 * StartContext gives x and y a set 0, the entry points add their x and their sources, and Finish
 * evaluates and copies status, x and y to the result. x is read back from the context because a
 * series function in the tree may replace it.
 */
#include "calculator/evaluation/EvaluationEntryPoints.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "calculator/evaluation/Evaluator.h"
#include "calculator/evaluation/ZCalcEvaluationContext.h"

#include <cmath>

namespace {

void Finish(
    const quint8* angleMode, ZCalcEvaluationResult& result, ASTNode* root, ZCalcEvaluationContext& context)
{
    // The transform flag makes a series call at the root compute its value even when a precomputed
    // one is bound.
    RecEvaluate(angleMode, context.mY, root, &context, true);
    result.mStatus = context.mStatus;
    result.mX = context.mX;
    result.mY = context.mY;
}

ZCalcEvaluationContext StartContext()
{
    ZCalcEvaluationContext context;
    context.mX = ZDataValue::MakeSet(0.0);
    context.mY = ZDataValue::MakeSet(0.0);
    return context;
}

} // namespace

void EvaluateAtIndex(const quint8* angleMode, ZCalcEvaluationResult& result, ASTNode* root,
    const QUuid& runId, qint32 row, qint32 xColumn, const QVector<ZCalcSymbolBinding>* bindings,
    CalculationDataReader* reader, const QVector<ZDataValue>* inputValues)
{
    ZCalcEvaluationContext context = StartContext();
    context.mRunId = runId;
    context.mRow = row;
    context.mReader = reader;
    context.mInputValues = inputValues;
    context.mBindings = bindings;
    if (xColumn == -1) {
        context.mX = ZDataValue::MakeSet(static_cast<double>(row) + 1.0);
        Finish(angleMode, result, root, context);
        return;
    }
    ZDataValue x;
    if (reader && bindings && reader->ReadColumnValue(xColumn, row, x) == 0) {
        context.mX = x;
        Finish(angleMode, result, root, context);
        return;
    }
    // Nothing was evaluated, so x and y are still the 0 from StartContext.
    result.mStatus = ZCalcEvaluationContext::NoColumn;
    result.mX = context.mX;
    result.mY = context.mY;
}

void EvaluateAtValue(
    const quint8* angleMode, ZCalcEvaluationResult& result, ASTNode* root, const ZDataValue& x)
{
    ZCalcEvaluationContext context = StartContext();
    context.mX = x;
    // Points at the caller's x, which outlives this context.
    context.mFallbackValue = &x;
    Finish(angleMode, result, root, context);
}

void EvaluateWithParameters(const quint8* angleMode, ZCalcEvaluationResult& result, ASTNode* root,
    const ZDataValue& x, const std::vector<double>* parameters)
{
    ZCalcEvaluationContext context = StartContext();
    context.mX = x;
    context.mFallbackValue = &x;
    context.mParameters = parameters;
    Finish(angleMode, result, root, context);
}

void EvaluateConstant(const quint8* angleMode, ZCalcEvaluationResult& result, ASTNode* root)
{
    ZCalcEvaluationContext context = StartContext();
    Finish(angleMode, result, root, context);
    if ((result.mStatus == 0 || result.mStatus == 2) && result.mY.GetAttribute() == 0)
        result.mStatus = 1;
}

// The factors need not be whole: 4.5 gives 4.5 * 3.5 * 2.5 * 1.5 = 59.0625. NaN fails the loop
// test at once and gives 1.
double Factorial(double a)
{
    double product = 1.0;
    for (double factor = a; factor > 1.0; factor -= 1.0) {
        product *= factor;
        if (std::isinf(product))
            break;
    }
    return product;
}
