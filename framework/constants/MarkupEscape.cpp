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
        AppendMarkupCharacter(escaped, text, i);
    }
    return escaped;
}

void AppendMarkupCharacter(QString& out, const QString& text, int& index)
{
    const QChar c = text.at(index);
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
        out += c;
        out += text.at(++index);
        return;
    }
    const ushort u = c.unicode();
    const bool forbidden
        = (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF;
    out += forbidden ? QChar(0xFFFD) : c;
}

QString ReplaceMarkupForbidden(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    for (int i = 0; i < text.size(); ++i)
        AppendMarkupCharacter(safe, text, i);
    return safe;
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
