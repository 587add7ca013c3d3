#include "framework/core/logging/LogHandler.h"

#include "framework/constants/LogFormats.h"
#include "framework/core/paths/PrivateFiles.h"
#include "framework/core/platform/PlatformUtilities.h"
#include "framework/core/settings/ProgramIdentity.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace {

// Trivially destructible, so a message logged during shut-down still finds it; a standard mutex so
// that the thread checker sees the lines' order.
std::mutex HandlerMutex;
QByteArray LineBuffer;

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
    const bool moved = ::dup2(fd, STDERR_FILENO) >= 0;
    ::close(fd);
    if (!moved) {
        qWarning() << "InstallLogHandler : cannot send standard error to" << path;
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(HandlerMutex);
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
}
