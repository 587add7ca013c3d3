#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"

#include <QDomDocument>

ZMetaDataAttributes ZMetaDataAttributes::Read(const QString& propertyName, const QString& metaDataXml)
{
    ZMetaDataAttributes attributes;
    QDomDocument document(QStringLiteral("tmpXML"));
    // A text that does not parse reads as no attributes, whatever part of it the parser kept.
    if (!document.setContent(metaDataXml) || !document.hasChildNodes())
        return attributes;
    const QString pair = QStringLiteral("signalSlotPair");
    for (QDomElement element = document.firstChildElement(propertyName).firstChildElement();
         !element.isNull(); element = element.nextSiblingElement()) {
        const QString tag = element.tagName();
        attributes.mElements.append({ tag, ZPropertyMetaData::DecodeFromXml(element.text()) });
        if (tag == pair)
            attributes.mSignalSlotPairs.append(
                { element.attribute(QStringLiteral("signal")), element.attribute(QStringLiteral("slot")) });
    }
    return attributes;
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
