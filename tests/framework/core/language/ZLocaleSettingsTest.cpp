/*
 * Exercises the static language settings: which files count as languages, how their lines are
 * parsed, which language gets selected and how digits are converted. Most tests write language
 * files through mFolder, call Load and read the outcome back through static getters. The settings
 * outlive a single test, so SetUp fixes the system locale and TearDown puts the real one back. A
 * test that wants another system locale sets it before loading, because the load takes the
 * fallback language from it.
 */
#include "framework/core/language/ZLocaleSettings.h"
#include "tests/framework/core/language/LanguageTestFiles.h"

#include <QBuffer>
#include <QTextCodec>
#include <gtest/gtest.h>

namespace {

// Language files are named by this stem, an underscore and a code, as in Velmarin_dex.txt. A file
// with another stem, such as Other_xyz.txt, is not listed.
const QString Stem = QStringLiteral("Velmarin");

class ZLocaleSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed locale keeps the expected separators and fallback language independent of the
        // machine that runs the tests.
        ZLocaleSettings::SetSystemLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // Only the system locale is reset here, so a test that needs a language list has to call Load
    // itself.
    void TearDown() override { ZLocaleSettings::SetSystemLocale(QLocale::system()); }

    // With the default empty request, the system locale decides which language is selected.
    void Load(const QString& requested = QString(), bool useSystemFormat = false)
    {
        ZLocaleSettings::LoadLanguages(requested, useSystemFormat, mFolder.ResourceDir(), Stem);
    }

    // There is no count to ask for, so the loop relies on an index past the end giving an empty
    // abbreviation. A listed language with an empty code would cut the result short.
    QStringList Abbreviations() const
    {
        QStringList list;
        for (int i = 0;; ++i) {
            const QString abbreviation = ZLocaleSettings::GetAvailableLanguageAbbreviation(i);
            if (abbreviation.isEmpty())
                return list;
            list << abbreviation;
        }
    }

    LanguageTestFolder mFolder;
};

TEST_F(ZLocaleSettingsTest, ListsLanguageFilesByDescriptionWithDirectionMarks)
{
    // The files are written in a different order from the expected list, so that list cannot come
    // from the order of writing. Codes and descriptions happen to sort alike here.
    mFolder.WriteLanguage("enu", "English");
    mFolder.WriteLanguage("dex", "Deutsch");
    mFolder.WriteLanguage("dan", "Dansk");
    mFolder.WriteLanguage("arx", "Arabic", { { "STR_UI_LAYOUT_RIGHT_TO_LEFT", "TRUE" } });
    // Lacks the second description, and the token file: neither is a language.
    mFolder.WriteLanguage("fin", "Suomi", { { "STR_NATIVE_LANGUAGE_DESCRIPTION2", QString() } });
    mFolder.WriteBytes("Velmarin_calc_tokens.txt", "LanguagePairs\t9,1\n");
    mFolder.WriteBytes("Other_xyz.txt", "");
    Load();

    EXPECT_EQ(Abbreviations(), QStringList({ "arx", "dan", "dex", "enu" }));
    QStringList names;
    // The result 3 is the position of enu, selected through the US English system locale, and not
    // the number of languages, which is four.
    EXPECT_EQ(ZLocaleSettings::GetLanguageNames(names, true), 3);
    // U+202B starts right-to-left and U+202A left-to-right embedding. The mark is part of the
    // returned name, so comparing with a bare description fails.
    EXPECT_EQ(names,
        QStringList({ QChar(0x202B) + QString("Arabic 2"), QChar(0x202A) + QString("Dansk 2"),
            QChar(0x202A) + QString("Deutsch 2"), QChar(0x202A) + QString("English 2") }));
    // The list is passed in again while still holding the four names from above. Finding "Dansk"
    // at index 1 shows that the call replaces the content instead of appending to it.
    ZLocaleSettings::GetLanguageNames(names, false);
    EXPECT_EQ(names.at(1), QChar(0x202A) + QString("Dansk"));
    EXPECT_EQ(ZLocaleSettings::GetAvailableLanguageAbbreviation(-1), QString());
}

