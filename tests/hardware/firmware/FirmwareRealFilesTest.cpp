// The firmware record readers over real boot-loader HEX files that a Debian package of a
// microcontroller board core ships (scripts/debian-packages.txt), and over S-records that objcopy
// makes from them: every single changed digit is refused or changes nothing loaded.
#include "hardware/firmware/FirmwareImageFiles.h"
#include "tests/hardware/firmware/FirmwareFolderFixture.h"

#include <QBuffer>
#include <QFile>
#include <QList>
#include <QProcess>

namespace {

const QString BootLoaders = QStringLiteral("/usr/share/arduino/hardware/arduino/avr/bootloaders/");
// 37 lines at 0x7E00.
const QString SmallBootLoader = BootLoaders + QStringLiteral("optiboot/optiboot_atmega328.hex");
// 375 lines at 0x3E000, behind an extended segment address.
const QString LargeBootLoader = BootLoaders + QStringLiteral("stk500v2/stk500boot_v2_mega2560.hex");

constexpr uint32_t SmallBase = 0x7800;
constexpr uint32_t SmallWindow = 0x800;
constexpr uint32_t LargeBase = 0x3E000;
constexpr uint32_t LargeWindow = 0x2000;

struct Loaded
{
    bool ok = false;
    QByteArray data;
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
    EXPECT_EQ(image.mData.mid(0x600, 4), QByteArray("\x11\x24\x84\xB7", 4));
    EXPECT_EQ(image.mData.size(), 0x800);
    EXPECT_EQ(ChangesThatLoadOtherBytes(file, SmallBase, SmallWindow), QStringList());
    // Over ten times the lines, where a lowered count sums right by chance in some: each line behind
    // the file's segment record, the only state a line leaves for the next, and before its end record.
    const QList<QByteArray> lines = FileBytes(LargeBootLoader).trimmed().split('\n');
    ASSERT_TRUE(lines.first().startsWith(":02000002"));
    ASSERT_TRUE(lines.last().startsWith(":00000001FF"));
    for (int k = 1; k < lines.size(); ++k) {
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
