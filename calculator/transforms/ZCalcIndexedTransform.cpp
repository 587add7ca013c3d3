#include "calculator/transforms/ZCalcIndexedTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

ZCalcIndexedTransform::ZCalcIndexedTransform(qint32 functionId, bool returnValue, double rowNumber)
    : ZCalcFunctionTransform(functionId)
    , mReturnValue(returnValue)
    , mTargetRow(rowNumber - 1.0)
{
}

int ZCalcIndexedTransform::ProcessPoint(quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (row == 0 && !mFound)
        mStored = ZDataValue();
    if (static_cast<double>(row) != mTargetRow)
        return NoValue;
    mFound = true;
    mStored = mReturnValue ? in.y : in.x;
    out.x = in.x;
    out.y = mStored;
    return PointProduced;
}