TEST_F(ZLocaleSettingsTest, ReadsKeysInAnyOrderWithTheirRules)
{
    // Date order last, a repeated key, a separator equal to the decimal point before and after it,
    // lower-case booleans, hexadecimal ids and a key with the wrong field count.
    const QByteArray file = "STR_NUMERIC_SEPERATOR\t1\t,\n"
                            "STR_UI_LAYOUT_RIGHT_TO_LEFT\t2\ttrue\n"
                            "STR_24_HOUR_CLOCK_BOOLEAN\t3\ttrue\n"
                            "STR_PRIMARY_LANGUAGE_ID\t4\t1A\n"
                            "STR_SUB_LANGUAGE_ID\t5\tzz\n"
                            "STR_NATIVE_LANGUAGE_DESCRIPTION\t6\tFirst\n"
                            "STR_NATIVE_LANGUAGE_DESCRIPTION\t6\tDescription\n"
                            "STR_NATIVE_LANGUAGE_DESCRIPTION2\t7\tSecond\n"
                            "STR_NATIVE_LANGUAGE_ABBREVIATION\t8\tabc\n"
                            "STR_DECIMAL_POINT\t9\t,\n"
                            "STR_FUNCTION_ARGUMENT_SEPARATOR\t10\t;\n"
                            "STR_HOURS_MINUTES_SEPARATOR\t11\th\n"
                            "STR_MINUTES_SECONDS_SEPARATOR\t12\tm\n"
                            "STR_NUMERIC_DATE_SEPARATOR\t13\t.\n"
                            "STR_NUMERIC_DATE_SEPARATOR\t13\t-\textra\n"
                            "STR_DEFAULT_DATE_COMPONENT_ORDER\t14\tDD_MM_YYYY\n";
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    ZAvailableLanguageResource record;
    // Success needs no perfect file: the unreadable sub-language id and the line with four fields
    // are passed over, and the read still returns true.
    ASSERT_TRUE(ZLocaleSettings::ReadLanguageFile(buffer, record));
    // Ids are hexadecimal, so "1A" becomes 26.
    EXPECT_EQ(record.mPrimaryLanguageId, 0x1A);
    // "zz" is no hexadecimal number, and the id ends up 0 instead of failing the file.
    EXPECT_EQ(record.mSubLanguageId, 0);
    EXPECT_EQ(record.mNativeDescription, "Description");
    // The separator line comes before the decimal point line, so at that moment there is nothing
    // equal to compare with and the comma stays. The second half of the test reverses the two
    // lines.
    EXPECT_EQ(record.mNumericSeparator, ",");
    // The second line for this key has an extra field and is ignored, otherwise "-" would have won
    // as the later one.
    EXPECT_EQ(record.mNumericDateSeparator, ".");
    EXPECT_EQ(record.mDateComponentOrder, "DD_MM_YYYY");
    EXPECT_TRUE(record.mRightToLeft);
    // The two boolean keys differ: lower-case "true" switches on right-to-left layout but not the
    // 24-hour clock. The UTF-16 test writes "True" for the clock and gets true.
    EXPECT_FALSE(record.mUses24HourClock);

    ZAvailableLanguageResource after;
    mFolder.WriteBytes("after.txt", "STR_DECIMAL_POINT\t1\t,\nSTR_NUMERIC_SEPERATOR\t2\t,\n");
    // The decimal point read earlier in the same file turns an equal separator into a blank.
    QFile sameFile(mFolder.StringsPath("after.txt"));
    ASSERT_TRUE(sameFile.open(QIODevice::ReadOnly));
    // False here means that required keys are missing, yet the record already holds what was read.
    // A caller must not take a refused record for an untouched one.
    EXPECT_FALSE(ZLocaleSettings::ReadLanguageFile(sameFile, after));
    EXPECT_EQ(after.mNumericSeparator, " ");
}

