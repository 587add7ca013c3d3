/*
 * Wraps the open, write, close and unlink calls; WriteWholeFile opens the file and leaves the
 * looping to WriteAll, and each failure copies errno at once, before a later call can change it.
 */
#include "framework/core/files/PosixFileWriting.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

bool WriteAll(int fd, const char* data, qint64 size, int& error)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        // A short write is no error: after 60 of 100 bytes, the loop goes on with the other 40.
        data += written;
        size -= written;
    }
    return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, int& error)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool written = WriteAll(fd, bytes.constData(), bytes.size(), error);
    if (::close(fd) != 0 && written) {
        error = errno;
        written = false;
    }
    if (!written)
        ::unlink(native.constData());
    return written;
}
