// Saving and opening an experiment file that holds the value file of 10^7 recorded values (12-byte
// records, 120 MB) and a movie of the same size (the size in MB can be set by
// VELMARIN_BENCH_EXPERIMENT_MB). Saving deflates the cache and stores the movie into a new archive that
// replaces its target; its baseline deflates the cache with zlib at the same level into a file and
// copies the movie. Opening unpacks both; its baseline inflates the same deflated bytes and copies the
// movie: no archive can be read with less work. "save_s" and "open_s" are one save and one open in
// seconds.
#include "framework/core/platform/ZZipArchive.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// One chunk is 65536 bytes, which is exactly 8192 doubles or 8192 64-bit words, so a filled vector
// in WritePayload is one whole chunk. The zlib loops use the same size for their input and their
// output buffers.
constexpr int ChunkSize = 1 << 16;

// The paths all lie under mFolder, a temporary directory that is removed with this object, so they
// are valid only while it lives.
struct ExperimentFiles
{
    QTemporaryDir mFolder;
    QString mMainXml;
    QString mCache;
    QString mMovie;
    QString mArchive;
    QString mDeflatedCache;
    QString mUnpacked;
};

// The stored records of 10^7 values.
constexpr qint64 ExperimentValueBytes = qint64(10000000) * 12;

// The variable counts in units of 2^20 bytes: 120 gives 125,829,120 bytes, not the default's
// 120,000,000. Zero, a negative number or text that is no number becomes 1. The size is used both
// to write the files and to report throughput, so the variable must stay the same for the whole
// process.
qint64 PayloadBytes()
{
    if (!qEnvironmentVariableIsSet("VELMARIN_BENCH_EXPERIMENT_MB"))
        return ExperimentValueBytes;
    return qint64(qMax(1, qEnvironmentVariableIntValue("VELMARIN_BENCH_EXPERIMENT_MB"))) << 20;
}

// Gives the mean over the iterations run; with none run the counter is left out instead of
// dividing by zero.
void ReportSeconds(benchmark::State& state, const char* name, double nanoseconds)
{
    if (state.iterations() > 0)
        state.counters[name] = nanoseconds / 1e9 / double(state.iterations());
}

// A cache of recorded values (slowly changing doubles, as a sensor gives them) and a movie of bytes
// that do not compress.
void WritePayload(const QString& cachePath, const QString& moviePath, qint64 bytes)
{
    QFile cache(cachePath);
    QFile movie(moviePath);
    cache.open(QIODevice::WriteOnly);
    movie.open(QIODevice::WriteOnly);
    // The fixed seed gives the same movie bytes in every process, so runs can be compared.
    std::mt19937_64 random(7);
    std::vector<double> values(ChunkSize / sizeof(double));
    std::vector<quint64> noise(ChunkSize / sizeof(quint64));
    qint64 index = 0;
    // The last chunk is cut to what remains: 120,000,000 bytes are 1831 full chunks and a last
    // part of 3584 bytes.
    for (qint64 written = 0; written < bytes; written += ChunkSize) {
        // The index runs on across chunks, so the sine does not restart. Neighbours differ by at
        // most about 0.0001 before rounding to three decimals, so the same eight bytes often
        // repeat and the cache compresses well.
        for (double& value : values)
            value = std::round(std::sin(double(index++) * 1e-4) * 1000.0) / 1000.0;
        for (quint64& word : noise)
            word = random();
        const qint64 part = qMin<qint64>(ChunkSize, bytes - written);
        cache.write(reinterpret_cast<const char*>(values.data()), part);
        movie.write(reinterpret_cast<const char*>(noise.data()), part);
    }
}

