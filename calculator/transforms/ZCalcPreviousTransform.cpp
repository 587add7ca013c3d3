#include "calculator/transforms/ZCalcPreviousTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

ZCalcPreviousTransform::ZCalcPreviousTransform(qint32 functionId, int rowsBack, bool difference)
    : ZCalcFunctionTransformWHP(functionId, static_cast<quint32>(rowsBack) + 1)
    , mRowsBack(rowsBack)
    , mDifference(difference)
{
}

int ZCalcPreviousTransform::AccumulateWithX(
    const ZDataValue&, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    return Accumulate(in, out);
}

int ZCalcPreviousTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (!mHistory.Push(in.x, in.y))
        return NoValue;
    const ZDataValue& back = mHistory.At(0).y;
    out.x = in.x;
    out.y = mDifference ? in.y.Difference(back) : back;
    return PointProduced;
}
