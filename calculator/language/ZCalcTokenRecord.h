#pragma once
#include <QByteArray>

// One token of a token scan: its code (269 for a lone "[", 258 for other unknown text), its text and
// its byte offset in the scanned text, from 0.
struct ZCalcTokenRecord
{
    int code = 0;
    QByteArray text;
    int column = 0;
};
