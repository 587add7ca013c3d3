/*
 * Checks the language id, abbreviation, separators and digits that ZSystemLocale derives from a
 * QLocale, one table row per locale, plus one full language name.
 */
#include "framework/core/language/ZSystemLocale.h"

#include <gtest/gtest.h>

namespace {

TEST(ZSystemLocale, GivesLanguageIdentifiersAndConventionsOfQtLocales)
{
    struct Case
    {
        QLocale locale;
        quint16 id;
        const char* abbreviation;
        const char* decimal;
        const char* list;
        ushort zeroDigit;
    };
    // An id is the primary language plus the sub-language times 1024: Swiss German 0x0807 is 7 + 2
    // * 1024. The C locale and English (India) get the id of US English. Welsh shows the case
    // without an id: 0, with Qt's lower-case language code as abbreviation.
    const Case cases[] = {
        { QLocale(QLocale::English, QLocale::UnitedStates), 0x0409, "ENU", ".", ",", '0' },
        { QLocale::c(), 0x0409, "ENU", ".", ",", '0' },
        { QLocale(QLocale::English, QLocale::India), 0x0409, "ENU", ".", ",", '0' },
        { QLocale(QLocale::German, QLocale::Switzerland), 0x0807, "DES", ".", ",", '0' },
        { QLocale(QLocale::German, QLocale::Germany), 0x0407, "DEU", ",", ";", '0' },
        { QLocale(QLocale::Chinese, QLocale::Taiwan), 0x0404, "CHT", ".", ",", '0' },
        { QLocale(QLocale::Spanish, QLocale::UnitedStates), 0x540A, "EST", ".", ",", '0' },
        { QLocale(QLocale::Arabic, QLocale::Egypt), 0x0C01, "ARE", "\xd9\xab", ",", 0x0660 },
        { QLocale(QLocale::Welsh, QLocale::UnitedKingdom), 0, "cy", ".", ",", '0' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const ZSystemLocale locale(c.locale);
        EXPECT_EQ(locale.GetLanguageId(), c.id);
        EXPECT_EQ(locale.GetAbbreviatedLanguageName(), QString::fromLatin1(c.abbreviation));
        // Read as UTF-8 because the Arabic separator is the two-byte character U+066B; the other
        // expected texts are plain ASCII.
        EXPECT_EQ(locale.GetDecimalSeparator(), QString::fromUtf8(c.decimal));
        EXPECT_EQ(locale.GetListSeparator(), QString::fromLatin1(c.list));
        ASSERT_EQ(locale.GetNativeDigits().size(), 10);
        EXPECT_EQ(locale.GetNativeDigits().at(0).unicode(), c.zeroDigit);
        // The ten digits follow each other in Unicode, so the last is the zero digit plus 9.
        EXPECT_EQ(locale.GetNativeDigits().at(9).unicode(), c.zeroDigit + 9);
        EXPECT_FALSE(locale.GetLanguageName().isEmpty());
    }
    EXPECT_EQ(
        ZSystemLocale(QLocale(QLocale::German, QLocale::Austria)).GetLanguageName(), "German (Austria)");
}

} // namespace
