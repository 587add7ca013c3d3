/*
 * Builds labels by filling the language's templates, and takes labels apart again by reading the
 * separator and the closing text from those same templates. The search therefore works only on
 * labels made with the templates now loaded. FindUnitInLabel rests on FindLabelSeparator, which
 * rests on GetLabelSeparator.
 */
#include "framework/core/format/LabelTexts.h"

#include "framework/constants/LabelTemplates.h"

namespace {

const QString NamePlaceholder = QStringLiteral("%1");
const QString UnitPlaceholder = QStringLiteral("%2");

// Both placeholders filled in one pass; an empty template (texts not loaded yet) keeps both parts.
QString Fill(const QString& pattern, const QString& first, const QString& second)
{
    if (pattern.isEmpty())
        return first + second;
    // A name that itself contains "%2" stays as it is, which two chained arg calls would not
    // ensure.
    return pattern.arg(first, second);
}

} // namespace

QString JoinValueAndUnit(const QString& valueText, const QString& unitText, bool alternate, bool compact)
{
    if (unitText.isEmpty())
        return valueText;
    // compact takes precedence over alternate when both are set.
    const QString& pattern
        = compact ? ValueUnitTemplateCompact : (alternate ? ValueUnitTemplateAlternate : ValueUnitTemplate);
    return Fill(pattern, valueText, unitText);
}

QString JoinValueAndUnitSimple(const QString& text, const QString& unitText, bool plain)
{
    if (plain || unitText.isEmpty())
        return text;
    return Fill(SimpleValueUnitTemplate, text, unitText);
}

QString BuildMeasurementLabel(const QString& name, const QString& unit, bool twoLine, bool always)
{
    if (unit.isEmpty() && !always)
        return name;
    if (twoLine) {
        // Without a template the label gets a fixed form, in which GetLabelSeparator finds no
        // separator, as it reads the same empty template.
        if (TwoLineLabelTemplate.isEmpty())
            return name + QLatin1Char('\n') + QLatin1Char('(') + unit + QLatin1Char(')');
        return TwoLineLabelTemplate.arg(name, unit);
    }
    if (LabelTemplate.isEmpty())
        return name + QLatin1String(" (") + unit + QLatin1Char(')');
    return LabelTemplate.arg(name, unit);
}

QString FormatPairWithTemplate(const QString& a, const QString& b)
{
    return Fill(PairTemplate, a, b);
}

QString GetLabelSeparator(bool twoLine, bool* nameFirst)
{
    const QString& pattern = twoLine ? TwoLineLabelTemplate : LabelTemplate;
    const int name = pattern.indexOf(NamePlaceholder);
    const int unit = pattern.indexOf(UnitPlaceholder);
    if (name < 0 || unit <= 0)
        return QString();
    const bool first = name < unit;
    if (nameFirst != nullptr)
        *nameFirst = first;
    if (!first)
        return QString();
    // For the template "%1 (%2)" the name is at 0 and the unit at 4, so the two characters from 2
    // on, " (", are the separator.
    const int start = name + NamePlaceholder.size();
    return pattern.mid(start, unit - start);
}

bool FindLabelSeparator(const QString& label, bool twoLine, bool fromEnd, int* index)
{
    const QString separator = GetLabelSeparator(twoLine, nullptr);
    // An empty separator would match at once in any label.
    if (separator.isEmpty())
        return false;
    // In "Force (x) (N)" with the separator " (", the forward search gives 5 and the one from the
    // end gives 9.
    const int at = (twoLine || fromEnd) ? label.lastIndexOf(separator) : label.indexOf(separator);
    if (at < 0)
        return false;
    if (index != nullptr)
        *index = at;
    return true;
}

bool FindLabelSeparator(const QString& label, const QString& prefix, bool twoLine, bool fromEnd, int* index)
{
    const bool hasPrefix = !prefix.isEmpty() && label.startsWith(prefix);
    const QString rest = hasPrefix ? label.mid(prefix.size()) : label;
    int at = -1;
    if (!FindLabelSeparator(rest, twoLine, fromEnd, &at))
        return false;
    // With the prefix "Run 1: " and the label "Run 1: Mass (kg)", the separator is at 4 in the
    // rest and at 11 in the label. A prefix that does not match is ignored and adds nothing.
    if (index != nullptr)
        *index = at + (hasPrefix ? prefix.size() : 0);
    return true;
}

bool FindUnitInLabel(const QString& label, bool twoLine, bool fromEnd, int* unitStart, int* unitEnd)
{
    const int placeholder = UnitTemplate.indexOf(NamePlaceholder);
    if (placeholder < 0)
        return false;
    const QString separator = GetLabelSeparator(twoLine, nullptr);
    int at = -1;
    if (!FindLabelSeparator(label, twoLine, fromEnd, &at))
        return false;
    const int start = at + separator.size();
    // With the unit template "(%1)" the closing text is ")", so in "Mass (kg)" the unit runs from
    // 6 up to, but not including, 8.
    const QString closing = UnitTemplate.mid(placeholder + NamePlaceholder.size());
    const int end = label.indexOf(closing, start);
    if (unitStart != nullptr)
        *unitStart = start;
    if (unitEnd != nullptr)
        *unitEnd = end;
    // False for an empty unit, and for a missing closing text, where end is -1. Both positions
    // have been written by then, so callers must check the result before using them.
    return start < end;
}
