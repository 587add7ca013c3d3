/*
 * Checks the Base64 encoder against known texts, against Qt's encoder and against the base64
 * command, and the reverse lookup of single characters against a table. The two-piece encoder must
 * give the same text wherever the input is cut, so its helper takes one block and a split
 * position.
 */
#include "framework/core/encoding/Base64.h"

#include <QByteArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <vector>

namespace {
std::string Encode(const std::string& text)
{
    // The size includes the terminating zero, up to which the result is read back. '#' is not a
    // Base64 character, so a position the encoder skipped stands out.
    std::vector<char> out(Base64EncodedSize(text.size()), '#');
    Base64Encode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), out.data());
    return std::string(out.data());
}

// split must lie between 0 and the size of data; at the size itself the second piece is empty.
std::string EncodeSplit(const QByteArray& data, int split)
{
    std::vector<char> out(Base64EncodedSize(std::size_t(data.size())), '#');
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.constData());
    Base64EncodeTwoPieces(
        bytes, std::size_t(split), bytes + split, std::size_t(data.size() - split), out.data());
    // The terminator must land on the very last byte, which shows that the computed size is not
    // too large.
    EXPECT_EQ(out.back(), '\0');
    return std::string(out.data());
}
}

TEST(Base64, KnownTexts)
{
    const struct
    {
        // A std::string rather than a C string, because the last row contains a zero byte and
        // needs its explicit length of 3.
        std::string plain;
        const char* encoded;
    } cases[] = {
        { "", "" },
        { "a", "YQ==" },
        { "ab", "YWI=" },
        { "abc", "YWJj" },
        { "abcd", "YWJjZA==" },
        { std::string("\xff\xfe\x00", 3), "//4A" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Encode(c.plain), c.encoded) << c.encoded;
}

TEST(Base64, TwoPiecesReadAcrossTheJoin)
{
    // With the cut at 2, one output group takes "ab" from the first piece and "c" from the second.
    EXPECT_EQ(EncodeSplit("abc", 2), "YWJj");
    EXPECT_EQ(EncodeSplit("abc", 3), "YWJj");
    const QByteArray data = "The quick brown fox";
    for (int split = 1; split <= data.size(); ++split)
        EXPECT_EQ(EncodeSplit(data, split), data.toBase64().toStdString()) << split;
}

TEST(Base64, CharValues)
{
    // '=' yields 64, one above the highest digit value. Characters outside the alphabet yield 0,
    // the same as 'A', so the result alone does not tell them apart.
    const struct
    {
        char c;
        int value;
    } cases[] = { { 'A', 0 }, { 'Z', 25 }, { 'a', 26 }, { 'z', 51 }, { '0', 52 }, { '9', 61 }, { '+', 62 },
        { '/', 63 }, { '=', 64 }, { ' ', 0 }, { '-', 0 }, { '\0', 0 }, { char(0xC3), 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(Base64CharValue(c.c), c.value) << int(c.c);
}

// The encoder must agree with the system's own base64 tool on arbitrary data and lengths.
TEST(Base64, AgreesWithCoreutilsOnRandomData)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("base64"));
    if (tool.isEmpty())
        GTEST_SKIP() << "base64 not installed";
    // The fixed seed repeats the same data and splits on every run, so a failure can be
    // reproduced.
    QRandomGenerator random(20261216);
    for (int length : { 1, 2, 3, 4, 5, 47, 48, 1000, 4099 }) {
        QByteArray data(length, '\0');
        for (char& b : data)
            b = char(random.bounded(256));
        QProcess process;
        // "-w 0" turns off line wrapping and the final newline, which the encoder does not write.
        process.start(tool, { QStringLiteral("-w"), QStringLiteral("0") });
        ASSERT_TRUE(process.waitForStarted(5000));
        process.write(data);
        // The tool reads until its input ends, so without this it would wait until the timeout
        // below.
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(5000));
        const std::string expected = process.readAllStandardOutput().toStdString();
        // bounded() gives 0 to length - 1, so the split runs from 1 to length.
        const int split = int(random.bounded(length)) + 1;
        EXPECT_EQ(EncodeSplit(data, split), expected) << length << " split " << split;
        EXPECT_EQ(EncodeSplit(data, length), expected) << length;
    }
}
