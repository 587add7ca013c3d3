#pragma once
#include "framework/core/format/TypedNumber.h"

#include <QString>

class ZNumberFormatter;

// Checks and re-formatting of number texts that people type. Main thread (shared texts and
// locale settings are read without a lock).

// True when the text reads as a number with the shared decimal separator.
bool IsNumberText(const QString& text);
// True when the UTF-8 text holds a character that is neither a digit of the language nor its
// decimal point; false for a null pointer.
bool HasNonNumericChars(const char* utf8);
// Stores value into the record and, when the record has a typed text, rewrites that text for the
// new value with the typed number of decimals and the typed exponent.
void ReformatLikeTypedText(TypedNumber& record, double value, const ZNumberFormatter& format);
