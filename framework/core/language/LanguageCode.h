#pragma once
#include <QString>

// Whether a language abbreviation read from a file may become part of a file name: three or four
// ASCII letters, as the abbreviation of every language file has ("enu", "dex", "chz").
bool IsLanguageCode(const QString& code);
