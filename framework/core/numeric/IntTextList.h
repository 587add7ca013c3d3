#pragma once
#include <QStringList>

// An integer and a list of texts; a property value compared member by member.
// Threading: a value.
struct IntTextList
{
    qint32 mValue = 0;
    QStringList mTexts;

    bool operator==(const IntTextList& other) const
    {
        return mValue == other.mValue && mTexts == other.mTexts;
    }
    bool operator!=(const IntTextList& other) const { return !(*this == other); }
};
