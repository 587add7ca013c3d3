// Experiment documents and other XML from outside: the bounded reader, then every value reader of
// the saved forms over every element it produced.
#include "framework/core/paths/ZPathConfinement.h"
#include "framework/core/xml/XmlHelpers.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDomDocument>
#include <QDomElement>
#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {

void NoMessages(QtMsgType, const QMessageLogContext&, const QString&)
{
}

void ReadEverything(const QDomElement& element)
{
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QString name = attributes.item(i).nodeName();
        bool flag = false;
        int integer = 0;
        unsigned int unsignedValue = 0;
        double number = 0.0;
        XmlReadBoolAttribute(element, name, flag);
        XmlReadIntAttribute(element, name, integer);
        XmlReadUIntAttribute(element, name, unsignedValue);
        XmlReadDoubleAttribute(element, name, number);
        ZPathConfinement::CleanRelativePath(element.attribute(name));
    }
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        int index = 0;
        bool enabled = false;
        QPointF point;
        QPoint intPoint;
        QLineF line;
        QRectF rect;
        QSizeF size;
        QSize intSize;
        QVector<QPointF> points;
        CheckedNames names;
        CheckedNameList list;
        XmlReadIntElement(element, name, index);
        XmlReadFlaggedIntElement(element, name, enabled, index);
        XmlReadPointElement(element, name, point);
        XmlReadIntPointElement(element, name, intPoint);
        XmlReadLineElement(element, name, line);
        XmlReadRectElement(element, name, rect);
        XmlReadSizeElement(element, name, size);
        XmlReadIntSizeElement(element, name, intSize);
        XmlReadPointList(child, QStringLiteral("Point"), points);
        XmlReadCheckedNames(element, name, names);
        XmlReadCheckedNameList(element, name, list);
        ReadEverything(child);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(NoMessages), true);
    Q_UNUSED(quiet);
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QDomDocument document;
    if (ZXmlDocumentReader::Read(bytes, 1 << 20, document)) {
        ReadEverything(document.documentElement());
    }
    return 0;
}
