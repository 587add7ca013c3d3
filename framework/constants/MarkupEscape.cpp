#include "framework/constants/MarkupEscape.h"

#include <QStringList>

QString EscapeForMarkup(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        switch (u) {
        case '&':
            escaped += QLatin1String("&amp;");
            continue;
        case '<':
            escaped += QLatin1String("&lt;");
            continue;
        case '>':
            escaped += QLatin1String("&gt;");
            continue;
        case '"':
            escaped += QLatin1String("&quot;");
            continue;
        case '\'':
            escaped += QLatin1String("&#39;");
            continue;
        default:
            break;
        }
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            escaped += c;
            escaped += text.at(++i);
            continue;
        }
        const bool forbidden = (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || c.isSurrogate()
            || u == 0xFFFE || u == 0xFFFF;
        escaped += forbidden ? QChar(0xFFFD) : c;
    }
    return escaped;
}

QString FillMarkupTemplate(const QString& markupTemplate, const QStringList& values)
{
    // One pass over the template: later placeholders are never sought inside inserted values.
    QString filled;
    filled.reserve(markupTemplate.size() + 32);
    const int size = markupTemplate.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = markupTemplate.at(i);
        if (c == QLatin1Char('%') && i + 1 < size && markupTemplate.at(i + 1).isDigit()) {
            const int index = markupTemplate.at(i + 1).digitValue() - 1;
            if (index >= 0 && index < values.size()) {
                filled += EscapeForMarkup(values.at(index));
                ++i;
                continue;
            }
        }
        filled += c;
    }
    return filled;
}
