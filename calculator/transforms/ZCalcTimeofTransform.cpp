#include "calculator/transforms/ZCalcTimeofTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

int ZCalcTimeofTransform::ProcessPoint(quint32, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    out.x = in.x;
    out.y = in.x;
    return PointProduced;
}
