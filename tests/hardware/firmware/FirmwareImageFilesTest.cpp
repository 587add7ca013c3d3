// The firmware file readers over files the cases write: HEX, S-record and row lines, bank sets, binary
// files with their version header, and the versions table beside a file.
#include "hardware/firmware/FirmwareImageFiles.h"
#include "hardware/firmware/FirmwareFolder.h"
#include "tests/hardware/firmware/FirmwareFolderFixture.h"
#include "tests/support/LogCapture.h"

#include <QVector>

namespace {

// One Intel HEX line with its checksum.
QByteArray HexLine(int address, int type, const QByteArray& data)
{
    QByteArray record;
    record.append(char(data.size()));
    record.append(char(address >> 8));
    record.append(char(address));
    record.append(char(type));
    record.append(data);
    uint8_t sum = 0;
    for (char c : record)
        sum = uint8_t(sum + uint8_t(c));
    record.append(char(uint8_t(-sum)));
    return ':' + record.toHex().toUpper() + "\r\n";
}

// One S-record line of digit 1, 2 or 3 with its checksum.
QByteArray SLine(int digit, uint32_t address, const QByteArray& data)
{
    QByteArray record;
    record.append(char(data.size() + digit + 2));
    for (int i = digit; i >= 0; --i)
        record.append(char(address >> (8 * i)));
    record.append(data);
    uint8_t sum = 0;
    for (char c : record)
        sum = uint8_t(sum + uint8_t(c));
    record.append(char(uint8_t(~sum)));
    return 'S' + QByteArray::number(digit) + record.toHex().toUpper() + "\n";
}

// The line with the hexadecimal digit at the position changed into another digit.
QByteArray Damaged(QByteArray line, int position)
{
    line[position] = line[position] == '3' ? '7' : '3';
    return line;
}

// One row file line with its checksum; a checksum delta other than 0 damages it.
QByteArray RowLine(int array, int row, int length, char value, int checksumDelta = 0)
{
    QByteArray record;
    record.append(char(array));
    record.append(char(row >> 8));
    record.append(char(row));
    record.append(char(length >> 8));
    record.append(char(length));
    record.append(QByteArray(length, value));
    uint8_t sum = 0;
    for (char c : record)
        sum = uint8_t(sum + uint8_t(c));
    record.append(char(uint8_t(-sum + checksumDelta)));
    return ':' + record.toHex() + "\n";
}

const QByteArray Four("\x01\x02\x03\x04", 4);

class FirmwareImageFiles : public FirmwareFolderFixture
{
protected:
    FirmwareImage Load(const QString& name, const QByteArray& bytes, uint32_t base, uint32_t window,
        uint8_t fill = 0xFF, bool* ok = nullptr)
    {
        FirmwareImage image;
        const bool loaded = LoadFirmwareImage(image, Write(name, bytes), base, window, fill);
        if (ok)
            *ok = loaded;
        return image;
    }
};

} // namespace

