/*
 * Swaps western digits and the decimal point for those of the current locale settings, in place
 * for a QString or as a new buffer for UTF-8 text.
 */
#include "framework/core/format/DigitLocalization.h"

#include "framework/core/language/ZLocaleSettings.h"

#include <cstring>

void LocalizeDigits(QString& text)
{
    const QString nativeDigits = ZLocaleSettings::GetNativeDigits();
    text.replace(QLatin1Char('.'), ZLocaleSettings::GetDecimalPoint());
    // Digits are looked up by value, '7' at index 7, so a set of another size leaves them western;
    // the point is already replaced by then.
    if (nativeDigits.size() != 10)
        return;
    for (QChar& c : text) {
        const ushort code = c.unicode();
        if (code >= '0' && code <= '9')
            c = nativeDigits.at(code - '0');
    }
}

void LocalizeDigitsIfNeeded(QString& text)
{
    if (!ZLocaleSettings::UsesWesternDigits())
        LocalizeDigits(text);
}

bool LocalizeDigitsUtf8(const char* in, char** out)
{
    QByteArray bytes;
    if (in == nullptr || out == nullptr || !ZLocaleSettings::ToLocaleDigits(QByteArray(in), bytes))
        return false;
    char* copy = new char[bytes.size() + 1];
    std::memcpy(copy, bytes.constData(), bytes.size() + 1);
    *out = copy;
    return true;
}
