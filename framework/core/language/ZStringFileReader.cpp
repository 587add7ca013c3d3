/*
 * Turns a device into decoded text, and that text into lines and fields. A caller chains the three
 * steps: ReadText fills a QString, DataLines cuts it into lines and Fields cuts one line into
 * columns. Lines and fields are QStringRef views that own no characters, so the QString must
 * outlive them and stay unchanged while they are in use.
 */
#include "framework/core/language/ZStringFileReader.h"

#include <QDebug>
#include <QIODevice>
#include <QTextCodec>

bool ZStringFileReader::ReadText(QIODevice& device, QString& text, const char* caller)
{
    text.clear();
    if (!device.isOpen() || !device.isReadable()) {
        qWarning().noquote() << caller << ": the file is not open for reading";
        return false;
    }
    // Counts only what is left after the current position; exactly MaxFileBytes still passes.
    if (!device.isSequential() && device.size() - device.pos() > MaxFileBytes) {
        qWarning().noquote() << caller << ": the file is larger than" << MaxFileBytes
                             << "bytes and is not read";
        return false;
    }
    QByteArray bytes;
    if (!device.isSequential()) {
        bytes = device.read(device.size() - device.pos());
    } else {
        // Chunks, so that a device of unknown length never makes one large allocation up front.
        constexpr qint64 Chunk = 64 * 1024;
        qint64 total = 0;
        while (true) {
            bytes.resize(static_cast<int>(total + Chunk));
            const qint64 n = device.read(bytes.data() + total, Chunk);
            if (n <= 0)
                break;
            total += n;
            // Checked after each chunk, so the buffer never grows past MaxFileBytes plus one Chunk
            // and its size fits the int that resize takes.
            if (total > MaxFileBytes) {
                qWarning().noquote() << caller << ": the file is larger than" << MaxFileBytes
                                     << "bytes and is not read";
                return false;
            }
        }
        bytes.resize(static_cast<int>(total));
    }
    QTextCodec* utf8 = QTextCodec::codecForName("UTF-8");
    // Without a byte-order mark this returns the default passed in, utf8.
    QTextCodec* codec = QTextCodec::codecForUtfText(bytes, utf8);
    text = codec->toUnicode(bytes);
    // A byte-order mark decodes to U+FEFF at the start; it is not part of the first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return true;
}

QVector<QStringRef> ZStringFileReader::DataLines(const QString& text)
{
    QVector<QStringRef> lines;
    const QVector<QStringRef> all = text.splitRef(QLatin1Char('\n'), Qt::KeepEmptyParts);
    lines.reserve(all.size());
    for (QStringRef line : all) {
        // The "\r" goes first, so that a line holding nothing else counts as empty below.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.at(0) == QLatin1Char('/'))
            continue;
        lines.append(line);
    }
    return lines;
}

QVector<QStringRef> ZStringFileReader::Fields(const QStringRef& line)
{
    return line.split(QLatin1Char('\t'), Qt::KeepEmptyParts);
}