TEST_F(FirmwareImageFiles, HexRecordCases)
{
    struct Case
    {
        const char* what;
        QByteArray file;
        uint32_t base;
        uint32_t window;
        int error;
        int size;
        // Image index of the four data bytes; -1 when none is expected.
        int at;
        uint32_t offset;
    };
    const QByteArray end = HexLine(0, 1, {});
    const QVector<Case> cases = {
        { "type 01 then the end of the file cuts to the highest data end", HexLine(0x10, 0, Four) + end, 0,
            0x100, 0, 0x14, 0x10, 0 },
        { "blank lines after the end record end the file", HexLine(0x10, 0, Four) + end + "\r\n\n", 0, 0x100,
            0, 0x14, 0x10, 0 },
        { "a file without its end record fails", HexLine(0x10, 0, Four), 0, 0x100, 2, 0x200, 0x10, 0 },
        { "records after a blank line fail", HexLine(0x10, 0, Four) + "\r\n" + HexLine(0x20, 0, Four) + end,
            0, 0x100, 2, 0x200, 0x10, 0 },
        { "a blank line before the end record fails", HexLine(0x10, 0, Four) + "\n" + end, 0, 0x100, 2, 0x200,
            0x10, 0 },
        { "an end record with data fails", HexLine(0x10, 0, Four) + HexLine(0, 1, Four), 0, 0x100, 2, 0x200,
            0x10, 0 },
        { "a record below the base fails", HexLine(0x104, 0, Four) + HexLine(0x00, 0, Four) + end, 0x100,
            0x100, 2, 0x200, 4, 0 },
        { "a record past the window fails", HexLine(0x00, 0, Four) + HexLine(0x0E, 0, Four) + end, 0, 0x10, 2,
            0x110, 0, 0 },
        { "a record of no data is placed nowhere", HexLine(0x00, 0, Four) + HexLine(0x200, 0, {}) + end, 0,
            0x10, 0, 4, 0, 0 },
        // As the flashing tools load it: a later record's bytes stand over an earlier one's.
        { "a record over an earlier one loads, its bytes standing",
            HexLine(0x10, 0, Four) + HexLine(0x12, 0, Four) + end, 0, 0x100, 0, 0x16, 0x12, 0 },
        { "a record under an earlier one loads, its bytes standing",
            HexLine(0x12, 0, Four) + HexLine(0x10, 0, Four) + end, 0, 0x100, 0, 0x16, 0x10, 0 },
        { "records in any order that touch without overlap load",
            HexLine(0x18, 0, Four) + HexLine(0x10, 0, Four) + HexLine(0x14, 0, Four) + HexLine(0x1C, 0, Four)
                + end,
            0, 0x100, 0, 0x20, 0x10, 0 },
        { "a record into the gap between two others that overlaps one loads",
            HexLine(0x18, 0, Four) + HexLine(0x10, 0, Four) + HexLine(0x15, 0, Four) + end, 0, 0x100, 0, 0x1C,
            0x15, 0 },
        // Skipped, the data after it would load at another address.
        { "type 04 with a count other than 2 fails",
            HexLine(0, 4, QByteArray("\x00\x01", 2)) + HexLine(0, 4, Four) + HexLine(0, 0, Four) + end,
            0x10000, 0x100, 2, 0x200, -1, 0x10000 },
        { "type 02 sets a segment offset",
            HexLine(0, 2, QByteArray("\x10\x00", 2)) + HexLine(0, 0, Four) + end, 0x10000, 0x100, 0, 4, 0,
            0 },
        { "type 01 clears the offset",
            HexLine(0, 4, QByteArray("\x00\x01", 2)) + HexLine(0x20, 0, Four) + end, 0x10000, 0x100, 0, 0x24,
            0x20, 0 },
        { "a record after the end record fails", HexLine(0x10, 0, Four) + end + HexLine(0x20, 0, Four) + end,
            0, 0x100, 2, 0x200, 0x10, 0 },
        { "an address and count past 32 bits are outside the window",
            HexLine(0, 4, QByteArray("\xFF\xFF", 2)) + HexLine(0xFFFE, 0, Four) + end, 0, 0x100, 2, 0x200, -1,
            0xFFFF0000 },
        { "a start segment address of four bytes changes nothing loaded",
            HexLine(0, 3, Four) + HexLine(0, 0, Four) + end, 0, 0x10, 0, 4, 0, 0 },
        { "a count longer than the line is a bad line", ":10000000010203\n", 0, 0x100, 2, 0x200, -1, 0 },
        { "a data character that is no digit is a bad line", ":0200000001GG00\n", 0, 0x100, 2, 0x200, -1, 0 },
        { "a header that is no hexadecimal is a bad line", ":0Z00000001\n", 0, 0x100, 2, 0x200, -1, 0 },
        { "a line of another kind is a bad line", HexLine(0, 0, Four) + "\tx\n", 0, 0x100, 2, 0x200, 0, 0 },
    };
    for (const Case& c : cases) {
        bool ok = false;
        const FirmwareImage image = Load(QStringLiteral("t.hex"), c.file, c.base, c.window, 0xFF, &ok);
        EXPECT_EQ(ok, c.error == 0) << c.what;
        EXPECT_EQ(image.mError, c.error) << c.what;
        EXPECT_EQ(image.mData.size(), c.size) << c.what;
        EXPECT_EQ(image.mAddressOffset, c.offset) << c.what;
        EXPECT_EQ(image.mBankMask, c.error == 0 ? 0x0F : 0) << c.what;
        if (c.at >= 0)
            EXPECT_EQ(image.mData.mid(c.at, 4), Four) << c.what;
        if (c.at != 0 && image.mData.size() > 0)
            EXPECT_EQ(uint8_t(image.mData[0]), 0xFF) << c.what;
    }
}

