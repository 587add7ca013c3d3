#pragma once

#include <QString>

class QDomElement;
class ZDataValue;

// Value texts of the experiment control section: booleans as 1 and 0, reals as the shortest text that
// reads back to the same double (nan, inf), identifiers in braces. Readers take any text: what is no
// number reads as 0. Any thread.
namespace ConditionXml {
QString BoolText(bool value);
QString RealText(double value);
double ReadReal(const QString& text);
// A set value, or the not-a-number state for nan.
ZDataValue ReadValue(const QString& text);
// Signed and unsigned 32-bit integers; malformed or out-of-range text gives 0.
int ReadInt(const QString& text);
unsigned int ReadUInt(const QString& text);
// The attribute's text when the element has it non-empty; false otherwise.
bool ReadAttribute(const QDomElement& element, const QString& name, QString& text);
} // namespace ConditionXml
