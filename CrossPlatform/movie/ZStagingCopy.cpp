#include "CrossPlatform/movie/ZStagingCopy.h"

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr qint64 CopyChunkBytes = 4 * 1024 * 1024;
constexpr int MaxFreeNameTries = 10000;

} // namespace

bool ZStagingCopy::IsSameFile(const QString& first, const QString& second)
{
    struct stat a = {};
    struct stat b = {};
    if (::stat(QFile::encodeName(first).constData(), &a) != 0
        || ::stat(QFile::encodeName(second).constData(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QString ZStagingCopy::FreeTarget(const QString& target)
{
    if (!QFileInfo::exists(target))
        return target;
    const QFileInfo info(target);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    for (int number = 2; number < MaxFreeNameTries; ++number) {
        const QString candidate
            = info.dir().filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(number).arg(suffix));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return QString();
}

bool ZStagingCopy::CopyInChunks(const QString& source, const QString& target, const Progress& progress)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        qWarning() << "Staging copy: cannot read" << source << in.errorString();
        return false;
    }
    const QFileInfo targetInfo(target);
    const QString partial = targetInfo.dir().filePath(QStringLiteral(".") + targetInfo.fileName() + ".part");
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "Staging copy: cannot write" << partial << out.errorString();
        return false;
    }
    QByteArray chunk;
    bool ok = true;
    const qint64 total = in.size();
    qint64 done = 0;
    while (ok && !in.atEnd()) {
        chunk = in.read(CopyChunkBytes);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            ok = false;
        else if (out.write(chunk) != chunk.size())
            ok = false;
        done += chunk.size();
        if (ok && progress)
            progress(done, total);
    }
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

bool ZStagingCopy::CopyOnWorker(const QString& source, const QString& target, const Progress& progress)
{
    bool ok = false;
    // Lives on the calling thread: progress reports queued to it run there, and are dropped with it.
    QObject receiver;
    const Progress report = [&receiver, progress](qint64 done, qint64 total) {
        if (progress)
            QMetaObject::invokeMethod(
                &receiver, [progress, done, total] { progress(done, total); }, Qt::QueuedConnection);
    };
    // The worker sees only its copies of the paths and its own result.
    QThread* worker
        = QThread::create([source, target, report, &ok] { ok = CopyInChunks(source, target, report); });
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;
    return ok;
}

bool ZStagingCopy::File(
    const QString& source, const QString& target, QString& filed, const Progress& progress)
{
    filed = target;
    if (!QFileInfo(source).isFile()) {
        qWarning() << "Staging copy: no file" << source;
        return false;
    }
    if (IsSameFile(source, target))
        return true;
    filed = FreeTarget(target);
    if (filed.isEmpty()) {
        qWarning() << "Staging copy: no free name beside" << target;
        filed = target;
        return false;
    }
    QDir().mkpath(QFileInfo(filed).absolutePath());
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(filed).constData()) == 0)
        return true;
    // Another file system (or one without links): copy.
    if (errno != EXDEV && errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK)
        qInfo() << "Staging copy: no link for" << filed << std::strerror(errno) << "- copying";
    return CopyOnWorker(source, filed, progress);
}
