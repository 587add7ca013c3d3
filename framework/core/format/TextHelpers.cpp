/*
 * Separate text helpers without shared mutable state: font sizes in style texts, identifiers, and
 * file names. The identifier functions share one rule, a letter first and then characters accepted
 * by IsIdentifierChar.
 */
#include "framework/core/format/TextHelpers.h"

#include <QRegularExpression>
#include <QVector>

#include <algorithm>

#include <cmath>

namespace {

bool IsIdentifierChar(QChar c)
{
    const ushort code = c.unicode();
    // The two code ranges hold Unicode subscripts, such as U+2080, subscript zero, which isDigit
    // does not accept.
    return c.isLetter() || c.isDigit() || c == QLatin1Char('_') || c == QLatin1Char('.')
        || (code >= 0x2080 && code <= 0x2094) || (code >= 0x1D62 && code <= 0x1D6A);
}

} // namespace

void RewriteFontSizesToPixels(QString& styleText, int dpi)
{
    // At 72 dpi a point is one pixel, so the text keeps its pt sizes.
    if (dpi == 72)
        return;
    static const QRegularExpression fontSize(QStringLiteral("(font-size:)(\\d*\\.\\d+|\\d*)(pt;)"));
    QVector<QRegularExpressionMatch> matches;
    QRegularExpressionMatchIterator it = fontSize.globalMatch(styleText);
    while (it.hasNext())
        matches.append(it.next());
    // From the last match backwards, so that earlier positions stay valid.
    for (int i = matches.size() - 1; i >= 0; --i) {
        const QRegularExpressionMatch& match = matches.at(i);
        if (match.lastCapturedIndex() < 3)
            break;
        const double points = match.captured(2).toDouble();
        // Rounds down: 10pt at 96 dpi is 13.33 and becomes 13px.
        const double pixels = std::floor(points * dpi / 72.0);
        styleText.replace(match.capturedStart(0), match.capturedLength(0),
            QStringLiteral("font-size:%1px;").arg(static_cast<qint64>(pixels)));
    }
}

bool SanitizeIdentifier(const QString& text, QString& result)
{
    if (text.isEmpty()) {
        result = text;
        return false;
    }
    // text and result must be different strings, as result is emptied before text is read.
    result.clear();
    bool dropped = false;
    for (const QChar c : text) {
        // Everything before the first letter is dropped: "2x-y" becomes "xy" and the function
        // returns true. A text without letters leaves result empty.
        const bool keep = result.isEmpty() ? c.isLetter() : IsIdentifierChar(c);
        if (keep)
            result += c;
        else
            dropped = true;
    }
    return dropped;
}

// For a text that is not empty, true exactly when SanitizeIdentifier would drop something.
bool HasNonIdentifierChars(const QString& text, bool emptyIsValid)
{
    if (text.isEmpty())
        return !emptyIsValid;
    if (!text.at(0).isLetter())
        return true;
    for (int i = 1; i < text.size(); ++i)
        if (!IsIdentifierChar(text.at(i)))
            return true;
    return false;
}

bool IsNonIdentifierChar(QChar c, bool lettersOnly)
{
    if (c.isLetter())
        return false;
    // With lettersOnly, digits, "_", "." and subscripts that are not letters are refused as well.
    return lettersOnly || !IsIdentifierChar(c);
}

bool ContainsAnyChar(const QString& text, const QString& chars)
{
    for (const QChar c : chars)
        if (text.contains(c))
            return true;
    return false;
}

bool ContainsDigit(const QString& text)
{
    // Matches ASCII digits only, unlike isDigit in the identifier rule.
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    return text.contains(digit);
}

int TextByteSize(const QString& text)
{
    // Each QChar is two bytes, so "ab" gives 4; no terminator is counted.
    return text.size() * 2;
}

QString FileNameFromPath(const QString& path, bool keepExtension)
{
    // The later of the two separators wins; a missing one counts as -1.
    const int separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (separator < 0)
        return QString();
    QString name = path.mid(separator + 1);
    if (!keepExtension) {
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            name.remove(name.mid(dot));
    }
    return name;
}

QString RemoveExtension(const QString& text)
{
    const int dot = text.lastIndexOf(QLatin1Char('.'));
    // "run.1.txt" gives "run.1"; a text without a dot gives an empty result, not the text itself.
    return dot < 0 ? QString() : text.left(dot);
}
