#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCell.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRecords.h"

#include <QHash>

// The remapping of a table keyed by (row, column) after columns or rows were inserted, removed or
// moved: a new table is built from the old one, each record keeping its content under a changed,
// the same, or no key. A key part of -2 is never changed. GUI thread.
namespace ZTableSupport {
// A dropped cell record deletes the widget and object it owns; other records go without more ado.
void DropRecord(CellRecord& record);
inline void DropRecord(ColumnRecord&)
{
}
inline void DropRecord(RowRecord&)
{
}

// Part -> new part, or false to drop the record.
// Table is a QHash<Cell, Record>.
template <typename Table, typename Remap> void RemapTable(Table& table, bool rows, Remap remap)
{
    Table result;
    result.reserve(table.size());
    for (auto it = table.begin(); it != table.end(); ++it) {
        Cell key = it.key();
        int& part = rows ? key.row : key.column;
        if (part == -2) {
            result.insert(key, it.value());
            continue;
        }
        if (remap(part))
            result.insert(key, it.value());
        else
            DropRecord(it.value());
    }
    table.swap(result);
}

inline bool InsertShift(int& part, int position, int count)
{
    if (part >= position)
        part += count;
    return true;
}

inline bool RemoveShift(int& part, int position, int count)
{
    if (part < position)
        return true;
    if (part < position + count)
        return false;
    part -= count;
    return true;
}

inline bool MoveShift(int& part, int first, int last, int to)
{
    const int n = last - first + 1;
    if (to > first) {
        if (part >= first && part <= last)
            part += to - last - 1;
        else if (part > last && part < to)
            part -= n;
    } else {
        if (part >= first && part <= last)
            part += to - first;
        else if (part >= to && part < first)
            part += n;
    }
    return true;
}

template <typename Table> void InsertColumnsIntoTable(Table& table, int position, int count)
{
    RemapTable(table, false, [=](int& c) { return InsertShift(c, position, count); });
}

template <typename Table> void RemoveColumnsFromTable(Table& table, int position, int count)
{
    RemapTable(table, false, [=](int& c) { return RemoveShift(c, position, count); });
}

template <typename Table> void MoveColumnsInTable(Table& table, int first, int last, int to)
{
    RemapTable(table, false, [=](int& c) { return MoveShift(c, first, last, to); });
}

template <typename Table> void InsertRowsIntoTable(Table& table, int position, int count)
{
    RemapTable(table, true, [=](int& r) { return InsertShift(r, position, count); });
}

template <typename Table> void RemoveRowsFromTable(Table& table, int position, int count)
{
    RemapTable(table, true, [=](int& r) { return RemoveShift(r, position, count); });
}
} // namespace ZTableSupport
