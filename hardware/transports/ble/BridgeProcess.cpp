#include "hardware/transports/ble/BridgeProcess.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int StartWaitMs = 5000;
constexpr int EndWaitMs = 2000;
constexpr int KillWaitMs = 1000;

// The program file a process runs, as the kernel links it; "" when it cannot be read (a process of
// another user, or one that has gone). A file replaced since the start carries " (deleted)".
QString ExecutableOf(const QString& pid)
{
    QString path = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    const QString replaced = QStringLiteral(" (deleted)");
    if (path.endsWith(replaced))
        path.chop(replaced.size());
    return path;
}

bool OwnedByMe(const QString& pid)
{
    struct stat status = {};
    const QByteArray procPath = QStringLiteral("/proc/%1").arg(pid).toLocal8Bit();
    return ::stat(procPath.constData(), &status) == 0 && status.st_uid == ::getuid();
}

// The parent of a process, from the fourth field of its stat line (after the name in parentheses,
// which may hold spaces); "" when it cannot be read.
QString ParentOf(const QString& pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray line = file.read(1024);
    const int nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return QString();
    const QList<QByteArray> fields = line.mid(nameEnd + 1).simplified().split(' ');
    return fields.size() > 1 ? QString::fromLatin1(fields.at(1)) : QString();
}

// Waits until the process has gone, at most the time given; true when it has.
bool WaitForEnd(int pidFd, int milliseconds)
{
    pollfd watch = { pidFd, POLLIN, 0 };
    int ready = 0;
    do {
        ready = ::poll(&watch, 1, milliseconds);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// SIGTERM, then SIGKILL when the process does not end in time.
bool EndProcess(pid_t pid)
{
    const int pidFd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (pidFd < 0)
        return errno == ESRCH;
    bool ended = ::kill(pid, SIGTERM) != 0 ? errno == ESRCH : WaitForEnd(pidFd, EndWaitMs);
    if (!ended)
        ended = ::kill(pid, SIGKILL) == 0 && WaitForEnd(pidFd, KillWaitMs);
    ::close(pidFd);
    return ended;
}

} // namespace

BridgeProcess::BridgeProcess()
    : BridgeProcess(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(ProgramName)))
{
}

BridgeProcess::BridgeProcess(const QString& programPath)
    : BridgeProcess(
        programPath, QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString())
{
}

BridgeProcess::BridgeProcess(const QString& programPath, const QString& launcherPath)
    : mProgramPath(programPath)
    , mLauncherPath(launcherPath)
{
}

BridgeProcess::~BridgeProcess()
{
    End();
}

void BridgeProcess::EndStaleBridges()
{
    const QString program = QFileInfo(mProgramPath).canonicalFilePath();
    if (program.isEmpty())
        return;
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QString launcher = QFileInfo(mLauncherPath).canonicalFilePath();
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool number = false;
        const qint64 id = pid.toLongLong(&number);
        if (!number || pid == self || ExecutableOf(pid) != program || !OwnedByMe(pid))
            continue;
        if (mProcess && mProcess->processId() == id)
            continue;
        // Another running copy of the main program started it: that copy's link lives on it.
        const QString parent = ParentOf(pid);
        if (!launcher.isEmpty() && !parent.isEmpty() && parent != self && ExecutableOf(parent) == launcher) {
            qDebug() << "BridgeProcess::EndStaleBridges : the bridge process" << id
                     << "belongs to the running program" << parent << "and is left alone";
            continue;
        }
        if (EndProcess(pid_t(id)))
            qDebug() << "BridgeProcess::EndStaleBridges : ended the stale bridge process" << id;
        else
            qWarning() << "BridgeProcess::EndStaleBridges : the stale bridge process" << id << "did not end";
    }
}

bool BridgeProcess::Start()
{
    End();
    mProcess = std::make_unique<QProcess>();
    mProcess->setProgram(mProgramPath);
    mProcess->setProcessChannelMode(QProcess::ForwardedChannels);
    mProcess->start();
    if (!mProcess->waitForStarted(StartWaitMs)) {
        qWarning().noquote() << "BridgeProcess::Start : the bridge program" << mProgramPath
                             << "did not start:" << mProcess->errorString();
        mProcess.reset();
        return false;
    }
    qDebug() << "BridgeProcess::Start : started the bridge, process" << mProcess->processId();
    return true;
}

void BridgeProcess::End()
{
    if (!mProcess)
        return;
    if (mProcess->state() != QProcess::NotRunning) {
        mProcess->terminate();
        if (!mProcess->waitForFinished(EndWaitMs)) {
            mProcess->kill();
            mProcess->waitForFinished(KillWaitMs);
        }
    }
    mProcess.reset();
}