TEST_F(ZLocaleSettingsTest, EachCandidateStartsFromAFreshRecord)
{
    // "aaa" sorts first and sets a separator; "bbb" has none and must not inherit it.
    mFolder.WriteLanguage("aaa", "Alpha", { { "STR_NUMERIC_SEPERATOR", "'" } });
    mFolder.WriteLanguage("bbb", "Beta");
    Load("bbb");
    EXPECT_EQ(ZLocaleSettings::GetLanguageAbbreviation(), "bbb");
    EXPECT_EQ(ZLocaleSettings::GetNumberSeparator(), QString());
    // Without this counter-check the empty separator above could also mean that the key is not
    // read at all.
    ASSERT_TRUE(ZLocaleSettings::SelectLanguageByAbbreviation("aaa"));
    EXPECT_EQ(ZLocaleSettings::GetNumberSeparator(), "'");
}

TEST_F(ZLocaleSettingsTest, ReadsUtf16AndCrLfFilesAndRefusesBrokenOnes)
{
    // STR_NUMERIC_SEPERATOR is absent from this text and the file is still accepted, so that key
    // is optional.
    const QString text
        = "STR_PRIMARY_LANGUAGE_ID\t1\t7\r\nSTR_SUB_LANGUAGE_ID\t2\t1\r\n"
          "STR_NATIVE_LANGUAGE_DESCRIPTION\t3\tDeutsch\r\nSTR_NATIVE_LANGUAGE_DESCRIPTION2\t4\tGerman\r\n"
          "STR_NATIVE_LANGUAGE_ABBREVIATION\t5\tdex\r\nSTR_DECIMAL_POINT\t6\t,\r\n"
          "STR_FUNCTION_ARGUMENT_SEPARATOR\t7\t;\r\nSTR_HOURS_MINUTES_SEPARATOR\t8\t:\r\n"
          "STR_MINUTES_SECONDS_SEPARATOR\t9\t:\r\nSTR_NUMERIC_DATE_SEPARATOR\t10\t.\r\n"
          "STR_DEFAULT_DATE_COMPONENT_ORDER\t11\tDD_MM_YYYY\r\nSTR_24_HOUR_CLOCK_BOOLEAN\t12\tTrue\r\n"
          "STR_UI_LAYOUT_RIGHT_TO_LEFT\t13\tFalse\r\n";
    QTextCodec* utf16 = QTextCodec::codecForName("UTF-16LE");
    // FF FE is the byte order mark of little-endian UTF-16, which tells such a file from an 8-bit
    // one.
    mFolder.WriteBytes("Velmarin_dex.txt", QByteArray("\xFF\xFE") + utf16->fromUnicode(text));
    mFolder.WriteBytes("Velmarin_empty.txt", "");
    // The length 9 is given because the data starts with a zero byte, where a length taken from
    // the C string would stop.
    mFolder.WriteBytes("Velmarin_binary.txt", QByteArray("\x00\x01\x02\t\t\n\xFF\xFE\xFD", 9));
    Load("dex");
    EXPECT_EQ(Abbreviations(), QStringList({ "dex" }));
    EXPECT_EQ(ZLocaleSettings::GetDecimalPoint(), ",");
    // This value ends its line, so an exact match also proves that the carriage return was
    // removed.
    EXPECT_EQ(ZLocaleSettings::GetDateComponentOrder(), "DD_MM_YYYY");
    EXPECT_TRUE(ZLocaleSettings::Uses24HourClock());
    // A language id holds the primary id in its low ten bits and the sub-language above them: 7 +
    // 1 * 1024 = 1031.
    EXPECT_EQ(ZLocaleSettings::GetLanguageId(), 7 | 1 << 10);
}

// One selection run: the codes of the files on offer, the system locale, the requested code (empty
// for none) and the code that should be selected.
struct SelectionCase
{
    const char* name;
    QLocale system;
    QStringList files;
    QString requested;
    QString expected;
};

