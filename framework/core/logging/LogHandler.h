#pragma once
#include <QString>
#include <QtGlobal>

// The program's log: every Qt message becomes one timestamped line of a log file, which is also the
// redirected standard error stream. Fatal and critical lines also go to the stream standard error was
// before the install (the terminal the program was started from), the first of them and every fatal
// one followed by the log file's path; a fatal one comes after the last warning, often its cause.
// The handler serialises lines from all threads under its mutex; install and remove on the main
// thread.

// Stores the application name, starts a new log file readable by the user only (0600; a link at its
// name is removed, not followed) and sends standard error and every Qt message into it. False (and
// Qt's default output kept) when the file cannot be made.
bool InstallLogHandler(const QString& applicationName);

// <per-user data folder>/Orvik Durozidozo/<application>/<application>.Log; makes both folders
// private to the user (0700). Empty when there is no per-user data folder.
QString GetLogFilePath();

// Back to Qt's default output, standard error to where it went before the install.
void RemoveLogHandler();

void LogMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// "%03ld.%03ld %04ld": seconds and milliseconds of the tick count (modulo 1000 s), thread id modulo
// 10000.
QString FormatLogPrefix(quint32 tickMs, quint64 threadId);

// One line of the file: the kind's format filled with prefix and message, the message cut to
// LogMessageLimit characters and the line to LogLineLimit (still ending with a line feed).
// Empty for an unknown kind.
QString FormatLogLine(QtMsgType type, const QString& prefix, const QString& message);

constexpr int LogMessageLimit = 8169;
constexpr int LogLineLimit = 8191;