bool Deflate(const QString& from, const QString& to)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    z_stream stream {};
    // Negative window bits select raw deflate, without zlib header or checksum, as zip entries
    // hold it. Inflate must pass the same negative value to read the result.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    std::vector<char> input(ChunkSize);
    std::vector<char> output(ChunkSize);
    int flush = Z_NO_FLUSH;
    do {
        const qint64 read = in.read(input.data(), ChunkSize);
        // A short read marks the end of the input. When the size is an exact multiple of the
        // chunk, one more read returns 0 bytes and the stream is finished with empty input.
        flush = read < ChunkSize ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(input.data());
        // A failed read returns -1, which would turn into a huge unsigned length without the
        // clamp.
        stream.avail_in = uInt(qMax<qint64>(read, 0));
        // A full output buffer may mean that more is pending, so deflate is called again until it
        // leaves room. By then it has taken all the input, and the buffer can be refilled.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(output.data());
            stream.avail_out = ChunkSize;
            deflate(&stream, flush);
            out.write(output.data(), ChunkSize - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return true;
}

bool Inflate(const QString& from, const QString& to)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    z_stream stream {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    std::vector<char> input(ChunkSize);
    std::vector<char> output(ChunkSize);
    int result = Z_OK;
    // Only the stream's own end mark counts as success; a file that ends before it leaves through
    // the break and gives false. When the output filled up exactly as the input ran out, the extra
    // inflate call returns Z_BUF_ERROR, and the loop simply reads on.
    while (result != Z_STREAM_END) {
        const qint64 read = in.read(input.data(), ChunkSize);
        if (read <= 0)
            break;
        stream.next_in = reinterpret_cast<Bytef*>(input.data());
        stream.avail_in = uInt(read);
        do {
            stream.next_out = reinterpret_cast<Bytef*>(output.data());
            stream.avail_out = ChunkSize;
            result = inflate(&stream, Z_NO_FLUSH);
            out.write(output.data(), ChunkSize - stream.avail_out);
        } while (stream.avail_out == 0 && result == Z_OK);
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}

bool Copy(const QString& from, const QString& to)
{
    // QFile::copy refuses to overwrite, and the baselines copy to the same name in each iteration.
    QFile::remove(to);
    return QFile::copy(from, to);
}

// The chain stops at the first step that fails, so Commit is reached only after each entry was
// added and the archive closed. The last argument of AddFile is false for the movie, whose random
// bytes deflating could not shrink.
bool SaveArchive(ExperimentFiles& files)
{
    ZZipArchive archive;
    return archive.CreateBeside(files.mArchive) && archive.AddFile("main.xml", files.mMainXml, true)
        && archive.AddFile("data/run 1.cache", files.mCache, true)
        && archive.AddFile("videos/movie.mp4", files.mMovie, false) && archive.Close() && archive.Commit();
}

// The first call makes the payload, the archive and the deflated cache; later calls reuse them.
// The benchmarks call it before their timed loops, and because it saves an archive itself, the
// opening benchmark also works when run alone.
ExperimentFiles& Files()
{
    static ExperimentFiles files;
    static const bool made = [] {
        const QString root = files.mFolder.path();
        files.mMainXml = root + "/main.xml";
        files.mCache = root + "/cache";
        files.mMovie = root + "/movie";
        files.mArchive = root + "/Lab.vlm";
        files.mDeflatedCache = root + "/cache.deflated";
        files.mUnpacked = root + "/unpacked";
        QFile xml(files.mMainXml);
        xml.open(QIODevice::WriteOnly);
        xml.write("<KTProExperiment><Header Version=\"1.0.0\"/></KTProExperiment>");
        xml.close();
        WritePayload(files.mCache, files.mMovie, PayloadBytes());
        return SaveArchive(files) && Deflate(files.mCache, files.mDeflatedCache);
    }();
    (void)made;
    return files;
}

void ExperimentFileSave(benchmark::State& state)
{
    ExperimentFiles& files = Files();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        if (!SaveArchive(files))
            state.SkipWithError("save failed");
    }
    ReportSeconds(state, "save_s", double(timer.nsecsElapsed()));
    // Cache and movie have the same size, hence the factor 2; the few bytes of main.xml are not
    // counted.
    state.SetBytesProcessed(state.iterations() * 2 * PayloadBytes());
}

void ExperimentFileSave_Baseline(benchmark::State& state)
{
    ExperimentFiles& files = Files();
    const QString deflated = files.mFolder.path() + "/baseline.deflated";
    const QString copied = files.mFolder.path() + "/baseline.movie";
    for (auto _ : state) {
        if (!Deflate(files.mCache, deflated) || !Copy(files.mMovie, copied))
            state.SkipWithError("baseline failed");
    }
    state.SetBytesProcessed(state.iterations() * 2 * PayloadBytes());
}

void ExperimentFileOpen(benchmark::State& state)
{
    ExperimentFiles& files = Files();
    double opening = 0;
    for (auto _ : state) {
        // Clearing the previous iteration's output is kept out of the measurement, so each
        // extraction starts in an empty folder.
        state.PauseTiming();
        QDir(files.mUnpacked).removeRecursively();
        QDir().mkpath(files.mUnpacked);
        state.ResumeTiming();
        // Pausing the benchmark does not stop a QElapsedTimer, so a new one is started after the
        // clean-up and its times are summed.
        QElapsedTimer timer;
        timer.start();
        ZZipArchive archive;
        if (!archive.OpenForReading(files.mArchive)
            || !archive.BeginExtraction(files.mUnpacked, ZArchiveLimits()))
            state.SkipWithError("open failed");
        for (qint64 i = 0; i < archive.EntryCount(); ++i) {
            if (archive.ExtractEntry(i, std::numeric_limits<qint64>::max())
                != ZZipArchive::EntryResult::Written)
                state.SkipWithError("unpacking failed");
        }
        opening += double(timer.nsecsElapsed());
    }
    ReportSeconds(state, "open_s", opening);
    state.SetBytesProcessed(state.iterations() * 2 * PayloadBytes());
}

void ExperimentFileOpen_Baseline(benchmark::State& state)
{
    ExperimentFiles& files = Files();
    const QString inflated = files.mFolder.path() + "/baseline.cache";
    const QString copied = files.mFolder.path() + "/baseline.movie";
    // Nothing needs clearing between iterations here: Inflate truncates its target and Copy
    // removes its own.
    for (auto _ : state) {
        if (!Inflate(files.mDeflatedCache, inflated) || !Copy(files.mMovie, copied))
            state.SkipWithError("baseline failed");
    }
    state.SetBytesProcessed(state.iterations() * 2 * PayloadBytes());
}

} // namespace

// The fixed count keeps the library from choosing its own number of iterations, each of which
// handles 240 MB at the default size.
BENCHMARK(ExperimentFileSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ExperimentFileSave_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ExperimentFileOpen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ExperimentFileOpen_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