TEST_F(FirmwareImageFiles, ARecordWithADamagedDigitRefusesTheFile)
{
    const QByteArray data("\x13\x23\x33\x43\x53\x63\x73\x83", 8);
    const QByteArray hex = HexLine(0x20, 0, data);
    const QByteArray srec = SLine(1, 0x20, data);
    struct Case
    {
        const char* what;
        const char* name;
        QByteArray good;
        // The damaged digit's place in the record line.
        int position;
    };
    // ":LLAAAATTDD..CC" and "S1CCAAAADD..KK".
    const QVector<Case> cases = {
        { "HEX data digit", "d.hex", hex, 9 + 4 },
        { "HEX checksum digit", "c.hex", hex, 9 + 2 * data.size() + 1 },
        { "HEX address digit", "a.hex", hex, 5 },
        { "HEX length digit", "l.hex", hex, 2 },
        { "S-record data digit", "d.s19", srec, 8 + 4 },
        { "S-record checksum digit", "c.s19", srec, 8 + 2 * data.size() + 1 },
        { "S-record address digit", "a.s19", srec, 6 },
        { "S-record length digit", "l.s19", srec, 3 },
    };
    const QByteArray before = HexLine(0x00, 0, Four);
    for (const Case& c : cases) {
        bool ok = true;
        const QString name = QString::fromLatin1(c.name);
        const bool hex = name.endsWith(QLatin1String(".hex"));
        const QByteArray first = hex ? before : SLine(1, 0, Four);
        const QByteArray last = hex ? ":00000001FF\n" : "S9030000FC\n";
        Load(name, first + c.good + last, 0, 0x100, 0xFF, &ok);
        EXPECT_TRUE(ok) << c.what << ": the undamaged file loads";
        const FirmwareImage image
            = Load(name, first + Damaged(c.good, c.position) + last, 0, 0x100, 0xFF, &ok);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(image.mError, FirmwareImage::BadRecord) << c.what;
    }
    // Records without data are checked too: an end record whose checksum is wrong.
    bool ok = true;
    Load(QStringLiteral("e.hex"), before + ":00000001FE\n", 0, 0x100, 0xFF, &ok);
    EXPECT_FALSE(ok);
    Load(QStringLiteral("e.s19"), SLine(1, 0, Four) + "S9030000FB\n", 0, 0x100, 0xFF, &ok);
    EXPECT_FALSE(ok);
}

