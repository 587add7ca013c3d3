// The recovery copy of an experiment holding a 30-minute sound run (36 million values of a 440 Hz tone
// with its noise at 20 kHz, in the value file a recording leaves in the staging folder), written by the
// copy writer as the copy's worker writes it after a change elsewhere in the experiment, the run taken
// as the last copy holds it. The baseline copies the last copy's file as it is, the least a new copy of
// the same bytes can cost. cpu_ms_per_copy is the processor time of one copy, to be kept under a tenth
// of the minute between copies. (Compressed again whole, as every copy was before, one copy of this run
// took 64 s of processor time, ratio 1400 to 2400: too slow for this program's minute.)
// While recording, each minute's new rows of a 20 kHz run (1.2 million values in each of the sound's two
// value files) are appended beside the copy with main.xml; the baseline appends the same bytes to a
// file with plain reads and writes. cpu_share_percent is the append's processor time as a share of
// the minute between appends, to be kept under 2 %.
#include "CrossPlatform/app/RecoveryCopyWriter.h"
#include "CrossPlatform/app/RecoveryJournal.h"
#include "CrossPlatform/app/RecoveryStore.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVector>

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 RunRows = 36000000;
constexpr double SampleRate = 20000.0;
constexpr double ToneHertz = 440.0;
constexpr int WriteBlock = 65536;

double ProcessorMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// The folders, the run's value file and a copy of the experiment, made once.
struct Lesson
{
    QTemporaryDir mFolder;
    QString mStoreFolder;
    VelmarinDocument::GatheredCopy mCopy;
    bool mReady = false;

    Lesson()
    {
        mStoreFolder = mFolder.filePath(QStringLiteral("Recovery"));
        const QString values = mFolder.filePath(QStringLiteral("staging/data/sound run.values"));
        QDir().mkpath(QFileInfo(values).absolutePath());
        QFile file(values);
        if (!file.open(QIODevice::WriteOnly))
            return;
        // The microphone's 16-bit samples of the tone with its noise of a few steps, as the recording
        // stores each value.
        std::vector<unsigned char> records(size_t(WriteBlock) * ZDataValue::StoredSize);
        uint32_t noise = 12345;
        for (qint64 first = 0; first < RunRows; first += WriteBlock) {
            const qint64 count = std::min<qint64>(WriteBlock, RunRows - first);
            for (qint64 i = 0; i < count; ++i) {
                noise = noise * 1664525u + 1013904223u;
                const double level
                    = (std::round(std::sin(2.0 * M_PI * ToneHertz * double(first + i) / SampleRate) * 12000.0)
                          + double(noise >> 29))
                    / 32768.0;
                ZDataValue::WriteRecord(
                    records.data() + size_t(i) * ZDataValue::StoredSize, ZDataValue::MakeSet(level));
            }
            if (file.write(reinterpret_cast<const char*>(records.data()), count * ZDataValue::StoredSize)
                != count * ZDataValue::StoredSize)
                return;
        }
        file.close();
        QDomElement root = mCopy.mDocument.createElement(QStringLiteral("Experiment"));
        mCopy.mDocument.appendChild(root);
        QDomElement run = mCopy.mDocument.createElement(QStringLiteral("DataSet"));
        run.setAttribute(QStringLiteral("FileName"), QStringLiteral("data/sound run.values"));
        root.appendChild(run);
        mCopy.mEntryNames << QStringLiteral("data/sound run.values");
        mCopy.mSourcePaths << values;
        mReady = true;
    }
    // A change elsewhere in the experiment: main.xml differs from the last copy's.
    void Change()
    {
        mCopy.mDocument.documentElement().setAttribute(QStringLiteral("Edit"), qlonglong(++mEdits));
    }
    int64_t mEdits = 0;
};

Lesson& TheLesson()
{
    static Lesson lesson;
    return lesson;
}

