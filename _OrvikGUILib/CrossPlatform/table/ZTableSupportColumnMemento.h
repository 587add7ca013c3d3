#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRecords.h"

#include <QDomDocument>

namespace ZTableSupport {
// The saved state of one column, taken and restored by the table's undo commands, which own it.
// Sections that keep more state derive from it or write into `document`. GUI thread.
class ColumnMemento
{
public:
    ColumnMemento(int savedColumn, const ColumnRecord& savedRecord);
    virtual ~ColumnMemento() = default;

    int column = -1;
    ColumnRecord record;
    QDomDocument document;
};
} // namespace ZTableSupport
