#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/transforms/ZCalcFunctionTransformWD.h"

// chgfilter(d, y): the first point, then only points that differ from the last passed value by more
// than d. Threading as its base.
class ZCalcChangeFilterTransform : public ZCalcFunctionTransformWD
{
public:
    ZCalcChangeFilterTransform(qint32 functionId, double minimumChange);

    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcChangeFilterTransform(mFunctionId, mMinimumChange);
    }
    int Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    void Reset() override { mHaveLast = false; }

private:
    double mMinimumChange;
    double mThreshold;
    bool mHaveLast = false;
    ZDataValue mLast;
};
