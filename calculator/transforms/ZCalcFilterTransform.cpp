/*
 * Compares each point with two fixed bounds and passes, drops or clamps it without keeping
 * anything from row to row. The function id given at construction picks between dropping and
 * clamping.
 */
#include "calculator/transforms/ZCalcFilterTransform.h"

#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/transforms/ZCalcTransformPoint.h"

ZCalcFilterTransform::ZCalcFilterTransform(qint32 functionId, double low, double high)
    : ZCalcFunctionTransform(functionId)
    , mDropOutside(functionId == ZCalcParserLib::FuncFilter)
    , mLow(ZDataValue::MakeSet(low))
    , mHigh(ZDataValue::MakeSet(high))
{
}

int ZCalcFilterTransform::ProcessPoint(quint32, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    out = in;
    // A y that is not usable cannot be compared, so the point passes unchanged, even when
    // filtering.
    if (!in.y.IsUsable())
        return PointProduced;
    const ZDataValue* bound = nullptr;
    // Both bounds belong to the range: with 0 and 10, a y of 10 passes as it is, while 12 is
    // dropped or becomes 10.
    if (in.y.IsLessThan(mLow))
        bound = &mLow;
    else if (in.y.IsGreaterThan(mHigh))
        bound = &mHigh;
    if (!bound)
        return PointProduced;
    if (mDropOutside)
        return NoValue;
    out.y = ZDataValue(in.y.GetFlags() | ZDataValue::StateSet, bound->GetRealValue());
    return PointProduced;
}
