/*
 * Packs the indices of dragged items into bytes, reads them back with checks against the receiving
 * list's size, and turns a drop into single moves. The move helpers give each position as it
 * stands in the list after the earlier moves have been made.
 */
#include "framework/core/selection/DraggedIndices.h"

#include <QDataStream>
#include <QDebug>

QByteArray EncodeDraggedIndices(const QList<int>& indices)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << qint32(indices.size());
    for (int index : indices)
        stream << qint32(index);
    return data;
}

bool DecodeDraggedIndices(const QByteArray& data, int itemCount, QList<int>& indices)
{
    indices.clear();
    QDataStream stream(data);
    stream.setByteOrder(QDataStream::BigEndian);
    qint32 count = -1;
    // Fewer than four bytes fail through the stream status. The product is taken in 64 bits, so a
    // huge count cannot wrap round to a matching size.
    stream >> count;
    // The count must agree with the bytes that follow it.
    if (stream.status() != QDataStream::Ok || count < 0 || qint64(count) * 4 != qint64(data.size()) - 4) {
        qWarning() << "DecodeDraggedIndices : malformed drag data of" << data.size() << "bytes";
        return false;
    }
    for (qint32 i = 0; i < count; ++i) {
        qint32 index = -1;
        stream >> index;
        if (index < 0 || index >= itemCount) {
            qWarning() << "DecodeDraggedIndices : dragged index" << index << "outside the" << itemCount
                       << "items";
            indices.clear();
            return false;
        }
        indices.append(index);
    }
    return true;
}

int AdjustDropIndex(int draggedIndex, int dropPosition)
{
    // Taking the item out first shifts those behind it: index 5 dropped at 2 goes to 2, index 2
    // dropped at 5 goes to 4.
    return dropPosition < draggedIndex ? dropPosition : dropPosition - 1;
}

MoveList ForwardMoveList(const QList<int>& selected, int dropPosition)
{
    // Needs ascending indices. With 1, 2 and 5 dropped at 4 the moves are (1, 3), (1, 3) and (5,
    // 4), since index 2 has become 1 once the first item left. An index equal to the drop position
    // needs no move but still takes its place through i.
    MoveList moves;
    int movedFromBefore = 0;
    for (int i = 0; i < selected.size(); ++i) {
        const int c = selected.at(i);
        if (c > dropPosition) {
            moves.append(qMakePair(c, dropPosition + i - movedFromBefore));
        } else if (c < dropPosition) {
            moves.append(qMakePair(c - movedFromBefore, dropPosition + i - movedFromBefore - 1));
            ++movedFromBefore;
        }
    }
    return moves;
}

MoveList ReverseMoveList(const QList<int>& selected, int dropPosition)
{
    MoveList moves;
    for (const auto& move : ForwardMoveList(selected, dropPosition))
        moves.prepend(qMakePair(move.second, move.first));
    return moves;
}
