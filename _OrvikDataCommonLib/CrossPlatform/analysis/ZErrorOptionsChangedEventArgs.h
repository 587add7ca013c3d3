#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ZData {
// The error options of a bundle input changed: the input's index, whether its error bars show,
// whether an accuracy changed, the side (0 maximum, 1 minimum), the new value and the accuracy type.
class ZErrorOptionsChangedEventArgs : public ZEventArgs
{
public:
    ZErrorOptionsChangedEventArgs(
        int inputIndex, bool errorBarsVisible, bool accuracyChanged, int side, double value, int accuracyType)
        : mInputIndex(inputIndex)
        , mErrorBarsVisible(errorBarsVisible)
        , mAccuracyChanged(accuracyChanged)
        , mSide(side)
        , mValue(value)
        , mAccuracyType(accuracyType)
    {
    }

    int mInputIndex;
    bool mErrorBarsVisible;
    bool mAccuracyChanged;
    int mSide;
    double mValue;
    int mAccuracyType;
};
} // namespace ZData
