#pragma once
#include <QPair>
#include <QString>

class QMimeData;
class ZTableSection;

namespace ZTableSupport {
// The format of the dragged block of columns: the empty format name.
QString ColumnMoveFormat();
// The first and last column of the block, two big-endian 32-bit integers.
void WriteColumnMoveData(QMimeData& mime, const QPair<int, int>& columns);
// The dragged block read back from outside input: false (columns untouched) when the entry is
// missing or short, or unless 0 <= first <= last < columnCount.
bool ReadColumnMoveData(const QMimeData& mime, QPair<int, int>& columns, int columnCount);
// The whole payload of a drag of one column of the section: the block and the column's data token.
QMimeData* CreateColumnMoveMimeData(const ZTableSection& section, int column);
// The section whose column drag is running in this program, null when none: a drop is a move only
// when it comes from the table it lands on.
void SetColumnDragSource(const ZTableSection* section);
const ZTableSection* GetColumnDragSource();
} // namespace ZTableSupport
