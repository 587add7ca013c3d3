#pragma once
#include "calculator/transforms/ZCalcFunctionTransformWHP.h"

// previous(k, y) and diff(k, y): the value k rows back, or the change since then; nothing for the first
// k rows. Threading as its base.
class ZCalcPreviousTransform : public ZCalcFunctionTransformWHP
{
public:
    ZCalcPreviousTransform(qint32 functionId, int rowsBack, bool difference);

    ZCalcFunctionBaseTransform* Clone() const override
    {
        return new ZCalcPreviousTransform(mFunctionId, mRowsBack, mDifference);
    }
    int AccumulateWithX(
        const ZDataValue& x, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    int Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    void Reset() override { mHistory.Clear(); }

private:
    int mRowsBack;
    bool mDifference;
};
