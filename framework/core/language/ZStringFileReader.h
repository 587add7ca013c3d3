#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

class QIODevice;

// Reads the tab-separated text files beside the program (language string files, the calculator token
// file): bounded in size, decoded as UTF-8 unless a Unicode byte-order mark says otherwise, never in
// the locale's 8-bit encoding. Gives the lines that carry fields: comments (a leading "/") and empty
// lines are dropped, each line split at every tab with empty fields kept.
// Threading: stateless; any thread.
class ZStringFileReader
{
public:
    // Files larger than this are refused: the real tables are a few megabytes at most.
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

    // Reads the whole device into text. False (with a log line naming the caller) when the device is
    // not readable or larger than MaxFileBytes; an empty device gives true and an empty text.
    static bool ReadText(QIODevice& device, QString& text, const char* caller);

    // Splits text into lines ("\n", with a "\r" before it removed) and drops empty and comment lines.
    static QVector<QStringRef> DataLines(const QString& text);

    // Splits one line at every tab, keeping empty fields.
    static QVector<QStringRef> Fields(const QStringRef& line);
};