// The lesson's store with its first copy, written whole; false when either failed.
bool FirstCopy(benchmark::State& state, RecoveryStore& store, RecoveryCopyWriter::Manifest& written)
{
    if (!TheLesson().mReady) {
        state.SkipWithError("the run's value file was not written");
        return false;
    }
    if (RecoveryCopyWriter::Write(store, TheLesson().mCopy, RecoveryCopyWriter::Manifest(), written)
        != RecoveryCopyWriter::Outcome::Written) {
        state.SkipWithError("the first copy was not written");
        return false;
    }
    return true;
}

void BM_RecoveryCopy(benchmark::State& state)
{
    Lesson& lesson = TheLesson();
    RecoveryStore store(lesson.mStoreFolder);
    RecoveryCopyWriter::Manifest last;
    RecoveryCopyWriter::Manifest written;
    if (!FirstCopy(state, store, written))
        return;
    double processorMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        lesson.Change();
        last = written;
        const double before = ProcessorMs();
        state.ResumeTiming();
        int taken = 0;
        if (RecoveryCopyWriter::Write(store, lesson.mCopy, last, written, &taken)
            != RecoveryCopyWriter::Outcome::Written)
            return state.SkipWithError("a copy was not written");
        if (taken != 1)
            return state.SkipWithError("the run was compressed again");
        state.PauseTiming();
        processorMs += ProcessorMs() - before;
        state.ResumeTiming();
    }
    state.counters["cpu_ms_per_copy"] = benchmark::Counter(processorMs / double(state.iterations()));
    state.counters["copy_mb"] = benchmark::Counter(double(QFileInfo(store.CopyPath()).size()) / 1e6);
}
BENCHMARK(BM_RecoveryCopy)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RecoveryCopy_Baseline(benchmark::State& state)
{
    Lesson& lesson = TheLesson();
    RecoveryStore store(lesson.mStoreFolder);
    RecoveryCopyWriter::Manifest written;
    if (!FirstCopy(state, store, written))
        return;
    const QString plain = lesson.mFolder.filePath(QStringLiteral("plain copy"));
    for (auto _ : state) {
        QFile::remove(plain);
        if (!QFile::copy(store.CopyPath(), plain))
            return state.SkipWithError("the copy's file was not copied");
    }
}
BENCHMARK(BM_RecoveryCopy_Baseline)->Unit(benchmark::kMillisecond)->Iterations(5);

// A 20 kHz recording: two value files of the sound's measurements that grow by a minute of rows at a
// time, in the staging folder, and the experiment's main.xml naming them with their counts.
struct Recording
{
    static constexpr qint64 MinuteRows = 1200000;
    static constexpr int Files = 2;
    QTemporaryDir mFolder;
    QString mStoreFolder;
    VelmarinDocument::GatheredCopy mCopy;
    QStringList mGrowing;
    QVector<QDomElement> mStorages;
    qint64 mRows = 0;
    uint32_t mNoise = 12345;

    Recording()
    {
        mStoreFolder = mFolder.filePath(QStringLiteral("Recovery"));
        QDir().mkpath(mFolder.filePath(QStringLiteral("staging/data")));
        QDomElement root = mCopy.mDocument.createElement(QStringLiteral("Experiment"));
        mCopy.mDocument.appendChild(root);
        for (int file = 0; file < Files; ++file) {
            const QString name = QStringLiteral("data/Z_run_%1.tmp").arg(file);
            QDomElement storage = mCopy.mDocument.createElement(QStringLiteral("DependentStorageElement"));
            storage.setAttribute(QStringLiteral("FileName"), name);
            storage.setAttribute(QStringLiteral("StorageType"), 0);
            storage.setAttribute(QStringLiteral("DataCacheDataSize"), 0);
            root.appendChild(storage);
            mStorages << storage;
            mCopy.mEntryNames << name;
            mCopy.mSourcePaths << mFolder.filePath(QStringLiteral("staging/") + name);
            mGrowing << name;
            QFile(mCopy.mSourcePaths.last()).open(QIODevice::WriteOnly);
        }
    }
    // One more minute of the run in each value file, as the recording writes it; false when a write failed.
    bool RecordAMinute()
    {
        std::vector<unsigned char> records(size_t(WriteBlock) * ZDataValue::StoredSize);
        for (const QString& path : qAsConst(mCopy.mSourcePaths)) {
            QFile file(path);
            if (!file.open(QIODevice::Append))
                return false;
            for (qint64 first = 0; first < MinuteRows; first += WriteBlock) {
                const qint64 count = std::min<qint64>(WriteBlock, MinuteRows - first);
                for (qint64 i = 0; i < count; ++i) {
                    mNoise = mNoise * 1664525u + 1013904223u;
                    const double level = (std::round(std::sin(2.0 * M_PI * ToneHertz
                                                         * double(mRows + first + i) / SampleRate)
                                              * 12000.0)
                                             + double(mNoise >> 29))
                        / 32768.0;
                    ZDataValue::WriteRecord(
                        records.data() + size_t(i) * ZDataValue::StoredSize, ZDataValue::MakeSet(level));
                }
                if (file.write(reinterpret_cast<const char*>(records.data()), count * ZDataValue::StoredSize)
                    != count * ZDataValue::StoredSize)
                    return false;
            }
        }
        mRows += MinuteRows;
        for (QDomElement& storage : mStorages)
            storage.setAttribute(QStringLiteral("DataCacheDataSize"), qlonglong(mRows));
        return true;
    }
};

