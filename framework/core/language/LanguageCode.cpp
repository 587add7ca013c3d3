/*
 * Accepts a text by length and plain letter ranges, so accented letters, digits, dots and slashes
 * fail.
 */
#include "framework/core/language/LanguageCode.h"

bool IsLanguageCode(const QString& code)
{
    if (code.size() < 3 || code.size() > 4)
        return false;
    for (const QChar c : code) {
        if (!(c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return false;
    }
    return true;
}
