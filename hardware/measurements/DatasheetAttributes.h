#pragma once
#include <QString>

class QDomElement;

// How the hardware layer reads datasheet attributes: as text with a default for a missing attribute,
// numbers locale-independently, and a text that is not a number as 0. A flag is an integer not 0.
QString DatasheetText(const QDomElement& element, const QString& name, const QString& fallback = QString());
int DatasheetInt(const QDomElement& element, const QString& name, const QString& fallback = QString());
double DatasheetDouble(const QDomElement& element, const QString& name, const QString& fallback = QString());
bool DatasheetFlag(const QDomElement& element, const QString& name);
// The decimal integer of a text, 0 when it is not one.
int DatasheetIntOf(const QString& text);
double DatasheetDoubleOf(const QString& text);
// An unsigned integer with a C-style base prefix ("0x" hexadecimal, a leading "0" octal); ok tells
// whether the text read.
unsigned int DatasheetUnsignedOf(const QString& text, bool& ok);
