/*
 * Checks the static tables of texts and calculator tokens, their lookups and the paths built for
 * resources. Entries come either from memory through LoadText and LoadTokens or from files in
 * mFolder. Loading texts from a folder uses the language currently selected in ZLocaleSettings, so
 * a language has to be selected before the load. The tables are static, hence each test loads its
 * own content. A failed load empties the text table but leaves the token tables as they were.
 */
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZStringFileReader.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/framework/core/language/LanguageTestFiles.h"

#include <QBuffer>
#include <QFileInfo>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The text that GetString returns for an unknown identifier, spelled out here so that a change to
// it is noticed.
const QString Bad = QStringLiteral("bad resource ID");

// Feeds the text to the loader as UTF-8 from memory and passes on whether the load succeeded. The
// buffer is gone on return, so later lookups depend on what the table kept.
bool LoadText(const QString& text)
{
    QBuffer buffer;
    buffer.setData(text.toUtf8());
    buffer.open(QIODevice::ReadOnly);
    return ZResourceManager::LoadStrings(buffer);
}

bool LoadTokens(const QString& text)
{
    QBuffer buffer;
    buffer.setData(text.toUtf8());
    buffer.open(QIODevice::ReadOnly);
    return ZResourceManager::LoadCalculatorTokens(buffer);
}

// A stream of unknown length: bytes without end (limit -1), or lines up to a count of bytes.
class EndlessLines : public QIODevice
{
public:
    explicit EndlessLines(qint64 limit)
        : mLimit(limit)
    {
        // Unbuffered stops QIODevice from reading ahead, so readData sees the reader's own
        // requests.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // A sequential device cannot tell its total size beforehand, so a loader has to enforce its
    // limit on the bytes it actually receives.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Each request is filled completely and without a line end. Neither a line nor the stream
        // ever finishes, and only a limit in the reader can stop it.
        if (mLimit < 0) {
            std::memset(data, 'x', static_cast<size_t>(maxSize));
            return maxSize;
        }
        static const char Line[] = "STR_X\t1\tx\n";
        qint64 n = 0;
        while (n < maxSize && mDelivered < mLimit) {
            // The position in the line follows from the total delivered so far, so a line
            // continues correctly across requests of whatever size. The line has 10 bytes; sizeof
            // counts 11 with the closing zero, hence the minus one.
            data[n++] = Line[mDelivered % (sizeof(Line) - 1)];
            ++mDelivered;
        }
        return n;
    }
    // QIODevice requires this method; -1 is its error result, as nothing can be written here.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 mLimit;
    qint64 mDelivered = 0;
};

class ZResourceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZLocaleSettings::SetSystemLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        mFolder.WriteLanguage("enu", "English");
        // The id is hexadecimal: 1E is 30.
        mFolder.WriteLanguage("tha", "Thai", { { "STR_PRIMARY_LANGUAGE_ID", "1E" } });
        SelectLanguage("enu");
    }
    void TearDown() override
    {
        // Both switches are static and would add suffixes to the texts that later tests compare.
        ZResourceManager::SetShowSymbolicNames(false);
        ZResourceManager::SetShowIdentifiers(false);
        ZLocaleSettings::SetSystemLocale(QLocale::system());
    }
    // Rebuilds the language list and selects from it, but loads no texts; the test does that
    // itself afterwards.
    void SelectLanguage(const QString& abbreviation)
    {
        ZLocaleSettings::LoadLanguages(abbreviation, false, mFolder.ResourceDir(), "Velmarin");
    }

    LanguageTestFolder mFolder;
};

