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
    // Each folder is made and opened relative to the one above it, without following a link at its
    // name, and its rights are set through the open folder: a link planted at any of the names, or
    // swapped in meanwhile, is refused rather than followed.
    int parent = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) {
        qWarning().noquote() << "MakePrivateFolder : cannot open" << folder << ":" << qt_error_string(errno);
        return false;
    }
    bool made = true;
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        folder += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(part);
        if (::mkdirat(parent, name.constData(), 0700) != 0 && errno != EEXIST) {
            qWarning().noquote() << "MakePrivateFolder : cannot make" << folder << ":"
                                 << qt_error_string(errno);
            made = false;
            break;
        }
        const int opened
            = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int openError = errno;
        ::close(parent);
        parent = opened;
        if (opened < 0) {
            qWarning().noquote() << "MakePrivateFolder :" << folder
                                 << "is not a folder (a link is not followed) :"
                                 << qt_error_string(openError);
            made = false;
            break;
        }
        if (::fchmod(parent, 0700) != 0) {
            qWarning().noquote() << "MakePrivateFolder : cannot make" << folder
                                 << "private :" << qt_error_string(errno);
            made = false;
            break;
        }
    }
    if (parent >= 0)
        ::close(parent);
    return made;
}

int CreateFreshPrivateFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        return -1;
    // O_EXCL refuses any name that exists again, a link included, so nothing is written through one.
    return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}
