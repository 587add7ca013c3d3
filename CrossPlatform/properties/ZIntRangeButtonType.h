#pragma once
#include <QMetaType>

// A property value for a bounded integer, edited through a tool button whose pop-up is a slider.
class ZIntRangeButtonType
{
public:
    ZIntRangeButtonType() = default;
    ZIntRangeButtonType(int minimum, int maximum, int value)
        : mMinimum(minimum)
        , mMaximum(maximum)
        , mValue(value)
    {
    }
    bool operator==(const ZIntRangeButtonType& other) const
    {
        return mMinimum == other.mMinimum && mMaximum == other.mMaximum && mValue == other.mValue;
    }
    bool operator!=(const ZIntRangeButtonType& other) const { return !(*this == other); }
    bool operator<(const ZIntRangeButtonType& other) const { return mValue < other.mValue; }

    // Registers the type with its comparators; the type's id.
    static int RegisterMetaType();

    int mMinimum = 0;
    int mMaximum = 100;
    int mValue = 0;
};
Q_DECLARE_METATYPE(ZIntRangeButtonType)
