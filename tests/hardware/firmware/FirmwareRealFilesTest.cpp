// The firmware record readers over real boot-loader HEX files that a Debian package of a
// microcontroller board core ships (scripts/debian-packages.txt), and over S-records that objcopy
// makes from them: every single changed digit is refused or changes nothing loaded.
#include "hardware/firmware/FirmwareImageFiles.h"
#include "tests/hardware/firmware/FirmwareFolderFixture.h"
#include "tests/support/LogCapture.h"

#include <QBuffer>
#include <QFile>
#include <QList>
#include <QProcess>

namespace {

const QString BootLoaders = QStringLiteral("/usr/share/arduino/hardware/arduino/avr/bootloaders/");
// 35 lines at 0x1E00, up to the end of its 8 KiB flash.
const QString SmallBootLoader = BootLoaders + QStringLiteral("optiboot/optiboot_atmega8.hex");
// 375 lines at 0x3E000, behind an extended segment address.
const QString LargeBootLoader = BootLoaders + QStringLiteral("stk500v2/stk500boot_v2_mega2560.hex");
// 37 lines at 0x7E00 for a 32 KiB flash, whose code runs 20 bytes past the flash's end (lines 33 and
// 34) and whose version word (line 35) is written over the last two bytes of line 32.
const QString FaultyBootLoader = BootLoaders + QStringLiteral("optiboot/optiboot_atmega328.hex");

constexpr uint32_t SmallBase = 0x1800;
constexpr uint32_t SmallWindow = 0x800;
constexpr uint32_t LargeBase = 0x3E000;
constexpr uint32_t LargeWindow = 0x2000;

struct Loaded
{
    bool ok = false;
    QByteArray data;
    QString refusal;
    bool operator==(const Loaded& other) const { return ok == other.ok && data == other.data; }
};

// The record reader over the bytes, as the loader reads a file into a window of the fill byte.
Loaded Read(const QByteArray& bytes, uint32_t base, uint32_t window)
{
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    FirmwareImage image;
    Loaded loaded;
    loaded.data = QByteArray(int(window) + 256, '\xFF');
    loaded.ok = ReadFirmwareRecords(image, file, false, loaded.data, base, window);
    loaded.refusal = image.mErrorText;
    return loaded;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path) << " is missing: install the packages "
                                                << "of scripts/debian-packages.txt";
    return file.readAll();
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Every digit of every line (or only the HEX counts) changed into each of the others; returns the changes
// that loaded with success and other bytes than the file itself.
QStringList ChangesThatLoadOtherBytes(
    const QByteArray& file, uint32_t base, uint32_t window, bool countsOnly = false)
{
    const Loaded original = Read(file, base, window);
    EXPECT_TRUE(original.ok);
    QStringList wrong;
    for (int i = 0; i < file.size(); ++i) {
        if (!IsHexDigit(file[i]) || (countsOnly && !(file[i - 1] == ':' || (i > 1 && file[i - 2] == ':'))))
            continue;
        // An S-record's kind is a decimal digit.
        const bool kind = i > 0 && file[i - 1] == 'S';
        for (const char digit : QByteArray(kind ? "0123456789" : "0123456789ABCDEF")) {
            if (QChar(digit).toLower() == QChar(file[i]).toLower())
                continue;
            QByteArray changed = file;
            changed[i] = digit;
            const Loaded loaded = Read(changed, base, window);
            if (loaded.ok && !(loaded == original))
                wrong << QStringLiteral("byte %1 as %2").arg(i).arg(QChar(digit));
        }
    }
    return wrong;
}

// The file with the line end after the line of the index taken away.
QByteArray JoinedAfter(const QByteArray& file, int line)
{
    int end = -1;
    for (int k = 0; k <= line; ++k)
        end = file.indexOf('\n', end + 1);
    int start = end;
    while (start > 0 && file[start - 1] == '\r')
        --start;
    return file.left(start) + file.mid(end + 1);
}

class FirmwareRealFiles : public FirmwareFolderFixture
{
protected:
    // The S-records objcopy makes of a HEX file.
    QByteArray SRecordsOf(const QString& hex)
    {
        const QString srec = mResources.path() + QStringLiteral("/boot.srec");
        QProcess objcopy;
        objcopy.start(QStringLiteral("objcopy"),
            { QStringLiteral("-I"), QStringLiteral("ihex"), QStringLiteral("-O"), QStringLiteral("srec"), hex,
                srec });
        EXPECT_TRUE(objcopy.waitForFinished(30000));
        EXPECT_EQ(objcopy.exitCode(), 0) << objcopy.readAllStandardError().constData();
        return FileBytes(srec);
    }
};

} // namespace

