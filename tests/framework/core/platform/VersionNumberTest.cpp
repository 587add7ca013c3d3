/*
 * Checks parsing, comparing and formatting of four-part version numbers, and the version of the
 * running program. Parsing never reports an error: a part it can't read becomes 0. Most
 * comparisons go through parsed text, so they rely on the parser tested first.
 */
#include "framework/core/platform/VersionNumber.h"
#include "framework/core/platform/PlatformUtilities.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(VersionNumber, ParseTakesFourDecimalPartsAndNeverFails)
{
    // A dropped empty part moves the later ones forward, so "1..2" gives 1, 2, 0, 0, whereas a
    // malformed part keeps its place as 0. 4294967295 is the largest value that fits; one more
    // counts as malformed.
    const struct
    {
        const char* text;
        quint32 major, minor, build, revision;
    } cases[] = {
        { "1.2.3.4", 1, 2, 3, 4 }, { "", 0, 0, 0, 0 }, { "7", 7, 0, 0, 0 },
        { "1..2", 1, 2, 0, 0 }, // empty parts are dropped
        { ".3.4.", 3, 4, 0, 0 }, { "1.x.3.4", 1, 0, 3, 4 }, // a malformed part is 0, the others stay
        { "1.2.3.4.5", 1, 2, 3, 4 }, // only the first four count
        { "-1.2", 0, 2, 0, 0 }, { "4294967296.1", 0, 1, 0, 0 }, // beyond 32 bits
        { "4294967295.010", 4294967295u, 10, 0, 0 }, { "0x10.2", 0, 2, 0, 0 }, // decimal only
    };
    for (const auto& c : cases) {
        const VersionNumber v = ParseVersionText(QString::fromLatin1(c.text));
        EXPECT_EQ(v.mMajor, c.major) << c.text;
        EXPECT_EQ(v.mMinor, c.minor) << c.text;
        EXPECT_EQ(v.mBuild, c.build) << c.text;
        EXPECT_EQ(v.mRevision, c.revision) << c.text;
    }
}

TEST(VersionNumber, ComparesPartsAsNumbersAndFormatsInOrder)
{
    const auto v = [](const char* text) { return ParseVersionText(QString::fromLatin1(text)); };
    // Compared as text, "1.10" would sort before "1.2"; as numbers, 10 is greater than 2.
    EXPECT_LT(v("1.2.0.0"), v("1.10.0.0"));
    EXPECT_LT(v("1.2.3.4"), v("1.2.3.5"));
    EXPECT_GT(v("2.0.0.0"), v("1.99.99.99"));
    EXPECT_EQ(v("1.2.3.4"), v("1.2.3.4"));
    EXPECT_NE(v("1.2.3.4"), v("1.2.4.3"));
    // Parts above 16 bits still order by their own value.
    EXPECT_GT(v("1.70000.0.0"), v("1.65535.9.9"));
    // A default-constructed number has all parts at zero.
    EXPECT_LE(VersionNumber(), v("0.0.0.0"));

    EXPECT_EQ(VersionNumber().ToString(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(v("1.10.0.3").ToString(), QStringLiteral("1.10.0.3"));
    EXPECT_EQ(v("4294967295.1.2.3").ToString(), QStringLiteral("4294967295.1.2.3"));
}

TEST(VersionNumber, ProgramVersionComesFromTheBuild)
{
    const QString version = GetExecutableFileVersion();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch())
        << version.toStdString();
    EXPECT_EQ(ParseVersionText(version).ToString(), version);
    EXPECT_NE(version, QStringLiteral("0.0.0.0"));
}
