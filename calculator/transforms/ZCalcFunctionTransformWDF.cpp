#include "calculator/transforms/ZCalcFunctionTransformWDF.h"

bool ZCalcFunctionTransformWDF::Counts(const ZDataValue& y) const
{
    return !mSingle || y.IsUsable();
}

void ZCalcFunctionTransformWDF::TrackExtreme(const ZDataValue& y, bool below)
{
    if (mExtreme.IsUnset()) {
        if (y.IsUsable())
            mExtreme = y;
    } else if (below ? y.IsLessThan(mExtreme) : y.IsGreaterThan(mExtreme)) {
        mExtreme = y;
    }
}

ZDataValue ZCalcFunctionTransformWDF::ExtremeResult(const ZDataValue& y) const
{
    if (mCount == 0 || mExtreme.IsUnset())
        return ZDataValue();
    return ZDataValue(y.GetFlags() | ZDataValue::StateSet, mExtreme.GetValue());
}
