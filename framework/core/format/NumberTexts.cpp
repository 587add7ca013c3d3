/*
 * Leaves the reading of numbers to ZNumberFormatter::ParseNumberText, both to check a text and to
 * learn the form in which it was typed; only HasNonNumericChars looks at single characters.
 */
#include "framework/core/format/NumberTexts.h"

#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"

bool IsNumberText(const QString& text)
{
    bool error = false;
    ZNumberFormatter::ParseNumberText(text, &error);
    return !error;
}

bool HasNonNumericChars(const char* utf8)
{
    if (utf8 == nullptr)
        return false;
    QString digits = QStringLiteral("0123456789");
    QString point = QStringLiteral(".");
    if (!ZLocaleSettings::UsesWesternDigits()) {
        digits = ZLocaleSettings::GetNativeDigits();
        const QString decimalPoint = ZLocaleSettings::GetDecimalPoint();
        // A decimal point of several characters cannot be compared character by character, so none
        // is accepted then.
        point = decimalPoint.size() == 1 ? decimalPoint : QString();
    }
    const QString text = QString::fromUtf8(utf8);
    for (const QChar c : text) {
        // Signs count as non-numeric too: "-5" gives true, while "1.5" with western digits and an
        // empty text give false.
        if (!digits.contains(c) && !point.contains(c))
            return true;
    }
    return false;
}

void ReformatLikeTypedText(TypedNumber& record, double value, const ZNumberFormatter& format)
{
    // The typed form is set on a copy, so the caller's formatter keeps its settings.
    ZNumberFormatter typed(format);
    record.mValue = value;
    if (record.mText.isEmpty())
        return;
    int fractionDigits = 0;
    int exponent = 0;
    int exponentForm = 3;
    ZNumberFormatter::ParseNumberText(
        record.mText, nullptr, &fractionDigits, &exponent, nullptr, nullptr, nullptr, &exponentForm);
    typed.SetFixedExponent(exponent);
    typed.SetFixedDecimals(fractionDigits);
    typed.SetExponentStyle(exponentForm);
    typed.SetSuperscriptExponent(false);
    QString powerOfTen;
    QString mantissa;
    int modeUsed = 0;
    record.mText = typed.FormatValueSplit(value, powerOfTen, mantissa, modeUsed);
}
