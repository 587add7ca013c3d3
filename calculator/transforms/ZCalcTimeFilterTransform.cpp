#include "calculator/transforms/ZCalcTimeFilterTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

ZCalcTimeFilterTransform::ZCalcTimeFilterTransform(qint32 functionId, double startX)
    : ZCalcFunctionTransform(functionId)
    , mStartX(ZDataValue::MakeSet(startX))
{
}

int ZCalcTimeFilterTransform::ProcessPoint(quint32, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (!in.x.IsGreaterOrEqual(mStartX))
        return NoValue;
    out.x = in.x.Difference(mStartX);
    out.y = in.y;
    return PointProduced;
}