TEST_F(FirmwareImageFiles, StartAddressComesFromType05)
{
    bool ok = false;
    const FirmwareImage image = Load(QStringLiteral("s.hex"),
        HexLine(0, 5, QByteArray("\x12\x34\x56\x78", 4)) + HexLine(0, 1, {}), 0, 0x100, 0, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(image.mStartAddress, 0x12345678u);
    EXPECT_EQ(image.mBaseAddress, 0u);
}

// A record that disagrees with itself refuses the file on its line: skipped, an address record of the
// wrong length would load the data after it at another address.
TEST_F(FirmwareImageFiles, AnAddressOrStartRecordOfTheWrongLengthOrAnUnknownTypeIsRefusedOnItsLine)
{
    const QByteArray data = HexLine(0x10, 0, Four);
    const QByteArray end = HexLine(0, 1, {});
    struct Case
    {
        const char* what;
        QByteArray record;
        const char* refusal;
    };
    const Case cases[] = {
        { "extended segment address of 1 byte", HexLine(0, 2, "\x10"),
            "line 2: its extended address record (type 02) holds 1 byte, not 2" },
        { "extended linear address of 4 bytes", HexLine(0, 4, Four),
            "line 2: its extended address record (type 04) holds 4 bytes, not 2" },
        { "start segment address of 2 bytes", HexLine(0, 3, "\x01\x02"),
            "line 2: its start address record (type 03) holds 2 bytes, not 4" },
        { "start linear address of no bytes", HexLine(0, 5, {}),
            "line 2: its start address record (type 05) holds 0 bytes, not 4" },
        { "type 06", HexLine(0, 6, "zz"), "line 2: its record type 06 is none of Intel HEX's, 00 to 05" },
        { "type 0xA5", HexLine(0, 0xA5, {}), "line 2: its record type A5 is none of Intel HEX's, 00 to 05" },
    };
    for (const Case& c : cases) {
        bool ok = true;
        const FirmwareImage image
            = Load(QStringLiteral("t.hex"), data + c.record + data + end, 0, 0x100, 0xFF, &ok);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(image.mError, FirmwareImage::BadRecord) << c.what;
        EXPECT_EQ(image.mErrorText, QString::fromLatin1(c.refusal)) << c.what;
    }
}

// The later record's bytes stand, in a HEX file and in its S-records, and the log names both records.
TEST_F(FirmwareImageFiles, ARecordOverAnEarlierOneLoadsWithALineInTheLog)
{
    const QByteArray code = QByteArray::fromHex("0102030405060708090A0B0C0D0E0F10");
    const QByteArray version = QByteArray::fromHex("0404");
    const QByteArray hex = HexLine(0x7FE0, 0, code) + HexLine(0x7FF0, 0, code) + HexLine(0x7FFE, 0, version)
        + HexLine(0, 1, {});
    const QByteArray srec
        = SLine(1, 0x7FE0, code) + SLine(1, 0x7FF0, code) + SLine(1, 0x7FFE, version) + "S9030000FC\n";
    QByteArray expected = code + code;
    expected.replace(0x1E, 2, version);
    for (const auto& [name, file] : { std::make_pair("v.hex", hex), std::make_pair("v.s19", srec) }) {
        LogCapture log;
        bool ok = false;
        const FirmwareImage image = Load(QString::fromLatin1(name), file, 0x7800, 0x800, 0xFF, &ok);
        EXPECT_TRUE(ok) << name << ": " << qPrintable(image.mErrorText);
        EXPECT_EQ(image.mData.size(), 0x800) << name;
        EXPECT_EQ(image.mData.mid(0x7E0), expected) << name;
        EXPECT_EQ(
            log.Count(QStringLiteral(
                "line 3: its data at 0x7FFE to 0x7FFF write over those of lines 1 to 2; its bytes stand")),
            1)
            << name << ": " << qPrintable(log.Lines().join(QLatin1Char('\n')));
    }
}

TEST_F(FirmwareImageFiles, SRecordAndRowCases)
{
    const QByteArray rows = "header line\n" + RowLine(0, 1, 288, '\x5A') + RowLine(0, 2, 288, '\x11');
    // "header", rows 1 and 2 (of array 0) and rows 0 and 1 of array 1: flash rows 1, 2, 256, 257.
    const QByteArray arrays = "header\n" + RowLine(0, 255, 288, '\x01') + RowLine(1, 0, 288, '\x02');
    const QByteArray name = "boot.srec";
    // An S0 header of the text, its digit changed.
    const auto header = [&](char digit) { return QByteArray("S") + digit + SLine(1, 0, name).mid(2); };
    struct Case
    {
        const char* what;
        const char* name;
        QByteArray file;
        uint32_t base;
        uint32_t window;
        int error;
        int size;
        int at;
    };
    const QVector<Case> cases = {
        { "S1 data, S0 and S9 skipped", "a.s19", "S00600004844521B\n" + SLine(1, 0x10, Four) + "S9030000FC\n",
            0, 0x100, 0, 0x14, 0x10 },
        { "S2 addresses", "b.srec", SLine(2, 0x10008, Four) + "S804000000FB\n", 0x10000, 0x100, 0, 0xC, 8 },
        { "S3 addresses", "b.srec", SLine(3, 0x10008, Four) + "S70500000000FA\n", 0x10000, 0x100, 0, 0xC, 8 },
        { "a file without its termination fails", "t.s19", SLine(1, 0x10, Four), 0, 0x100, 2, 0x200, 0x10 },
        { "records after a blank line fail", "u.s19",
            SLine(1, 0x10, Four) + "\n" + SLine(1, 0x20, Four) + "S9030000FC\n", 0, 0x100, 2, 0x200, 0x10 },
        // The header's checksum leaves out its digit: changed to S1 it reads as data at address 0.
        { "a header turned S1 before data elsewhere fails", "v.s19",
            "S10600004844521B\n" + SLine(1, 0x10, Four) + "S9030000FC\n", 0, 0x100, 2, 0x200, -1 },
        { "a header turned S1 before data at 0 fails", "w.s19",
            "S10600004844521B\n" + SLine(1, 0, Four) + "S9030000FC\n", 0, 0x100, 2, 0x200, -1 },
        { "text at 0 that the next record continues loads", "x.s19",
            SLine(1, 0, QByteArray("HDR\0", 4)) + SLine(1, 4, Four) + "S9030000FC\n", 0, 0x100, 0, 8, 4 },
        { "code at 0 before data elsewhere loads", "z.s19",
            SLine(1, 0, Four) + SLine(1, 0x20, Four) + "S9030000FC\n", 0, 0x100, 0, 0x24, 0x20 },
        { "S1 data past 16 bits fail", "y.s19", SLine(1, 0xFFFE, Four) + "S9030000FC\n", 0, 0x100, 2, 0x200,
            -1 },
        // A changed record digit keeps the checksum; the file's other records show it.
        { "S1 and S2 data in one file fail", "m.s19", SLine(1, 0x10, Four) + SLine(2, 0x20, Four), 0, 0x100,
            2, 0x200, 0x10 },
        { "an S9 after S2 data fails", "n.s19", SLine(2, 0x10, Four) + "S9030000FC\n", 0, 0x100, 2, 0x200,
            0x10 },
        { "a record after the termination fails", "o.s19", "S9030000FC\n" + SLine(1, 0x10, Four), 0, 0x100, 2,
            0x200, -1 },
        { "an S0 after the first line fails", "p.s19", SLine(1, 0x10, Four) + "S00600004844521B\n", 0, 0x100,
            2, 0x200, 0x10 },
        { "an S5 of the data records so far", "q.s19", SLine(1, 0x10, Four) + "S5030001FB\nS9030000FC\n", 0,
            0x100, 0, 0x14, 0x10 },
        { "an S5 of another number fails", "r.s19", SLine(1, 0x10, Four) + "S5030002FA\n", 0, 0x100, 2, 0x200,
            0x10 },
        { "S followed by a letter fails", "c.s19", SLine(1, 0, Four) + "SX0700000102030400\n", 0, 0x100, 2,
            0x200, 0 },
        { "a count below the address and checksum fails", "d.s19", "S1020000\n", 0, 0x100, 2, 0x200, -1 },
        { "an S3 record past the window fails", "e.s19", SLine(3, 0xFFFFFF00, Four) + "S70500000000FA\n", 0,
            0x100, 2, 0x200, -1 },
        // As S2 the header's first text byte joins its address: "oot.srec" at 0x62, as S3 "ot.srec" at
        // 0x626F.
        { "a header turned S2 before data elsewhere fails", "s2.srec",
            header('2') + SLine(2, 0x20000, Four) + "S804000000FB\n", 0, 0x30000, 2, 0x30100, -1 },
        { "a header turned S3 before data elsewhere fails", "s3.srec",
            header('3') + SLine(3, 0x20000, Four) + "S70500000000FA\n", 0, 0x30000, 2, 0x30100, -1 },
        { "S2 text low down that the next record continues loads", "s4.srec",
            header('2') + SLine(2, 0x62 + 8, Four) + "S804000000FB\n", 0, 0x100, 0, 0x6E, 0x6A },
        { "S3 data past 32 bits fail", "e.s19", SLine(3, 0xFFFFFFFE, Four) + "S70500000000FA\n", 0, 0x100, 2,
            0x200, -1 },
        { "a path ending in CYACD is a row file", "f.CYACD", rows, 256, 4 * 288, 0, 2 * 288, -1 },
        { "rows go on from one array into the next", "a.cyacd", arrays, 255 * 256, 2 * 288, 0, 2 * 288, -1 },
        // A row file has no end record: its rows must follow each other from the device's first.
        { "a row below the base fails", "g.cyacd", rows, 2 * 256, 4 * 288, 2, 4 * 288 + 256, -1 },
        { "a first row above the base fails", "g.cyacd", rows, 0, 4 * 288, 2, 4 * 288 + 256, -1 },
        { "a row that does not follow the one before fails", "g.cyacd",
            "header\n" + RowLine(0, 1, 288, '\x5A') + RowLine(0, 3, 288, '\x11'), 256, 4 * 288, 2,
            4 * 288 + 256, -1 },
        { "a repeated row fails", "g.cyacd",
            "header\n" + RowLine(0, 1, 288, '\x5A') + RowLine(0, 1, 288, '\x11'), 256, 4 * 288, 2,
            4 * 288 + 256, -1 },
        { "a row past the window fails", "g.cyacd", rows, 256, 288, 2, 288 + 256, -1 },
        { "a last row without its line end fails", "g.cyacd", rows.chopped(1), 256, 4 * 288, 2, 4 * 288 + 256,
            -1 },
        { "a header without rows fails", "g.cyacd", "header\n", 256, 4 * 288, 2, 4 * 288 + 256, -1 },
        { "a row where the header stands fails", "g.cyacd", rows.mid(rows.indexOf('\n') + 1), 256, 4 * 288, 2,
            4 * 288 + 256, -1 },
        { "a row of another length fails", "h.cyacd", "header\n" + RowLine(0, 0, 16, '\x01'), 0, 288, 2,
            288 + 256, -1 },
        { "a blank line in a row file fails", "i.cyacd", rows + "\n", 256, 4 * 288, 2, 4 * 288 + 256, -1 },
        { "a HEX line in a row file fails", "j.cyacd", "header\n" + HexLine(0, 0, Four), 0, 288, 2, 288 + 256,
            -1 },
        { "a row whose checksum is off by one fails", "l.cyacd",
            "header\n" + RowLine(0, 1, 288, '\x5A') + RowLine(0, 2, 288, '\x5A', 1), 256, 4 * 288, 2,
            4 * 288 + 256, -1 },
        { "a row with a damaged data digit fails", "m.cyacd",
            "header\n" + Damaged(RowLine(0, 1, 288, '\x33'), 11 + 100), 256, 4 * 288, 2, 4 * 288 + 256, -1 },
        { "a row with a digit past its checksum fails", "n.cyacd",
            "header\n" + RowLine(0, 1, 288, '\x5A').replace("\n", "0\n"), 256, 4 * 288, 2, 4 * 288 + 256,
            -1 },
    };
    for (const Case& c : cases) {
        bool ok = false;
        const FirmwareImage image = Load(QString::fromLatin1(c.name), c.file, c.base, c.window, 0xFF, &ok);
        EXPECT_EQ(ok, c.error == 0) << c.what;
        EXPECT_EQ(image.mError, c.error) << c.what;
        EXPECT_EQ(image.mData.size(), c.size) << c.what;
        if (c.at >= 0)
            EXPECT_EQ(image.mData.mid(c.at, 4), Four) << c.what;
    }
    // Row 1 lands in the first 288 bytes above base row 1, row 2 in the next.
    const FirmwareImage image = Load(QStringLiteral("k.cyacd"), rows, 256, 4 * 288);
    EXPECT_EQ(image.mData.left(288), QByteArray(288, '\x5A'));
    EXPECT_EQ(image.mData.mid(288, 288), QByteArray(288, '\x11'));
    const FirmwareImage split = Load(QStringLiteral("k.cyacd"), arrays, 255 * 256, 2 * 288);
    EXPECT_EQ(split.mData.mid(288, 288), QByteArray(288, '\x02'));
}

TEST_F(FirmwareImageFiles, ReadingIntoACallersBufferKeepsWhatNoRecordCovers)
{
    QByteArray buffer(0x4000, '\x77');
    FirmwareImage image;
    const QString path
        = Write(QStringLiteral("HL.S28"), SLine(2, 0x220, Four) + SLine(2, 0x210, Four) + "S804000000FB\n");
    EXPECT_TRUE(ReadFirmwareRecords(image, path, buffer, 512, 0x4000));
    EXPECT_EQ(buffer.size(), 0x24);
    EXPECT_EQ(buffer.left(0x10), QByteArray(0x10, '\x77'));
    EXPECT_EQ(buffer.mid(0x10, 4), Four);
    EXPECT_EQ(buffer.mid(0x14, 0xC), QByteArray(0xC, '\x77'));
    EXPECT_EQ(buffer.mid(0x20), Four);
    EXPECT_TRUE(image.mData.isEmpty());
    // A record past the buffer or outside the window refuses the file.
    QByteArray small(0x10, '\x77');
    EXPECT_FALSE(ReadFirmwareRecords(image, path, small, 512, 0x4000));
    EXPECT_EQ(image.mErrorText, QStringLiteral("line 1: its data at 0x220 end past the buffer of 16 bytes"));
    Write(QStringLiteral("HL.S28"), SLine(2, 0x210, Four) + SLine(2, 0x8000, Four) + "S804000000FB\n");
    EXPECT_FALSE(ReadFirmwareRecords(image, path, buffer, 512, 0x4000));
    EXPECT_EQ(image.mErrorText,
        QStringLiteral(
            "line 2: its data at 0x8000 to 0x8003 lie outside the device's addresses 0x200 to 0x41FF"));
}

TEST_F(FirmwareImageFiles, BankSetStandsInForAMissingHexFile)
{
    // Every bank file holds the same common area and a bank of its own number.
    auto bank = [](char value) {
        QByteArray file;
        for (int a = 0; a < 0xC000; a += 0x1000)
            file += HexLine(a, 0, QByteArray(16, char(a >> 12)));
        file += HexLine(0xC000, 0, QByteArray(16, value));
        return file + HexLine(0, 1, {});
    };
    Write(QStringLiteral("x.h03"), bank('\x33'));
    Write(QStringLiteral("x.h05"), bank('\x55'));
    bool ok = false;
    FirmwareImage image;
    ok = LoadFirmwareImage(image, Folder() + QStringLiteral("x.hex"), 0, 0x20000, 0xFF);
    EXPECT_TRUE(ok);
    EXPECT_EQ(image.mError, 0);
    EXPECT_EQ(image.mBankMask, 0x2F);
    ASSERT_EQ(image.mData.size(), 0x18000);
    EXPECT_EQ(image.mData.mid(0xB000, 16), QByteArray(16, '\x0B'));
    // Bytes no record covered hold zero in the common area (the work buffer) and in a bank.
    EXPECT_EQ(image.mData.mid(0xB010, 16), QByteArray(16, '\0'));
    EXPECT_EQ(image.mData.mid(0xC000, 16), QByteArray(16, '\x33'));
    EXPECT_EQ(image.mData.mid(0x10000, 0x4000), QByteArray(0x4000, '\xFF'));
    EXPECT_EQ(image.mData.mid(0x14000, 16), QByteArray(16, '\x55'));

    QByteArray other = bank('\x44');
    other.prepend(HexLine(0x100, 0, "\x01"));
    Write(QStringLiteral("y.h03"), bank('\x33'));
    Write(QStringLiteral("y.h04"), other);
    FirmwareImage disagree;
    EXPECT_FALSE(LoadFirmwareImage(disagree, Folder() + QStringLiteral("y.hex"), 0, 0x20000, 0xFF));
    EXPECT_EQ(disagree.mError, 3);

    Write(QStringLiteral("z.h04"), bank('\x44'));
    FirmwareImage noBank3;
    EXPECT_FALSE(LoadFirmwareImage(noBank3, Folder() + QStringLiteral("z.hex"), 0, 0x20000, 0xFF));
    EXPECT_EQ(noBank3.mError, 1);

    FirmwareImage missing;
    EXPECT_FALSE(LoadFirmwareImage(missing, Folder() + QStringLiteral("none.hex"), 0, 0x100, 0xFF));
    EXPECT_EQ(missing.mError, 1);
}

TEST_F(FirmwareImageFiles, BinaryFilesAndTheirVersions)
{
    FirmwareImage image;
    EXPECT_TRUE(LoadBinaryFirmware(image, Write(QStringLiteral("a.bin"), "Version-0210\r\nPAYLOAD")));
    EXPECT_EQ(image.mVersion, 2u * 65536 + 10);
    EXPECT_EQ(image.mData, QByteArray("PAYLOAD"));
    EXPECT_EQ(image.mBankMask, 0);

    FirmwareImage onlyHeader;
    EXPECT_TRUE(LoadBinaryFirmware(onlyHeader, Write(QStringLiteral("b.bin"), "Version-0210\r\n")));
    EXPECT_EQ(onlyHeader.mData, QByteArray("Version-0210\r\n"));

    FirmwareImage plain;
    EXPECT_TRUE(LoadBinaryFirmware(plain, Write(QStringLiteral("c.bin"), "Version-")));
    EXPECT_EQ(plain.mVersion, 0u);

    FirmwareImage missing;
    EXPECT_FALSE(LoadBinaryFirmware(missing, Folder() + QStringLiteral("none.bin")));
    EXPECT_EQ(missing.mError, 1);

    // The table beside the file wins over the header, and a record file skips the header.
    Write(QStringLiteral("versions.txt"), "other.hex 9.9\nD.HEX 3.7\nd.hex 4.1\n");
    bool ok = false;
    const FirmwareImage listed = Load(QStringLiteral("d.hex"),
        "Version-0102\r\n" + HexLine(0, 0, Four) + HexLine(0, 1, {}), 0, 0x10, 0xFF, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(listed.mVersion, 3u * 65536 + 7);
    EXPECT_EQ(listed.mData, Four);
}

TEST_F(FirmwareImageFiles, VersionsTableLookUp)
{
    struct Case
    {
        const char* line;
        uint32_t version;
    };
    const Case cases[] = {
        { "NimboTemp.hex 2.14\n", 2 * 65536 + 14 },
        { "nimbotemp.HEX   2.14  \r\n", 2 * 65536 + 14 },
        // The lookup reads a whole number after the point, so options make the minor 0.
        { "NimboTemp.hex 2.14 -opt-windows:2.10\n", 2 * 65536 },
        { "NimboTemp.hex 5\n", 5 * 65536 },
        { "NimboTemp.hex\n", 0 },
        { "Nimbo 1.1\n", 0 },
    };
    for (const Case& c : cases) {
        Write(QStringLiteral("versions.txt"), c.line);
        EXPECT_EQ(LookUpVersionsTable(Folder() + QStringLiteral("NimboTemp.hex")), c.version) << c.line;
    }
    QFile::remove(Folder() + QStringLiteral("versions.txt"));
    EXPECT_EQ(LookUpVersionsTable(Folder() + QStringLiteral("NimboTemp.hex")), 0u);
}

TEST(FirmwareImageText, HexToBytesAndDottedVersions)
{
    uint8_t bytes[3] = {};
    EXPECT_TRUE(HexToBytes("0aFf10", 6, bytes, 3));
    EXPECT_EQ(bytes[0], 0x0A);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0x10);
    EXPECT_FALSE(HexToBytes("0aF", 3, bytes, 2));
    EXPECT_FALSE(HexToBytes("0a g", 4, bytes, 2));

    const std::array<int32_t, 4> stored { 2, 1, 0, 0 };
    EXPECT_EQ(CompareDottedVersion(stored, QStringLiteral("2.1")), 0);
    EXPECT_EQ(CompareDottedVersion(stored, QStringLiteral("2.1.1")), -1);
    EXPECT_EQ(CompareDottedVersion(stored, QStringLiteral("2.0.9.9")), 1);
    EXPECT_EQ(CompareDottedVersion(stored, QStringLiteral("2.x.0.0")), 1);
    EXPECT_EQ(CompareDottedVersion(stored, QStringLiteral("2..5")), 1);
}

TEST_F(FirmwareImageFiles, FirmwareFilesAreFoundWithoutRegardToCase)
{
    // The table's and the procedures' spellings of the shipped files.
    const struct
    {
        const char* shipped;
        const char* asked;
    } names[] = {
        { "Gorlam.s19", "Gorlam.S19" },
        { "mfgprog.hex", "MfgProg.hex" },
        { "hvxMsp430.srec", "hvxMSP430.srec" },
        { "hvxFpga.rbf", "hvxFPGA.rbf" },
    };
    for (const auto& n : names) {
        Write(QString::fromLatin1(n.shipped), "S9030000FC\n");
        EXPECT_EQ(FirmwareFolder::FindFirmwareFile(QString::fromLatin1(n.asked)), Folder() + n.shipped)
            << n.asked;
        EXPECT_EQ(FirmwareFolder::FindFirmwareFile(Folder() + n.asked), Folder() + n.shipped) << n.asked;
    }
    // With two case variants present, the exact name is taken first.
    Write(QStringLiteral("hvxMSP430.srec"), "b");
    EXPECT_EQ(
        FirmwareFolder::FindFirmwareFile(QStringLiteral("hvxMSP430.srec")), Folder() + "hvxMSP430.srec");
    EXPECT_EQ(
        FirmwareFolder::FindFirmwareFile(QStringLiteral("hvxMsp430.srec")), Folder() + "hvxMsp430.srec");
    EXPECT_EQ(FirmwareFolder::FindFirmwareFile(QStringLiteral("none.hex")), Folder() + "none.hex");
    FirmwareImage image;
    EXPECT_TRUE(LoadFirmwareImage(image, Folder() + QStringLiteral("Gorlam.S19"), 0, 0x10, 0xFF));
    EXPECT_EQ(image.mData.size(), 0);

    FirmwareImage huge;
    EXPECT_FALSE(LoadFirmwareImage(huge, Folder() + QStringLiteral("Gorlam.S19"), 0, 0xFFFFFFFF, 0xFF));
    EXPECT_EQ(huge.mError, 2);
    EXPECT_TRUE(huge.mData.isEmpty());
}
