/*
 * Assembles short program texts and compares the image, symbols or error text with values worked
 * out by hand. AssembledHex serves the texts that must pass and AssemblyError those that must
 * fail; both use a new assembler, so no symbols carry over. The last test checks the header that
 * UploadImage puts before an image.
 */
#include "hardware/measurements/OrvcodeAssembler.h"
#include "tests/support/LogCapture.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace {

QByteArray AssembledHex(const QString& text)
{
    OrvcodeAssembler assembler;
    EXPECT_TRUE(assembler.Assemble(text)) << assembler.mErrors.toStdString();
    return assembler.mImage.toHex(' ');
}

QString AssemblyError(const QString& text)
{
    OrvcodeAssembler assembler;
    EXPECT_FALSE(assembler.Assemble(text));
    return assembler.mErrors;
}

} // namespace

// Addresses and numbers are stored low byte first. In "push x" the opcode 28 is followed by the
// address 0003, where the four-byte cell of x begins. A text starts with its length, 0b for 11
// characters, and -3 becomes fd ff. An operand is cut to its field: 258 in one byte leaves 02. An
// immediate that is no number becomes 0.
TEST(OrvcodeAssembler, TranslatesEachKindOfLineToItsBytes)
{
    const struct
    {
        const char* mText;
        const char* mHex;
    } cases[] = {
        { "", "" },
        // A forward reference to a variable: the variable's cell sits where its line stands.
        { "push x\n#x", "28 03 00 00 00 00 00" },
        { "$msg 'hello world'", "0b 68 65 6c 6c 6f 20 77 6f 72 6c 64" },
        { "callx 3 2", "36 03 00 02" },
        { "callx -3 2", "36 fd ff 02" },
        { "pushi 1.5", "29 00 00 c0 3f" },
        { "pushi many", "29 00 00 00 00" },
        { "pushf 258\npopf 1", "2a 02 34 01" },
        { ":start push x\n#x", "00 00 00 00" },
        { "  nop   // a comment\n\n\tadd\t", "00 01" },
        { "call f 2 extra\n:f\nret", "35 04 00 02 37" },
        // A quote drops the token in progress and ends the line's reading; an open quote is empty.
        { "$m ab'c d'ef 'g'", "03 63 20 64" },
        { "$t '", "00" },
        { "ldsp 513", "2f 01 02" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mText);
        EXPECT_EQ(AssembledHex(QString::fromUtf8(testCase.mText)), QByteArray(testCase.mHex));
    }
}

TEST(OrvcodeAssembler, NamesAreCaseSensitiveAndALaterDefinitionWins)
{
    OrvcodeAssembler assembler;
    ASSERT_TRUE(assembler.Assemble(":Loop\nnop\n:loop\nnop\n#Loop\njmp loop"));
    EXPECT_EQ(assembler.mSymbols.value("Loop"), 2);
    EXPECT_EQ(assembler.mSymbols.value("loop"), 1);
    // The two one-byte nops and the four-byte cell of #Loop take offsets 0 to 5, so the jump
    // starts at 6. Its target is 1, the address of the lower-case label.
    EXPECT_EQ(assembler.mImage.mid(6).toHex(' '), QByteArray("30 01 00"));
}

// A message gives the failing text, its line counted from 0, and the reason. An unresolved name is
// found only after the last line has been read, so "nowhere" reports 2, the number of lines, and
// not the line of its jump.
TEST(OrvcodeAssembler, TheFirstErrorEndsTheAssemblyWithOneLine)
{
    const struct
    {
        const char* mText;
        const char* mError;
    } cases[] = {
        { "call f", "call f(0): Missing link count\n" },
        { "callx 3", "callx 3(0): Missing link count\n" },
        { "nop\npushi", "pushi(1): Missing immediate\n" },
        { "pop", "pop(0): Missing reference\n" },
        { "nop\n  push a //! not translated  \nbad", "push a //! not translated(1): \n" },
        { "nop\njmp nowhere", "nowhere(2): Unresolved reference\n" },
        { "PUSH x\n#x", "PUSH x(0): Unrecognized opcode \n" },
        { "$t x", "$t x(0): Unrecognized opcode \n" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mText);
        // Created before the assembly, so that the error is logged while the capture is listening.
        LogCapture log;
        EXPECT_EQ(AssemblyError(QString::fromUtf8(testCase.mText)), QString::fromUtf8(testCase.mError));
        EXPECT_TRUE(log.Contains(QString::fromUtf8(testCase.mError).trimmed()));
    }
}

TEST(OrvcodeAssembler, RefusesWhatWouldWrapOrPassTheCodeWindow)
{
    QString nops;
    for (int i = 0; i < OrvcodeAssembler::MaxImageLength; ++i)
        nops += QStringLiteral("nop\n");
    EXPECT_EQ(AssembledHex(nops).size(), OrvcodeAssembler::MaxImageLength * 3 - 1);
    EXPECT_EQ(AssemblyError(nops + QStringLiteral("nop")), QStringLiteral("nop(16384): Image too large\n"));

    // The length of a text is a single byte, so 255 is the most it can hold; 256 would wrap to 0.
    const QString longest = QStringLiteral("$t '%1'").arg(QString(255, QLatin1Char('a')));
    EXPECT_EQ(AssembledHex(longest).left(2), QByteArray("ff"));
    const QString tooLong = QStringLiteral("$t '%1'").arg(QString(256, QLatin1Char('a')));
    EXPECT_EQ(AssemblyError(tooLong), tooLong + QStringLiteral("(0): Text too long\n"));
}

TEST(OrvcodeAssembler, TheUploadImageCarriesLengthAndChecksumBeforeTheBytes)
{
    // The checksum is the inverted 16-bit sum of the image bytes, low byte first: 28 + 03 + 00 is
    // 002b in hex, inverted ffd4, stored as d4 ff. An empty image sums to 0 and gives ff ff.
    EXPECT_EQ(OrvcodeAssembler::UploadImage(QByteArray::fromHex("280300")).toHex(' '),
        QByteArray("5c 4a 03 00 00 00 d4 ff 00 00 28 03 00"));
    EXPECT_EQ(
        OrvcodeAssembler::UploadImage(QByteArray()).toHex(' '), QByteArray("5c 4a 00 00 00 00 ff ff 00 00"));
    // The sum wraps at 16 bits: 300 bytes of 0xff sum to 0x12ad4.
    const QByteArray upload = OrvcodeAssembler::UploadImage(QByteArray(300, '\xff'));
    // The length 300 is 012c in hex, stored as 2c 01. The sum keeps 2ad4, which inverts to d52b
    // and is stored as 2b d5.
    EXPECT_EQ(upload.left(10).toHex(' '), QByteArray("5c 4a 2c 01 00 00 2b d5 00 00"));
}
