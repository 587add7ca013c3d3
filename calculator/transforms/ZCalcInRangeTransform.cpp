#include "calculator/transforms/ZCalcInRangeTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

ZCalcInRangeTransform::ZCalcInRangeTransform(qint32 functionId, double low, double high)
    : ZCalcFunctionTransform(functionId)
    , mLow(ZDataValue::MakeSet(low))
    , mHigh(ZDataValue::MakeSet(high))
{
}

int ZCalcInRangeTransform::ProcessPoint(quint32, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    out = in;
    if (in.y.IsUsable())
        out.y = ZDataValue::MakeSet(in.y.IsLessThan(mLow) || in.y.IsGreaterThan(mHigh) ? 0.0 : 1.0);
    return PointProduced;
}