TEST_F(ZResourceManagerTest, ReadsEntriesWithTheirSuffixes)
{
    struct Case
    {
        bool names;
        bool ids;
        QString line;
        int id;
        QString expected;
    };
    // The symbolic name comes before the identifier. The identifier is shown as written, so "0012"
    // is found under 12 but displayed with its zeros. An empty text gets no suffix, an identifier
    // that is no number becomes 0, a tilde turns into a right-to-left mark and U+240A into a line
    // break. The last row starts with a blank, so it is not a comment.
    const Case cases[] = {
        { false, false, "STR_OK\t12\tOK", 12, "OK" },
        { true, false, "STR_OK\t12\tOK", 12, "OK(STR_OK)" },
        { true, true, "STR_OK\t12\tOK", 12, "OK(STR_OK)(12)" },
        { false, true, "STR_OK\t0012\tOK", 12, "OK(0012)" },
        { true, true, "STR_EMPTY\t5", 5, "" },
        { false, false, "STR_ODD\tabc\tText", 0, "Text" },
        { false, false, "STR_TILDE\t3\tA~B", 3, QString("A") + QChar(0x200F) + "B" },
        { false, false, QString("STR_LF\t4\tone") + QChar(0x240A) + "two", 4, "one\ntwo" },
        { false, false, " /STR_BLANK\t6\tnot a comment", 6, "not a comment" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        ZResourceManager::SetShowSymbolicNames(c.names);
        ZResourceManager::SetShowIdentifiers(c.ids);
        EXPECT_TRUE(LoadText(c.line + "\n"));
        // True for the empty text as well: an entry without text exists, which differs from a
        // missing one.
        EXPECT_TRUE(ZResourceManager::HasString(c.id));
        EXPECT_EQ(ZResourceManager::GetString(c.id), c.expected);
        // Suffixes count towards the length: "OK(STR_OK)" has 10 characters.
        EXPECT_EQ(ZResourceManager::GetStringLength(c.id), c.expected.size());
    }
}

TEST_F(ZResourceManagerTest, LookupSharesTheStoredText)
{
    LoadText("STR_OK\t12\tOK\n");
    const QString first = ZResourceManager::GetString(12);
    const QString second = ZResourceManager::GetString(12);
    // Equal pointers mean that both strings share one implicitly shared buffer, so a lookup makes
    // no copy of the characters. constData is used because data() on a non-const string would
    // detach it.
    EXPECT_EQ(first.constData(), second.constData());
    EXPECT_EQ(ZResourceManager::GetString(13), QString::fromLatin1(ZResourceManager::BadResourceId));
}

TEST_F(ZResourceManagerTest, SkipsCommentsAndMalformedLinesAndKeepsTheLastDuplicate)
{
    // A line needs two or three fields: four or one make it invalid, and it is skipped without
    // failing the load. Line ends may be LF, CR LF or missing after the last line.
    EXPECT_TRUE(LoadText("// comment\t1\tComment\n\n"
                         "STR_FOUR\t5\ttoo\tmany\n"
                         "STR_ONE_FIELD\n"
                         "STR_A\t7\tfirst\r\n"
                         "STR_B\t7\tsecond\r\n"
                         "STR_LAST\t8\tno line end"));
    EXPECT_FALSE(ZResourceManager::HasString(1));
    EXPECT_FALSE(ZResourceManager::HasString(5));
    EXPECT_EQ(ZResourceManager::GetString(5), Bad);
    // For a missing identifier the length is 0, not the length of the replacement text that
    // GetString returns.
    EXPECT_EQ(ZResourceManager::GetStringLength(5), 0);
    EXPECT_EQ(ZResourceManager::GetString(7), "second");
    EXPECT_EQ(ZResourceManager::GetString(8), "no line end");

    // A new load replaces the whole table.
    EXPECT_TRUE(LoadText("STR_C\t9\tthird\n"));
    EXPECT_EQ(ZResourceManager::GetString(7), Bad);
}

TEST_F(ZResourceManagerTest, TildeInThaiIsAZeroWidthSpace)
{
    SelectLanguage("tha");
    // Stops here if the selection fell back to English, where a tilde becomes U+200F and the
    // comparison below would mislead.
    ASSERT_EQ(ZLocaleSettings::GetLanguageAbbreviation(), "tha");
    LoadText("STR_TILDE\t3\tA~B\n");
    EXPECT_EQ(ZResourceManager::GetString(3), QString("A") + QChar(0x200B) + "B");
}

TEST_F(ZResourceManagerTest, JoinsTexts)
{
    // Identifier 3 exists with an empty text, while 99 in the cases does not exist at all. The
    // joins treat the two differently.
    LoadText("S1\t1\tone\nS2\t2\ttwo\nS3\t3\nS4\t4\tfour\n");
    struct Case
    {
        int a;
        int b;
        int c;
        bool blank;
        QString joined;
        QString three;
    };
    // An empty part is left out together with its separator, so 1, 3, 4 gives "one" and "four" on
    // two lines. A missing part ends the join, so 1, 99, 4 stops at "one" and drops "four". If the
    // first part is missing, the result is the replacement text.
    const Case cases[] = {
        { 1, 2, 4, true, "one\n\ntwo", "one\ntwo\nfour" },
        { 1, 2, 4, false, "one\ntwo", "one\ntwo\nfour" },
        { 1, 3, 4, true, "one", "one\nfour" },
        { 1, 99, 4, true, "one", "one" },
        { 1, 2, 99, false, "one\ntwo", "one\ntwo" },
        { 99, 2, 4, true, Bad, Bad },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b << "," << c.c);
        EXPECT_EQ(ZResourceManager::GetJoinedStrings(c.a, c.b, c.blank), c.joined);
        EXPECT_EQ(ZResourceManager::GetThreeLineString(c.a, c.b, c.c), c.three);
    }
}

