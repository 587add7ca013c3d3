/*
 * Compares ZIniFormat with the INI format of QSettings in both directions, then feeds it
 * handwritten text, values of types it refuses and a file that is too large. One set of stored
 * values serves both directions: QSettings writes and ZIniFormat reads, then the other way round.
 * Files get names of their own in a temporary folder. Refusals are checked through the returned
 * map and flag and through the captured log.
 */
#include "framework/core/settings/ZIniFormat.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include <QBuffer>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Values the program stores, with the characters INI text has to escape, under keys that need
// escaping too. Each file is read by one reader only: QSettings keeps a file it read for the next
// object that opens the same path, which would hide the other reader.
QSettings::SettingsMap StoredIniValues()
{
    // All 256 byte values in one array, among them the zero byte, line ends and quotes.
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    // A few entries aim at one trap each. After the character 0x7F the letters abc could be read
    // as more digits of a hex escape. Keys without a group are stored under [General], so a real
    // group of that name has to stay apart from them. The last key is split into two literals
    // because the compiler would otherwise take the e as part of the escape before it.
    return {
        { "Plain", QStringLiteral("enu") },
        { "Blanks", QStringLiteral("  lead and trail  ") },
        { "Separators", QStringLiteral("a,b;c=d") },
        { "Escapes", QStringLiteral("quote \" backslash \\ tab \t line\nreturn\r nul") + QChar(0) + "1f" },
        { "HexDigitAfterEscape", QString(QChar(0x7F)) + QStringLiteral("abc") },
        { "NonAscii", QString::fromUtf8("\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80") },
        { "At", QStringLiteral("@Variant(looks like one)") },
        { "Empty", QString() },
        { "Number", -42 },
        { "Fraction", 0.1 },
        { "Flag", true },
        { "RecentFiles", QStringList { "/a/one.vlm", " spaced ", "comma,name", "" } },
        { "OneFile", QStringList { "/only.vlm" } },
        { "NoFiles", QStringList() },
        { "Geometry", everyByte },
        { "Derivatives/Span", 5 },
        { "Application/Deep/Key", QStringLiteral("x") },
        { "General/Key", QStringLiteral("in a group called General") },
        { QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                            "e/key with space"),
            QStringLiteral("y") },
    };
}

// What a value reads back as: INI keeps texts, so numbers and booleans come back as their text.
void ExpectIniReadBack(const QVariant& read, const QVariant& stored, const QString& key)
{
    SCOPED_TRACE(key.toStdString());
    switch (stored.type()) {
    case QVariant::StringList:
        // toStringList turns a single text into a list of one, so "OneFile" matches even if it was
        // read back as plain text.
        EXPECT_EQ(read.toStringList(), stored.toStringList());
        break;
    case QVariant::ByteArray:
        EXPECT_EQ(read.toByteArray(), stored.toByteArray());
        break;
    default:
        // Here -42 must come back as the text "-42" and true as "true", not as a number or a
        // boolean.
        EXPECT_EQ(read.type(), QVariant::String);
        EXPECT_EQ(read.toString(), stored.toString());
    }
}

// The map is returned whether or not the reading succeeded. A caller who cares about the
// difference passes ok.
QSettings::SettingsMap ReadIniFile(const QString& path, bool* ok = nullptr)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QSettings::SettingsMap map;
    const bool read = ZIniFormat::Read(file, map);
    if (ok)
        *ok = read;
    return map;
}

// The file is closed when the function returns, so the bytes are on disk before anyone opens the
// path.
QString WriteIniBytes(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

TEST(IniFormatTest, ReadsWhatQtsIniFormatWritesAndWritesWhatItReads)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QSettings::SettingsMap stored = StoredIniValues();

    const QString byQt = folder.filePath("qt.ini");
    {
        // The block matters: QSettings writes its values out at the latest when it is destroyed,
        // and only then is there a complete file to read.
        QSettings qt(byQt, QSettings::IniFormat);
        for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
            qt.setValue(it.key(), it.value());
    }
    const QSettings::SettingsMap read = ReadIniFile(byQt);
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        // Presence is checked on its own, because a missing "NoFiles" would turn into an empty
        // list and pass as equal.
        ASSERT_TRUE(read.contains(it.key())) << it.key().toStdString();
        ExpectIniReadBack(read.value(it.key()), it.value(), it.key());
    }
    // Equal sizes rule out additional keys, which the loop above would not notice.
    EXPECT_EQ(read.size(), stored.size());

    const QString byUs = folder.filePath("ours.ini");
    {
        // The file has to be closed before QSettings opens the same path below.
        QFile file(byUs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(ZIniFormat::Write(file, stored));
    }
    const QSettings qt(byUs, QSettings::IniFormat);
    EXPECT_EQ(qt.status(), QSettings::NoError);
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        ASSERT_TRUE(qt.contains(it.key())) << it.key().toStdString();
        ExpectIniReadBack(qt.value(it.key()), it.value(), it.key());
    }
    EXPECT_EQ(qt.allKeys().size(), stored.size());
    // And back through our own reader: one format for both directions.
    const QSettings::SettingsMap again = ReadIniFile(byUs);
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
        ExpectIniReadBack(again.value(it.key()), it.value(), it.key());
}

