// The compartment container. "CompartmentIndex" opens a file of 2,000,000 small records (about 60 MB,
// ids in rising ramps of 0 to 999, so that the index has to be sorted) and builds its index; its baseline
// reads the same file with plain 64 KiB reads. It reports "peak_rss_bytes_per_record", the resident memory
// that the open added at its peak. "OccurrenceWalk" reads every occurrence of one id among 1,000,000 records
// of 40 bytes, each standing alone; its baseline "Tenth" reads those of 100,000, so that the ratio shows how
// lookups scale (linear: 10).
#include "tests/support/data/TemporaryStaging.h"

#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/ContainerFile.h"
#include "bench/BenchApplication.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {
// Times the opening and indexing of a container file and the reading of every occurrence of one
// id. The test files are built in memory record by record, written behind a 5-byte header and
// remembered by path in function statics, so a later call for the same file does not generate it
// again. The open benchmark works in a fixed order: reset the peak, read the current resident
// size, open, read the peak. The two walk benchmarks share one body and differ only in the count
// they pass.
constexpr int IndexRecords = 2000000;
constexpr uint32_t LongRecord = 40;

// Writes an 8-byte little-endian header (length at 0, type at 4, id at 6), then the payload of
// fill bytes. The length leaves out the header, so a 40-byte record takes 48 bytes.
void AppendRecord(QByteArray& bytes, uint32_t length, uint16_t type, uint16_t id, char fill)
{
    char header[8];
    qToLittleEndian<quint32>(length, header);
    qToLittleEndian<quint16>(type, header + 4);
    qToLittleEndian<quint16>(id, header + 6);
    bytes.append(header, sizeof header);
    bytes.append(QByteArray(int(length), fill));
}

QString WriteFile(const QString& name, const QByteArray& records)
{
    const QString path = TemporaryStaging().filePath(name);
    QByteArray header(5, 0);
    // The size field counts the header too: 100 bytes of records store 105. The fifth byte stays
    // 0.
    qToLittleEndian<quint32>(uint32_t(records.size() + 5), header.data());
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(header) != 5 || out.write(records) != records.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return path;
}

const QString& IndexFile()
{
    static const QString path = [] {
        BenchApplication();
        QByteArray records;
        // Payloads run from 14 to 30 bytes and average 22, so a record with its header takes about
        // 30; 31 leaves room and avoids regrowing a buffer of this size.
        records.reserve(IndexRecords * 31);
        for (int i = 0; i < IndexRecords; ++i)
            AppendRecord(records, 14 + uint32_t(i % 17), Compartment::TypeBytes, uint16_t(i % 1000), char(i));
        return WriteFile(QStringLiteral("index.kqd"), records);
    }();
    return path;
}

const QString& WalkFile(int count)
{
    static QString paths[2];
    // Slot 0 is for 1,000,000 and slot 1 for any other count, so a further size needs a slot of
    // its own or it would get the file already stored there.
    QString& path = paths[count == 1000000 ? 0 : 1];
    if (path.isEmpty()) {
        BenchApplication();
        QByteArray records;
        for (int i = 0; i < count; ++i)
            AppendRecord(records, LongRecord, Compartment::TypeBytes, 7, char(i));
        AppendRecord(records, 4, Compartment::TypeInt32, 8, 0);
        path = WriteFile(QStringLiteral("walk%1.kqd").arg(count), records);
    }
    return path;
}

// Resident memory in bytes, and its peak since the last reset.
long long StatusField(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    // Stays -1 if the file does not open or lacks the field, which makes the result -1024.
    long long kilobytes = -1;
    char line[256];
    while (status && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            kilobytes = std::atoll(line + std::strlen(field));
    if (status)
        std::fclose(status);
    return kilobytes * 1024;
}

// Writing 5 to clear_refs sets VmHWM back to the current resident size. Otherwise the peak would
// still include the memory used to generate the test file.
void ResetPeak()
{
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        if (::write(fd, "5", 1) != 1)
            std::fprintf(stderr, "cannot reset the peak resident memory\n");
        ::close(fd);
    }
}

void CompartmentIndex(benchmark::State& state)
{
    const QString& path = IndexFile();
    double peakPerRecord = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeak();
        const long long before = StatusField("VmRSS:");
        state.ResumeTiming();
        {
            ContainerFile file;
            Compartment compartment;
            if (file.Open(path, false, false, false, 0, QString()) != 0 || compartment.OpenOnFile(file) != 0
                || compartment.GetEntryCount() != size_t(IndexRecords))
                state.SkipWithError("the file did not index");
            state.PauseTiming();
            // 20,000,000 bytes above the earlier resident size give 10 per record.
            const double added = double(StatusField("VmHWM:") - before) / IndexRecords;
            peakPerRecord = std::max(peakPerRecord, added);
            // The timer runs again before the scope closes, so destroying the compartment and then
            // the file is timed as well.
            state.ResumeTiming();
        }
    }
    state.counters["peak_rss_bytes_per_record"] = peakPerRecord;
}

void CompartmentIndex_Baseline(benchmark::State& state)
{
    const QByteArray native = QFile::encodeName(IndexFile());
    std::vector<char> block(64 * 1024);
    for (auto _ : state) {
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        long long total = 0;
        ssize_t got = 0;
        while ((got = ::read(fd, block.data(), block.size())) > 0)
            total += got;
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
}

// Opening happens before the loop and is not timed. If each lookup scanned from the first record,
// the work would grow with the square of the count and the ratio would be near 100 instead of 10.
void Walk(benchmark::State& state, int count)
{
    ContainerFile file;
    Compartment compartment;
    if (file.Open(WalkFile(count), false, false, false, 0, QString()) != 0
        || compartment.OpenOnFile(file) != 0) {
        state.SkipWithError("the file did not index");
        return;
    }
    char buffer[LongRecord];
    for (auto _ : state) {
        // Occurrence numbers start at 1, so the last one equals count.
        for (int n = 1; n <= count; ++n)
            if (compartment.GetBytes(7, LongRecord, buffer, n) != 0)
                state.SkipWithError("an occurrence is missing");
        benchmark::DoNotOptimize(buffer);
    }
}

void OccurrenceWalk(benchmark::State& state)
{
    Walk(state, 1000000);
}

void OccurrenceWalk_BaselineTenth(benchmark::State& state)
{
    Walk(state, 100000);
}

BENCHMARK(CompartmentIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(CompartmentIndex_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(OccurrenceWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(OccurrenceWalk_BaselineTenth)->Unit(benchmark::kMillisecond);
} // namespace
