#include "calculator/transforms/ZCalcPeakAmpTransform.h"

#include "calculator/transforms/ZCalcTransformPoint.h"

#include <cmath>
#include <limits>

ZCalcPeakAmpTransform::ZCalcPeakAmpTransform(qint32 functionId, double interval)
    : ZCalcFunctionTransformWD(functionId)
    , mInterval(interval)
{
    Reset();
}

void ZCalcPeakAmpTransform::ResetExtremes()
{
    mMinimum = ZDataValue::MakeSet(std::numeric_limits<double>::max());
    mMaximum = ZDataValue::MakeSet(-std::numeric_limits<double>::max());
    mSawValue = false;
}

void ZCalcPeakAmpTransform::Reset()
{
    mLastX = 0.0;
    ResetExtremes();
}

int ZCalcPeakAmpTransform::Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out)
{
    if (in.y.IsLessThan(mMinimum)) {
        mMinimum = in.y;
        mSawValue = true;
    }
    if (in.y.IsGreaterThan(mMaximum)) {
        mMaximum = in.y;
        mSawValue = true;
    }
    const double x = in.x.GetRealValue();
    if (std::isnan(x) || !(x - mLastX >= mInterval))
        return NoValue;
    mLastX = x;
    const bool sawValue = mSawValue;
    const double halfRange = (mMaximum.GetValue() - mMinimum.GetValue()) * 0.5;
    ResetExtremes();
    if (!sawValue)
        return NoValue;
    out.x = in.x;
    out.y = ZDataValue(in.y.GetFlags() | ZDataValue::StateSet, halfRange);
    return PointProduced;
}