TEST(IniFormatTest, ValuesOfOtherTypesReadAsAbsentWithOneLogLine)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The doubled backslashes put single ones into the file, so the reader meets the escapes
    // undecoded. "EscapedAt" spells its @ as an escape and must still be recognised. In "InList"
    // one such element drops the whole value. A doubled @ stands for a plain one, and a text
    // without its closing bracket is kept as it is.
    const QString path = WriteIniBytes(folder, "hostile.ini",
        "[General]\n"
        "Language=dex\n"
        // An image, as Qt's own reader would decode it.
        "Pixmap=@Variant(\\0\\0\\0\\xa2\\0\\0\\0)\n"
        // A list whose count no memory holds.
        "RecentFiles=@Variant(\\0\\0\\0\\v\\x10\\0\\0\\0)\n"
        "Quoted=\"@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x1)\"\n"
        "EscapedAt=\\x40Variant(\\0\\0\\0\\xa2\\0\\0\\0)\n"
        "InList=a, @Variant(\\0\\0\\0\\xa2\\0\\0\\0)\n"
        "Date=@DateTime(\\0\\0\\0\\x10\\0)\n"
        "Rect=@Rect(1 2 3 4)\n"
        "Doubled=@@Variant(kept)\n"
        "Unclosed=@Variant(no end\n"
        "[Application]\n"
        "DisableSoftwareUpdates=true\n");
    LogCapture log;
    bool ok = false;
    const QSettings::SettingsMap map = ReadIniFile(path, &ok);
    // Refused values do not make the reading fail, and the other keys of the file are still
    // delivered.
    EXPECT_TRUE(ok);
    for (const char* absent : { "Pixmap", "RecentFiles", "Quoted", "EscapedAt", "InList", "Date", "Rect" })
        EXPECT_FALSE(map.contains(absent)) << absent;
    EXPECT_EQ(map.value("Language").toString(), QString("dex"));
    EXPECT_EQ(map.value("Doubled").toString(), QString("@Variant(kept)"));
    EXPECT_EQ(map.value("Unclosed").toString(), QString("@Variant(no end"));
    EXPECT_EQ(map.value("Application/DisableSoftwareUpdates").toString(), QString("true"));
    // Seven values are dropped, but the log gets a single line that carries their number.
    EXPECT_EQ(log.Count(QtWarningMsg, path), 1);
    EXPECT_TRUE(log.Contains("7 value(s)"));
}

TEST(IniFormatTest, HandWrittenFiles)
{
    struct Case
    {
        const char* mName;
        QByteArray mText;
        const char* mKey;
        QVariant mExpected; // invalid: absent
    };
    // The joined line keeps the blank on each side of the break, hence two in the result. The long
    // hex escape keeps its low 16 bits: 0x123456789 becomes 0x6789. An unterminated quote runs to
    // the end of the text and takes the next line with it, so b is no key of its own.
    const Case cases[] = {
        { "blanks around the equals sign", "[General]\n  key =  value  \n", "key", QString("value") },
        { "comment lines and a trailing comment", "; note\n# note\nkey=a ; note\n", "key", QString("a") },
        { "semicolon inside quotes", "key=\"a;b\"\n", "key", QString("a;b") },
        { "Windows line ends", "[G]\r\nkey=v\r\nother=w\r\n", "G/other", QString("w") },
        { "a line joined by a backslash", "key=one \\\n two\n", "key", QString("one  two") },
        { "a line without an equals sign", "junk\nkey=v\n", "key", QString("v") },
        { "a section without its bracket", "[Open\nkey=v\n", "Open/key", QString("v") },
        { "escaped section name", "[%General]\nkey=v\n", "General/key", QString("v") },
        { "an escaped key", "a%20b\\c=v\n", "a b/c", QString("v") },
        { "Latin-1 bytes", "key=\xe9t\xe9\n", "key", QString::fromLatin1("\xe9t\xe9") },
        { "UTF-8 with its mark", "\xef\xbb\xbfkey=\xc3\xa9t\xc3\xa9\n", "key",
            QString::fromUtf8("\xc3\xa9t\xc3\xa9") },
        { "a hex escape of many digits", "key=\\x123456789\n", "key", QString(QChar(0x6789)) },
        { "an escape at the very end", "key=a\\", "key", QString("a") },
        { "an unterminated quote", "key=\"a\nb=c\n", "key", QString("a\nb=c\n") },
        { "an empty key", "=v\nkey=w\n", "", QVariant() },
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Each case gets a numbered file of its own, from case1.ini on.
        const QSettings::SettingsMap map
            = ReadIniFile(WriteIniBytes(folder, QString("case%1.ini").arg(++number), c.mText));
        EXPECT_EQ(map.contains(c.mKey), c.mExpected.isValid());
        if (c.mExpected.isValid())
            EXPECT_EQ(map.value(c.mKey), c.mExpected);
    }
}

TEST(IniFormatTest, AFileAboveTheLimitReadsAsEmpty)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The line "key=v" with its end is 6 bytes long, so the file is 6 bytes above the limit. The
    // rest is blanks, which leaves the size as the only reason to refuse it.
    const QString path
        = WriteIniBytes(folder, "large.ini", "key=v\n" + QByteArray(int(ZIniFormat::MaximumFileBytes), ' '));
    // Starts as true, so that the false expected below must come from the reader.
    bool ok = true;
    EXPECT_TRUE(ReadIniFile(path, &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(IniFormatTest, TypesTheReaderWouldNotGiveBackAreLeftOut)
{
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    LogCapture log;
    // Write succeeds although two of the three values are left out. "Nested" is refused as a whole
    // because one of its elements is itself a list.
    ASSERT_TRUE(ZIniFormat::Write(buffer,
        { { "Kept", QStringLiteral("k") }, { "Size", QSize(3, 4) },
            { "Nested", QVariantList { QStringList { "a" }, 1 } } }));
    // The exact bytes show that a key without a group goes under [General] and that the refused
    // values leave no line behind.
    EXPECT_EQ(buffer.data(), QByteArray("[General]\nKept=k\n"));
    // The writer warns once for each value it leaves out, unlike the reader with its one line for
    // the whole file.
    EXPECT_EQ(log.Count(QtWarningMsg, "is not kept"), 2);
}
