#pragma once
#include <QString>

// Native digits and decimal point of the selected language, for languages that do not write
// western digits. Main thread (the locale settings are read without a lock).

// Replaces "." by the language's decimal point and each ASCII digit by its native digit. Callers
// use it only when the language does not use western digits.
void LocalizeDigits(QString& text);
// LocalizeDigits when the language does not use western digits; otherwise nothing.
void LocalizeDigitsIfNeeded(QString& text);
// UTF-8 form: when localising changes the text, *out receives a new copy (free it with delete[])
// and the result is true; otherwise *out is untouched and the result false.
bool LocalizeDigitsUtf8(const char* in, char** out);
