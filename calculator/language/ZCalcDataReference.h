#pragma once
#include <QByteArray>
#include <QUuid>

struct ZCalcSymbol;

// What a bracketed reference of a formula names: made by the front end while scanning, consumed by
// the builder of the reference node.
struct ZCalcDataReference
{
    ZCalcSymbol* symbol = nullptr;
    int unitCode = -1;
    QUuid dataSetId;
    // The reference as written, kept only when no symbol was found.
    QByteArray text;
};
