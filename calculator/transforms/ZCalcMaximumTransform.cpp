#include "calculator/transforms/ZCalcMaximumTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

int ZCalcMaximumTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (Counts(in.y))
        ++mCount;
    TrackExtreme(in.y, false);
    out.x = in.x;
    out.y = ExtremeResult(in.y);
    return ResultCode();
}

void ZCalcMaximumTransform::Reset()
{
    mCount = 0;
    mExtreme = ZDataValue();
}
