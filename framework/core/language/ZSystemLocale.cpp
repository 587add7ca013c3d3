/*
 * Translates a QLocale into the identifier and abbreviation of the language files by searching a
 * fixed table. The constructor does that search once and stores the result; the remaining getters
 * work from the stored locale at each call. Two views of the locale are in play: the language
 * lookup, the language name and the digits go through Effective, which replaces the C locale by
 * English (United States), while the separators come from the locale exactly as it was passed in.
 */
#include "framework/core/language/ZSystemLocale.h"

namespace {

// Qt's languages and countries against the language identifiers of the language files. A row with
// AnyCountry is the language's default; it follows the rows of that language's countries.
struct LanguageRow
{
    QLocale::Language language;
    QLocale::Country country;
    // The two numbers are packed into one 16-bit identifier, so primary must stay below 1024 (10
    // bits) and sub below 64 (6 bits).
    quint16 primary;
    quint16 sub;
    // Read as Latin-1 by the constructor, so plain ASCII letters are what belongs here.
    const char* abbreviation;
};

// A country needs its own row only where its result differs from the language's AnyCountry row.
// Every language listed here has such a row, so a known language with an unlisted country still
// gets an answer: German in Italy ends at the default, 7, 1, "DEU". A new language without an
// AnyCountry row would be found for its listed countries only.
const LanguageRow LanguageTable[] = {
    { QLocale::Arabic, QLocale::SaudiArabia, 1, 1, "ARA" },
    { QLocale::Arabic, QLocale::Iraq, 1, 2, "ARI" },
    { QLocale::Arabic, QLocale::Egypt, 1, 3, "ARE" },
    { QLocale::Arabic, QLocale::AnyCountry, 1, 1, "ARA" },
    { QLocale::Bulgarian, QLocale::AnyCountry, 2, 1, "BGR" },
    { QLocale::Catalan, QLocale::AnyCountry, 3, 1, "CAT" },
    { QLocale::Chinese, QLocale::Taiwan, 4, 1, "CHT" },
    { QLocale::Chinese, QLocale::China, 4, 2, "CHS" },
    { QLocale::Chinese, QLocale::HongKong, 4, 3, "ZHH" },
    { QLocale::Chinese, QLocale::Singapore, 4, 4, "ZHI" },
    { QLocale::Chinese, QLocale::Macau, 4, 5, "ZHM" },
    { QLocale::Chinese, QLocale::AnyCountry, 4, 2, "CHS" },
    { QLocale::Czech, QLocale::AnyCountry, 5, 1, "CSY" },
    { QLocale::Danish, QLocale::AnyCountry, 6, 1, "DAN" },
    { QLocale::German, QLocale::Germany, 7, 1, "DEU" },
    { QLocale::German, QLocale::Switzerland, 7, 2, "DES" },
    { QLocale::German, QLocale::Austria, 7, 3, "DEA" },
    { QLocale::German, QLocale::Luxembourg, 7, 4, "DEL" },
    { QLocale::German, QLocale::Liechtenstein, 7, 5, "DEC" },
    { QLocale::German, QLocale::AnyCountry, 7, 1, "DEU" },
    { QLocale::Greek, QLocale::AnyCountry, 8, 1, "ELL" },
    { QLocale::English, QLocale::UnitedStates, 9, 1, "ENU" },
    { QLocale::English, QLocale::UnitedKingdom, 9, 2, "ENG" },
    { QLocale::English, QLocale::Australia, 9, 3, "ENA" },
    { QLocale::English, QLocale::Canada, 9, 4, "ENC" },
    { QLocale::English, QLocale::NewZealand, 9, 5, "ENZ" },
    { QLocale::English, QLocale::Ireland, 9, 6, "ENI" },
    { QLocale::English, QLocale::SouthAfrica, 9, 7, "ENS" },
    { QLocale::English, QLocale::AnyCountry, 9, 1, "ENU" },
    { QLocale::Spanish, QLocale::Mexico, 10, 2, "ESM" },
    { QLocale::Spanish, QLocale::Spain, 10, 3, "ESN" },
    { QLocale::Spanish, QLocale::Colombia, 10, 9, "ESO" },
    { QLocale::Spanish, QLocale::Argentina, 10, 11, "ESS" },
    { QLocale::Spanish, QLocale::Chile, 10, 13, "ESL" },
    { QLocale::Spanish, QLocale::UnitedStates, 10, 21, "EST" },
    { QLocale::Spanish, QLocale::AnyCountry, 10, 3, "ESN" },
    { QLocale::Finnish, QLocale::AnyCountry, 11, 1, "FIN" },
    { QLocale::French, QLocale::France, 12, 1, "FRA" },
    { QLocale::French, QLocale::Belgium, 12, 2, "FRB" },
    { QLocale::French, QLocale::Canada, 12, 3, "FRC" },
    { QLocale::French, QLocale::Switzerland, 12, 4, "FRS" },
    { QLocale::French, QLocale::Luxembourg, 12, 5, "FRL" },
    { QLocale::French, QLocale::AnyCountry, 12, 1, "FRA" },
    { QLocale::Hebrew, QLocale::AnyCountry, 13, 1, "HEB" },
    { QLocale::Hungarian, QLocale::AnyCountry, 14, 1, "HUN" },
    { QLocale::Icelandic, QLocale::AnyCountry, 15, 1, "ISL" },
    { QLocale::Italian, QLocale::Switzerland, 16, 2, "ITS" },
    { QLocale::Italian, QLocale::AnyCountry, 16, 1, "ITA" },
    { QLocale::Japanese, QLocale::AnyCountry, 17, 1, "JPN" },
    { QLocale::Korean, QLocale::AnyCountry, 18, 1, "KOR" },
    { QLocale::Dutch, QLocale::Belgium, 19, 2, "NLB" },
    { QLocale::Dutch, QLocale::AnyCountry, 19, 1, "NLD" },
    { QLocale::NorwegianBokmal, QLocale::AnyCountry, 20, 1, "NOR" },
    { QLocale::NorwegianNynorsk, QLocale::AnyCountry, 20, 2, "NON" },
    { QLocale::Polish, QLocale::AnyCountry, 21, 1, "PLK" },
    { QLocale::Portuguese, QLocale::Brazil, 22, 1, "PTB" },
    { QLocale::Portuguese, QLocale::Portugal, 22, 2, "PTG" },
    { QLocale::Portuguese, QLocale::AnyCountry, 22, 1, "PTB" },
    { QLocale::Romanian, QLocale::AnyCountry, 24, 1, "ROM" },
    { QLocale::Russian, QLocale::AnyCountry, 25, 1, "RUS" },
    { QLocale::Croatian, QLocale::AnyCountry, 26, 1, "HRV" },
    { QLocale::Slovak, QLocale::AnyCountry, 27, 1, "SKY" },
    { QLocale::Albanian, QLocale::AnyCountry, 28, 1, "SQI" },
    { QLocale::Swedish, QLocale::Finland, 29, 2, "SVF" },
    { QLocale::Swedish, QLocale::AnyCountry, 29, 1, "SVE" },
    { QLocale::Thai, QLocale::AnyCountry, 30, 1, "THA" },
    { QLocale::Turkish, QLocale::AnyCountry, 31, 1, "TRK" },
    { QLocale::Urdu, QLocale::AnyCountry, 32, 1, "URD" },
    { QLocale::Indonesian, QLocale::AnyCountry, 33, 1, "IND" },
    { QLocale::Ukrainian, QLocale::AnyCountry, 34, 1, "UKR" },
    { QLocale::Belarusian, QLocale::AnyCountry, 35, 1, "BEL" },
    { QLocale::Slovenian, QLocale::AnyCountry, 36, 1, "SLV" },
    { QLocale::Estonian, QLocale::AnyCountry, 37, 1, "ETI" },
    { QLocale::Latvian, QLocale::AnyCountry, 38, 1, "LVI" },
    { QLocale::Lithuanian, QLocale::AnyCountry, 39, 1, "LTH" },
    { QLocale::Persian, QLocale::AnyCountry, 41, 1, "FAR" },
    { QLocale::Vietnamese, QLocale::AnyCountry, 42, 1, "VIT" },
    { QLocale::Hindi, QLocale::AnyCountry, 57, 1, "HIN" },
    { QLocale::Malay, QLocale::AnyCountry, 62, 1, "MSL" },
    { QLocale::Kazakh, QLocale::AnyCountry, 63, 1, "KKZ" },
    { QLocale::Somali, QLocale::AnyCountry, 119, 1, "SOM" },
};

// One pass over the table: an exact match of language and country returns at once, while the first
// AnyCountry row of the language is remembered for the case that no exact match turns up. French
// with Canada gives "FRC"; French with a country that has no row gives "FRA". The result is null
// when the language has no row at all, and callers must check for it. Otherwise it points into the
// static table and stays valid.
const LanguageRow* FindRow(QLocale::Language language, QLocale::Country country)
{
    const LanguageRow* fallback = nullptr;
    for (const LanguageRow& row : LanguageTable) {
        if (row.language != language)
            continue;
        if (row.country == country)
            return &row;
        if (row.country == QLocale::AnyCountry && !fallback)
            fallback = &row;
    }
    return fallback;
}

// The C and POSIX locales are how an unconfigured Linux session says "English, dot decimal".
QLocale Effective(const QLocale& locale)
{
    // Without this replacement the C locale would match no row, leaving the identifier 0. Only the
    // language is tested; every other locale passes through unchanged.
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace

// Keeps the locale as passed, not the effective one, because the separators are read from it
// later. The identifier and the abbreviation are fixed here and do not follow later changes of the
// system settings.
ZSystemLocale::ZSystemLocale(const QLocale& locale)
    : mLocale(locale)
{
    const QLocale effective = Effective(locale);
    if (const LanguageRow* row = FindRow(effective.language(), effective.country())) {
        // German (Switzerland) has primary 7 and sub 2: 2 << 10 is 2048, and 2048 | 7 gives 2055
        // (0x0807). The largest sub in the table, 21 for Spanish (United States), gives 21504 | 10
        // = 21514, which still fits 16 bits.
        mLanguageId = static_cast<quint16>(row->primary | (row->sub << 10));
        mAbbreviation = QString::fromLatin1(row->abbreviation);
    } else {
        // The name has the form language_COUNTRY, so Serbian "sr_RS" gives "sr". It stays in lower
        // case, unlike the table's abbreviations, and mLanguageId keeps its initial 0.
        mAbbreviation = effective.name().left(2);
    }
}

QString ZSystemLocale::GetLanguageName() const
{
    const QLocale effective = Effective(mLocale);
    // Both names go into a single arg call, so a percent sign in the first could not be taken for
    // a placeholder of the second. The cut to 127 characters applies to the finished text, closing
    // bracket included.
    return QStringLiteral("%1 (%2)")
        .arg(QLocale::languageToString(effective.language()), QLocale::countryToString(effective.country()))
        .left(127);
}

QString ZSystemLocale::GetDecimalSeparator() const
{
    return QString(mLocale.decimalPoint()).left(3);
}

QString ZSystemLocale::GetThousandSeparator() const
{
    // Some locales, French among them, group digits with a no-break space, so the result may look
    // blank and must not be trimmed.
    return QString(mLocale.groupSeparator()).left(3);
}

// A locale that writes 1,5 gets ";", because a list such as "1,5,2" could not be split back into
// its numbers; one that writes 1.5 gets ",".
QString ZSystemLocale::GetListSeparator() const
{
    // Qt keeps no list separator; where the comma is the decimal point, lists use the semicolon.
    return mLocale.decimalPoint() == QLatin1Char(',') ? QStringLiteral(";") : QStringLiteral(",");
}

QString ZSystemLocale::GetNativeDigits() const
{
    const QLocale effective = Effective(mLocale);
    // Unicode places the ten decimal digits of a script in consecutive code points, so the zero
    // alone is enough to derive the rest: a zero of U+0660 gives U+0660 to U+0669, a plain "0"
    // gives "0123456789".
    const uint zero = effective.zeroDigit().unicode();
    QString digits;
    for (uint d = 0; d < 10; ++d)
        digits.append(QChar(zero + d));
    return digits;
}
