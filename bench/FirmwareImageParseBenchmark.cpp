// LoadFirmwareImage of an 8 MB S-record window (S3 records of 32 bytes) and of a 0xB0000-byte Intel HEX
// file (records of 32 bytes under extended linear addresses), against the plainest reader of the same
// file: line by line, the address and data digits of each record through QByteArray::fromHex into a
// buffer of the window's size. The baseline checks nothing, so it is the floor of the work.
#include "hardware/firmware/FirmwareImageFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Both windows are multiples of the record size, so the last record is a full one: 0x800000 / 32
// gives 262144 data records, 0xB0000 / 32 gives 22528.
constexpr uint32_t SRecordWindow = 0x800000;
constexpr uint32_t HexWindow = 0xB0000;
constexpr int RecordBytes = 32;

QByteArray Digits(const QByteArray& bytes)
{
    return bytes.toHex().toUpper();
}

// The record's digits and its checksum: the complement of the sum for S-records, its negative for HEX.
QByteArray Checked(const QByteArray& record, bool sRecord)
{
    // The sum wraps at 256. For the HEX bytes 02 00 00 04 00 01 it is 07, whose negative is F9;
    // for the S-record bytes 05 00 00 00 00 it is 05, whose complement is FA.
    uint8_t sum = 0;
    for (char c : record)
        sum = uint8_t(sum + uint8_t(c));
    return Digits(record + char(sRecord ? uint8_t(~sum) : uint8_t(-sum)));
}

QByteArray SRecordFile()
{
    QByteArray file;
    QByteArray record;
    for (uint32_t address = 0; address < SRecordWindow; address += RecordBytes) {
        record.clear();
        // The count covers what follows it: 4 address bytes, the data and the checksum, here 37 or
        // 0x25.
        record.append(char(RecordBytes + 5));
        for (int shift = 24; shift >= 0; shift -= 8)
            record.append(char(address >> shift));
        // The data is the low byte of its own address, so the record at 0x20 holds 20 to 3F and
        // the pattern repeats every 256 bytes.
        for (int i = 0; i < RecordBytes; ++i)
            record.append(char(address + i));
        file += "S3" + Checked(record, true) + "\r\n";
    }
    return file + "S70500000000FA\r\n";
}

QByteArray HexFile()
{
    QByteArray file;
    QByteArray record;
    for (uint32_t address = 0; address < HexWindow; address += RecordBytes) {
        // A data record carries 16 address bits, so each 64 KB block starts with a type 04 record
        // giving the upper half; at 0x10000 that is :020000040001F9. The explicit length 5 is
        // needed because the literal contains zero bytes, at which a plain QByteArray would end.
        if ((address & 0xFFFF) == 0)
            file
                += ':' + Checked(QByteArray("\x02\x00\x00\x04\x00", 5) + char(address >> 16), false) + "\r\n";
        record.clear();
        record.append(char(RecordBytes));
        // The casts keep bits 15 to 8 and 7 to 0; the higher bits went into the type 04 record.
        record.append(char(address >> 8));
        record.append(char(address));
        record.append('\0');
        for (int i = 0; i < RecordBytes; ++i)
            record.append(char(address + i));
        file += ':' + Checked(record, false) + "\r\n";
    }
    return file + ":00000001FF\r\n";
}

struct Sample
{
    QString mPath;
    uint32_t mWindow;
};

const Sample& SampleFile(int kind)
{
    // The folder and both samples live until the process ends, so a file is generated on first use
    // and then shared by the benchmark and its baseline. An empty mPath marks a sample not made
    // yet.
    static QTemporaryDir folder;
    static Sample samples[2];
    Sample& sample = samples[kind];
    if (sample.mPath.isEmpty()) {
        sample.mPath = folder.path() + (kind == 0 ? "/image.srec" : "/image.hex");
        sample.mWindow = kind == 0 ? SRecordWindow : HexWindow;
        // The QFile is closed at the end of this block, so the content is written out before a
        // caller opens the path.
        QFile file(sample.mPath);
        file.open(QIODevice::WriteOnly);
        file.write(kind == 0 ? SRecordFile() : HexFile());
    }
    return sample;
}

void BM_FirmwareImageParse(benchmark::State& state)
{
    // Argument 0 selects the S-record file, 1 the HEX file. Fetching it before the loop keeps its
    // generation out of the timing.
    const Sample& sample = SampleFile(int(state.range(0)));
    for (auto _ : state) {
        FirmwareImage image;
        if (!LoadFirmwareImage(image, sample.mPath, 0, sample.mWindow, 0xFF))
            state.SkipWithError("the image did not load");
        benchmark::DoNotOptimize(image.mData.constData());
    }
}
BENCHMARK(BM_FirmwareImageParse)->ArgName("hex")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FirmwareImageParse_Baseline(benchmark::State& state)
{
    const Sample& sample = SampleFile(int(state.range(0)));
    const bool sRecords = state.range(0) == 0;
    for (auto _ : state) {
        QFile file(sample.mPath);
        file.open(QIODevice::ReadOnly);
        // Allocating and filling the window is part of the timed work.
        QByteArray buffer(int(sample.mWindow), char(0xFF));
        uint32_t offset = 0;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine();
            if (sRecords && line.startsWith("S3")) {
                // Ten digits after "S3" give the count and the address. The data starts at
                // character 12: a count of 37 less 5 leaves 32 bytes, or 64 digits. The casts to
                // uint8_t keep bytes from 0x80 up from being sign-extended where char is signed.
                const QByteArray head = QByteArray::fromHex(line.mid(2, 10));
                const uint32_t address = uint32_t(uint8_t(head[1])) << 24 | uint32_t(uint8_t(head[2])) << 16
                    | uint32_t(uint8_t(head[3])) << 8 | uint8_t(head[4]);
                const QByteArray data = QByteArray::fromHex(line.mid(12, 2 * (uint8_t(head[0]) - 5)));
                std::memcpy(buffer.data() + address, data.constData(), size_t(data.size()));
            } else if (!sRecords && line.startsWith(':')) {
                const QByteArray head = QByteArray::fromHex(line.mid(1, 8));
                const QByteArray data = QByteArray::fromHex(line.mid(9, 2 * uint8_t(head[0])));
                // Type 04 sets the offset for the data records after it: data 00 0A gives 0xA0000,
                // so the record at FFE0 lands at 0xAFFE0 and ends exactly at the window's end. The
                // closing type 01 record matches neither branch.
                if (head[3] == 4)
                    offset = uint32_t(uint8_t(data[0])) << 24 | uint32_t(uint8_t(data[1])) << 16;
                else if (head[3] == 0)
                    std::memcpy(buffer.data() + offset + (uint32_t(uint8_t(head[1])) << 8 | uint8_t(head[2])),
                        data.constData(), size_t(data.size()));
            }
        }
        benchmark::DoNotOptimize(buffer.constData());
    }
}
BENCHMARK(BM_FirmwareImageParse_Baseline)->ArgName("hex")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