TEST_F(ZResourceManagerTest, DateOrderWordChoosesTheLongFormat)
{
    LoadText("STR_DATE\t9\tDD_MM_YYYY\n");
    EXPECT_EQ(ZResourceManager::GetLongDateTimeFormat(), "ddd d MMM yyyy hh:mm:ss");
    // The comparison is case-sensitive: the lower-case word falls back to month before day, just
    // like a table without the entry.
    LoadText("STR_DATE\t9\tdd_mm_yyyy\n");
    EXPECT_EQ(ZResourceManager::GetLongDateTimeFormat(), "ddd MMM d yyyy hh:mm:ss");
    LoadText("");
    EXPECT_EQ(ZResourceManager::GetLongDateTimeFormat(), "ddd MMM d yyyy hh:mm:ss");
}

TEST_F(ZResourceManagerTest, MissingOrOversizedFileLeavesAnEmptyTable)
{
    // The table is filled first, otherwise its emptiness after the failed load would prove
    // nothing.
    LoadText("S1\t1\tone\n");
    EXPECT_FALSE(ZResourceManager::LoadStrings(mFolder.ResourceDir(), "Missing"));
    EXPECT_FALSE(ZResourceManager::HasString(1));
    EXPECT_EQ(ZResourceManager::GetString(1), Bad);

    LoadText("S1\t1\tone\n");
    // One byte above the limit, the smallest size that must be refused.
    QByteArray huge(static_cast<int>(ZStringFileReader::MaxFileBytes + 1), 'x');
    QBuffer buffer(&huge);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_FALSE(ZResourceManager::LoadStrings(buffer));
    EXPECT_FALSE(ZResourceManager::HasString(1));

    EndlessLines endless(-1);
    EXPECT_FALSE(ZResourceManager::LoadStrings(endless));
    EXPECT_FALSE(ZResourceManager::HasString(1));
    // 1200 bytes are 120 whole lines of 10 bytes, so the last one is not cut. All carry identifier
    // 1, which ends up as "x".
    EndlessLines shortStream(12 * 100);
    EXPECT_TRUE(ZResourceManager::LoadStrings(shortStream));
    EXPECT_EQ(ZResourceManager::GetString(1), "x");
}

TEST_F(ZResourceManagerTest, ReadsTheLanguageFileOfTheSelectedLanguage)
{
    // Replaces the file that SetUp wrote for the language already selected. It starts with the
    // UTF-8 byte order mark, and C3 B6 is the two-byte form of U+00F6.
    mFolder.WriteBytes("Velmarin_enu.txt",
        mFolder.ResourceDir().path().isEmpty()
            ? ""
            : "\xEF\xBB\xBFSTR_PRIMARY_LANGUAGE_ID\t1\t9\nSTR_GREETING\t100\tHall\xC3\xB6\n");
    EXPECT_TRUE(ZResourceManager::LoadStrings(mFolder.ResourceDir(), "Velmarin"));
    // The keys that describe the language are ordinary entries too, so their values can be looked
    // up by identifier.
    EXPECT_EQ(ZResourceManager::GetString(1), "9");
    EXPECT_EQ(ZResourceManager::GetString(100), QString("Hall") + QChar(0xF6));
}

