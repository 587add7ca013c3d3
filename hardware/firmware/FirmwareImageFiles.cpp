#include "hardware/firmware/FirmwareImageFiles.h"

#include "hardware/firmware/FirmwareFolder.h"

#include <QFile>
#include <QIODevice>
#include <QStringList>
#include <QtDebug>
#include <algorithm>
#include <cstring>

namespace {

constexpr char VersionHeaderTag[] = "Version-";
constexpr int VersionHeaderTagLength = 8;
constexpr int VersionHeaderLength = 12;
// The header and its two-character line end, as a binary file carries them.
constexpr int BinaryHeaderLength = 14;
constexpr int RecordLineChars = 999;
constexpr int VersionsLookUpLineChars = 99;
constexpr int RowDataLength = 288;
constexpr int FlashRowBytes = 256;
constexpr int WindowSlack = 256;
// Far above any device's address space; keeps the window and its slack inside one byte array.
constexpr uint32_t MaxWindowSize = 0x10000000;

constexpr int BankFileWindow = 0x10000;
constexpr int BankCommonEnd = 0xC000;
constexpr int BankSize = 0x4000;
constexpr int FirstBank = 3;
constexpr int LastBank = 6;

// Reads as a C line read into a buffer of maxChars + 1 would: a longer line comes in several reads.
bool ReadLine(QIODevice& file, QByteArray& line, int maxChars)
{
    line.resize(maxChars + 1);
    const qint64 got = file.readLine(line.data(), maxChars + 1);
    if (got <= 0) {
        line.clear();
        return false;
    }
    line.resize(int(got));
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A fixed-width hexadecimal field; false when the line is too short or a character is no digit.
bool ReadHexField(const QByteArray& line, int position, int width, uint32_t& value)
{
    if (position + width > line.size())
        return false;
    value = 0;
    for (int i = position; i < position + width; ++i) {
        const int digit = HexDigit(line[i]);
        if (digit < 0)
            return false;
        value = value * 16 + uint32_t(digit);
    }
    return true;
}

// A decimal number in the whole text (blanks around it allowed); 0 when it is none.
int64_t ReadDecimal(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// Two decimal digits of a version header; 0 when they are not digits.
uint32_t HeaderNumber(const QByteArray& header, int position)
{
    uint32_t value = 0;
    for (int i = position; i < position + 2; ++i) {
        if (i >= header.size() || header[i] < '0' || header[i] > '9')
            return 0;
        value = value * 10 + uint32_t(header[i] - '0');
    }
    return value;
}

// Whether the line holds nothing but blanks and its line end from the position on (and reaches it).
bool OnlyBlanksFrom(const QByteArray& line, int position)
{
    if (position > line.size())
        return false;
    for (int i = position; i < line.size(); ++i) {
        const char c = line[i];
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t')
            return false;
    }
    return true;
}

bool IsRowFilePath(const QString& path)
{
    return path.right(5).compare(QLatin1String("cyacd"), Qt::CaseInsensitive) == 0;
}

// One pass over a record file: the window, the buffer the records go into and the highest end.
class RecordReader
{
public:
    RecordReader(FirmwareImage& image, QByteArray& buffer, uint32_t baseAddress, uint32_t windowSize)
        : mImage(image)
        , mBuffer(buffer)
        , mBase(baseAddress)
        , mWindow(windowSize)
    {
    }

    bool ReadHexLine(const QByteArray& line);
    bool ReadSRecordLine(const QByteArray& line);
    bool ReadRowLine(const QByteArray& line);
    int64_t HighestEnd() const { return mHighestEnd; }

private:
    void Copy(uint64_t address, const uint8_t* data, uint32_t length);
    bool AcceptSRecordKind(int digit, uint32_t count, const QByteArray& line);

    FirmwareImage& mImage;
    QByteArray& mBuffer;
    uint64_t mBase;
    uint64_t mWindow;
    int64_t mHighestEnd = 0;
    // The S-record file's data record digit (0 before the first), its lines and data records so far.
    int mSRecordKind = 0;
    int mSRecordLines = 0;
    uint32_t mSDataRecords = 0;
    bool mSRecordEnded = false;
    uint8_t mData[RowDataLength];
};

void RecordReader::Copy(uint64_t address, const uint8_t* data, uint32_t length)
{
    // 64-bit: an address near the top of the 32-bit space plus its count must not wrap into the window.
    if (address < mBase || address + length > mBase + mWindow)
        return;
    const uint64_t index = address - mBase;
    if (index + length > uint64_t(mBuffer.size())) {
        qWarning("ReadFirmwareRecords : a record at 0x%llx ends past the buffer of %d bytes; skipped",
            static_cast<unsigned long long>(address), mBuffer.size());
        return;
    }
    std::memcpy(mBuffer.data() + index, data, length);
    mHighestEnd = std::max<int64_t>(mHighestEnd, int64_t(index + length));
}

bool RecordReader::ReadHexLine(const QByteArray& line)
{
    uint32_t count = 0, address = 0, type = 0;
    if (!ReadHexField(line, 1, 2, count) || !ReadHexField(line, 3, 4, address)
        || !ReadHexField(line, 7, 2, type))
        return false;
    // A damaged digit would otherwise be written into the device as it reads.
    if (!RecordChecksumHolds(line))
        return false;
    if (type != 0 && type != 2 && type != 4 && type != 5) {
        if (type == 1)
            mImage.mAddressOffset = 0;
        return true;
    }
    if (line.size() < int(11 + 2 * count)
        || !HexToBytes(line.constData() + 9, size_t(line.size() - 9), mData, count))
        return false;
    switch (type) {
    case 0:
        Copy(uint64_t(address) + mImage.mAddressOffset, mData, count);
        break;
    case 2:
        if (count == 2)
            mImage.mAddressOffset = (uint32_t(mData[0]) * 256 + mData[1]) * 16;
        break;
    case 4:
        if (count == 2)
            mImage.mAddressOffset = (uint32_t(mData[0]) << 24) | (uint32_t(mData[1]) << 16);
        break;
    case 5:
        if (count == 4)
            mImage.mStartAddress = (uint32_t(mData[0]) << 24) | (uint32_t(mData[1]) << 16)
                | (uint32_t(mData[2]) << 8) | mData[3];
        break;
    }
    return true;
}

bool RecordReader::AcceptSRecordKind(int digit, uint32_t count, const QByteArray& line)
{
    // The checksum leaves out the record digit: a changed one must clash with the rest of the file.
    const bool first = mSRecordLines++ == 0;
    if (mSRecordEnded || digit == 4 || (digit == 0 && !first))
        return false;
    if (digit == 5 || digit == 6) {
        // The count of data records so far, in two or three bytes.
        uint32_t records = 0;
        return count == uint32_t(digit - 2) && ReadHexField(line, 4, 2 * (digit - 3), records)
            && records == mSDataRecords;
    }
    if (digit >= 7) {
        // S7, S8 and S9 end S3, S2 and S1 files with a start address of 4, 3 or 2 bytes.
        mSRecordEnded = true;
        return count == uint32_t(12 - digit) && (mSRecordKind == 0 || mSRecordKind == 10 - digit);
    }
    if (digit >= 1 && digit <= 3) {
        if (mSRecordKind != 0 && mSRecordKind != digit)
            return false;
        mSRecordKind = digit;
        ++mSDataRecords;
    }
    return true;
}

bool RecordReader::ReadSRecordLine(const QByteArray& line)
{
    if (line.size() < 2 || line[1] < '0' || line[1] > '9')
        return false;
    if (!RecordChecksumHolds(line))
        return false;
    const int digit = line[1] - '0';
    uint32_t count = 0, address = 0;
    if (!ReadHexField(line, 2, 2, count) || !AcceptSRecordKind(digit, count, line))
        return false;
    if (digit < 1 || digit > 3)
        return true;
    if (!ReadHexField(line, 4, 2 * (digit + 1), address))
        return false;
    // The count covers the address bytes, the data and one checksum byte.
    const int length = int(count) - digit - 2;
    if (length < 0 || line.size() < 2 * digit + 8 + 2 * length
        || !HexToBytes(
            line.constData() + 2 * digit + 6, size_t(line.size() - 2 * digit - 6), mData, size_t(length)))
        return false;
    Copy(uint64_t(address) + mImage.mAddressOffset, mData, uint32_t(length));
    return true;
}

bool RecordReader::ReadRowLine(const QByteArray& line)
{
    uint32_t array = 0, row = 0, length = 0;
    if (line.isEmpty() || line[0] != ':' || !ReadHexField(line, 1, 2, array) || !ReadHexField(line, 3, 4, row)
        || !ReadHexField(line, 7, 4, length))
        return false;
    if (length != RowDataLength || line.size() < int(13 + 2 * length)
        || !HexToBytes(line.constData() + 11, size_t(line.size() - 11), mData, length)
        || !RowChecksumHolds(line, int(length)))
        return false;
    // The base address counts in flash rows of 256 bytes; each row takes 288 bytes in the image.
    const int64_t index
        = (int64_t(array) * FlashRowBytes + int64_t(row) - int64_t(mBase / FlashRowBytes)) * RowDataLength;
    if (index >= 0)
        Copy(mBase + uint64_t(index), mData, length);
    return true;
}

bool Failed(FirmwareImage& image, int error)
{
    image.mError = error;
    return false;
}

// The bank files x.h03 to x.h06 of a missing x.hex, each a full view of a 64 KiB space whose lower
// 48 KiB are common to all.
bool LoadBankSet(FirmwareImage& image, const QString& path, uint8_t fillByte)
{
    const QString stem = path.left(path.size() - 4);
    // Bytes that a bank file does not cover keep what the previous one left there.
    QByteArray work(BankFileWindow + WindowSlack, '\0');
    bool commonTaken = false;
    bool bank3 = false;
    for (int bank = FirstBank; bank <= LastBank; ++bank) {
        QByteArray read = work;
        ReadFirmwareRecords(image, stem + QStringLiteral(".h0%1").arg(bank), read, 0, BankFileWindow);
        if (image.mError == FirmwareImage::CannotOpen)
            continue;
        if (image.mError != FirmwareImage::NoError)
            return false;
        // The reader cut its buffer at the highest end; the rest of the work buffer stays.
        work.replace(0, read.size(), read);
        if (!commonTaken) {
            if (image.mData.size() < BankCommonEnd)
                image.mData.append(QByteArray(BankCommonEnd - image.mData.size(), char(fillByte)));
            image.mData.replace(0, BankCommonEnd, work.constData(), BankCommonEnd);
            commonTaken = true;
        } else if (std::memcmp(work.constData(), image.mData.constData(), BankCommonEnd) != 0) {
            return Failed(image, FirmwareImage::BanksDisagree);
        }
        const int start = BankCommonEnd + (bank - FirstBank) * BankSize;
        const int end = start + BankSize;
        if (image.mData.size() < end)
            image.mData.append(QByteArray(end - image.mData.size(), char(fillByte)));
        image.mData.replace(start, BankSize, work.constData() + BankCommonEnd, BankSize);
        image.mData.resize(end);
        image.mBankMask |= uint8_t(1u << bank);
        bank3 = bank3 || bank == FirstBank;
    }
    if (!bank3)
        return Failed(image, FirmwareImage::CannotOpen);
    // The common area is banks 0 to 2.
    image.mBankMask |= 0x07;
    image.mError = FirmwareImage::NoError;
    return true;
}

} // namespace

bool HexToBytes(const char* text, size_t textLength, uint8_t* bytes, size_t count)
{
    if (textLength < 2 * count)
        return false;
    for (size_t i = 0; i < 2 * count; ++i) {
        if (HexDigit(text[i]) < 0)
            return false;
    }
    for (size_t i = 0; i < count; ++i)
        bytes[i] = uint8_t(HexDigit(text[2 * i]) * 16 + HexDigit(text[2 * i + 1]));
    return true;
}

bool RecordChecksumHolds(const QByteArray& line)
{
    if (line.size() < 3 || (line[0] != ':' && line[0] != 'S'))
        return false;
    // Intel HEX: count, two address bytes, type, data and checksum after the colon. S-record: after
    // the digit, the count and as many bytes as it says (address, data, checksum).
    const bool intel = line[0] == ':';
    const int first = intel ? 1 : 2;
    uint32_t count = 0;
    if (!ReadHexField(line, first, 2, count))
        return false;
    const int bytes = intel ? int(count) + 5 : int(count) + 1;
    if (!intel && count < 1)
        return false;
    // A lowered count digit can sum right by chance; the line must end where the count says.
    if (!OnlyBlanksFrom(line, first + 2 * bytes))
        return false;
    uint32_t sum = 0;
    for (int i = 0; i < bytes; ++i) {
        uint32_t byte = 0;
        if (!ReadHexField(line, first + 2 * i, 2, byte))
            return false;
        sum += byte;
    }
    return intel ? (sum & 0xFF) == 0 : (sum & 0xFF) == 0xFF;
}

bool RowChecksumHolds(const QByteArray& line, int length)
{
    // The array id, two row number bytes, two length bytes, the data and the checksum sum to 0.
    const int bytes = 5 + length + 1;
    if (line.isEmpty() || line[0] != ':' || length < 0 || !OnlyBlanksFrom(line, 1 + 2 * bytes))
        return false;
    uint32_t sum = 0;
    for (int i = 0; i < bytes; ++i) {
        uint32_t byte = 0;
        if (!ReadHexField(line, 1 + 2 * i, 2, byte))
            return false;
        sum += byte;
    }
    return (sum & 0xFF) == 0;
}

bool ReadFirmwareRecords(FirmwareImage& image, QIODevice& file, bool rowFile, QByteArray& buffer,
    uint32_t baseAddress, uint32_t windowSize)
{
    image.mError = FirmwareImage::NoError;
    if (file.peek(VersionHeaderLength).startsWith(VersionHeaderTag)) {
        file.read(VersionHeaderLength);
        char c = 0;
        if (file.getChar(&c) && c == '\r')
            file.getChar(&c);
    }
    QByteArray line;
    // The first line of a row file is its header.
    if (rowFile)
        ReadLine(file, line, RecordLineChars);
    image.mStartAddress = 0;
    image.mAddressOffset = 0;
    RecordReader reader(image, buffer, baseAddress, windowSize);
    while (ReadLine(file, line, RecordLineChars)) {
        const char first = line[0];
        bool good = false;
        if (rowFile) {
            good = reader.ReadRowLine(line);
        } else if (first == '\n' || first == '\r' || first == ' ') {
            // A blank line ends the file early; the buffer keeps its size.
            return true;
        } else if (first == ':') {
            good = reader.ReadHexLine(line);
        } else if (first == 'S') {
            good = reader.ReadSRecordLine(line);
        }
        if (!good)
            return Failed(image, FirmwareImage::BadRecord);
    }
    buffer.resize(int(reader.HighestEnd()));
    return true;
}

bool ReadFirmwareRecords(
    FirmwareImage& image, const QString& path, QByteArray& buffer, uint32_t baseAddress, uint32_t windowSize)
{
    bool headerFound = false;
    image.mVersion = GetFirmwareFileVersion(image, path, headerFound);
    QFile file(FirmwareFolder::FindFirmwareFile(path));
    if (!file.open(QIODevice::ReadOnly))
        return Failed(image, FirmwareImage::CannotOpen);
    return ReadFirmwareRecords(image, file, IsRowFilePath(path), buffer, baseAddress, windowSize);
}

bool LoadFirmwareImage(
    FirmwareImage& image, const QString& path, uint32_t baseAddress, uint32_t windowSize, uint8_t fillByte)
{
    image.mBankMask = 0;
    image.mError = FirmwareImage::NoError;
    image.mBaseAddress = baseAddress;
    if (windowSize > MaxWindowSize) {
        qWarning("LoadFirmwareImage : a window of 0x%x bytes is larger than any device's; %s is not read",
            windowSize, qPrintable(path));
        image.mData.clear();
        return Failed(image, FirmwareImage::BadRecord);
    }
    image.mData = QByteArray(int(windowSize) + WindowSlack, char(fillByte));
    ReadFirmwareRecords(image, path, image.mData, baseAddress, windowSize);
    if (image.mError == FirmwareImage::NoError)
        image.mBankMask = 0x0F;
    qInfo("Loading firmware file: %s", qPrintable(path));
    if (image.mError == FirmwareImage::CannotOpen)
        return LoadBankSet(image, path, fillByte);
    return image.mError == FirmwareImage::NoError;
}

bool LoadBinaryFirmware(FirmwareImage& image, QIODevice& file, bool headerFound)
{
    qint64 size = file.size() - file.pos();
    if (headerFound && size > BinaryHeaderLength) {
        file.read(BinaryHeaderLength);
        size -= BinaryHeaderLength;
    }
    image.mData = file.read(size);
    if (image.mData.size() < size)
        return Failed(image, FirmwareImage::ShortBinary);
    return true;
}

bool LoadBinaryFirmware(FirmwareImage& image, const QString& path)
{
    image.mBankMask = 0;
    image.mError = FirmwareImage::NoError;
    image.mBaseAddress = 0;
    bool headerFound = false;
    image.mVersion = GetFirmwareFileVersion(image, path, headerFound);
    QFile file(FirmwareFolder::FindFirmwareFile(path));
    if (!file.open(QIODevice::ReadOnly))
        return Failed(image, FirmwareImage::CannotOpen);
    return LoadBinaryFirmware(image, file, headerFound);
}

uint32_t GetFirmwareFileVersion(FirmwareImage& image, const QString& path, bool& headerFound)
{
    headerFound = false;
    QFile file(FirmwareFolder::FindFirmwareFile(path));
    if (!file.open(QIODevice::ReadOnly)) {
        image.mError = FirmwareImage::CannotOpen;
        return 0;
    }
    const QByteArray header = file.read(VersionHeaderLength);
    headerFound = header.startsWith(VersionHeaderTag);
    // The table beside the file wins over the header.
    if (const uint32_t listed = LookUpVersionsTable(path))
        return listed;
    if (!headerFound)
        return 0;
    return HeaderNumber(header, VersionHeaderTagLength) * 65536
        + HeaderNumber(header, VersionHeaderTagLength + 2);
}

uint32_t LookUpVersionsTable(QIODevice& table, const QString& name)
{
    QByteArray bytes;
    while (ReadLine(table, bytes, VersionsLookUpLineChars)) {
        const QString line = QString::fromLatin1(bytes);
        if (line.size() <= name.size() || !line.startsWith(name, Qt::CaseInsensitive))
            continue;
        const QString rest = line.mid(name.size()).trimmed();
        const int dot = rest.indexOf(QLatin1Char('.'));
        const int64_t major = ReadDecimal(dot < 0 ? rest : rest.left(dot));
        const int64_t minor = dot < 0 ? 0 : ReadDecimal(rest.mid(dot + 1));
        return uint32_t(major) * 65536u + uint32_t(minor);
    }
    return 0;
}

uint32_t LookUpVersionsTable(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral("./") : path.left(slash + 1);
    const QString name = slash < 0 ? path : path.mid(slash + 1);
    QFile table(FirmwareFolder::FindFirmwareFile(folder + QStringLiteral("versions.txt")));
    if (!table.open(QIODevice::ReadOnly))
        return 0;
    return LookUpVersionsTable(table, name);
}

int CompareDottedVersion(const std::array<int32_t, 4>& parts, const QString& text)
{
    const QStringList pieces = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    for (int i = 0; i < 4; ++i) {
        const int64_t other = i < pieces.size() ? ReadDecimal(pieces[i]) : 0;
        if (parts[size_t(i)] != other)
            return parts[size_t(i)] > other ? 1 : -1;
    }
    return 0;
}
