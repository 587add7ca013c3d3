#pragma once
#include <QString>
#include <QtGlobal>

#include <functional>

// Files a movie or image into the experiment's staging folder without overwriting a different file
// of the same name, as a copy of its own: a later change to the person's file leaves the experiment's
// as it was. A clone sharing the blocks where the file system makes one, else a chunked copy into a
// hidden partial file that is renamed when complete, so that a failed copy leaves nothing behind.
// The copy of a movie runs on a worker thread while the main thread goes on with its events; its
// progress comes back through the main thread's queue. A picture, a chunk or less, is copied at once.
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
    // target's name; filed is the path used. A source that already is the target, or whose bytes the
    // target holds, is not copied again.
    // False, logged, when the source cannot be read or the copy fails.
    // Main thread (the copy of a long file runs on a worker).
    static bool File(
        const QString& source, const QString& target, QString& filed, const Progress& progress = {});
    // The chunked copy alone, through a partial file; false, logged, leaving no file at the target.
    // Any thread; the progress is called on the calling thread.
    static bool CopyInChunks(const QString& source, const QString& target, const Progress& progress = {});
    // CopyInChunks on a worker thread; the calling thread's events go on until it ends.
    static bool CopyOnWorker(const QString& source, const QString& target, const Progress& progress = {});
    // A copy of the source under the target that shares its blocks until either changes, made at once;
    // false, leaving nothing, where the file system makes none. Any thread.
    static bool Clone(const QString& source, const QString& target);
    // Both files readable and of the same bytes. Any thread.
    static bool SameContents(const QString& first, const QString& second);

private:
    // The work on a worker thread, given the progress to report through; the calling thread's events go
    // on until it ends.
    static bool OnWorker(const std::function<bool(const Progress&)>& work, const Progress& progress);
};
