#pragma once
#include <QtGlobal>

// Four 32-bit integers; a property value.
// Threading: a value.
struct FourInts
{
    qint32 mValue1 = 0;
    qint32 mValue2 = 0;
    qint32 mValue3 = 0;
    qint32 mValue4 = 0;

    bool operator==(const FourInts& other) const
    {
        return mValue1 == other.mValue1 && mValue2 == other.mValue2 && mValue3 == other.mValue3
            && mValue4 == other.mValue4;
    }
    bool operator!=(const FourInts& other) const { return !(*this == other); }
};
