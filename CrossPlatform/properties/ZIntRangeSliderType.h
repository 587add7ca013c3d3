#pragma once
#include <QMetaType>

// A property value for a bounded integer shown as a slider with its value text. It has no ordering,
// so Qt compares two of its variants field by field, which is its equality. A plain value; any thread.
class ZIntRangeSliderType
{
public:
    ZIntRangeSliderType() = default;
    ZIntRangeSliderType(int minimum, int maximum, int value)
        : mMinimum(minimum)
        , mMaximum(maximum)
        , mValue(value)
    {
    }
    bool operator==(const ZIntRangeSliderType& other) const
    {
        return mMinimum == other.mMinimum && mMaximum == other.mMaximum && mValue == other.mValue;
    }
    bool operator!=(const ZIntRangeSliderType& other) const { return !(*this == other); }

    // Registers the type (no comparators); the type's id.
    static int RegisterMetaType();

    int mMinimum = 0;
    int mMaximum = 100;
    int mValue = 0;
};

Q_DECLARE_METATYPE(ZIntRangeSliderType)
