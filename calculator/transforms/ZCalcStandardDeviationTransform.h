#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/RunningDeviation.h"
#include "calculator/transforms/ZCalcFunctionTransformWDF.h"

// stddev and singleStddev: the sample standard deviation of the points counted so far, carrying the
// flags of every counted value. Threading as its base.
class ZCalcStandardDeviationTransform : public ZCalcFunctionTransformWDF
{
public:
    using ZCalcFunctionTransformWDF::ZCalcFunctionTransformWDF;

    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcStandardDeviationTransform(mFunctionId, mSingle);
    }
    int Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    void Reset() override;

private:
    RunningDeviation mDeviation;
    quint32 mFlags = 0;
};
