#include "CrossPlatform/movie/ZStagingCopy.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

bool ZStagingCopy::CopyInChunks(const QString& source, const QString& target)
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
    while (ok && !in.atEnd()) {
        chunk = in.read(CopyChunkBytes);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            ok = false;
        else if (out.write(chunk) != chunk.size())
            ok = false;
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

bool ZStagingCopy::File(const QString& source, const QString& target, QString& filed)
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
    return CopyInChunks(source, filed);
}
