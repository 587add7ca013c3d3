#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QDebug>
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

// The document's code units in the width and byte order the parser detects from its first bytes
// (a byte order mark, or "<" in UTF-16 or UTF-32), read without decoding: markup characters are
// ASCII in every one of these encodings, and no unit of another character equals one of them.
class XmlCodeUnits
{
public:
    explicit XmlCodeUnits(const QByteArray& bytes)
        : mData(reinterpret_cast<const uchar*>(bytes.constData()))
    {
        const auto starts = [&bytes](const char* prefix, int length) {
            return bytes.startsWith(QByteArray::fromRawData(prefix, length));
        };
        if (starts("\x00\x00\xfe\xff", 4) || starts("\x00\x00\x00<", 4)) {
            mWidth = 4;
            mBigEndian = true;
        } else if (starts("\xff\xfe\x00\x00", 4) || starts("<\x00\x00\x00", 4)) {
            mWidth = 4;
        } else if (starts("\xfe\xff", 2) || starts("\x00<", 2)) {
            mWidth = 2;
            mBigEndian = true;
        } else if (starts("\xff\xfe", 2) || starts("<\x00", 2)) {
            mWidth = 2;
        }
        mCount = bytes.size() / mWidth;
    }

    qint64 Count() const { return mCount; }
    uint At(qint64 index) const
    {
        const uchar* unit = mData + index * mWidth;
        uint value = 0;
        for (int i = 0; i < mWidth; ++i)
            value |= uint(unit[mBigEndian ? mWidth - 1 - i : i]) << (8 * i);
        return value;
    }
    bool HasAt(qint64 index, const char* text) const
    {
        for (; *text; ++text, ++index) {
            if (index >= mCount || At(index) != uchar(*text))
                return false;
        }
        return true;
    }
    // The index just past the next occurrence of text from index on; Count() when there is none.
    qint64 After(qint64 index, const char* text) const
    {
        for (; index < mCount; ++index) {
            if (HasAt(index, text))
                return index + qint64(qstrlen(text));
        }
        return mCount;
    }

private:
    const uchar* mData;
    int mWidth = 1;
    bool mBigEndian = false;
    qint64 mCount = 0;
};

// The unit index of the first start tag with more than limit attributes, or -1. Attributes are
// counted by their "=" outside quoted values; comments, character data sections, processing
// instructions and declarations are stepped over.
qint64 FindAttributeHeavyElement(const QByteArray& bytes, int limit)
{
    const XmlCodeUnits units(bytes);
    qint64 i = 0;
    while (i < units.Count()) {
        if (units.At(i) != '<') {
            ++i;
            continue;
        }
        const qint64 start = i;
        if (units.HasAt(i, "<!--")) {
            i = units.After(i + 4, "-->");
            continue;
        }
        if (units.HasAt(i, "<![CDATA[")) {
            i = units.After(i + 9, "]]>");
            continue;
        }
        if (units.HasAt(i, "<?")) {
            i = units.After(i + 2, "?>");
            continue;
        }
        const bool counted = !units.HasAt(i, "</") && !units.HasAt(i, "<!");
        int attributes = 0;
        uint quote = 0;
        for (++i; i < units.Count(); ++i) {
            const uint unit = units.At(i);
            if (quote) {
                if (unit == quote)
                    quote = 0;
            } else if (unit == '"' || unit == '\'') {
                quote = unit;
            } else if (unit == '>') {
                break;
            } else if (unit == '=' && counted && ++attributes > limit) {
                return start;
            }
        }
        ++i;
    }
    return -1;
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

    const qint64 heavy = FindAttributeHeavyElement(bytes, MaximumAttributes);
    if (heavy >= 0) {
        return Fail(QStringLiteral("element with more than %1 attributes at character %2")
                        .arg(MaximumAttributes)
                        .arg(heavy),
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