void BM_RecordingRowsCopy(benchmark::State& state)
{
    Recording recording;
    RecoveryStore store(recording.mStoreFolder);
    RecoveryCopyWriter::Manifest last;
    RecoveryCopyWriter::Held held;
    // The copy holds the run's first minute, written whole once.
    if (!recording.RecordAMinute()
        || RecoveryCopyWriter::WriteWhileRecording(
               store, recording.mCopy, recording.mGrowing, last, last, held)
            != RecoveryCopyWriter::Outcome::Written)
        return state.SkipWithError("the first copy was not written");
    double processorMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!recording.RecordAMinute())
            return state.SkipWithError("the run's minute was not written");
        const double before = ProcessorMs();
        state.ResumeTiming();
        RecoveryCopyWriter::Manifest written;
        if (RecoveryCopyWriter::WriteWhileRecording(
                store, recording.mCopy, recording.mGrowing, last, written, held)
            != RecoveryCopyWriter::Outcome::Appended)
            return state.SkipWithError("the minute's rows were not appended");
        state.PauseTiming();
        processorMs += ProcessorMs() - before;
        state.ResumeTiming();
    }
    const double perAppend = processorMs / double(state.iterations());
    state.counters["cpu_ms_per_append"] = benchmark::Counter(perAppend);
    state.counters["cpu_share_percent"] = benchmark::Counter(perAppend / 60000.0 * 100.0);
    state.counters["copy_mb"] = benchmark::Counter(double(QFileInfo(store.CopyPath()).size()) / 1e6);
    state.counters["rows_mb"]
        = benchmark::Counter(double(QFileInfo(RecoveryJournal::PathFor(store.CopyPath())).size()) / 1e6);
}
BENCHMARK(BM_RecordingRowsCopy)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RecordingRowsCopy_Baseline(benchmark::State& state)
{
    Recording recording;
    const QString plain = recording.mFolder.filePath(QStringLiteral("plain rows"));
    qint64 from = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!recording.RecordAMinute())
            return state.SkipWithError("the run's minute was not written");
        state.ResumeTiming();
        QFile target(plain);
        if (!target.open(QIODevice::Append))
            return state.SkipWithError("the plain file was not opened");
        const qint64 bytes = (recording.mRows - from) * ZDataValue::StoredSize;
        for (const QString& path : qAsConst(recording.mCopy.mSourcePaths)) {
            QFile source(path);
            if (!source.open(QIODevice::ReadOnly) || !source.seek(from * ZDataValue::StoredSize))
                return state.SkipWithError("a value file was not read");
            for (qint64 done = 0; done < bytes;) {
                const QByteArray block = source.read(std::min<qint64>(bytes - done, 1 << 20));
                if (block.isEmpty() || target.write(block) != block.size())
                    return state.SkipWithError("the rows were not copied");
                done += block.size();
            }
        }
        target.flush();
        ::fdatasync(target.handle());
        from = recording.mRows;
    }
}
BENCHMARK(BM_RecordingRowsCopy_Baseline)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
