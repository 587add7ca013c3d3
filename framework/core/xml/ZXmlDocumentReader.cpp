#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDebug>
#include <QDomDocument>
#include <QXmlStreamReader>

namespace {

bool Fail(const QString& reason, QDomDocument& document, QString* errorText)
{
    qWarning().noquote() << "ZXmlDocumentReader::Read :" << reason;
    document = QDomDocument();
    if (errorText) {
        *errorText = reason;
    }
    return false;
}

QString Position(const QXmlStreamReader& reader)
{
    return QStringLiteral("line %1, column %2").arg(reader.lineNumber()).arg(reader.columnNumber());
}

} // namespace

bool ZXmlDocumentReader::Read(
    const QByteArray& bytes, qint64 maximumSize, QDomDocument& document, QString* errorText)
{
    if (bytes.size() > maximumSize) {
        return Fail(QStringLiteral("document of %1 bytes exceeds the limit of %2 bytes")
                        .arg(bytes.size())
                        .arg(maximumSize),
            document, errorText);
    }

    // First pass: shape checks on the stream, before any DOM node exists.
    QXmlStreamReader scanner(bytes);
    int depth = 0;
    while (!scanner.atEnd()) {
        switch (scanner.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > MaximumDepth) {
                return Fail(QStringLiteral("elements nested deeper than %1 at %2")
                                .arg(MaximumDepth)
                                .arg(Position(scanner)),
                    document, errorText);
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
            return Fail(QStringLiteral("document type declaration refused at %1").arg(Position(scanner)),
                document, errorText);
        default:
            break;
        }
    }
    if (scanner.hasError()) {
        return Fail(
            QStringLiteral("%1 at %2").arg(scanner.errorString(), Position(scanner)), document, errorText);
    }

    // Second pass with the same parser, so both passes see the same document.
    QXmlStreamReader reader(bytes);
    QString message;
    int line = 0;
    int column = 0;
    QDomDocument parsed;
    if (!parsed.setContent(&reader, false, &message, &line, &column)) {
        return Fail(QStringLiteral("%1 at line %2, column %3").arg(message).arg(line).arg(column), document,
            errorText);
    }
    document = parsed;
    return true;
}
