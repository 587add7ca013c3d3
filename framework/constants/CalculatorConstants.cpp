/*
 * Supplies the markup pieces, patterns and names used to show formulas and calculated
 * measurements. The pieces come as start and end strings that the caller must pair;
 * SourceReferenceHtml does so for a blue reference. The placeholder names are marked with
 * exclamation marks until FillCalculationPlaceholderNames replaces three of them.
 */
#include "framework/constants/CalculatorConstants.h"

#include "framework/constants/MarkupEscape.h"

namespace FormulaMarkup {
const QString MathMLRootStart
    = QStringLiteral("<math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\""
                     " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">");
const QString MathMLWhiteStyleStart = QStringLiteral("<mstyle color=\"white\">");
const QString MathMLRedStyleStart = QStringLiteral("<mstyle color=\"red\">");
const QString MathMLStyleEnd = QStringLiteral("</mstyle>");
const QString MathMLAmpersandEntity = QStringLiteral("&amp;");
const QString HtmlBlackSpanStart = QStringLiteral("<span style=\"color:#000000;\">");
const QString HtmlRedSpanStart = QStringLiteral("<span style=\"color:#ff0000;\">");
const QString HtmlBlueSpanStart = QStringLiteral("<span style=\"color:#0000ff;\">");
const QString HtmlSpanEnd = QStringLiteral("</span>");

// fromUtf8 turns the three-byte sequences into single characters, so the brackets span ten
// characters, not bytes. A match is one digit long: a two-digit subscript gives two matches.
const QRegularExpression SubscriptDigitExpression(QString::fromUtf8("[\xE2\x82\x80-\xE2\x82\x89]"));
const QRegularExpression NonSubscriptDigitExpression(QString::fromUtf8("[^\xE2\x82\x80-\xE2\x82\x89]"));

QString SourceReferenceHtml(const QString& sourceName, const QString& runText)
{
    // Only the caller's texts are escaped; escaping the whole string would show the span tags as
    // text. Source "A" with run "2" reads [A, 2], brackets uncoloured.
    QString html = QLatin1Char('[') + HtmlBlueSpanStart + EscapeForMarkup(sourceName);
    if (!runText.isEmpty())
        html += QLatin1String(", ") + EscapeForMarkup(runText);
    return html + HtmlSpanEnd + QLatin1Char(']');
}
}

namespace RangeEndTexts {
const QString NegativeInfinityText = QStringLiteral("-") + QChar(0x221E);
const QString PositiveInfinityText = QStringLiteral("+") + QChar(0x221E);
}

namespace CalculationPlaceholderNames {
QString CalculationModelName = QStringLiteral("!Model!");
QString CalculationSetName = QStringLiteral("!Set!");
QString ModelRangeName = QStringLiteral("!Range!");
QString UserEnteredRunName = QStringLiteral("!Run %1!");

// Stores whatever the lookup returns, even an empty text, and leaves UserEnteredRunName alone.
void FillCalculationPlaceholderNames(const TextLookup& lookup)
{
    CalculationModelName = lookup(CalculationModelNameTextId);
    CalculationSetName = lookup(CalculationSetNameTextId);
    ModelRangeName = lookup(ModelRangeNameTextId);
}
}
