#pragma once
#include <QString>

// Value-and-unit texts and measurement labels built from the language's templates, and the search
// for the unit inside such a label. Main thread (the templates are read without a lock).

// The longest name or unit a person may type or paste into a label; the catalog's names come near it,
// and a longer text is cut.
constexpr int MaxTypedNameLength = 64;

QString JoinValueAndUnit(const QString& valueText, const QString& unitText, bool alternate, bool compact);
QString JoinValueAndUnitSimple(const QString& text, const QString& unitText, bool plain);
QString BuildMeasurementLabel(const QString& name, const QString& unit, bool twoLine, bool always);
QString FormatPairWithTemplate(const QString& a, const QString& b);

// The text between the name and the unit placeholders of the label template; empty when the name
// does not come first. nameFirst is set when both placeholders are found.
QString GetLabelSeparator(bool twoLine, bool* nameFirst);
// Index of the label separator in the label, from the end when twoLine or fromEnd is set.
bool FindLabelSeparator(const QString& label, bool twoLine, bool fromEnd, int* index);
// The same after removing a prefix the label starts with; the index counts the prefix.
bool FindLabelSeparator(const QString& label, const QString& prefix, bool twoLine, bool fromEnd, int* index);
// Start and end of the unit inside a label built with the same templates.
bool FindUnitInLabel(const QString& label, bool twoLine, bool fromEnd, int* unitStart, int* unitEnd);
