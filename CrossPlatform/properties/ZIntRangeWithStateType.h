#pragma once
#include <QMetaType>

// A property value for a bounded integer with a switch, shown as a slider that the switch enables.
// A plain value; any thread.
class ZIntRangeWithStateType
{
public:
    ZIntRangeWithStateType() = default;
    ZIntRangeWithStateType(int minimum, int maximum, int value, bool state)
        : mMinimum(minimum)
        , mMaximum(maximum)
        , mValue(value)
        , mState(state)
    {
    }
    bool operator==(const ZIntRangeWithStateType& other) const
    {
        return mMinimum == other.mMinimum && mMaximum == other.mMaximum && mValue == other.mValue
            && mState == other.mState;
    }
    bool operator!=(const ZIntRangeWithStateType& other) const { return !(*this == other); }
    bool operator<(const ZIntRangeWithStateType& other) const { return mMinimum < other.mMinimum; }

    // Registers the type with its comparators; the type's id.
    static int RegisterMetaType();

    int mMinimum = 0;
    int mMaximum = 100;
    int mValue = 0;
    bool mState = false;
};

Q_DECLARE_METATYPE(ZIntRangeWithStateType)