TEST_F(ZResourceManagerTest, LanguageCodeBecomesAFileNameOnlyInsideTheStringsFolder)
{
    // Texts outside the Strings folder that a language file's abbreviation might reach.
    const QDir resources = mFolder.ResourceDir();
    // The folder makes the climbing path resolvable: Strings/Velmarin_x/../../stolen.txt leads to
    // stolen.txt in the resource folder. Without it the load could fail merely because the path
    // does not exist.
    ASSERT_TRUE(resources.mkpath("Strings/Velmarin_x"));
    QFile outside(resources.filePath("stolen.txt"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("S1\t1\tstolen\n");
    outside.close();
    // Here the name itself stays inside the Strings folder, but the link behind it points out of
    // it.
    ASSERT_TRUE(QFile::link(outside.fileName(), mFolder.StringsPath("Velmarin_lnk.txt")));
    // The language files get harmless names of their own, so the code that forms the path comes
    // from the abbreviation inside them.
    mFolder.WriteLanguage("lnk", "Linked", {}, "Velmarin_linked.txt");
    mFolder.WriteLanguage("x/../../stolen", "Climbing", {}, "Velmarin_climbing.txt");
    mFolder.WriteLanguage("e\u00f1u", "Accented", {}, "Velmarin_accented.txt");

    for (const char* abbreviation : { "x/../../stolen", "lnk", "e\u00f1u" }) {
        SelectLanguage(QString::fromUtf8(abbreviation));
        // The settings accept and select these abbreviations, so the refusal below is the work of
        // LoadStrings.
        ASSERT_EQ(ZLocaleSettings::GetLanguageAbbreviation(), QString::fromUtf8(abbreviation));
        EXPECT_FALSE(ZResourceManager::LoadStrings(resources, "Velmarin")) << abbreviation;
        EXPECT_FALSE(ZResourceManager::HasString(1)) << abbreviation;
    }
    // Counter-check: an ordinary code still loads from the same folder, so the refusals above are
    // due to the abbreviations.
    SelectLanguage("enu");
    EXPECT_TRUE(ZResourceManager::LoadStrings(resources, "Velmarin"));
    EXPECT_TRUE(ZResourceManager::HasString(1));
}

TEST_F(ZResourceManagerTest, FindsFilesThroughTheProgramsResourceFolder)
{
    // The folder and the settings name are shared by the whole program. They are saved here and
    // put back at the end, which is reached because the checks in between are EXPECTs.
    const QDir previousDir = GetBaseDir();
    const QString previousName = GetSettingsName();
    SetResourceDir(mFolder.ResourceDir());
    SetSettingsName("Velmarin");
    // Keys sort by name in the written file, so the greeting comes last, as identifier 14.
    mFolder.WriteLanguage("enu", "English", { { "STR_ZZZ_GREETING", "Hello" } });
    mFolder.WriteBytes("Velmarin_calc_tokens.txt", "LanguagePairs\t9,1\n");

    // Without a folder and stem, this overload takes them from the resource folder and settings
    // name set above.
    ZLocaleSettings::LoadLanguages("enu", false);
    EXPECT_EQ(ZLocaleSettings::GetLanguageAbbreviation(), "enu");
    EXPECT_TRUE(ZResourceManager::LoadStrings("Velmarin"));
    EXPECT_EQ(ZResourceManager::GetString(14), "Hello");
    EXPECT_TRUE(ZResourceManager::LoadCalculatorTokens("Velmarin"));
    EXPECT_FALSE(ZResourceManager::LoadStrings("Other"));

    const QString base = mFolder.ResourceDir().path();
    EXPECT_EQ(ZResourceManager::GetImagePath("Open.png"), base + "/Images/Open.png");
    EXPECT_EQ(ZResourceManager::GetSplashImagePath("VelmarinSplash.jpg"),
        base + "/Images/Splash/VelmarinSplash.jpg");
    EXPECT_EQ(ZResourceManager::GetResourcePath("Licenses"), base + "/Licenses");

    SetResourceDir(previousDir);
    SetSettingsName(previousName);
}

TEST_F(ZResourceManagerTest, ReadsCalculatorTokens)
{
    // LanguagePairs holds hexadecimal primary and sub-language ids, and "bad" is skipped, which
    // leaves three languages. The names on a token line belong to these languages by position. SIN
    // has one name, which is repeated for all three; LN has four, and the surplus one is kept. The
    // line without a name adds no token.
    ASSERT_TRUE(LoadTokens("// tokens\n"
                           "Ignored\tline\n"
                           "LanguagePairs\t9,1\t7,1\tbad\t1D,1\n"
                           "STR_CALCULATOR_FUNCTION_TOKEN_SIN\t4\tsin\n"
                           "STR_CALCULATOR_FUNCTION_TOKEN_LN\t5\tln\tln\tlogn\tLN\n"
                           "STR_KT19_CALCULATOR_FUNCTION_TOKEN\t4\tSIN\t\tSinus\textra\n"
                           "STR_KT19_CALCULATOR_FUNCTION_TOKEN\t77\tLOST\n"
                           "STR_CALCULATOR_FUNCTION_TOKEN_SHORT\t6\n"));
    EXPECT_EQ(ZResourceManager::GetTokenList(), QList<quint16>({ 1033, 1031, 0x1D | 1 << 10 }));
    EXPECT_EQ(ZResourceManager::GetTokenCount(), 2);

    int id = -1;
    QMap<int, QStringList> byId;
    // Tokens are gathered by identifier because the test does not rely on their order in the
    // table.
    for (int i = 0; i < ZResourceManager::GetTokenCount(); ++i) {
        const QStringList names = ZResourceManager::GetTokensByIndex(i, id);
        byId.insert(id, names);
    }
    EXPECT_EQ(byId.value(4), QStringList({ "sin", "sin", "sin" }));
    EXPECT_EQ(byId.value(5), QStringList({ "ln", "ln", "logn", "LN" }));
    EXPECT_TRUE(ZResourceManager::GetTokensByIndex(2, id).isEmpty());

    EXPECT_EQ(ZResourceManager::FindToken("sin", 1031, id), QStringList({ "sin", "sin", "sin" }));
    EXPECT_EQ(id, 4);
    // "logn" is the third name and belongs to the third language, 1D,1. The whole row comes back,
    // starting with "ln".
    EXPECT_EQ(ZResourceManager::FindToken("logn", 0x1D | 1 << 10, id).value(0), "ln");
    EXPECT_EQ(id, 5);
    EXPECT_TRUE(ZResourceManager::FindToken("Sin", 1033, id).isEmpty());
    // A failed search resets the identifier to 0. Case matters, so "Sin" does not find "sin".
    EXPECT_EQ(id, 0);
    // 1036 is not among the language pairs, so even a known name is not found.
    EXPECT_TRUE(ZResourceManager::FindToken("sin", 1036, id).isEmpty());

    // SIN, Sinus and LOST. The empty field is skipped, "extra" lies beyond the three languages,
    // and LOST counts although its token 77 does not exist.
    ASSERT_EQ(ZResourceManager::GetKT19NameCount(), 3);
    QString name;
    QString older;
    quint16 language = 0;
    // Gives the current name of the token in that entry's language next to the older one: "sin"
    // for "Sinus".
    ASSERT_TRUE(ZResourceManager::GetKT19Name(1, name, language, older));
    EXPECT_EQ(name, "sin");
    EXPECT_EQ(language, 0x1D | 1 << 10);
    EXPECT_EQ(older, "Sinus");
    EXPECT_FALSE(ZResourceManager::GetKT19Name(2, name, language, older)); // token 77 is unknown
    EXPECT_FALSE(ZResourceManager::GetKT19Name(3, name, language, older));

    QStringList names;
    QList<quint16> languages;
    EXPECT_TRUE(ZResourceManager::GetKT19NamesForToken(4, names, languages));
    EXPECT_EQ(names, QStringList({ "SIN", "Sinus" }));
    EXPECT_EQ(languages, QList<quint16>({ 1033, 0x1D | 1 << 10 }));
    EXPECT_FALSE(ZResourceManager::GetKT19NamesForToken(5, names, languages));
}

TEST_F(ZResourceManagerTest, BrokenTokenFileKeepsTheTables)
{
    ASSERT_TRUE(LoadTokens("LanguagePairs\t9,1\nSTR_CALCULATOR_FUNCTION_TOKEN\t4\tsin\n"));
    // Nothing at all, only a comment, a token without language pairs, and a pairs line without any
    // pair: each lacks a language to assign names to.
    const char* const broken[] = { "", "// only a comment\n", "STR_CALCULATOR_FUNCTION_TOKEN\t4\tcos\n",
        "LanguagePairs\nSTR_CALCULATOR_FUNCTION_TOKEN\t4\tcos\n" };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(LoadTokens(QString::fromUtf8(text)));
        int id = 0;
        // Still "sin" and not "cos": a refused load leaves both the tokens and the languages in
        // place.
        EXPECT_EQ(ZResourceManager::GetTokensByIndex(0, id), QStringList({ "sin" }));
        EXPECT_EQ(ZResourceManager::GetTokenList(), QList<quint16>({ 1033 }));
    }
}

// The identifiers the program's start-up assigns; each shipped language file must hold them all.
TEST(ShippedStringFiles, HoldEveryIdentifierTheProgramUses)
{
    // The source folder from the environment, else from where this file lies.
    QString source = qEnvironmentVariable("VELMARIN_SOURCE_DIR");
    // Four levels up from tests/framework/core/language is the source folder.
    if (source.isEmpty())
        source = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absoluteFilePath("../../../..");
    const QDir resources(QDir::cleanPath(source) + "/resources");
    ZLocaleSettings::SetSystemLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    ZLocaleSettings::LoadLanguages(QString(), false, resources, "Velmarin");
    QStringList names;
    ZLocaleSettings::GetLanguageNames(names, false);
    // The comparison is exact, so shipping a further language means extending this list, the token
    // languages below and the table of languages.
    EXPECT_EQ(names, QStringList({ QChar(0x202A) + QString("Deutsch"), QChar(0x202A) + QString("English") }));
    EXPECT_EQ(ZLocaleSettings::GetLanguageAbbreviation(), "enu");
    EXPECT_TRUE(ZResourceManager::LoadCalculatorTokens(resources, "Velmarin"));
    EXPECT_EQ(ZResourceManager::GetTokenList(), QList<quint16>({ 1033, 1031 }));

    QList<int> ids { 9, 5021, 5022, 5023, 5024, 5025, 5027, 9054, 9055, 9056, 9057, 9060, 9064, 9070, 9071,
        9072, 9097, 9098, 9100, 9104, 9105, 10000, 10031, 10081, 10087, 10126, 10153, 10154, 10155, 10156,
        10159, 10160, 10161, 10162, 10163, 10349, 10350, 10351, 10352, 10371, 10376, 10384, 10385, 10386,
        10387, 10388, 10389, 10390, 10391, 10392, 10393, 10394, 10395, 10759, 11464, 11643, 11819, 11820,
        11879, 11880, 11895, 11991, 12107, 12149, 12150, 12151, 12152, 12153, 12154, 12722, 12723, 12724,
        12758, 12787, 12946, 12960, 12961, 12962, 12963, 12964, 12969, 12974, 13153, 13156, 13157, 13158,
        13159, 13160, 13161, 13162, 13163, 13165, 13166, 13167, 13174, 13175, 13176, 13234, 13235, 13378,
        13381, 13383, 13391, 13521, 13570, 15000, 16075, 16543, 20001, 20002, 20084, 20085, 36057, 36058,
        42201, 42230, 42231, 42232 };
    // Unbroken runs of identifiers are appended by loops; both ends belong to the run.
    for (int id = 10164; id <= 10180; ++id)
        ids << id;
    for (int id = 11999; id <= 12004; ++id)
        ids << id;
    for (int id = 13140; id <= 13141; ++id)
        ids << id;
    for (int id = 36000; id <= 36013; ++id)
        ids << id;
    for (int id = 36021; id <= 36044; ++id)
        ids << id;

    struct Language
    {
        QString abbreviation;
        QString decimalPoint;
        QString longFormat;
    };
    const Language languages[]
        = { { "enu", ".", "ddd MMM d yyyy hh:mm:ss" }, { "dex", ",", "ddd d MMM yyyy hh:mm:ss" } };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.abbreviation.toStdString());
        // Selecting must come before loading, because LoadStrings reads the file of the selected
        // language. The other way round, the previous language's texts would be checked.
        ASSERT_TRUE(ZLocaleSettings::SelectLanguageByAbbreviation(language.abbreviation));
        EXPECT_EQ(ZLocaleSettings::GetDecimalPoint(), language.decimalPoint);
        ASSERT_TRUE(ZResourceManager::LoadStrings(resources, "Velmarin"));
        for (int id : ids)
            EXPECT_TRUE(ZResourceManager::HasString(id)) << id;
        // These texts carry two placeholders in the style of QString::arg. A translation that
        // drops one would lose a value when the text is filled in.
        for (int id : { 9097, 9098, 9100, 9104, 9105 })
            EXPECT_TRUE(ZResourceManager::GetString(id).contains("%1")
                && ZResourceManager::GetString(id).contains("%2"));
        EXPECT_EQ(ZResourceManager::GetLongDateTimeFormat(), language.longFormat);
    }
    // A plain TEST has no TearDown, so the locale is put back by hand.
    ZLocaleSettings::SetSystemLocale(QLocale::system());
}

} // namespace
