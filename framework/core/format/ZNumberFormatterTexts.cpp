/*
 * Turns doubles and integers into display text and keeps the separators, signs and date patterns
 * that those texts draw on. RefreshLocaleTexts copies the selected language's separators into
 * shared static texts; FormatDouble and the getters read these copies, so after a language change
 * the old separators stay until it runs again. Digit shapes and text direction are instead asked
 * of ZLocaleSettings during each conversion. Both conversions finish with the sign and the
 * left-to-right mark, whose place depends on those two answers.
 */
#include "framework/core/format/ZNumberFormatter.h"

#include "framework/constants/FormatterSharedTexts.h"
#include "framework/core/format/DigitLocalization.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <limits>

// The texts all formatters share, and the static helpers built on them.

namespace {

const QChar SharedTextSuperscriptMinus(0x207B);
const QChar SharedTextSuperscriptPlus(0x207A);

// Tells whether a text still holds western digits after localization. QChar::isDigit would not do,
// since it also accepts the digits of other scripts.
bool TextHasAsciiDigit(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= '0' && c.unicode() <= '9')
            return true;
    return false;
}

} // namespace

QString ZNumberFormatter::FormatDouble(
    double x, bool trimZeros, int decimals, bool signHandling, bool dezezavedeSwitch)
{
    ZNumberFormatter format;
    format.mOutputFormatMode = FixedDecimalsMode;
    format.SetFixedDecimals(decimals);
    // Lets PlanDigits leave the fixed layout for scientific notation once the exponent reaches the
    // upper or lower threshold.
    format.mSNThresholdAllowed = dezezavedeSwitch;
    if (format.mLocalizeDigits)
        format.mNegativeFormat = 3;

    // Zero skips the formatter and shows as a bare "0" without decimals, whatever trimZeros says.
    // Negative zero compares equal to 0.0, so it gets no sign either.
    if (x == 0.0) {
        QString zero = QStringLiteral("0");
        if (format.mLocalizeDigits)
            LocalizeDigits(zero);
        return zero;
    }
    const bool negative = signHandling && x < 0;
    // With non-western digits the magnitude is formatted alone and the minus is put in front at
    // the end; otherwise FormatValue receives the signed value. NaN compares false with 0, so it
    // takes the second way.
    const bool magnitudeOnly = negative && !ZLocaleSettings::UsesWesternDigits();
    QString text = format.FormatValue(magnitudeOnly ? -x : x);

    const int separator = SharedDecimalSeparator.isEmpty() ? -1 : text.indexOf(SharedDecimalSeparator);
    // "2.500" is cut to "2.5"; "3.00" loses all its decimals and then the separator too, giving
    // "3". The zero is localized first because the text holds localized digits by now.
    if (trimZeros && separator > 0) {
        QString zero = QStringLiteral("0");
        if (format.mLocalizeDigits)
            LocalizeDigits(zero);
        int end = text.size();
        QString setAside;
        // A localized text can end in the minus sign, which would stop the search for zeros at
        // once. It is taken off here and put back after the cut.
        if (format.mLocalizeDigits && !SharedMinusText.isEmpty() && end > 0
            && text.at(end - 1) == SharedMinusText.at(0)) {
            setAside = text.at(end - 1);
            --end;
        }
        const int fractionStart = separator + SharedDecimalSeparator.size();
        while (end > fractionStart && text.at(end - 1) == zero.at(0))
            --end;
        if (end == fractionStart)
            end = separator;
        text = text.left(end) + setAside;
    }
    // The mark goes in last so that it stands before the sign. In right-to-left text, a sign next
    // to western digits could otherwise be displayed on their other side.
    if (magnitudeOnly)
        text.prepend(SharedMinusText);
    else if (negative && ZLocaleSettings::IsRightToLeft() && TextHasAsciiDigit(text))
        text.prepend(ZResourceManager::LeftToRightMark);
    return text;
}

QString ZNumberFormatter::IntegerToString(int n, bool signHandling, bool explicitPlus)
{
    const bool western = ZLocaleSettings::UsesWesternDigits();
    QString text;
    if (n > 0) {
        text = QString::number(n);
        if (explicitPlus) {
            // The sign leads western digits and trails the others; the digits are localized
            // further down, with the sign already attached.
            if (western)
                text.prepend(SharedPlusText);
            else
                text += SharedPlusText;
        }
    } else if (n < 0) {
        // Negating the lowest int overflows, so its magnitude is written out instead of computed.
        const bool lowest = n == std::numeric_limits<int>::min();
        text = lowest ? QStringLiteral("2147483648") : QString::number(-n);
        if (signHandling && !western && !lowest) {
            LocalizeDigits(text);
            return SharedMinusText + text;
        }
        if (!western) {
            text += SharedMinusText;
        } else {
            text.prepend(SharedMinusText);
            if (ZLocaleSettings::IsRightToLeft() && TextHasAsciiDigit(text))
                text.prepend(ZResourceManager::LeftToRightMark);
        }
    } else {
        text = QStringLiteral("0");
    }
    if (!western)
        LocalizeDigits(text);
    return text;
}