TEST_F(FirmwareRealFiles, EveryChangedDigitOfARealHexFileIsRefusedOrChangesNothing)
{
    const QByteArray file = FileBytes(SmallBootLoader);
    ASSERT_FALSE(file.isEmpty());
    // The undamaged file loads through the program's loader with the boot loader's first bytes.
    FirmwareImage image;
    ASSERT_TRUE(
        LoadFirmwareImage(image, Write(QStringLiteral("boot.hex"), file), SmallBase, SmallWindow, 0xFF));
    EXPECT_EQ(image.mData.mid(0x600, 4), QByteArray("\x11\x24\x8F\xE5", 4));
    EXPECT_EQ(image.mData.size(), 0x800);
    EXPECT_EQ(ChangesThatLoadOtherBytes(file, SmallBase, SmallWindow), QStringList());
    // Over ten times the lines, where a lowered count sums right by chance in some: each line behind
    // the file's segment record, the only state a line leaves for the next, and before its end record.
    const QList<QByteArray> lines = FileBytes(LargeBootLoader).trimmed().split('\n');
    ASSERT_TRUE(lines.first().startsWith(":02000002"));
    ASSERT_TRUE(lines.last().startsWith(":00000001FF"));
    for (int k = 1; k + 1 < lines.size(); ++k) {
        const QByteArray one = lines.first() + '\n' + lines[k] + '\n' + lines.last() + '\n';
        EXPECT_EQ(ChangesThatLoadOtherBytes(one, LargeBase, LargeWindow, true), QStringList())
            << "line " << k + 1;
    }
}

TEST_F(FirmwareRealFiles, EveryChangedDigitOfARealSRecordFileIsRefusedOrChangesNothing)
{
    const QByteArray file = SRecordsOf(SmallBootLoader);
    ASSERT_TRUE(file.startsWith("S0"));
    // The S-records load the same bytes as the HEX file they were made from.
    const Loaded fromHex = Read(FileBytes(SmallBootLoader), SmallBase, SmallWindow);
    ASSERT_TRUE(fromHex.ok);
    EXPECT_EQ(Read(file, SmallBase, SmallWindow), fromHex);
    EXPECT_EQ(ChangesThatLoadOtherBytes(file, SmallBase, SmallWindow), QStringList());
}

TEST_F(FirmwareRealFiles, ALoweredCountOrALostLineEndIsRefused)
{
    const QByteArray large = FileBytes(LargeBootLoader);
    ASSERT_TRUE(Read(large, LargeBase, LargeWindow).ok);
    // Read as a record of no data this line sums right by chance: its first data byte is then taken
    // for the checksum.
    const QByteArray line = ":10F380008D81836C99E0E1E0F0E0082E90935700C6";
    ASSERT_TRUE(large.contains(line));
    QByteArray lowered = line;
    lowered[1] = '0';
    EXPECT_FALSE(Read(QByteArray(large).replace(line, lowered), LargeBase, LargeWindow).ok);

    for (const QByteArray& file : { FileBytes(SmallBootLoader), SRecordsOf(SmallBootLoader) }) {
        const int lines = file.count('\n');
        ASSERT_GT(lines, 30);
        for (int k = 0; k + 1 < lines; ++k)
            EXPECT_FALSE(Read(JoinedAfter(file, k), SmallBase, SmallWindow).ok)
                << file.left(2).constData() << ": the line end after line " << k + 1;
    }
}

