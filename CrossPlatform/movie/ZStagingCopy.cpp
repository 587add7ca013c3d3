/*
 * Brings a file into a folder under a name of its own, choosing the cheapest way that works. File
 * leads: it stops early when the source already is the target or the target holds the same bytes,
 * then finds a free name, tries Clone and falls back to CopyInChunks. Both ways write a hidden
 * partial file first and rename it at the end, so the final name appears only with complete
 * contents. Files longer than one chunk are compared and copied through OnWorker, which keeps the
 * calling thread's event loop turning until the worker ends.
 */
#include "CrossPlatform/movie/ZStagingCopy.h"

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// 4194304 bytes. It is the size of one read and also File's limit between working at once and
// using a worker.
constexpr qint64 CopyChunkBytes = 4 * 1024 * 1024;
// An exclusive bound: FreeTarget tries the numbers 2 to 9999.
constexpr int MaxFreeNameTries = 10000;

// The hidden file a copy is written into before it takes the target's name.
QString PartialFileOf(const QString& target)
{
    // "/a/run.mp4" gives "/a/.run.mp4.part". Staying in the target's folder keeps the final rename
    // within one folder. The name is fixed, so a leftover from an interrupted copy is truncated
    // and used again.
    const QFileInfo info(target);
    return info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".part"));
}

} // namespace

bool ZStagingCopy::IsSameFile(const QString& first, const QString& second)
{
    struct stat a = {};
    struct stat b = {};
    // stat follows symbolic links, so a link to the other file counts as the same file.
    if (::stat(QFile::encodeName(first).constData(), &a) != 0
        || ::stat(QFile::encodeName(second).constData(), &b) != 0)
        return false;
    // Inode numbers are unique only within one device, so both values have to match.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QString ZStagingCopy::FreeTarget(const QString& target)
{
    if (!QFileInfo::exists(target))
        return target;
    const QFileInfo info(target);
    // Only the last suffix is split off: "run.tar.gz" becomes "run.tar (2).gz", and "clip" without
    // a suffix becomes "clip (2)".
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    for (int number = 2; number < MaxFreeNameTries; ++number) {
        const QString candidate
            = info.dir().filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(number).arg(suffix));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    // Empty means that no number was free; File tests for it.
    return QString();
}

bool ZStagingCopy::CopyInChunks(const QString& source, const QString& target, const Progress& progress)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        qWarning() << "Staging copy: cannot read" << source << in.errorString();
        return false;
    }
    const QString partial = PartialFileOf(target);
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "Staging copy: cannot write" << partial << out.errorString();
        return false;
    }
    QByteArray chunk;
    bool ok = true;
    const qint64 total = in.size();
    qint64 done = 0;
    // A 10 MiB source takes three rounds and reports 4, 8 and 10 MiB. An empty source takes none:
    // it gives an empty file and no report.
    while (ok && !in.atEnd()) {
        chunk = in.read(CopyChunkBytes);
        // An empty read is a failure only if the device reports an error; a short write, as on a
        // full disk, is one in any case.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            ok = false;
        else if (out.write(chunk) != chunk.size())
            ok = false;
        done += chunk.size();
        if (ok && progress)
            progress(done, total);
    }
    // Buffered bytes may first meet a full disk here, so the flush has to succeed before the
    // rename. QFile::rename does not replace an existing file, so one that appeared at the target
    // meanwhile is kept and the copy fails.
    ok = ok && out.flush();
    out.close();
    if (ok && !QFile::rename(partial, target))
        ok = false;
    if (!ok) {
        qWarning() << "Staging copy: copying" << source << "to" << target << "failed";
        QFile::remove(partial);
    }
    return ok;
}

