#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/transforms/ZCalcFunctionTransformWD.h"

// peakamp(d, y): half the range of y over each interval of at least d in x, counted from x = 0; an
// interval without a usable y has no value. Threading as its base.
class ZCalcPeakAmpTransform : public ZCalcFunctionTransformWD
{
public:
    ZCalcPeakAmpTransform(qint32 functionId, double interval);

    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcPeakAmpTransform(mFunctionId, mInterval);
    }
    int Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    void Reset() override;

private:
    void ResetExtremes();

    double mInterval;
    double mLastX = 0.0;
    ZDataValue mMinimum;
    ZDataValue mMaximum;
    bool mSawValue = false;
};
