#pragma once
#include <QMetaType>

// A property value for a bounded floating-point number, edited with a slider. Its three numbers must
// compare equal for two values to be equal, so a NaN anywhere makes a value unequal to every other,
// itself included. A plain value; any thread.
class ZDoubleRangeType
{
public:
    ZDoubleRangeType() = default;
    ZDoubleRangeType(double minimum, double maximum, double value)
        : mMinimum(minimum)
        , mMaximum(maximum)
        , mValue(value)
    {
    }
    bool operator==(const ZDoubleRangeType& other) const
    {
        return mMinimum == other.mMinimum && mMaximum == other.mMaximum && mValue == other.mValue;
    }
    bool operator!=(const ZDoubleRangeType& other) const { return !(*this == other); }
    bool operator<(const ZDoubleRangeType& other) const { return mMinimum < other.mMinimum; }

    // Registers the type with its comparators; the type's id.
    static int RegisterMetaType();

    double mMinimum = 0.0;
    double mMaximum = 100.0;
    double mValue = 0.0;
};

Q_DECLARE_METATYPE(ZDoubleRangeType)
