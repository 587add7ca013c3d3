#include "calculator/transforms/ZCalcIntegralTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

ZCalcIntegralTransform::ZCalcIntegralTransform(qint32 functionId)
    : ZCalcFunctionTransformWHP(functionId, 2)
{
}

int ZCalcIntegralTransform::AccumulateWithX(
    const ZDataValue& x, const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    // A dropped sample is left out: the next step spans the gap from the last usable point.
    if (!in.x.IsUsable() || !in.y.IsUsable())
        return NoValue;
    if (!mHistory.Push(in.x, in.y, x))
        return NoValue;
    const ZCalcPointHistory::Record& older = mHistory.At(0);
    out.x = older.t.Sum(x).DivideByDouble(2.0);
    const ZDataValue step = in.x.Difference(older.x).Product(in.y.Sum(older.y)).DivideByDouble(2.0);
    mIntegral.AddValue(step);
    if (step.IsUsable())
        mExactIntegral.Add(step.GetValue());
    out.y = mIntegral.IsUsable() ? ZDataValue(mIntegral.GetAttribute(), mExactIntegral.Get()) : mIntegral;
    return PointProduced;
}

int ZCalcIntegralTransform::Accumulate(const ZCalcTransformPoint&, ZCalcTransformPoint&)
{
    return NoIndependentValue;
}

void ZCalcIntegralTransform::Reset()
{
    mIntegral = ZDataValue::MakeSet(0.0);
    mExactIntegral.Clear();
    mHistory.Clear();
}
