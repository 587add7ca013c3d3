#pragma once
#include "framework/core/platform/FileError.h"
#include "framework/core/platform/IArchiveFaults.h"
#include "framework/core/platform/ZArchiveLimits.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <functional>

struct zip;
struct zip_error;

// A zip archive through libzip, as experiment files and lab archives need it. Reading: open a file
// or bytes, count the entries, unpack them one by one into a folder, each streamed and confined to
// that folder. Writing: a new archive is built under a unique name beside its target and replaces
// the target only by an atomic rename on Commit, so a failure at any point leaves the old file as
// it was and no temporary file behind. Every failure is a false result with LastError() and a log
// line. One thread at a time; owned by its caller.
class ZZipArchive
{
public:
    enum class EntryResult { Written, Skipped, Failed };
    // What a long Close looks at, on the thread that closes: a cancel (true ends the write, which then
    // fails with ECANCELED and leaves nothing behind) and the share of the work done, 0 to 1.
    struct CloseWatch
    {
        std::function<bool()> mCancelled;
        std::function<void(double)> mProgress;
    };

    ZZipArchive();
    ~ZZipArchive();
    ZZipArchive(const ZZipArchive&) = delete;
    ZZipArchive& operator=(const ZZipArchive&) = delete;

    // Not owned; null (the default) injects nothing.
    void SetFaults(IArchiveFaults* faults) { mFaults = faults; }
    const FileError& LastError() const { return mError; }

    bool OpenForReading(const QString& path);
    // Reads an archive held in memory; the bytes are copied.
    bool OpenBytes(const QByteArray& bytes);
    qint64 EntryCount() const;
    // The stored name of an entry as libzip gives it (UTF-8 or converted from the old code page).
    QString EntryName(qint64 index) const;

    // Prepares unpacking into folder: checks the entry count and takes the byte budget (the limit,
    // or the folder's free space less the margin when that is smaller).
    bool BeginExtraction(const QString& folder, const ZArchiveLimits& limits);
    // Unpacks one entry below the folder, keeping its folder part. Entries that the path confinement
    // refuses, directories, links and other special files are skipped with a log line; an entry of
    // more than maximumBytes or beyond the budget, an encrypted entry, a damaged entry or a failed
    // write fail (the partial file is removed). unpackedPath receives the path written.
    EntryResult ExtractEntry(qint64 index, qint64 maximumBytes, QString* unpackedPath = nullptr);
    qint64 BytesExtracted() const { return mBytesWritten; }

    // Starts a new archive that is to replace targetPath: a unique file in the target's folder.
    // False when the folder refuses it.
    bool CreateBeside(const QString& targetPath);
    // Adds a file under an entry name, deflated or stored; its bytes are read when the archive is
    // closed. A name already added is not added again (libzip refuses duplicates).
    bool AddFile(const QString& entryName, const QString& sourcePath, bool compress);
    // Adds the entry of that name of an archive open for reading, its bytes taken as they are stored
    // there (nothing is compressed again). The source must stay open until Close. False, with a log
    // line, when it has no such entry.
    bool AddEntryFrom(ZZipArchive& source, const QString& entryName);
    // Looked at by the next Close; an empty watch looks at nothing.
    void SetCloseWatch(CloseWatch watch) { mWatch = std::move(watch); }
    // Writes the new archive out (all sources are read here).
    bool Close();
    // Replaces the target by the written archive, keeping the target's permissions.
    bool Commit();
    // Drops whatever is open or written and not committed; also done by the destructor.
    void Discard();

    QString TemporaryPath() const { return mTemporaryPath; }

private:
    bool Fail(const FileError& error);
    bool InjectedFault(ArchiveStep step, qint64 index);
    FileError ZipFailure(const QString& detail) const;
    static FileError ErrorOf(zip_error* error, const QString& detail);

    zip* mArchive = nullptr;
    CloseWatch mWatch;
    IArchiveFaults* mFaults = nullptr;
    FileError mError;
    QByteArray mBytes;
    QString mFolder;
    qint64 mBudget = 0;
    qint64 mBytesWritten = 0;
    QSet<QString> mCheckedFolders;
    QString mTargetPath;
    QString mTemporaryPath;
    QSet<QString> mAddedNames;
    qint64 mAddedCount = 0;
    bool mWritten = false;
};
