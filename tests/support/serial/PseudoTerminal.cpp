/*
 * Opens the master side of a pseudo-terminal and moves bytes through it under a deadline. The
 * descriptor is non-blocking, so Write and Read wait in poll for the time that is left and retry.
 * A failed setup leaves mMaster at -1 and the slave path empty, so check IsValid before use.
 */
#include "tests/support/serial/PseudoTerminal.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal()
{
    mMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (mMaster < 0)
        return;
    char name[128] = {};
    // The slave must be granted and unlocked before a port can open it. Any failure closes the
    // master, so the object is never half set up.
    if (::grantpt(mMaster) != 0 || ::unlockpt(mMaster) != 0 || ::ptsname_r(mMaster, name, sizeof name) != 0) {
        ::close(mMaster);
        mMaster = -1;
        return;
    }
    mSlavePath = QFile::decodeName(name);
}

PseudoTerminal::~PseudoTerminal()
{
    CloseMaster();
}

SerialPortInfo PseudoTerminal::Info(quint16 vendorId, quint16 productId) const
{
    SerialPortInfo info;
    info.mPortName = mSlavePath;
    info.mSystemLocation = mSlavePath;
    info.mDescription = QStringLiteral("pseudo-terminal");
    // One non-zero id is enough to count as having USB ids.
    info.mHasUsbIds = vendorId != 0 || productId != 0;
    info.mVendorId = vendorId;
    info.mProductId = productId;
    return info;
}

bool PseudoTerminal::Write(const QByteArray& bytes, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(mMaster, bytes.constData() + written, size_t(bytes.size() - written));
        if (count > 0) {
            written += count;
            continue;
        }
        // A full buffer (EAGAIN) or a signal (EINTR) is worth a retry; any other error ends the
        // write.
        if (count < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd ready = { mMaster, POLLOUT, 0 };
        // A poll that times out returns 0, so one more write is tried before the expired deadline
        // ends the loop.
        if (deadline.hasExpired() || ::poll(&ready, 1, int(deadline.remainingTime())) < 0)
            return false;
    }
    return true;
}

QByteArray PseudoTerminal::Read(int count, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray bytes;
    char chunk[4096];
    while (bytes.size() < count && !deadline.hasExpired()) {
        pollfd ready = { mMaster, POLLIN, 0 };
        if (::poll(&ready, 1, int(deadline.remainingTime())) <= 0)
            continue;
        const ssize_t got = ::read(mMaster, chunk, sizeof chunk);
        if (got > 0)
            bytes.append(chunk, int(got));
        else if (got == 0 || (errno != EAGAIN && errno != EINTR))
            break;
    }
    // May hold fewer bytes than asked for, or more, as a chunk is appended whole: with count 3 and
    // 10 bytes waiting, all 10 can come back.
    return bytes;
}

void PseudoTerminal::CloseMaster()
{
    if (mMaster >= 0)
        ::close(mMaster);
    // Resetting the descriptor lets the destructor run after an explicit close without closing it
    // twice.
    mMaster = -1;
}
