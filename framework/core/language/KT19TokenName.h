#pragma once
#include <QString>

// One further name of a calculator function, as the older desktop program wrote it in one language.
// Threading: a value.
struct KT19TokenName
{
    int mTokenId = 0;
    quint16 mLanguageId = 0;
    QString mText;
};