// The shapes of a file that lost an address record, gained records past its end or holds data its
// device cannot take, on the real boot loaders: each refused with its line named.
TEST_F(FirmwareRealFiles, ARealBootLoaderThatLostItsAddressOrLeavesItsDeviceIsRefused)
{
    const QByteArray small = FileBytes(SmallBootLoader);
    const QByteArray large = FileBytes(LargeBootLoader);
    const QByteArray faulty = FileBytes(FaultyBootLoader);
    ASSERT_EQ(small.count('\n'), 35);
    ASSERT_EQ(large.count('\n'), 375);
    ASSERT_TRUE(small.endsWith(":00000001FF\r\n") || small.endsWith(":00000001FF\n"));
    const QByteArray smallBody = small.left(small.lastIndexOf(":00000001FF"));
    // The small boot loader twice, the second time 64 KiB higher behind its extended linear address.
    const QByteArray twice = smallBody + ":020000040001F9\n" + small;
    const QByteArray firstLineLost = large.mid(large.indexOf('\n') + 1);
    struct Case
    {
        const char* what;
        QByteArray file;
        uint32_t base;
        uint32_t window;
        QString refusal;
    };
    const Case cases[] = {
        { "the boot loader in two segments", twice, SmallBase, 0x10800, {} },
        { "the large boot loader without its segment record", firstLineLost, LargeBase, LargeWindow,
            QStringLiteral(
                "line 1: its data at 0xE000 to 0xE00F lie outside the device's addresses 0x3E000 to "
                "0x3FFFF") },
        { "the large boot loader twice", large + large, LargeBase, LargeWindow,
            QStringLiteral("line 376: a record follows the end of file record of line 375") },
        { "a boot loader past its flash", faulty, 0x7800, 0x800,
            QStringLiteral(
                "line 33: its data at 0x8000 to 0x800F lie outside the device's addresses 0x7800 to "
                "0x7FFF") },
    };
    for (const Case& c : cases) {
        const Loaded loaded = Read(c.file, c.base, c.window);
        EXPECT_EQ(loaded.ok, c.refusal.isEmpty()) << c.what;
        EXPECT_EQ(loaded.refusal, c.refusal) << c.what;
    }
    const Loaded both = Read(twice, SmallBase, 0x10800);
    EXPECT_EQ(both.data.size(), 0x10800);
    EXPECT_EQ(both.data.mid(0x10600, 0x200), both.data.mid(0x600, 0x200));
}

