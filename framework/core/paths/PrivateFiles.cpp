#include "framework/core/paths/PrivateFiles.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool MakePrivateFolder(const QString& base, const QString& relative)
{
    QString folder = QDir::cleanPath(base);
    if (!QDir().mkpath(folder)) {
        qWarning().noquote() << "MakePrivateFolder : cannot make" << folder;
        return false;
    }
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        folder += QLatin1Char('/') + part;
        const QByteArray path = QFile::encodeName(folder);
        if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
            qWarning().noquote() << "MakePrivateFolder : cannot make" << folder << ":"
                                 << qt_error_string(errno);
            return false;
        }
        struct stat info
        {
        };
        if (::stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            qWarning().noquote() << "MakePrivateFolder :" << folder << "is not a folder";
            return false;
        }
        if (::chmod(path.constData(), 0700) != 0) {
            qWarning().noquote() << "MakePrivateFolder : cannot make" << folder
                                 << "private :" << qt_error_string(errno);
            return false;
        }
    }
    return true;
}

int CreateFreshPrivateFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        return -1;
    // O_EXCL refuses any name that exists again, a link included, so nothing is written through one.
    return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}
