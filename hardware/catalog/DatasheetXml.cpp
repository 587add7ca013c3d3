/*
 * Scans the start of the bytes with a throwaway stream reader for a document type declaration,
 * then builds the DOM with a second reader that begins again at the first byte.
 */
#include "hardware/catalog/DatasheetXml.h"

#include <QXmlStreamReader>

bool ParseDatasheetXml(const QByteArray& bytes, QDomDocument& document, const char* where)
{
    QXmlStreamReader probe(bytes);
    while (!probe.atEnd()) {
        const QXmlStreamReader::TokenType token = probe.readNext();
        if (token == QXmlStreamReader::DTD) {
            qWarning("%s : document type declarations are not accepted", where);
            return false;
        }
        // A document type declaration must come before the root element, so the scan can stop
        // here.
        if (token == QXmlStreamReader::StartElement)
            break;
    }
    QXmlStreamReader reader(bytes);
    QString error;
    int line = 0;
    int column = 0;
    if (!document.setContent(&reader, false, &error, &line, &column)) {
        qWarning("%s : malformed XML at line %d column %d: %s", where, line, column, qPrintable(error));
        document.clear();
        return false;
    }
    return true;
}

