#pragma once
#include <QByteArray>
#include <QUuid>

// The parts of an encoded data reference, the form the calculator writes for a reference it inserts:
// "[", 0x1A, the data source's id in braces (38 characters), optionally 0x1B and a decimal unit code or
// 0x1C and a unit text, optionally 0x1D and the data set's id (38 characters), then 0x1A and "]".
struct ZCalcEncodedReference
{
    QUuid sourceId;
    bool hasUnitCode = false;
    int unitCode = -1;
    bool hasUnitText = false;
    QByteArray unitText;
    QUuid dataSetId;

    // False unless the text has the frame and a source id; every section is read within the text.
    static bool Parse(const QByteArray& text, ZCalcEncodedReference& parts);
};
