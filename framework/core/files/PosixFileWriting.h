#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Writing through the system's calls where the caller must report the system's own error code.
// Any thread, on files no other thread writes.

// Writes all of data to fd, going on after interrupted calls. False with errno in error.
bool WriteAll(int fd, const char* data, qint64 size, int& error);

// Creates or truncates path (never through a symbolic link, owner-only rights for a new file) and
// writes bytes into it. False with errno in error; a partly written file is then removed.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, int& error);
