/*
 * Feeds update descriptions, as XML bytes, to ZUpdateDescription::Read() and checks the outcome,
 * the last revision read and, when a release is found, its details. Two helpers build the XML:
 * UpdateElement() makes one release entry and Description() wraps entries in a product. The rules
 * for deriving a local file name from an installer address are then tested separately, since that
 * name decides where a download is written.
 */
#include "framework/core/update/ZUpdateDescription.h"

#include <gtest/gtest.h>

namespace {

// 32 hex digits, the length of an MD5 digest as text. Lower case matters, because the results are
// compared with it exactly.
const QString Digest = QStringLiteral("0123456789abcdef0123456789abcdef");

// Nothing is escaped, so the arguments must not contain quotes, ampersands or angle brackets. With
// QString::arg(), the %2F in an address would be read as place marker 2.
QByteArray UpdateElement(const QString& platform, const QString& revision,
    const QString& installer = QStringLiteral("https://example.org/dl/Setup.bin"),
    const QString& digest = Digest)
{
    // Joined rather than formatted: addresses hold percent signs.
    return ("<Update Platform=\"" + platform + "\" Revision=\"" + revision + "\" InstallerURL=\"" + installer
        + "\" ApplicationPageURL=\"https://example.org/release\" MD5FileHash=\"" + digest + "\"/>")
        .toUtf8();
}

QByteArray Description(const QByteArray& updates, const QString& id = QStringLiteral("Velmarin"))
{
    return "<?xml version=\"1.0\"?><Applications><Application id=\"" + id.toUtf8() + "\">" + updates
        + "</Application></Applications>";
}

} // namespace

TEST(ZUpdateDescription, FindsTheFirstNewerReleaseOfThisProductAndPlatform)
{
    const VersionNumber current = ParseVersionText(QStringLiteral("1.2.0.0"));
    struct Case
    {
        const char* name;
        QByteArray bytes;
        ZUpdateDescription::Outcome outcome;
        const char* version; // found, or the last revision read
    };
    const Case cases[] = {
        { "newer release", Description(UpdateElement("Linux64", "1.3.0.0")), ZUpdateDescription::Found,
            "1.3.0.0" },
        { "parts compare as numbers", Description(UpdateElement("Linux64", "1.10.0.0")),
            ZUpdateDescription::Found, "1.10.0.0" },
        { "same release", Description(UpdateElement("Linux64", "1.2.0.0")), ZUpdateDescription::NothingNewer,
            "1.2.0.0" },
        { "older then newer",
            Description(UpdateElement("Linux64", "1.1.0.0") + UpdateElement("Linux64", "2.0.0.1")),
            ZUpdateDescription::Found, "2.0.0.1" },
        { "platform and id without case",
            Description(UpdateElement("LINUX64", "1.2.0.1"), QStringLiteral("vELMARIN")),
            ZUpdateDescription::Found, "1.2.0.1" },
        { "other platform only", Description(UpdateElement("Win64", "9.0.0.0")),
            ZUpdateDescription::NothingNewer, "0.0.0.0" },
        { "other product only", Description(UpdateElement("Linux64", "9.0.0.0"), QStringLiteral("Other")),
            ZUpdateDescription::NothingNewer, "0.0.0.0" },
        { "malformed revision reads as zero", Description(UpdateElement("Linux64", "x.y")),
            ZUpdateDescription::NothingNewer, "0.0.0.0" },
        { "first child is walked whatever its tag",
            Description(
                "<Note Platform=\"Linux64\" Revision=\"3.0\" InstallerURL=\"https://example.org/a.bin\" "
                "MD5FileHash=\""
                + Digest.toUtf8() + "\"/><Other Platform=\"Linux64\" Revision=\"4.0\"/>"),
            ZUpdateDescription::Found, "3.0.0.0" },
        { "missing root", "<Releases/>", ZUpdateDescription::MissingRoot, "0.0.0.0" },
        { "not well formed", "<Applications><Application>", ZUpdateDescription::Malformed, "0.0.0.0" },
        { "entity declarations", "<!DOCTYPE a [<!ENTITY x \"y\">]><Applications/>",
            ZUpdateDescription::Malformed, "0.0.0.0" },
        { "too large", Description(QByteArray(ZUpdateDescription::MaximumSize, ' ')),
            ZUpdateDescription::TooLarge, "0.0.0.0" },
        { "installer over plain HTTP elsewhere",
            Description(UpdateElement("Linux64", "2.0", QStringLiteral("http://example.org/Setup.bin"))),
            ZUpdateDescription::Unusable, "2.0.0.0" },
        { "installer address without a file name",
            Description(UpdateElement("Linux64", "2.0", QStringLiteral("https://example.org/dl/"))),
            ZUpdateDescription::Unusable, "2.0.0.0" },
        { "installer name climbing out",
            Description(
                UpdateElement("Linux64", "2.0", QStringLiteral("https://example.org/dl/..%2F..%2F.profile"))),
            ZUpdateDescription::Unusable, "2.0.0.0" },
        { "digest that is not MD5",
            Description(UpdateElement(
                "Linux64", "2.0", QStringLiteral("https://example.org/Setup.bin"), QStringLiteral("abc"))),
            ZUpdateDescription::Unusable, "2.0.0.0" },
    };
    for (const Case& c : cases) {
        // Fresh objects for each row, so a value left by an earlier row cannot pass for one that
        // Read() has set.
        ZUpdateDescription::Update update;
        VersionNumber last;
        EXPECT_EQ(ZUpdateDescription::Read(
                      c.bytes, QStringLiteral("Velmarin"), QStringLiteral("Linux64"), current, update, last),
            c.outcome)
            << c.name;
        // Checked for failures too: the last revision has to be meaningful whatever the outcome.
        EXPECT_EQ(last.ToString(), QString::fromLatin1(c.version)) << c.name;
        // The details of the update are looked at only for Found; for the other outcomes nothing
        // is expected of them.
        if (c.outcome == ZUpdateDescription::Found) {
            EXPECT_EQ(update.mVersion.ToString(), QString::fromLatin1(c.version)) << c.name;
            EXPECT_FALSE(update.mInstallerFileName.isEmpty()) << c.name;
            EXPECT_EQ(update.mFileHash, Digest) << c.name;
        }
    }
}

