#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationWorkOrder.h"

#include <algorithm>

bool CalculationWorkOrder::Absorb(const CalculationWorkOrder& newer)
{
    if (newer.mKind == WorkOrderDeleted || newer.mKind != mKind)
        return false;
    const uint32_t a = newer.mFirst;
    const uint32_t b = newer.mLast;
    if (a >= mFirst) {
        // A range inside this one is computed again on its own: its rows changed after this order
        // was made.
        if (b <= mLast)
            return false;
        if (a > mLast && a != mLast + 1)
            return false;
        if (b == 0 || b - mFirst >= MaxRows)
            return false;
        mLast = b;
    } else if (b < mFirst) {
        if (mFirst != b + 1)
            return false;
        mFirst = a;
    } else {
        mFirst = a;
        mLast = std::max(mLast, b);
    }
    mRebuilt = mRebuilt || newer.mRebuilt;
    // The newest constants apply to every row not computed yet.
    mConstants = newer.mConstants;
    return true;
}
