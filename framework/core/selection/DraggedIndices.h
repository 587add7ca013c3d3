#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>

// Helpers of dragging and moving selected items of a list. Pure functions, any thread.

// The drag data of a list of indices: a 32-bit count and each index as a 32-bit number, big-endian.
QByteArray EncodeDraggedIndices(const QList<int>& indices);
// Reads drag data back; false, with a log line, when the data is malformed or an index lies outside
// 0 to itemCount - 1.
bool DecodeDraggedIndices(const QByteArray& data, int itemCount, QList<int>& indices);

// The target of a dragged index dropped at a position.
int AdjustDropIndex(int draggedIndex, int dropPosition);

using MoveList = QList<QPair<int, int>>; // (from, to): take out at from, insert at to
// Single moves that bring the selected indices (in order) to the drop position.
MoveList ForwardMoveList(const QList<int>& selected, int dropPosition);
// The same moves undone: pairs swapped, in reverse order.
MoveList ReverseMoveList(const QList<int>& selected, int dropPosition);
