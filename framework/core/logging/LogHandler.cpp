#include "framework/core/logging/LogHandler.h"

#include "framework/constants/LogFormats.h"
#include "framework/core/paths/PrivateFiles.h"
#include "framework/core/platform/PlatformUtilities.h"
#include "framework/core/settings/ProgramIdentity.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

// Trivially destructible, so a message logged during shut-down still finds it; a standard mutex so
// that the thread checker sees the lines' order.
std::mutex HandlerMutex;
QByteArray LineBuffer;
// Where standard error went before it was sent into the log (the terminal the program was started
// from, mostly), and the log's path, said there with the first message: under HandlerMutex.
int TerminalFd = -1;
QByteArray TerminalLogNote;
bool TerminalNoteSaid = false;
// The last warning: a fatal fault's cause is often the warning just before it (no display: Qt warns
// that it could not connect, then ends the program for want of a platform).
QByteArray LastWarningLine;

void WriteToTerminal(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        size -= size_t(written);
    }
}

// A fatal or critical message is one the person who started the program must see: the log file is
// not where they look.
void TellTheTerminal(QtMsgType type)
{
    if (type == QtWarningMsg)
        LastWarningLine = LineBuffer;
    if (TerminalFd < 0 || (type != QtCriticalMsg && type != QtFatalMsg))
        return;
    if (type == QtFatalMsg && !LastWarningLine.isEmpty())
        WriteToTerminal(TerminalFd, LastWarningLine.constData(), size_t(LastWarningLine.size()));
    WriteToTerminal(TerminalFd, LineBuffer.constData(), size_t(LineBuffer.size()));
    // Once: a fatal fault after a critical message names the same log.
    if (!TerminalNoteSaid) {
        TerminalNoteSaid = true;
        WriteToTerminal(TerminalFd, TerminalLogNote.constData(), size_t(TerminalLogNote.size()));
    }
}

const QString* FormatOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return &LogFormatDebug;
    case QtWarningMsg:
        return &LogFormatWarning;
    case QtCriticalMsg:
        return &LogFormatCritical;
    case QtFatalMsg:
        return &LogFormatFatal;
    case QtInfoMsg:
        return &LogFormatInfo;
    }
    return nullptr;
}

void FillPrefix(QString& prefix, quint32 tickMs, quint64 threadId)
{
    char text[48];
    const int length = std::snprintf(text, sizeof(text), "%03ld.%03ld %04ld", long((tickMs % 1000000) / 1000),
        long(tickMs % 1000), long(threadId % 10000));
    prefix = QLatin1String(text, qMin(length, int(sizeof(text)) - 1));
}
}

QString FormatLogPrefix(quint32 tickMs, quint64 threadId)
{
    QString prefix;
    FillPrefix(prefix, tickMs, threadId);
    return prefix;
}

namespace {
QString FormatLine(QtMsgType type, const QString& prefix, const QString& message, QString& cutBuffer)
{
    const QString* format = FormatOf(type);
    if (!format)
        return QString();
    const QString* text = &message;
    if (message.size() > LogMessageLimit) {
        cutBuffer.resize(0);
        cutBuffer.append(message.constData(), LogMessageLimit);
        text = &cutBuffer;
    }
    QString line = format->arg(prefix, *text);
    if (line.size() > LogLineLimit) {
        // Keep the line feed, or the next line would run on from this one.
        line.truncate(LogLineLimit - 1);
        line.append(QLatin1Char('\n'));
    }
    return line;
}
}

QString FormatLogLine(QtMsgType type, const QString& prefix, const QString& message)
{
    QString cutBuffer;
    return FormatLine(type, prefix, message, cutBuffer);
}

void LogMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Q_UNUSED(context);
    std::lock_guard<std::mutex> lock(HandlerMutex);
    // The kernel's thread id, as debuggers and ps show it.
    FillPrefix(LogPrefixBuffer, TickCount(), quint64(gettid()));
    const QString line = FormatLine(type, LogPrefixBuffer, message, LogMessageBuffer);
    LineBuffer = line.toUtf8();
    std::fwrite(LineBuffer.constData(), 1, size_t(LineBuffer.size()), stderr);
    std::fflush(stderr);
    TellTheTerminal(type);
    if (type == QtFatalMsg)
        std::abort();
}

QString GetLogFilePath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return QString();
    const QString relative = ProgramIdentity::OrganisationName + QLatin1Char('/') + LogApplicationName;
    if (!MakePrivateFolder(base, relative))
        return QString();
    return QDir::toNativeSeparators(
        base + QLatin1Char('/') + relative + QLatin1Char('/') + LogApplicationName + QStringLiteral(".Log"));
}

bool InstallLogHandler(const QString& applicationName)
{
    LogApplicationName = applicationName;
    const QString path = GetLogFilePath();
    if (path.isEmpty()) {
        qWarning() << "InstallLogHandler : no folder for the log file of" << applicationName;
        return false;
    }
    // Opened apart and moved onto descriptor 2, so standard error survives a failed open. Each run
    // starts a new file; a link planted at its name is removed, never written through.
    const int fd = CreateFreshPrivateFile(path);
    if (fd < 0) {
        qWarning() << "InstallLogHandler : cannot open the log file" << path;
        return false;
    }
    std::fflush(stderr);
    // A second install without a removal keeps the stream of the first, not the older log.
    int terminal = -1;
    {
        std::lock_guard<std::mutex> lock(HandlerMutex);
        if (TerminalFd < 0)
            terminal = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    }
    const bool moved = ::dup2(fd, STDERR_FILENO) >= 0;
    ::close(fd);
    if (!moved) {
        if (terminal >= 0)
            ::close(terminal);
        qWarning() << "InstallLogHandler : cannot send standard error to" << path;
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(HandlerMutex);
        if (terminal >= 0)
            TerminalFd = terminal;
        TerminalLogNote = QStringLiteral("%1: more in the log file %2\n").arg(applicationName, path).toUtf8();
        TerminalNoteSaid = false;
        LogMessageBuffer.reserve(8192);
        LogPrefixBuffer.reserve(24);
        LineBuffer.reserve(8192 * 3);
    }
    qInstallMessageHandler(LogMessageHandler);
    return true;
}

void RemoveLogHandler()
{
    qInstallMessageHandler(nullptr);
    std::lock_guard<std::mutex> lock(HandlerMutex);
    if (TerminalFd < 0)
        return;
    std::fflush(stderr);
    ::dup2(TerminalFd, STDERR_FILENO);
    ::close(TerminalFd);
    TerminalFd = -1;
}