// A common build's boot loader writes its version word at 0x7FFE over its code's last two bytes: it
// loads as the flashing tools load it, from HEX and from its S-records, the version word standing and a
// line in the log.
TEST_F(FirmwareRealFiles, ARealBootLoaderWhoseVersionWordWritesOverItsCodeLoadsWithALineInTheLog)
{
    const QByteArray hex = FileBytes(FaultyBootLoader);
    ASSERT_EQ(hex.count('\n'), 37);
    const QByteArray codeEnd = ":107FF000C150E9F7CF91EDCFE0E6F0E098E1908352";
    ASSERT_TRUE(hex.contains(codeEnd + "\r\n") || hex.contains(codeEnd + "\n"));
    ASSERT_TRUE(hex.contains(":027FFE00040479"));
    for (const QByteArray& file : { hex, SRecordsOf(FaultyBootLoader) }) {
        const char* kind = file.left(1).constData();
        LogCapture log;
        const Loaded loaded = Read(file, 0x7800, 0x1000);
        ASSERT_TRUE(loaded.ok) << kind << ": " << qPrintable(loaded.refusal);
        // The code's last line but its two last bytes, then the version word.
        EXPECT_EQ(loaded.data.mid(0x7F0, 16), QByteArray::fromHex("C150E9F7CF91EDCFE0E6F0E098E10404"))
            << kind;
        EXPECT_EQ(loaded.data.mid(0x600, 4), QByteArray::fromHex("112484B7")) << kind;
        EXPECT_EQ(loaded.data.size(), 0x814) << kind;
        const int line = file.startsWith(':') ? 35 : 36;
        EXPECT_EQ(
            log.Count(QStringLiteral("line %1: its data at 0x7FFE to 0x7FFF write over those of lines %2 "
                                     "to %3; its bytes stand")
                          .arg(line)
                          .arg(line - 34)
                          .arg(line - 1)),
            1)
            << kind << ": " << qPrintable(log.Lines().join(QLatin1Char('\n')));
    }
    // A second segment that lost its address record loads over the first, its bytes standing.
    const QByteArray small = FileBytes(SmallBootLoader);
    const QByteArray body = small.left(small.lastIndexOf(":00000001FF"));
    LogCapture log;
    const Loaded lost = Read(body + small, SmallBase, 0x10800);
    EXPECT_TRUE(lost.ok) << qPrintable(lost.refusal);
    EXPECT_EQ(lost.data.size(), 0x800);
    EXPECT_EQ(
        log.Count(QStringLiteral("line 35: its data at 0x1E00 to 0x1E0F write over those of lines 1 to 32")),
        1)
        << qPrintable(log.Lines().join(QLatin1Char('\n')));
}

// An S0 header whose digit became a data record's, on the S-records of the real boot loaders: as S1 or
// S2 its text would load as data at the lowest addresses, as S3 it clashes with the file's S2 data.
TEST_F(FirmwareRealFiles, ARealSRecordHeaderTurnedIntoDataIsRefused)
{
    const QByteArray small = SRecordsOf(SmallBootLoader);
    const QByteArray large = SRecordsOf(LargeBootLoader);
    ASSERT_TRUE(small.startsWith("S0") && small.contains("\nS1"));
    ASSERT_TRUE(large.startsWith("S0") && large.contains("\nS2"));
    // objcopy's header holds (the start of) the path it wrote; as S2 its first character '/' joins the
    // address, and the rest of its text, the count less the address and checksum, is the data.
    const int textLength = large.mid(2, 2).toInt(nullptr, 16) - 3;
    const QString header
        = QStringLiteral("line 2: line 1 holds text where the file's S0 header stands, and this "
                         "record does not continue it");
    struct Case
    {
        const char* what;
        QByteArray file;
        uint32_t base;
        uint32_t window;
        QString refusal;
    };
    const Case cases[] = {
        { "S1 file, S0 as S1", QByteArray(small).replace(0, 2, "S1"), 0, 0x2000, header },
        { "S1 file, S0 as S2", QByteArray(small).replace(0, 2, "S2"), 0, 0x2000,
            QStringLiteral("line 2: S1 data in a file of S2 data") },
        { "S2 file, S0 as S2", QByteArray(large).replace(0, 2, "S2"), 0, 0x40000, header },
        { "S2 file, S0 as S2, in the device's window", QByteArray(large).replace(0, 2, "S2"), LargeBase,
            LargeWindow,
            QStringLiteral("line 1: its data at 0x2F to 0x%1 lie outside the device's addresses 0x3E000 to "
                           "0x3FFFF")
                .arg(QString::number(0x2F + textLength - 2, 16).toUpper()) },
        { "S2 file, S0 as S3", QByteArray(large).replace(0, 2, "S3"), 0, 0x40000,
            QStringLiteral("line 2: S2 data in a file of S3 data") },
    };
    for (const Case& c : cases) {
        const Loaded loaded = Read(c.file, c.base, c.window);
        EXPECT_FALSE(loaded.ok) << c.what;
        EXPECT_EQ(loaded.refusal, c.refusal) << c.what;
    }
    EXPECT_TRUE(Read(large, LargeBase, LargeWindow).ok);
}
