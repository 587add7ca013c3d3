#include "calculator/transforms/ZCalcFunctionTransformWHP.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

ZCalcFunctionTransformWHP::ZCalcFunctionTransformWHP(qint32 functionId, quint32 historyCapacity)
    : ZCalcFunctionBaseTransform(functionId)
{
    mHistory.SetCapacity(historyCapacity);
}

int ZCalcFunctionTransformWHP::ProcessPoint(
    quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    return TakeRow(row) ? Accumulate(in, out) : OutOfSequence;
}

int ZCalcFunctionTransformWHP::ProcessPointWithX(
    quint32 row, const ZDataValue& x, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    return TakeRow(row) ? AccumulateWithX(x, in, out) : OutOfSequence;
}
