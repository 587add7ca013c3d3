/*
 * Decodes clipboard bytes and splits them in one pass into lines of tab-separated pieces, holding
 * to both limits. The text a, tab, b, CR LF, c gives two lines, [a, b] and [c], with widest 2.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportPastedText.h"

#include <QString>
#include <QTextCodec>

#include <algorithm>

namespace ZTableSupport {
PastedText ReadPastedText(const QByteArray& bytes, int maxPieces, int maxLines)
{
    PastedText pasted;
    if (bytes.isEmpty() || maxPieces <= 0 || maxLines <= 0) {
        // With no room at all, any bytes that were there count as cut.
        pasted.cut = !bytes.isEmpty();
        return pasted;
    }
    QTextCodec* codec = QTextCodec::codecForUtfText(bytes, QTextCodec::codecForName("UTF-8"));
    QString text = codec->toUnicode(bytes);
    // Not every codec drops the byte-order mark it was chosen by.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const int size = text.size();
    int position = 0;
    while (position < size) {
        // Tested only while text remains, so exactly maxLines lines with a closing line end are
        // not marked as cut.
        if (pasted.lines.size() == maxLines) {
            pasted.cut = true;
            break;
        }
        QStringList pieces;
        int start = position;
        // Scan one line; pieces past the limit are skipped without being copied.
        while (true) {
            // The size test comes first, so at() is not called past the end.
            const bool end = position == size || text.at(position) == QLatin1Char('\n')
                || text.at(position) == QLatin1Char('\r');
            if (end || text.at(position) == QLatin1Char('\t')) {
                if (pieces.size() < maxPieces)
                    pieces.append(text.mid(start, position - start));
                else
                    pasted.cut = true;
                if (end)
                    break;
                start = position + 1;
            }
            ++position;
        }
        // One line end: CR, LF or CR LF.
        if (position < size) {
            const bool carriageReturn = text.at(position) == QLatin1Char('\r');
            ++position;
            // Takes the LF of a CR LF pair too; left over, it would count as an empty line.
            if (carriageReturn && position < size && text.at(position) == QLatin1Char('\n'))
                ++position;
        }
        pasted.widest = std::max(pasted.widest, int(pieces.size()));
        pasted.lines.append(pieces);
    }
    return pasted;
}
} // namespace ZTableSupport
