// "StagingCopy": ZStagingCopy::File of a 256 MB movie into a folder on another file system (the
// shared-memory folder when the temporary folder lies elsewhere, else the same file system), with the
// main thread's events timed on a 5 ms timer; against QFile::copy of the same file to the same place
// in the same run. Counters: "longest_gap_ms", the main thread's longest wait between two timer
// events during a filing. "StagingSameFileSystem": filing the same file into a folder beside it (a
// clone where the file system makes one, else a copy: never a link, which a later change to the
// teacher's file would reach), against QFile::copy into that folder.
#include "CrossPlatform/movie/ZStagingCopy.h"
#include "bench/BenchGuiApplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr qint64 MovieBytes = 256LL * 1024 * 1024;

QTemporaryDir& SourceFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The movie, written once; empty when it could not be.
const QString& Movie()
{
    static const QString path = [] {
        const QString file = SourceFolder().filePath(QStringLiteral("movie.avi"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return QString();
        QByteArray block(4 * 1024 * 1024, '\0');
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i * 131 + 7);
        for (qint64 written = 0; written < MovieBytes; written += block.size()) {
            if (out.write(block) != block.size())
                return QString();
        }
        return file;
    }();
    return path;
}

// A folder on another file system than the movie's where the machine has one.
QString OtherFileSystemRoot()
{
    const QString shm = QStringLiteral("/dev/shm");
    if (QDir(shm).exists() && QStorageInfo(shm).device() != QStorageInfo(SourceFolder().path()).device())
        return shm;
    return QDir::tempPath();
}

void StagingCopy(benchmark::State& state)
{
    BenchGuiApplication();
    if (Movie().isEmpty()) {
        state.SkipWithError("the movie could not be written");
        return;
    }
    QTemporaryDir staging(OtherFileSystemRoot() + QStringLiteral("/staging-XXXXXX"));
    double longestGapMs = 0;
    for (auto _ : state) {
        const QString target = staging.filePath(QStringLiteral("movie.avi"));
        QFile::remove(target);
        QElapsedTimer sinceLast;
        double gap = 0;
        QTimer ticker;
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            gap = std::max(gap, sinceLast.nsecsElapsed() / 1e6);
            sinceLast.restart();
        });
        sinceLast.start();
        ticker.start();
        QString filed;
        const bool ok = ZStagingCopy::File(Movie(), target, filed);
        ticker.stop();
        if (!ok) {
            state.SkipWithError("the filing failed");
            return;
        }
        longestGapMs = std::max(longestGapMs, gap);
    }
    state.counters["longest_gap_ms"] = longestGapMs;
}

// The plain copy a filing is timed against: QFile::copy of the movie into the folder.
void CopyIntoFolder(benchmark::State& state, const QString& folder)
{
    if (Movie().isEmpty()) {
        state.SkipWithError("the movie could not be written");
        return;
    }
    const QString target = folder + QStringLiteral("/movie.avi");
    for (auto _ : state) {
        QFile::remove(target);
        if (!QFile::copy(Movie(), target)) {
            state.SkipWithError("QFile::copy failed");
            return;
        }
    }
}

void StagingCopy_Baseline(benchmark::State& state)
{
    QTemporaryDir staging(OtherFileSystemRoot() + QStringLiteral("/staging-XXXXXX"));
    CopyIntoFolder(state, staging.path());
}

QString SameFileSystemFolder()
{
    const QString folder = SourceFolder().filePath(QStringLiteral("staging"));
    QDir().mkpath(folder);
    return folder;
}

void StagingSameFileSystem(benchmark::State& state)
{
    BenchGuiApplication();
    if (Movie().isEmpty()) {
        state.SkipWithError("the movie could not be written");
        return;
    }
    const QString target = SameFileSystemFolder() + QStringLiteral("/movie.avi");
    for (auto _ : state) {
        QFile::remove(target);
        QString filed;
        if (!ZStagingCopy::File(Movie(), target, filed)) {
            state.SkipWithError("the filing failed");
            return;
        }
        if (ZStagingCopy::IsSameFile(Movie(), filed)) {
            state.SkipWithError("the filing linked the teacher's file");
            return;
        }
    }
}

void StagingSameFileSystem_Baseline(benchmark::State& state)
{
    CopyIntoFolder(state, SameFileSystemFolder());
}

} // namespace

BENCHMARK(StagingCopy)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(StagingCopy_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(StagingSameFileSystem)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(StagingSameFileSystem_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
