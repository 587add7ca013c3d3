#pragma once

// Four doubles, compared as numbers (NaN is never equal); the components of a colour.
// Threading: a value.
struct FourDoubles
{
    double mValue1 = 0.0;
    double mValue2 = 0.0;
    double mValue3 = 0.0;
    double mValue4 = 0.0;

    bool operator==(const FourDoubles& other) const
    {
        return mValue1 == other.mValue1 && mValue2 == other.mValue2 && mValue3 == other.mValue3
            && mValue4 == other.mValue4;
    }
    bool operator!=(const FourDoubles& other) const { return !(*this == other); }
};