TEST_F(ZLocaleSettingsTest, SelectsRequestedThenSystemLanguageWithFallbacks)
{
    // The rows go down the fallback chain. French (Canada) has two files of its language and needs
    // the sub-language to pick frc. With Japanese nothing matches, so enu wins even though Deutsch
    // sorts before it; without enu the first entry by description is taken, which is dex although
    // frf was written first.
    const SelectionCase cases[] = {
        { "requested", QLocale(QLocale::English, QLocale::UnitedStates), { "enu", "dex" }, "dex", "dex" },
        { "unknown request, system", QLocale(QLocale::German, QLocale::Germany), { "enu", "dex" }, "xyz",
            "dex" },
        { "primary-id table", QLocale(QLocale::German, QLocale::Switzerland), { "enu", "dex" }, "", "dex" },
        { "sub-language table", QLocale(QLocale::French, QLocale::Canada), { "frf", "frc", "enu" }, "",
            "frc" },
        { "two-letter prefix", QLocale(QLocale::Portuguese, QLocale::Portugal), { "enu", "ptb" }, "", "ptb" },
        { "English fallback", QLocale(QLocale::Japanese, QLocale::Japan), { "dex", "enu" }, "", "enu" },
        { "first language", QLocale(QLocale::Japanese, QLocale::Japan), { "frf", "dex" }, "", "dex" },
        { "C locale is English", QLocale::c(), { "dex", "enu" }, "", "enu" },
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own folder. An enu file left over from an earlier row would be picked
        // in the "first language" row, which depends on English being absent.
        LanguageTestFolder folder;
        const QMap<QString, QString> descriptions { { "enu", "English" }, { "dex", "Deutsch" },
            { "frf", "Francais" }, { "frc", "Francais (Canada)" }, { "ptb", "Portugues" } };
        for (const QString& file : c.files)
            folder.WriteLanguage(file, descriptions.value(file));
        ZLocaleSettings::SetSystemLocale(c.system);
        ZLocaleSettings::LoadLanguages(c.requested, false, folder.ResourceDir(), Stem);
        EXPECT_EQ(ZLocaleSettings::GetLanguageAbbreviation(), c.expected);
    }
}

TEST_F(ZLocaleSettingsTest, WithoutLanguageFilesKeepsTheSystemConventions)
{
    ZLocaleSettings::SetSystemLocale(QLocale(QLocale::German, QLocale::Germany));
    // The request cannot be met because no file was written, so all values below come from the
    // German system locale.
    Load("enu");
    QStringList names;
    // With no languages the index is -1, so a caller must check it before using it on the list.
    EXPECT_EQ(ZLocaleSettings::GetLanguageNames(names, false), -1);
    EXPECT_TRUE(names.isEmpty());
    // This is the system's own abbreviation in lower case, not the code of a language file.
    EXPECT_EQ(ZLocaleSettings::GetLanguageAbbreviation(), "deu");
    EXPECT_EQ(ZLocaleSettings::GetDecimalPoint(), ",");
    EXPECT_EQ(ZLocaleSettings::GetNumberSeparator(), ".");
    EXPECT_EQ(ZLocaleSettings::GetFunctionArgumentSeparator(), ";");
    EXPECT_EQ(ZLocaleSettings::GetPrimaryLanguageId(), 7);
    EXPECT_EQ(ZLocaleSettings::GetSubLanguageId(), 1);
    EXPECT_FALSE(ZLocaleSettings::SelectLanguageByIndex(0));
}

