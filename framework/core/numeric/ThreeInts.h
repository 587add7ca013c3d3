#pragma once
#include <QtGlobal>

// Three 32-bit integers; a property value.
// Threading: a value.
struct ThreeInts
{
    qint32 mValue1 = 0;
    qint32 mValue2 = 0;
    qint32 mValue3 = 0;

    bool operator==(const ThreeInts& other) const
    {
        return mValue1 == other.mValue1 && mValue2 == other.mValue2 && mValue3 == other.mValue3;
    }
    bool operator!=(const ThreeInts& other) const { return !(*this == other); }
};
