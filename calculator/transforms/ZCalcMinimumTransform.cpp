#include "calculator/transforms/ZCalcMinimumTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

int ZCalcMinimumTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    return AccumulateExtreme(in, out, true);
}

void ZCalcMinimumTransform::Reset()
{
    ResetExtreme();
}