// Safe to repeat after each language change, as every text is overwritten. The special value texts
// are not touched here; they have to be set again through SetSpecialValueTexts.
void ZNumberFormatter::RefreshLocaleTexts()
{
    SharedSuperscriptMinus = QString(SharedTextSuperscriptMinus);
    SharedSuperscriptPlus = QString(SharedTextSuperscriptPlus);
    SharedDecimalSeparator = ZLocaleSettings::GetDecimalPoint();
    SharedDigitGrouping = QStringLiteral("3;0");
    UpdateDateTimeFormatsAndSeparators();
    SharedNumericSeparator = ZLocaleSettings::GetNumberSeparator();
}

void ZNumberFormatter::SetSpecialValueTexts(
    const QString& positiveInfinity, const QString& negativeInfinity, const QString& notANumber)
{
    SharedPositiveInfinityText = positiveInfinity;
    SharedNegativeInfinityText = negativeInfinity;
    SharedNotANumberText = notANumber;
}

namespace {

// The date pieces of the locale's component order ("dd_mm_yyyy"); false when it is not three
// well-formed parts.
bool ShortDatePieces(const QString& order, QStringList& pieces)
{
    const QStringList parts = order.split(QLatin1Char('_'));
    if (parts.size() != 3)
        return false;
    // Each part is judged by its first letter and its length. The month is written with capital M
    // because Qt reads a small m as minutes. On failure, pieces may already hold some parts, so a
    // caller must not use it then.
    for (const QString& part : parts) {
        const QChar first = part.isEmpty() ? QChar() : part.at(0).toLower();
        const int length = part.size();
        if (first == QLatin1Char('m') && length <= 2)
            pieces.append(QString(length, QLatin1Char('M')));
        else if (first == QLatin1Char('d') && length <= 2)
            pieces.append(QString(length, QLatin1Char('d')));
        else if (first == QLatin1Char('y') && (length == 2 || length == 4))
            pieces.append(QString(length, QLatin1Char('y')));
        else
            return false;
    }
    return true;
}

} // namespace

void ZNumberFormatter::UpdateDateTimeFormatsAndSeparators()
{
    // The entries below are appended, so without this a second refresh would leave eighteen of
    // them instead of nine.
    DateTimeFormat.clear();
    SharedHoursMinutesSeparator = ZLocaleSettings::GetHoursMinutesSeparator();
    SharedMinutesSecondsSeparator = ZLocaleSettings::GetMinutesSecondsSeparator();
    SharedNumericDateSeparator = ZLocaleSettings::GetNumericDateSeparator();

    QStringList pieces;
    // These patterns stand when the component order cannot be read. They are replaced together, so
    // date and time never mix the two sources.
    QString shortDate = QStringLiteral("!MM/dd/yy");
    QString shortDateTime = QStringLiteral("!MM/dd/yy hh:mm:ss a!");
    if (ShortDatePieces(ZLocaleSettings::GetDateComponentOrder(), pieces)) {
        shortDate = pieces.join(SharedNumericDateSeparator);
        const QString time = ZLocaleSettings::Uses24HourClock() ? QStringLiteral(" HH%1mm%2ss")
                                                                : QStringLiteral(" hh%1mm%2ss a");
        shortDateTime
            = shortDate + FillTemplate(time, SharedHoursMinutesSeparator, SharedMinutesSecondsSeparator);
    }
    // The blank splits the combined pattern into date and time. For the order "dd_mm_yyyy" with
    // dots, colons and a 24-hour clock it is "dd.MM.yyyy HH:mm:ss", so index 5 becomes "HH:mm:ss"
    // and index 7 "ddd dd.MM.yyyy". Index 0 stays an empty pattern.
    const int blank = shortDateTime.indexOf(QLatin1Char(' '));
    DateTimeFormat << QString() << shortDateTime << QStringLiteral("yyyy") << QStringLiteral("MMM")
                   << QStringLiteral("ddd") << shortDateTime.mid(blank + 1) << QStringLiteral("MMM yyyy")
                   << QStringLiteral("ddd ") + shortDateTime.left(blank) << shortDate;
}

// Like the getters below, this hands out a copy, so a caller that keeps it must ask again after a
// refresh.
QString ZNumberFormatter::GetDecimalSeparator()
{
    return SharedDecimalSeparator;
}
QString ZNumberFormatter::GetNumericSeparator()
{
    return SharedNumericSeparator;
}
QString ZNumberFormatter::GetPlusText()
{
    return SharedPlusText;
}
QString ZNumberFormatter::GetMinusText()
{
    return SharedMinusText;
}
QString ZNumberFormatter::GetExponentPrefix()
{
    return SharedExponentPrefix;
}
QString ZNumberFormatter::GetExponentMarkerE()
{
    return SharedExponentMarkerE;
}
QString ZNumberFormatter::GetExponentMarkerStyle1()
{
    return SharedExponentMarkerStyle1;
}
QString ZNumberFormatter::GetExponentMarkerStyle2()
{
    return SharedExponentMarkerStyle2;
}
QString ZNumberFormatter::GetExponentTemplateStyle1()
{
    return SharedExponentTemplateStyle1;
}
QString ZNumberFormatter::GetExponentTemplateStyle2()
{
    return SharedExponentTemplateStyle2;
}
