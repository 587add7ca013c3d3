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

// A reading of exactly the text ZPropertyMetaData writes for plain names and texts, by hand; anything
// else in the text (another declaration, markup, references, characters the general reader treats
// specially) makes it give up, and the general reading decides.
class PlainReading
{
public:
    PlainReading(const QString& text)
        : mAt(text.constData())
        , mEnd(text.constData() + text.size())
    {
    }

    bool Read(const QString& propertyName, QList<QPair<QString, QString>>& elements,
        QList<QPair<QString, QString>>& pairs)
    {
        if (!Take(QLatin1String("<?xml version=\"1.0\"?>")))
            return false;
        SkipWhitespace();
        QStringView root;
        if (!Take(u'<') || !TakeName(root) || root != propertyName || !Take(u'>'))
            return false;
        const QLatin1String pair("signalSlotPair");
        for (;;) {
            SkipWhitespace();
            if (Take(QLatin1String("</"))) {
                QStringView end;
                if (!TakeName(end) || end != root || !Take(u'>'))
                    return false;
                SkipWhitespace();
                return mAt == mEnd;
            }
            QStringView tag;
            if (!Take(u'<') || !TakeName(tag))
                return false;
            QString signal;
            QString slot;
            bool hasSignal = false;
            bool hasSlot = false;
            while (Take(u' ')) {
                QStringView name;
                QString value;
                if (!TakeName(name) || !Take(QLatin1String("=\"")) || !TakeText(u'"', value))
                    return false;
                bool& seen = name == QLatin1String("signal") ? hasSignal : hasSlot;
                if ((name != QLatin1String("signal") && name != QLatin1String("slot")) || seen)
                    return false;
                seen = true;
                (&seen == &hasSignal ? signal : slot) = value;
            }
            if ((hasSignal || hasSlot) && tag != pair)
                return false;
            const QString tagText = tag.toString();
            if (tag == pair)
                pairs.append({ signal, slot });
            QString text;
            if (!Take(QLatin1String("/>"))) {
                QStringView end;
                if (!Take(u'>') || !TakeText(u'<', text) || !Take(QLatin1String("</")) || !TakeName(end)
                    || end != tag || !Take(u'>'))
                    return false;
                if (IsXmlWhitespace(text))
                    text.clear();
            }
            elements.append({ tagText, ZPropertyMetaData::DecodeFromXml(text) });
        }
    }

private:
    bool Take(QChar c)
    {
        if (mAt == mEnd || *mAt != c)
            return false;
        ++mAt;
        return true;
    }

    bool Take(QLatin1String text)
    {
        if (mEnd - mAt < text.size() || QStringView(mAt, text.size()) != text)
            return false;
        mAt += text.size();
        return true;
    }

    void SkipWhitespace()
    {
        while (mAt != mEnd && (*mAt == u' ' || *mAt == u'\t' || *mAt == u'\n'))
            ++mAt;
    }

    // An ASCII letter or underscore, then letters, digits, '_', '-' or '.'.
    bool TakeName(QStringView& name)
    {
        const QChar* start = mAt;
        for (; mAt != mEnd; ++mAt) {
            const char16_t c = mAt->unicode();
            const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
            const bool other = (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
            if (!letter && (mAt == start || !other))
                break;
        }
        name = QStringView(start, mAt - start);
        return mAt != start;
    }

    // The text up to the closing character, the writer's references resolved. In an attribute the
    // general reader turns raw whitespace into spaces, and in text it turns a carriage return into a
    // line feed; both make this reading give up, as do characters XML refuses or that need a check.
    bool TakeText(QChar close, QString& text)
    {
        const bool attribute = close == u'"';
        const QChar* start = mAt;
        for (; mAt != mEnd && *mAt != close; ++mAt) {
            const char16_t c = mAt->unicode();
            if (c == u'&') {
                text.append(start, mAt - start);
                static const struct
                {
                    QLatin1String mReference;
                    char16_t mCharacter;
                } references[] = { { QLatin1String("&lt;"), u'<' }, { QLatin1String("&gt;"), u'>' },
                    { QLatin1String("&amp;"), u'&' }, { QLatin1String("&quot;"), u'"' },
                    { QLatin1String("&apos;"), u'\'' }, { QLatin1String("&#9;"), u'\t' },
                    { QLatin1String("&#10;"), u'\n' }, { QLatin1String("&#13;"), u'\r' } };
                bool known = false;
                for (const auto& reference : references) {
                    // Whitespace by reference inside text would need the general reader's run rule.
                    if (!attribute && reference.mCharacter < 0x20)
                        break;
                    if (Take(reference.mReference)) {
                        text += QChar(reference.mCharacter);
                        known = true;
                        break;
                    }
                }
                if (!known)
                    return false;
                start = mAt;
                --mAt;
                continue;
            }
            if (c == u'<' || c == u'>' || c == u'\r'
                || (c < 0x20 && (attribute || (c != u'\t' && c != u'\n'))) || (c >= 0xD800 && c <= 0xDFFF)
                || c >= 0xFFFE)
                return false;
        }
        if (mAt == mEnd)
            return false;
        text.append(start, mAt - start);
        if (attribute)
            ++mAt;
        return true;
    }

    const QChar* mAt;
    const QChar* mEnd;
};

} // namespace

ZMetaDataAttributes ZMetaDataAttributes::Read(const QString& propertyName, const QString& metaDataXml)
{
    {
        ZMetaDataAttributes read;
        if (PlainReading(metaDataXml).Read(propertyName, read.mElements, read.mSignalSlotPairs))
            return read;
    }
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
