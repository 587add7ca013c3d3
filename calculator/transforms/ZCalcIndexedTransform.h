#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/transforms/ZCalcFunctionTransform.h"

// valueAt(n, y) and timeAt(n, y): the y or the x of row n (1-based), at that row only. Threading as its
// base.
class ZCalcIndexedTransform : public ZCalcFunctionTransform
{
public:
    ZCalcIndexedTransform(qint32 functionId, bool returnValue, double rowNumber);

    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcIndexedTransform(mFunctionId, mReturnValue, mTargetRow + 1.0);
    }
    int ProcessPoint(quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;

private:
    bool mReturnValue;
    bool mFound = false;
    double mTargetRow;
    ZDataValue mStored;
};