TEST(ZUpdateDescription, KeepsFoundAddressesAndLowerCasesTheDigest)
{
    // The digest is given in upper case with a space at either end, so it equals Digest only once
    // it has been trimmed and lower-cased.
    const QByteArray bytes = Description(
        UpdateElement("Linux64", "5.0", QStringLiteral("https://example.org/dl/Velmarin%20Setup.bin?x=1"),
            QStringLiteral(" 0123456789ABCDEF0123456789ABCDEF ")));
    ZUpdateDescription::Update update;
    VersionNumber last;
    ASSERT_EQ(ZUpdateDescription::Read(bytes, QStringLiteral("Velmarin"), QStringLiteral("Linux64"),
                  VersionNumber(), update, last),
        ZUpdateDescription::Found);
    // Compared in encoded form, because toString() would show %20 as a space and hide a change to
    // the address.
    EXPECT_EQ(
        update.mInstallerUrl.toEncoded().toStdString(), "https://example.org/dl/Velmarin%20Setup.bin?x=1");
    // The file name is the decoded last part of the path: %20 has become a space and the query
    // ?x=1 is gone.
    EXPECT_EQ(update.mInstallerFileName, QStringLiteral("Velmarin Setup.bin"));
    EXPECT_EQ(update.mApplicationPageUrl.toString(), QStringLiteral("https://example.org/release"));
    EXPECT_EQ(update.mFileHash, Digest);
}

TEST(ZUpdateDescription, InstallerFileNameIsOnePlainName)
{
    struct Case
    {
        const char* url;
        const char* platform;
        const char* name; // empty when refused
    };
    // The path is decoded first and then cut at the last slash: ..%2F..%2Fevil.bin becomes
    // ../../evil.bin and gives evil.bin. A decoded backslash (%5C) is no separator here, and it
    // makes the name refused. The same goes for a leading dot, a line feed (%0A) and a null
    // character (%00). The .exe ending is dropped for macOS and kept for Win64.
    const Case cases[] = {
        { "https://example.org/dl/Setup.bin", "Linux64", "Setup.bin" },
        { "https://example.org/Setup.exe", "macOS", "Setup" },
        { "https://example.org/Setup.exe", "Win64", "Setup.exe" },
        { "https://example.org/dl/", "Linux64", "" },
        { "https://example.org", "Linux64", "" },
        { "https://example.org/dl/..", "Linux64", "" },
        { "https://example.org/dl/%2E%2E", "Linux64", "" },
        { "https://example.org/dl/a%2Fb", "Linux64", "b" },
        { "https://example.org/dl/..%2F..%2Fevil.bin", "Linux64", "evil.bin" },
        { "https://example.org/dl/..%5C..%5Cevil.bin", "Linux64", "" },
        { "https://example.org/dl/.hidden", "Linux64", "" },
        { "https://example.org/dl/a%0Ab.bin", "Linux64", "" },
        { "https://example.org/dl/a%00b.bin", "Linux64", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZUpdateDescription::InstallerFileName(
                      QUrl(QString::fromLatin1(c.url)), QString::fromLatin1(c.platform)),
            QString::fromLatin1(c.name))
            << c.url;
    // 300 characters are more than the 255 that common file systems accept in one name, so the
    // result has to be empty and not a shortened name.
    EXPECT_TRUE(ZUpdateDescription::InstallerFileName(
        QUrl(QStringLiteral("https://example.org/") + QString(300, QLatin1Char('a'))),
        QStringLiteral("Linux64"))
                    .isEmpty());
}
