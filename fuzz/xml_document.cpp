// Experiment documents and other XML from outside: the bounded reader, then every value reader of
// the saved forms, number formatters included, over every element it produced; what was read is
// written back in its saved forms and read again.
#include "framework/core/format/NumberFormatterXml.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/paths/ZPathConfinement.h"
#include "framework/core/xml/XmlHelpers.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <cstddef>
#include <cstdint>

namespace {

// Holds one value of each saved form, so that a single child element can be tried against every
// reader and the results passed on to the formatter and the writers.
struct SavedForms
{
    int mIndex = 0;
    bool mEnabled = false;
    QPointF mPoint;
    QPoint mIntPoint;
    QLineF mLine;
    QRectF mRect;
    QSizeF mSize;
    QSize mIntSize;
    QVector<QPointF> mPoints;
    CheckedNames mNames;
    CheckedNameList mList;
    ZNumberFormatter mFormat;
};

// Every reader of a composite form, on the child element of that name.
void ReadForms(const QDomElement& element, const QString& name, SavedForms& forms)
{
    XmlReadIntElement(element, name, forms.mIndex);
    // Shares mIndex with the plain integer reader above, so the last of the two to store a value
    // decides what is formatted and written back.
    XmlReadFlaggedIntElement(element, name, forms.mEnabled, forms.mIndex);
    XmlReadPointElement(element, name, forms.mPoint);
    XmlReadIntPointElement(element, name, forms.mIntPoint);
    XmlReadLineElement(element, name, forms.mLine);
    XmlReadRectElement(element, name, forms.mRect);
    XmlReadSizeElement(element, name, forms.mSize);
    XmlReadIntSizeElement(element, name, forms.mIntSize);
    // This reader takes the list element itself, while the others take the parent and look the
    // name up.
    XmlReadPointList(element.firstChildElement(name), QStringLiteral("Point"), forms.mPoints);
    XmlReadCheckedNames(element, name, forms.mNames);
    XmlReadCheckedNameList(element, name, forms.mList);
    XmlReadNumberFormatter(element, name, forms.mFormat);
}

// Whatever a number formatter element left in the formatter must format.
void Format(SavedForms& forms)
{
    // Zero, a negative, a very large and a very small number are joined by three values taken from
    // the document, so the formatter also meets numbers the input chose.
    for (double value :
        { 0.0, -1234.5678, 6.02e23, 1e-300, double(forms.mIndex), forms.mPoint.x(), forms.mRect.width() }) {
        forms.mFormat.FormatValue(value);
        forms.mFormat.FormatOtherValue(value);
        QString power;
        QString mantissa;
        int mode = 0;
        forms.mFormat.FormatValueSplit(value, power, mantissa, mode);
    }
}

// Nothing compares the two sets of values; the step passes when writing and rereading both finish.
// The integer goes out inside the flagged form.
void WriteAndReadAgain(const QString& name, const SavedForms& forms)
{
    QDomDocument saved;
    QDomElement owner = saved.createElement(QStringLiteral("Saved"));
    saved.appendChild(owner);
    XmlWriteFlaggedIntElement(owner, name, forms.mEnabled, forms.mIndex);
    XmlWritePointElement(owner, name, forms.mPoint);
    XmlWriteLineElement(owner, name, forms.mLine);
    XmlWriteRectElement(owner, name, forms.mRect);
    XmlWriteSizeElement(owner, name, forms.mSize);
    XmlWriteIntSizeElement(owner, name, forms.mIntSize);
    XmlWriteCheckedNames(owner, name, forms.mNames);
    XmlWriteCheckedNameList(owner, name, forms.mList);
    XmlWriteNumberFormatter(owner, name, forms.mFormat);
    // Fresh defaults, so a value read here can come from the written elements and not from the
    // earlier read.
    SavedForms again;
    ReadForms(owner, name, again);
}

// Makes one nested call per element level, so stack use follows the depth of the document that the
// reader let through.
void ReadEverything(const QDomElement& element)
{
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QString name = attributes.item(i).nodeName();
        bool flag = false;
        int integer = 0;
        unsigned int unsignedValue = 0;
        double number = 0.0;
        // The same text goes through every scalar reader whatever it holds, so each one also meets
        // text meant for another type.
        XmlReadBoolAttribute(element, name, flag);
        XmlReadIntAttribute(element, name, integer);
        XmlReadUIntAttribute(element, name, unsignedValue);
        XmlReadDoubleAttribute(element, name, number);
        ZPathConfinement::CleanRelativePath(element.attribute(name));
    }
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // Declared inside the loop so that no value carries over from one sibling to the next.
        SavedForms forms;
        // Passes the parent, because the readers find the child by its name.
        ReadForms(element, child.tagName(), forms);
        Format(forms);
        WriteAndReadAgain(child.tagName(), forms);
        ReadEverything(child);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Wraps the input without copying it, so data must stay valid for as long as bytes is used.
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QDomDocument document;
    // The limit is 1,048,576 bytes. A refused document is an ordinary result and ends the run
    // quietly.
    if (ZXmlDocumentReader::Read(bytes, 1 << 20, document)) {
        ReadEverything(document.documentElement());
    }
    return 0;
}
