#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/transforms/ZCalcFunctionTransformWD.h"

// first: the value of row 0 at every row. Later rows come in any order; only a change of row 0
// restarts the series. Threading as its base.
class ZCalcFirstTransform : public ZCalcFunctionTransformWD
{
public:
    using ZCalcFunctionTransformWD::ZCalcFunctionTransformWD;

    ZCalcFunctionBaseTransform* Clone() const override { return new ZCalcFirstTransform(mFunctionId); }
    bool GetRestartIndex(quint32 changedRow, int& restartRow) const override;
    int ProcessPoint(quint32 row, const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    int Accumulate(const ZCalcTransformPoint& in, ZCalcTransformPoint& out) override;
    void Reset() override;

private:
    bool mHaveFirst = false;
    ZDataValue mFirst;
};
