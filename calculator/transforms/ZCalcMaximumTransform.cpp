#include "calculator/transforms/ZCalcMaximumTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

int ZCalcMaximumTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    return AccumulateExtreme(in, out, false);
}

void ZCalcMaximumTransform::Reset()
{
    ResetExtreme();
}
