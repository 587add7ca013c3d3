#pragma once
#include <QString>
#include <QtGlobal>

#include <functional>

// Files a movie or image into the experiment's staging folder without overwriting a different file
// of the same name: a hard link where the folders share a file system, else a chunked copy into a
// hidden partial file that is renamed when complete, so that a failed copy leaves nothing behind.
// The copy runs on a worker thread while the main thread goes on with its events; its progress comes
// back through the main thread's queue.
class ZStagingCopy
{
public:
    // Bytes copied so far and the whole size.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    // The same file: the same device and inode (false when either is missing).
    static bool IsSameFile(const QString& first, const QString& second);
    // The target itself when nothing lies there, else "name (2).ext", "name (3).ext", ...
    static QString FreeTarget(const QString& target);
    // Files the source under the target, or under a free name beside it when another file has the
    // target's name; filed is the path used. A source that already is the target is not copied.
    // False, logged, when the source cannot be read or the copy fails.
    // Main thread (the copy itself runs on a worker).
    static bool File(
        const QString& source, const QString& target, QString& filed, const Progress& progress = {});
    // The chunked copy alone, through a partial file; false, logged, leaving no file at the target.
    // Any thread; the progress is called on the calling thread.
    static bool CopyInChunks(const QString& source, const QString& target, const Progress& progress = {});
    // CopyInChunks on a worker thread; the calling thread's events go on until it ends.
    static bool CopyOnWorker(const QString& source, const QString& target, const Progress& progress = {});
};
