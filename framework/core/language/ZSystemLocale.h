#pragma once
#include <QLocale>
#include <QString>

// What the program needs to know of the operating system's user locale, in the terms its language
// files use: the 16-bit language identifier (primary language in the low 10 bits, sub-language in the
// upper 6), a three-letter language abbreviation, the language's name and the number conventions.
// Built from a QLocale, so tests and scripted set-ups pass the locale they want.
// Threading: a value; any thread.
class ZSystemLocale
{
public:
    explicit ZSystemLocale(const QLocale& locale = QLocale::system());

    // 16-bit language identifier; the C and POSIX locales count as English (United States), a language
    // missing from the table has primary id 0.
    quint16 GetLanguageId() const { return mLanguageId; }
    // Three letters, upper case ("ENU", "DEU", "DES"); for a language missing from the table, the
    // locale's two-letter language code.
    QString GetAbbreviatedLanguageName() const { return mAbbreviation; }
    // The language's name with the country, in English ("German (Switzerland)").
    QString GetLanguageName() const;
    // At most three characters each.
    QString GetDecimalSeparator() const;
    QString GetThousandSeparator() const;
    QString GetListSeparator() const;
    // The ten digit characters of the locale, zero first.
    QString GetNativeDigits() const;

private:
    QLocale mLocale;
    quint16 mLanguageId = 0;
    QString mAbbreviation;
};
