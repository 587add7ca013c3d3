#pragma once
#include <QByteArray>
#include <QDomDocument>

// Parses the XML bytes of the catalog or of a string file. A document type declaration is refused,
// so no entity declared inside the file can expand. False, with a log line naming "where", leaves
// the document empty.
bool ParseDatasheetXml(const QByteArray& bytes, QDomDocument& document, const char* where);
