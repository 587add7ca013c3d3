#pragma once
#include <QStringList>

// An integer, a list of texts and a second integer; a property value compared member by member.
// Threading: a value.
struct IntTextListInt
{
    qint32 mValue = 0;
    QStringList mTexts;
    qint32 mValue2 = 0;

    bool operator==(const IntTextListInt& other) const
    {
        return mValue == other.mValue && mTexts == other.mTexts && mValue2 == other.mValue2;
    }
    bool operator!=(const IntTextListInt& other) const { return !(*this == other); }
};
