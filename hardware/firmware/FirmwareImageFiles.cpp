#include "hardware/firmware/FirmwareImageFiles.h"

#include "hardware/firmware/FirmwareFolder.h"

#include <QFile>
#include <QIODevice>
#include <QStringList>
#include <QtDebug>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <utility>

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

// The value of each character as a hexadecimal digit, -1 for any other: one look-up per digit.
struct HexDigitTable
{
    int8_t mValue[256];
    constexpr HexDigitTable()
        : mValue()
    {
        for (int c = 0; c < 256; ++c)
            mValue[c] = c >= '0' && c <= '9' ? int8_t(c - '0')
                : c >= 'a' && c <= 'f'       ? int8_t(c - 'a' + 10)
                : c >= 'A' && c <= 'F'       ? int8_t(c - 'A' + 10)
                                             : int8_t(-1);
    }
};
constexpr HexDigitTable HexDigits;

int HexDigit(char c)
{
    return HexDigits.mValue[uint8_t(c)];
}

// Count pairs of digits from the text into bytes; false when one is no digit.
bool DecodePairs(const char* text, uint8_t* bytes, size_t count)
{
    bool good = true;
    for (size_t i = 0; i < count; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        good = good && high >= 0 && low >= 0;
        bytes[i] = uint8_t(high * 16 + low);
    }
    return good;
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

// The largest Intel HEX or S-record: a count of 255 with the HEX address, type and checksum around it.
constexpr int MaxRecordBytes = 255 + 5;

// The bytes of an Intel HEX (':') or S-record ('S') line, its count first, decoded once: their number,
// or -1 when the line does not hold the bytes its count gives (only blanks and the line end may follow)
// or its checksum does not match them.
int DecodeRecord(const QByteArray& line, uint8_t* bytes)
{
    if (line.size() < 3 || (line[0] != ':' && line[0] != 'S'))
        return -1;
    const bool intel = line[0] == ':';
    const int first = intel ? 1 : 2;
    uint32_t count = 0;
    if (!ReadHexField(line, first, 2, count) || (!intel && count < 1))
        return -1;
    // Intel HEX: count, two address bytes, type, data and checksum. S-record: the count and as many
    // bytes as it says (address, data, checksum).
    const int total = intel ? int(count) + 5 : int(count) + 1;
    // A lowered count digit can sum right by chance; the line must end where the count says.
    if (!OnlyBlanksFrom(line, first + 2 * total)
        || !DecodePairs(line.constData() + first, bytes, size_t(total)))
        return -1;
    uint32_t sum = 0;
    for (int i = 0; i < total; ++i)
        sum += bytes[i];
    return (sum & 0xFF) == (intel ? 0u : 0xFFu) ? total : -1;
}

// The addresses the records of a file have filled so far, each run of adjacent records one span. A
// record may write over earlier ones (a boot loader's version word over its code's last bytes); the
// flashing tools let its bytes stand, and the lines it wrote over are named in the log.
class FilledSpans
{
public:
    struct Span
    {
        uint64_t mEnd;
        int mFirstLine;
        int mLastLine;
    };

    // Takes in the addresses [start, end); true with the lines of the spans they overlap in firstLine
    // and lastLine.
    bool Take(uint64_t start, uint64_t end, int line, int& firstLine, int& lastLine)
    {
        auto first = mSpans.upper_bound(start);
        if (first != mSpans.begin() && std::prev(first)->second.mEnd >= start)
            --first;
        Span merged { end, line, line };
        uint64_t mergedStart = start;
        bool overlaps = false;
        for (auto it = first; it != mSpans.end() && it->first <= end;) {
            if (it->first < end && it->second.mEnd > start) {
                firstLine = overlaps ? std::min(firstLine, it->second.mFirstLine) : it->second.mFirstLine;
                lastLine = overlaps ? std::max(lastLine, it->second.mLastLine) : it->second.mLastLine;
                overlaps = true;
            }
            mergedStart = std::min(mergedStart, it->first);
            merged.mEnd = std::max(merged.mEnd, it->second.mEnd);
            merged.mFirstLine = std::min(merged.mFirstLine, it->second.mFirstLine);
            it = mSpans.erase(it);
        }
        mSpans.emplace(mergedStart, merged);
        return overlaps;
    }

private:
    std::map<uint64_t, Span> mSpans;
};

// One pass over a record file: the window, the buffer the records go into, the highest end and whether
// the file has ended where it should.
class RecordReader
{
public:
    RecordReader(FirmwareImage& image, QByteArray& buffer, uint32_t baseAddress, uint32_t windowSize)
        : mImage(image)
        , mBuffer(buffer)
        , mBase(baseAddress)
        , mWindow(windowSize)
        , mNextRow(int64_t(baseAddress / FlashRowBytes))
    {
    }

    // Each false with the reason the line is refused.
    bool ReadHexLine(const QByteArray& line, int lineNumber);
    bool ReadSRecordLine(const QByteArray& line, int lineNumber);
    bool ReadRowLine(const QByteArray& line, int lineNumber);
    int64_t HighestEnd() const { return mHighestEnd; }
    // The last record read was an Intel HEX end of file or an S-record termination.
    bool HasEnded() const { return mEnded; }
    const QString& Reason() const { return mReason; }
    // What the last line read did that the log should tell (records it wrote over), once.
    QString TakeNote() { return std::exchange(mNote, QString()); }

private:
    bool Copy(uint64_t address, const uint8_t* data, uint32_t length, int lineNumber);
    bool AcceptSRecordKind(int digit, uint32_t count);
    bool AcceptSRecordPlace(int digit, uint64_t address, int length, int lineNumber);
    bool Refuse(const QString& reason)
    {
        mReason = reason;
        return false;
    }

    FirmwareImage& mImage;
    QByteArray& mBuffer;
    uint64_t mBase;
    uint64_t mWindow;
    int64_t mHighestEnd = 0;
    bool mEnded = false;
    int mEndLine = 0;
    QString mReason;
    QString mNote;
    FilledSpans mFilled;
    // The row a row file's next line must hold: its rows follow each other from the window's first.
    int64_t mNextRow;
    int mRowLine = 0;
    // The S-record file's data record digit (0 before the first), its lines and data records so far.
    int mSRecordKind = 0;
    int mSRecordLines = 0;
    uint32_t mSDataRecords = 0;
    // A first line of text data at the lowest addresses stands where the file's S0 header does: the
    // end of its data and its line until the next data record shows it continued.
    int64_t mHeaderPlaceEnd = -1;
    int mHeaderPlaceLine = 0;
    uint8_t mData[RowDataLength];
    uint8_t mRecord[MaxRecordBytes];
};

QString Hex(uint64_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

QString Bytes(uint32_t count)
{
    return count == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(count);
}

bool RecordReader::Copy(uint64_t address, const uint8_t* data, uint32_t length, int lineNumber)
{
    // Nothing placed (a record of no data) is in no window.
    if (length == 0)
        return true;
    // 64-bit: an address near the top of the 32-bit space plus its count must not wrap into the window.
    // No format these readers take places data outside the device on purpose: such a record is a
    // file that lost its address record or was made for another device.
    if (address < mBase || address + length > mBase + mWindow)
        return Refuse(
            QStringLiteral("its data at %1 to %2 lie outside the device's addresses %3 to %4")
                .arg(Hex(address), Hex(address + length - 1), Hex(mBase), Hex(mBase + mWindow - 1)));
    const uint64_t index = address - mBase;
    if (index + length > uint64_t(mBuffer.size()))
        return Refuse(QStringLiteral("its data at %1 end past the buffer of %2 bytes")
                          .arg(Hex(address))
                          .arg(mBuffer.size()));
    int firstLine = 0;
    int lastLine = 0;
    if (mFilled.Take(address, address + length, lineNumber, firstLine, lastLine)) {
        const QString lines = firstLine == lastLine
            ? QStringLiteral("line %1").arg(firstLine)
            : QStringLiteral("lines %1 to %2").arg(firstLine).arg(lastLine);
        mNote = QStringLiteral("its data at %1 to %2 write over those of %3; its bytes stand")
                    .arg(Hex(address), Hex(address + length - 1), lines);
    }
    std::memcpy(mBuffer.data() + index, data, length);
    mHighestEnd = std::max<int64_t>(mHighestEnd, int64_t(index + length));
    return true;
}

bool RecordReader::ReadHexLine(const QByteArray& line, int lineNumber)
{
    // A damaged digit would otherwise be written into the device as it reads.
    if (DecodeRecord(line, mRecord) < 0)
        return Refuse(QStringLiteral("it is no whole Intel HEX record, or its checksum does not match"));
    // Records past the end are another file joined on, or a damaged type that ended this one early.
    if (mEnded)
        return Refuse(QStringLiteral("a record follows the end of file record of line %1").arg(mEndLine));
    const uint32_t count = mRecord[0];
    const uint32_t address = uint32_t(mRecord[1]) << 8 | mRecord[2];
    const uint32_t type = mRecord[3];
    const uint8_t* data = mRecord + 4;
    switch (type) {
    case 0:
        return Copy(uint64_t(address) + mImage.mAddressOffset, data, count, lineNumber);
    case 1:
        if (count != 0)
            return Refuse(QStringLiteral("its end of file record holds data"));
        mEnded = true;
        mEndLine = lineNumber;
        mImage.mAddressOffset = 0;
        break;
    case 2:
    case 4:
        // Skipped, the data after it would load at another address.
        if (count != 2)
            return Refuse(QStringLiteral("its extended address record (type 0%1) holds %2, not 2")
                              .arg(type)
                              .arg(Bytes(count)));
        mImage.mAddressOffset = type == 2 ? (uint32_t(data[0]) * 256 + data[1]) * 16
                                          : (uint32_t(data[0]) << 24) | (uint32_t(data[1]) << 16);
        break;
    case 3:
    case 5:
        if (count != 4)
            return Refuse(QStringLiteral("its start address record (type 0%1) holds %2, not 4")
                              .arg(type)
                              .arg(Bytes(count)));
        if (type == 5)
            mImage.mStartAddress
                = (uint32_t(data[0]) << 24) | (uint32_t(data[1]) << 16) | (uint32_t(data[2]) << 8) | data[3];
        break;
    default:
        return Refuse(QStringLiteral("its record type %1 is none of Intel HEX's, 00 to 05")
                          .arg(QString::number(type, 16).toUpper().rightJustified(2, QLatin1Char('0'))));
    }
    return true;
}

bool RecordReader::AcceptSRecordKind(int digit, uint32_t count)
{
    // The checksum leaves out the record digit: a changed one must clash with the rest of the file.
    const bool first = mSRecordLines++ == 0;
    if (mEnded)
        return Refuse(QStringLiteral("a record follows the file's termination"));
    if (digit == 4 || (digit == 0 && !first))
        return Refuse(QStringLiteral("S%1 is no record of this place").arg(digit));
    if (digit == 5 || digit == 6) {
        // The count of data records so far, in two or three bytes.
        uint32_t records = 0;
        for (int i = 1; i <= digit - 3 && i < int(count); ++i)
            records = records << 8 | mRecord[i];
        if (count != uint32_t(digit - 2) || records != mSDataRecords)
            return Refuse(QStringLiteral("its count record does not count the %1 data records before it")
                              .arg(mSDataRecords));
        return true;
    }
    if (digit >= 7) {
        // S7, S8 and S9 end S3, S2 and S1 files with a start address of 4, 3 or 2 bytes.
        mEnded = true;
        if (count != uint32_t(12 - digit) || (mSRecordKind != 0 && mSRecordKind != 10 - digit))
            return Refuse(
                QStringLiteral("its termination S%1 does not end data of S%2").arg(digit).arg(mSRecordKind));
        return true;
    }
    if (digit >= 1 && digit <= 3) {
        if (mSRecordKind != 0 && mSRecordKind != digit)
            return Refuse(QStringLiteral("S%1 data in a file of S%2 data").arg(digit).arg(mSRecordKind));
        mSRecordKind = digit;
        ++mSDataRecords;
    }
    return true;
}

// Printable characters, perhaps ended by NULs: what a header's module or file name looks like.
bool IsHeaderText(const uint8_t* data, int length)
{
    int end = length;
    while (end > 0 && data[end - 1] == 0)
        --end;
    return end > 0 && std::all_of(data, data + end, [](uint8_t c) { return c >= 0x20 && c < 0x7F; });
}

bool RecordReader::AcceptSRecordPlace(int digit, uint64_t address, int length, int lineNumber)
{
    // An S0 header whose digit became S1, S2 or S3 reads as data on the first line: its address field
    // 0000 and the first text bytes make the address, the rest of the text the data. Text there is taken
    // as data only when the next data record goes on right after it.
    if (mSRecordLines == 1 && (address >> (8 * (digit - 1))) == 0) {
        const bool text = IsHeaderText(mRecord + 3, length + digit - 1);
        mHeaderPlaceEnd = text ? int64_t(address) + length : -1;
        mHeaderPlaceLine = lineNumber;
        return true;
    }
    if (mHeaderPlaceEnd < 0)
        return true;
    const bool continued = address == uint64_t(mHeaderPlaceEnd);
    mHeaderPlaceEnd = -1;
    if (continued)
        return true;
    return Refuse(
        QStringLiteral("line %1 holds text where the file's S0 header stands, and this record does not "
                       "continue it")
            .arg(mHeaderPlaceLine));
}

bool RecordReader::ReadSRecordLine(const QByteArray& line, int lineNumber)
{
    if (line.size() < 2 || line[1] < '0' || line[1] > '9')
        return Refuse(QStringLiteral("it is no S-record"));
    if (DecodeRecord(line, mRecord) < 0)
        return Refuse(QStringLiteral("it is no whole S-record, or its checksum does not match"));
    const int digit = line[1] - '0';
    const uint32_t count = mRecord[0];
    if (!AcceptSRecordKind(digit, count))
        return false;
    if (digit < 1 || digit > 3)
        return true;
    // The count covers the address bytes, the data and one checksum byte.
    const int length = int(count) - digit - 2;
    if (length < 0)
        return Refuse(QStringLiteral("its count is shorter than its address"));
    uint64_t address = 0;
    for (int i = 1; i <= digit + 1; ++i)
        address = address << 8 | mRecord[i];
    // S1, S2 and S3 address 16, 24 and 32 bits.
    if (address + uint64_t(length) > uint64_t(1) << (8 * (digit + 1)))
        return Refuse(QStringLiteral("its data run past the addresses of S%1").arg(digit));
    if (!AcceptSRecordPlace(digit, address, length, lineNumber))
        return false;
    return Copy(address + mImage.mAddressOffset, mRecord + digit + 2, uint32_t(length), lineNumber);
}

bool RecordReader::ReadRowLine(const QByteArray& line, int lineNumber)
{
    uint32_t array = 0, row = 0, length = 0;
    if (line.isEmpty() || line[0] != ':' || !ReadHexField(line, 1, 2, array) || !ReadHexField(line, 3, 4, row)
        || !ReadHexField(line, 7, 4, length) || length != RowDataLength || line.size() < int(13 + 2 * length)
        || !HexToBytes(line.constData() + 11, size_t(line.size() - 11), mData, length)
        || !RowChecksumHolds(line, int(length)))
        return Refuse(QStringLiteral("it is no row of %1 bytes with its checksum").arg(RowDataLength));
    // The rows are written one after the other from the window's first; a row file has no end record
    // and no count, so a lost line shows only as a row that does not follow.
    const int64_t flashRow = int64_t(array) * FlashRowBytes + int64_t(row);
    const int64_t firstRow = int64_t(mBase / FlashRowBytes);
    if (flashRow != mNextRow) {
        if (mNextRow == firstRow)
            return Refuse(
                QStringLiteral("its row %1 is not the device's first row %2").arg(flashRow).arg(firstRow));
        return Refuse(QStringLiteral("its row %1 does not follow row %2 of line %3")
                          .arg(flashRow)
                          .arg(mNextRow - 1)
                          .arg(mRowLine));
    }
    // The base address counts in flash rows of 256 bytes; each row takes 288 bytes in the image.
    const uint64_t index = uint64_t(flashRow - firstRow) * RowDataLength;
    if (index + length > mWindow)
        return Refuse(QStringLiteral("its row %1 lies past the device's last row %2")
                          .arg(flashRow)
                          .arg(firstRow + int64_t(mWindow / RowDataLength) - 1));
    ++mNextRow;
    mRowLine = lineNumber;
    return Copy(mBase + index, mData, length, lineNumber);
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
    uint8_t bytes[MaxRecordBytes];
    return DecodeRecord(line, bytes) >= 0;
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
    image.mErrorText.clear();
    int lineNumber = 0;
    if (file.peek(VersionHeaderLength).startsWith(VersionHeaderTag)) {
        file.read(VersionHeaderLength);
        char c = 0;
        if (file.getChar(&c) && c == '\r')
            file.getChar(&c);
        ++lineNumber;
    }
    image.mStartAddress = 0;
    image.mAddressOffset = 0;
    RecordReader reader(image, buffer, baseAddress, windowSize);
    const auto refuse = [&](const QString& text) {
        image.mErrorText = text;
        const auto* named = qobject_cast<const QFile*>(&file);
        qWarning().noquote() << "ReadFirmwareRecords :"
                             << (named ? named->fileName() : QStringLiteral("the file"))
                             << "is refused:" << text;
        return Failed(image, FirmwareImage::BadRecord);
    };
    QByteArray line;
    // The first line of a row file is its header; a row there is a file that lost its header.
    if (rowFile && ReadLine(file, line, RecordLineChars)) {
        ++lineNumber;
        if (line.startsWith(':'))
            return refuse(QStringLiteral("line %1 is a row where the file's header stands").arg(lineNumber));
    }
    // A line longer than a read comes in several; only the first counts as a line.
    bool lineStart = true;
    int blankLine = 0;
    int lastRecordLine = lineNumber;
    while (ReadLine(file, line, RecordLineChars)) {
        lineNumber += lineStart ? 1 : 0;
        lineStart = line.endsWith('\n');
        if (!rowFile && OnlyBlanksFrom(line, 0)) {
            // Blank lines may close the file; records after one are lines it lost or gained.
            blankLine = blankLine ? blankLine : lineNumber;
            continue;
        }
        if (blankLine)
            return refuse(QStringLiteral("line %1 is blank, and records follow it from line %2")
                              .arg(blankLine)
                              .arg(lineNumber));
        const char first = line[0];
        bool good = false;
        if (rowFile)
            good = reader.ReadRowLine(line, lineNumber);
        else if (first == ':')
            good = reader.ReadHexLine(line, lineNumber);
        else if (first == 'S')
            good = reader.ReadSRecordLine(line, lineNumber);
        if (!good)
            return refuse(
                QStringLiteral("line %1: %2")
                    .arg(lineNumber)
                    .arg(reader.Reason().isEmpty() ? QStringLiteral("it is no record") : reader.Reason()));
        lastRecordLine = lineNumber;
        const QString note = reader.TakeNote();
        if (!note.isEmpty()) {
            const auto* named = qobject_cast<const QFile*>(&file);
            qInfo().noquote() << "ReadFirmwareRecords :"
                              << (named ? named->fileName() : QStringLiteral("the file"))
                              << QStringLiteral("line %1:").arg(lineNumber) << note;
        }
    }
    // A file cut at a line end loads short without a word otherwise. A row file has no end record: its
    // last row must at least be whole, line end and all.
    if (!rowFile && !reader.HasEnded())
        return refuse(QStringLiteral("the file ends at line %1 without its end record").arg(lastRecordLine));
    if (rowFile && reader.HighestEnd() == 0)
        return refuse(QStringLiteral("the file ends at line %1 without a row").arg(lineNumber));
    if (rowFile && !lineStart)
        return refuse(QStringLiteral("the file ends inside line %1, before its line end").arg(lineNumber));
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