TEST_F(ZLocaleSettingsTest, SystemNumberFormatAndDigitsReplaceTheLanguageOnes)
{
    mFolder.WriteLanguage(
        "dex", "Deutsch", { { "STR_DECIMAL_POINT", "," }, { "STR_FUNCTION_ARGUMENT_SEPARATOR", ";" } });
    ZLocaleSettings::SetSystemLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // The second argument lets the system's number format win: dex is selected, but its comma and
    // semicolon give way to the US point and comma.
    Load("dex", true);
    EXPECT_EQ(ZLocaleSettings::GetDecimalPoint(), ".");
    EXPECT_EQ(ZLocaleSettings::GetFunctionArgumentSeparator(), ",");
    EXPECT_TRUE(ZLocaleSettings::UsesWesternDigits());

    // Native digits always come from the system, whichever language is selected.
    ZLocaleSettings::SetSystemLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    Load("dex", false);
    // The comma from the dex file is back while the digits are Arabic-Indic, so the flag governs
    // the number format but not the digits.
    EXPECT_EQ(ZLocaleSettings::GetDecimalPoint(), ",");
    EXPECT_FALSE(ZLocaleSettings::UsesWesternDigits());
    ASSERT_EQ(ZLocaleSettings::GetNativeDigits().size(), 10);
    EXPECT_EQ(ZLocaleSettings::GetNativeDigits().at(0), QChar(0x0660));

    // Neither character occurs in the language file or the system locale, so the getters can only
    // be returning what was set.
    ZLocaleSettings::SetDecimalPoint("#");
    ZLocaleSettings::SetFunctionArgumentSeparator("|");
    EXPECT_EQ(ZLocaleSettings::GetDecimalPoint(), "#");
    EXPECT_EQ(ZLocaleSettings::GetFunctionArgumentSeparator(), "|");
}

