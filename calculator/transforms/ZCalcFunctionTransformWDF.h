#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/transforms/ZCalcFunctionTransformWD.h"
#include "framework/core/numeric/CompensatedSum.h"

// The running aggregates (count, min, max, sum, avg, stddev) and their single-value forms, which answer
// code 2. Either form counts only usable values, so a dropped sample leaves the rest of the run its
// aggregates. Threading as its base.
class ZCalcFunctionTransformWDF : public ZCalcFunctionTransformWD
{
public:
    ZCalcFunctionTransformWDF(qint32 functionId, bool single)
        : ZCalcFunctionTransformWD(functionId)
        , mSingle(single)
    {
    }

    bool IsSingle() const { return mSingle; }

protected:
    // Whether a point with this value counts.
    static bool Counts(const ZDataValue& y) { return y.IsUsable(); }
    int ResultCode() const { return mSingle ? SingleValue : PointProduced; }
    // min (below) and max: the least or greatest usable value so far, with the flags of the row's value;
    // unset while nothing counted. A value replaces the extreme only beyond the data values' tolerance
    // taken relative to their magnitude.
    int AccumulateExtreme(const ZCalcTransformPoint& in, ZCalcTransformPoint& out, bool below);
    void ResetExtreme();

    bool mSingle;
    quint32 mCount = 0;
    ZDataValue mExtreme;
    ZDataValue mSum = ZDataValue::MakeSet(0.0);
    // The value of mSum without the rounding of each addition; mSum keeps the flags and the state.
    CompensatedSum mExactSum;
    // mSum with the exact sum's value, while it holds a usable number.
    ZDataValue ExactSum() const
    {
        return mSum.IsUsable() ? ZDataValue(mSum.GetAttribute(), mExactSum.Get()) : mSum;
    }
};
