#include "calculator/transforms/ZCalcTimeAtValueTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

#include <cmath>

int ZCalcTimeAtValueTransform::ProcessPoint(quint32, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (!in.y.IsUsable() || !(std::fabs(mTarget - in.y.GetValue()) <= std::fabs(mTarget * 1e-5)))
        return NoValue;
    out.x = in.x;
    out.y = in.x;
    return PointProduced;
}
