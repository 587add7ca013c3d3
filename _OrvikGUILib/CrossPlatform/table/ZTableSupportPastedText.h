#pragma once
#include <QByteArray>
#include <QStringList>
#include <QVector>

namespace ZTableSupport {
// Tab-separated text from the clipboard, split for pasting into cells: lines of pieces, and the most
// pieces that one kept line has. Outside input: only what fits the target is kept.
struct PastedText
{
    QVector<QStringList> lines;
    int widest = 0;
    // Lines or pieces were left out because they lay beyond the limits.
    bool cut = false;
};

// Reads the bytes as UTF-8, or as UTF-16 or UTF-32 when a byte-order mark says so. Lines end at a line
// feed, a carriage return or both; an end at the very end opens no further line, so empty bytes give
// no line and a lone line feed one empty line. Every tab separates pieces and empty pieces are kept.
// Only the first maxPieces pieces of a line and the first maxLines lines are kept. GUI thread or any.
PastedText ReadPastedText(const QByteArray& bytes, int maxPieces, int maxLines);
} // namespace ZTableSupport