bool ZStagingCopy::Clone(const QString& source, const QString& target)
{
#ifdef FICLONE
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    const QString partial = PartialFileOf(target);
    const QByteArray partialName = QFile::encodeName(partial);
    const int out = ::open(partialName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const bool cloned = out >= 0 && ::ioctl(out, FICLONE, in) == 0;
    // Saved at once, because the calls below may change errno. If the partial file could not be
    // opened, this is the error of that open, since the ioctl was then skipped.
    const int cloneError = errno;
    ::close(in);
    if (out >= 0)
        ::close(out);
    if (cloned && QFile::rename(partial, target))
        return true;
    ::unlink(partialName.constData());
    // Most file systems make no clones: the copy follows, and says so only for another reason.
    if (!cloned && cloneError != EOPNOTSUPP && cloneError != EXDEV && cloneError != EINVAL
        && cloneError != ENOTTY)
        qInfo() << "Staging copy: no clone of" << source << std::strerror(cloneError) << "- copying";
#else
    Q_UNUSED(source);
    Q_UNUSED(target);
#endif
    // Not an error for File, which goes on to the chunked copy.
    return false;
}

bool ZStagingCopy::SameContents(const QString& first, const QString& second)
{
    QFile a(first);
    QFile b(second);
    // Comparing the sizes first settles files of different length without reading them.
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        const QByteArray left = a.read(CopyChunkBytes);
        // The second file is asked for just as many bytes as the first one gave. An empty read
        // before the end means a read error and counts as different; two empty files never get
        // here and are equal.
        if (left.isEmpty() || b.read(left.size()) != left)
            return false;
    }
    return true;
}

bool ZStagingCopy::CopyOnWorker(const QString& source, const QString& target, const Progress& progress)
{
    return OnWorker(
        [source, target](const Progress& report) { return CopyInChunks(source, target, report); }, progress);
}

bool ZStagingCopy::OnWorker(const std::function<bool(const Progress&)>& work, const Progress& progress)
{
    // Written by the worker and read here only after wait, so the two threads do not touch it at
    // the same time.
    bool ok = false;
    // Lives on the calling thread: progress reports queued to it run there, and are dropped with it.
    QObject receiver;
    // Runs on the worker. Holding the receiver by reference works because this function waits for
    // the worker before the receiver goes out of scope.
    const Progress report = [&receiver, progress](qint64 done, qint64 total) {
        if (progress)
            QMetaObject::invokeMethod(
                &receiver, [progress, done, total] { progress(done, total); }, Qt::QueuedConnection);
    };
    // The worker sees only its copy of the work and its own result.
    QThread* worker = QThread::create([work, report, &ok] { ok = work(report); });
    QEventLoop loop;
    // Queued, so that a worker finishing before exec starts is not missed: the quit waits in the
    // queue until the loop runs.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    // Other events of the calling thread are handled in here, so the caller's state may have
    // changed on return.
    loop.exec();
    // The finished signal comes shortly before the thread really ends, and a QThread must not be
    // deleted while it runs.
    worker->wait();
    delete worker;
    return ok;
}

bool ZStagingCopy::File(
    const QString& source, const QString& target, QString& filed, const Progress& progress)
{
    // Set first, so that the early returns also leave a path in it.
    filed = target;
    if (!QFileInfo(source).isFile()) {
        qWarning() << "Staging copy: no file" << source;
        return false;
    }
    if (IsSameFile(source, target))
        return true;
    // A file of a chunk or less (a picture) is read at once, with no progress to show; a longer one (a
    // movie) on a worker.
    const qint64 size = QFileInfo(source).size();
    // Exactly 4 MiB is still done at once; one byte more goes to a worker. The empty Progress
    // makes CopyInChunks skip its reports.
    const auto run = [size](const std::function<bool(const Progress&)>& work, const Progress& report) {
        return size <= CopyChunkBytes ? work(Progress()) : OnWorker(work, report);
    };
    // The same file chosen again: what was filed under its name holds it already.
    const QFileInfo there(target);
    // The size test comes first, so contents are read only where they can match. The comparison
    // reports no progress.
    if (there.isFile() && there.size() == size
        && run([source, target](const Progress&) { return SameContents(source, target); }, {}))
        return true;
    filed = FreeTarget(target);
    if (filed.isEmpty()) {
        qWarning() << "Staging copy: no free name beside" << target;
        filed = target;
        return false;
    }
    // The result is not checked here: without the folder neither way can open its partial file,
    // and the copy returns false.
    QDir().mkpath(QFileInfo(filed).absolutePath());
    return Clone(source, filed)
        || run([source, filed](const Progress& report) { return CopyInChunks(source, filed, report); },
            progress);
}
