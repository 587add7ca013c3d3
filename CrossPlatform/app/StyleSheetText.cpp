/*
 * Rewrites style sheet text in two independent passes: one scales font sizes line by line while
 * reading a stream, the other fits a finished sheet to the layout direction. Text that neither
 * pass can parse stays as it was, and no error is reported.
 */
#include "CrossPlatform/app/StyleSheetText.h"

#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <limits>

namespace {

const QString FontSizeKey = QStringLiteral("font-size:");
// The unit and the semicolon after the number ("12px;").
constexpr int FontSizeSuffixLength = 3;
const QString RightToLeftMarker = QStringLiteral("lang=rtl");
const QString CommentEnd = QStringLiteral("*/");
const QString LeftToRightMenuRule
    = QStringLiteral("\nQMenu::item { padding: 3px 25px 3px 25px; border: 1px solid transparent; }");

QString ScaleFontSizeLine(const QString& line, double factor)
{
    const int key = line.indexOf(FontSizeKey);
    if (key < 0)
        return line;
    // Takes all text after the key, so the line must end with the number, a two-letter unit and
    // the semicolon: "font-size: 12px;" gives "12", while a comment at the end makes toInt fail
    // and leaves the line unchanged.
    QString number = line.mid(key + FontSizeKey.size()).trimmed();
    number.chop(FontSizeSuffixLength);
    bool ok = false;
    const int size = number.toInt(&ok);
    if (!ok)
        return line;
    const double scaled = std::trunc(size * factor);
    // The negated comparison also refuses a NaN product; converting that or an oversized value to
    // int would be undefined.
    if (!(std::fabs(scaled) <= double(std::numeric_limits<int>::max())))
        return line;
    QString scaledLine = line;
    return scaledLine.replace(QString::number(size), QString::number(int(scaled)));
}

// The replacements a marker's comment names: pairs "from->to" separated by ",".
QList<QPair<QString, QString>> MarkerReplacements(const QString& comment)
{
    QList<QPair<QString, QString>> replacements;
    for (const QString& entry : comment.split(QLatin1Char(','))) {
        const QStringList parts = entry.split(QStringLiteral("->"));
        if (parts.size() == 2)
            replacements.append({ parts.at(0), parts.at(1) });
    }
    return replacements;
}

} // namespace

QString ScaleStyleSheetFontSizes(QTextStream& stream, double factor)
{
    QString result;
    for (;;) {
        const QString line = stream.readLine();
        result += ScaleFontSizeLine(line, factor) + QLatin1Char('\n');
        // A blank line is empty but not null, so it doesn't end the loop; only the end of the
        // stream gives a null string.
        if (line.isNull())
            return result;
    }
}

QString AdjustStyleSheetForLayout(const QString& sheet, Qt::LayoutDirection direction)
{
    if (direction != Qt::RightToLeft)
        return sheet + LeftToRightMenuRule;
    QString adjusted = sheet;
    for (int marker = adjusted.indexOf(RightToLeftMarker); marker >= 0;
         marker = adjusted.indexOf(RightToLeftMarker, marker + 1)) {
        const int textStart = marker + RightToLeftMarker.size();
        const int commentEnd = adjusted.indexOf(CommentEnd, textStart);
        if (commentEnd < 0)
            break;
        const int blockStart = adjusted.indexOf(QLatin1Char('{'), commentEnd);
        const int blockEnd = blockStart < 0 ? -1 : adjusted.indexOf(QLatin1Char('}'), blockStart);
        if (blockEnd < 0)
            break;
        QString block = adjusted.mid(blockStart, blockEnd - blockStart + 1);
        for (const auto& replacement : MarkerReplacements(adjusted.mid(textStart, commentEnd - textStart)))
            block.replace(replacement.first, replacement.second);
        // The block lies behind the marker, so a change of its length leaves the position from
        // which the search continues valid.
        adjusted.replace(blockStart, blockEnd - blockStart + 1, block);
    }
    return adjusted;
}
