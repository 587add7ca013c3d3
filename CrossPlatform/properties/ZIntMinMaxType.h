#pragma once
#include <QMetaType>

// A property value for a pair of integer bounds, edited as two numbers. A plain value; any thread.
class ZIntMinMaxType
{
public:
    ZIntMinMaxType() = default;
    ZIntMinMaxType(int minimum, int maximum)
        : mMinimum(minimum)
        , mMaximum(maximum)
    {
    }
    bool operator==(const ZIntMinMaxType& other) const
    {
        return mMinimum == other.mMinimum && mMaximum == other.mMaximum;
    }
    bool operator!=(const ZIntMinMaxType& other) const { return !(*this == other); }
    bool operator<(const ZIntMinMaxType& other) const { return mMinimum < other.mMinimum; }

    // Registers the type with its comparators; the type's id.
    static int RegisterMetaType();

    int mMinimum = 0;
    int mMaximum = 100;
};

Q_DECLARE_METATYPE(ZIntMinMaxType)
