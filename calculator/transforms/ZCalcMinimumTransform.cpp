#include "calculator/transforms/ZCalcMinimumTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

int ZCalcMinimumTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (Counts(in.y))
        ++mCount;
    TrackExtreme(in.y, true);
    out.x = in.x;
    out.y = ExtremeResult(in.y);
    return ResultCode();
}

void ZCalcMinimumTransform::Reset()
{
    mCount = 0;
    mExtreme = ZDataValue();
}
