#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"

#include <QXmlStreamReader>

namespace {

bool IsXmlWhitespace(const QString& text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')
            && c != QLatin1Char('\r'))
            return false;
    }
    return true;
}

} // namespace

ZMetaDataAttributes ZMetaDataAttributes::Read(const QString& propertyName, const QString& metaDataXml)
{
    // One pass of a stream reader, no document. An element's text is that of all its descendants, as a
    // parsed document gives it: each run of characters between two pieces of markup, references
    // resolved, is left out when it is whitespace only; CDATA always counts.
    QXmlStreamReader reader(metaDataXml);
    reader.setNamespaceProcessing(false);
    const QString pair = QStringLiteral("signalSlotPair");
    ZMetaDataAttributes read;
    int depth = 0;
    bool rootIsProperty = false;
    QString tag;
    QString text;
    QString run;
    const auto endRun = [&]() {
        if (!IsXmlWhitespace(run))
            text += run;
        run.clear();
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const bool inside = depth >= 2 && rootIsProperty;
        if (token == QXmlStreamReader::Characters && !reader.isCDATA()) {
            if (inside)
                run += reader.text();
            continue;
        }
        if (inside)
            endRun();
        switch (token) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 1) {
                rootIsProperty = reader.qualifiedName() == propertyName;
            } else if (depth == 2 && rootIsProperty) {
                tag = reader.qualifiedName().toString();
                text.clear();
                if (tag == pair) {
                    const QXmlStreamAttributes attributes = reader.attributes();
                    read.mSignalSlotPairs.append({ attributes.value(QLatin1String("signal")).toString(),
                        attributes.value(QLatin1String("slot")).toString() });
                }
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 2 && rootIsProperty)
                read.mElements.append({ tag, ZPropertyMetaData::DecodeFromXml(text) });
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (inside)
                text += reader.text();
            break;
        default:
            break;
        }
    }
    // A text that does not parse reads as no attributes, whatever came before the fault.
    if (reader.hasError())
        return ZMetaDataAttributes();
    return read;
}

QString ZMetaDataAttributes::Value(const QString& attributeName) const
{
    for (const auto& element : mElements) {
        if (element.first == attributeName)
            return element.second;
    }
    return QString();
}

bool ZMetaDataAttributes::IsFacing(int facing) const
{
    const QString text = Value(QStringLiteral("facing"));
    return !text.isEmpty() && (text.toInt() & facing) != 0;
}
