#pragma once

// Three doubles, compared as numbers (NaN is never equal); a property value.
// Threading: a value.
struct ThreeDoubles
{
    double mValue1 = 0.0;
    double mValue2 = 0.0;
    double mValue3 = 0.0;

    bool operator==(const ThreeDoubles& other) const
    {
        return mValue1 == other.mValue1 && mValue2 == other.mValue2 && mValue3 == other.mValue3;
    }
    bool operator!=(const ThreeDoubles& other) const { return !(*this == other); }
};
