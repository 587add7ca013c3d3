#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"

// A selection tool whose selection the test sets: a horizontal extent, or none.
class ScriptedSelectionTool : public ZGraphSelectionTool
{
public:
    bool HasSelection() const override { return mHasSelection; }
    bool GetHorizontalExtent(double& minimum, double& maximum) const override
    {
        if (!mHasSelection)
            return false;
        minimum = mMinimum;
        maximum = mMaximum;
        return true;
    }
    bool IsRangeLimited() const override { return mLimited; }

    bool mHasSelection = false;
    bool mLimited = false;
    double mMinimum = 0.0;
    double mMaximum = 0.0;
};