TEST_F(ZLocaleSettingsTest, LocalizesDigitTexts)
{
    mFolder.WriteLanguage("arx", "Arabic");
    ZLocaleSettings::SetSystemLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    Load("arx");
    const QString two(QChar(0x0662));
    const QString pi(QChar(0x03C0));
    struct Case
    {
        QString text;
        QString digits;
        bool skipPi;
        bool changed;
        QString expected;
    };
    // Every occurrence of the digit text is replaced, not just the first, and the result tells
    // whether anything changed. With skipPi an occurrence directly before pi is left alone: "2 +
    // 2" and pi changes its first 2 only, and a lone "2" with pi reports false.
    const Case cases[] = {
        { "2 + 2" + pi, "2", true, true, two + " + 2" + pi },
        { "2 + 2" + pi, "2", false, true, two + " + " + two + pi },
        { "2" + pi, "2", true, false, "2" + pi },
        { "12", "3", false, false, "12" },
        { "x12y12", "12", true, true, "x" + QString(QChar(0x0661)) + two + "y" + QChar(0x0661) + two },
        { "5", "a", false, false, "5" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The call edits its argument in place, so it works on a copy of the constant case.
        QString text = c.text;
        EXPECT_EQ(ZLocaleSettings::LocalizeNumberText(text, c.digits, c.skipPi), c.changed);
        EXPECT_EQ(text, c.expected);
    }
    EXPECT_TRUE(ZLocaleSettings::IsArabic());
    EXPECT_FALSE(ZLocaleSettings::IsFrenchFrance());
}

TEST_F(ZLocaleSettingsTest, FindsAndConvertsDigitsOfTheLocale)
{
    mFolder.WriteLanguage("enu", "English");
    mFolder.WriteLanguage("arx", "Arabic", { { "STR_DECIMAL_POINT", QString(QChar(0x066B)) } });
    Load("enu");
    EXPECT_FALSE(ZLocaleSettings::ContainsNonLocaleDigit("12.5"));
    EXPECT_TRUE(ZLocaleSettings::ContainsNonLocaleDigit("12,5"));
    // The comma and the degree sign are reported although neither is a digit: whatever is neither
    // a digit of the locale nor its decimal point counts. A null pointer counts as containing
    // nothing.
    EXPECT_TRUE(ZLocaleSettings::ContainsNonLocaleDigit("2°"));
    EXPECT_FALSE(ZLocaleSettings::ContainsNonLocaleDigit(nullptr));
    // The marker text shows that a false result leaves the output alone, so the caller has to go
    // on with its input.
    QByteArray converted("untouched");
    EXPECT_FALSE(ZLocaleSettings::ToLocaleDigits("12.5", converted));
    EXPECT_EQ(converted, QByteArray("untouched"));

    ZLocaleSettings::SetSystemLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    Load("arx");
    // "3.5" in Arabic-Indic form. The digits follow the system locale, while U+066B is the decimal
    // point written into the arx file above.
    const QByteArray arabic = QStringLiteral("\u0663\u066B\u0665").toUtf8();
    EXPECT_FALSE(ZLocaleSettings::ContainsNonLocaleDigit(arabic.constData()));
    EXPECT_TRUE(ZLocaleSettings::ContainsNonLocaleDigit("3.5"));
    EXPECT_TRUE(ZLocaleSettings::ToLocaleDigits("3.5", converted));
    EXPECT_EQ(converted, arabic);
    // Text already in the locale's digits needs no conversion and gives false, just like plain
    // text under English.
    EXPECT_FALSE(ZLocaleSettings::ToLocaleDigits(arabic, converted));
}

TEST_F(ZLocaleSettingsTest, MapsLanguageIdentifiersAndQtLocaleNames)
{
    struct MapCase
    {
        quint16 id;
        bool known;
        int primary;
        int sub;
    };
    // A known id splits into its low ten bits and the rest: 21514 = 21 * 1024 + 10 gives 10 and
    // 21. The split alone is not enough, since 1034 would give 10 and 1 but is refused as unknown.
    const MapCase maps[] = { { 1033, true, 9, 1 }, { 2052, true, 4, 2 }, { 3084, true, 12, 3 },
        { 21514, true, 10, 21 }, { 1087, true, 63, 1 }, { 1034, false, -5, -5 } };
    for (const MapCase& m : maps) {
        // -5 is none of the expected ids, so finding it afterwards proves that a refused id leaves
        // both outputs unwritten.
        int primary = -5;
        int sub = -5;
        EXPECT_EQ(ZLocaleSettings::MapWindowsLanguageId(m.id, primary, sub), m.known) << m.id;
        EXPECT_EQ(primary, m.primary) << m.id;
        EXPECT_EQ(sub, m.sub) << m.id;
    }

    mFolder.WriteLanguage("enu", "English");
    mFolder.WriteLanguage("eng", "British English", { { "STR_SUB_LANGUAGE_ID", "2" } });
    mFolder.WriteLanguage(
        "chz", "Chinese", { { "STR_PRIMARY_LANGUAGE_ID", "4" }, { "STR_SUB_LANGUAGE_ID", "2" } });
    mFolder.WriteLanguage("x", "X", { { "STR_PRIMARY_LANGUAGE_ID", "30" } });
    Load();
    EXPECT_EQ(ZLocaleSettings::FindLanguageAbbreviation(9, 2), "eng");
    // No file has sub-language 7, so the search falls back to enu within primary id 9, although
    // "British English" sorts first. A primary id without a file gives an empty string.
    EXPECT_EQ(ZLocaleSettings::FindLanguageAbbreviation(9, 7), "enu");
    EXPECT_EQ(ZLocaleSettings::FindLanguageAbbreviation(12, 1), QString());
    ZAvailableLanguageResource found;
    EXPECT_TRUE(ZLocaleSettings::FindLanguage(4, 2, found));
    EXPECT_EQ(found.mAbbreviation, "chz");
    // Unlike the search by abbreviation, this one wants both ids to match and has no fallback
    // within the primary id.
    EXPECT_FALSE(ZLocaleSettings::FindLanguage(4, 1, found));

    // "x" has a primary id without a Qt name, so callers must be ready for an empty result.
    const QMap<QString, QString> qtNames { { "chz", "zh_CN" }, { "enu", "en" }, { "x", "" } };
    for (auto it = qtNames.begin(); it != qtNames.end(); ++it) {
        ASSERT_TRUE(ZLocaleSettings::SelectLanguageByAbbreviation(it.key()));
        EXPECT_EQ(ZLocaleSettings::GetQtLocaleName(), it.value()) << it.key().toStdString();
    }
}

TEST_F(ZLocaleSettingsTest, KeepsTheDocumentLoadFlag)
{
    EXPECT_TRUE(ZLocaleSettings::GetDocumentLoadFlag());
    ZLocaleSettings::SetDocumentLoadFlag(false);
    EXPECT_FALSE(ZLocaleSettings::GetDocumentLoadFlag());
    // The flag is static and outlives the test. The checks above are EXPECTs, so this line is
    // reached even when one of them fails.
    ZLocaleSettings::SetDocumentLoadFlag(true);
}

} // namespace
