#include "calculator/transforms/ZCalcFunctionBaseTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

bool ZCalcFunctionBaseTransform::GetRestartIndex(quint32, int&) const
{
    return false;
}

int ZCalcFunctionBaseTransform::ProcessSeries(
    const quint8*, ASTNode*, ZCalcEvaluationContext*, const ZCalcTransformPoint&, ZCalcTransformPoint&)
{
    return NoValue;
}

int ZCalcFunctionBaseTransform::ProcessPointWithX(
    quint32 row, const ZDataValue&, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    return ProcessPoint(row, in, out);
}
