#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/model/IScaleValueControllerOwner.h"

// An axis as its scale values see it: fixed bounds of the major division count and an orientation,
// which tests, fuzz targets and benchmarks set directly.
class FakeScaleValueOwner : public IScaleValueControllerOwner
{
public:
    FakeScaleValueOwner(int minimum, int maximum, bool horizontal = true)
        : mMinimum(minimum)
        , mMaximum(maximum)
        , mHorizontal(horizontal)
    {
    }

    int GetMinimumMajorDivisionCount() const override { return mMinimum; }
    int GetMaximumMajorDivisionCount() const override { return mMaximum; }
    bool IsHorizontal() const override { return mHorizontal; }
    bool UsesFixedIndependentRange() const override { return mFixedIndependentRange; }

    int mMinimum;
    int mMaximum;
    bool mHorizontal;
    bool mFixedIndependentRange = false;
};
