#pragma once
#include <QString>

// Pages shipped beside the program are small; a larger file is not read.
constexpr qint64 TextFileSizeLimit = qint64(4) * 1024 * 1024;

// The whole content of a text file decoded as UTF-8; empty (with a log line) when it cannot be
// opened or holds more than TextFileSizeLimit bytes.
QString ReadTextFile(const QString& path);
