/*
 * Collects points in the history until a block is full, then emits one averaged point and empties
 * the history, so blocks never overlap.
 */
#include "calculator/transforms/ZCalcAverageFilterTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

ZCalcAverageFilterTransform::ZCalcAverageFilterTransform(qint32 functionId, int blockSize)
    : ZCalcFunctionTransformWHP(functionId, static_cast<quint32>(blockSize))
    , mBlockSize(blockSize)
{
}

int ZCalcAverageFilterTransform::AccumulateWithX(
    const ZDataValue&, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    return Accumulate(in, out);
}

int ZCalcAverageFilterTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (!mHistory.Push(in.x, in.y))
        return NoValue;
    // The sum starts with the newest point, hence the loop stops before the last entry. With n =
    // 3, the points (0, 1), (1, 2), (2, 6) give y = 9 / 3 = 3 at x = (2 + 0) / 2 = 1.
    ZDataValue sum = in.y;
    for (int i = 0; i + 1 < mHistory.Size(); ++i)
        sum.AddValue(mHistory.At(i).y);
    out.x = in.x.Sum(mHistory.At(0).x).DivideByDouble(2.0);
    out.y = sum.DivideByDouble(mBlockSize);
    Reset();
    return PointProduced;
}
