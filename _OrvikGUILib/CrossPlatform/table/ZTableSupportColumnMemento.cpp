/*
 * Saves a column by copying its record and refreshing the copy's source token, which leaves the
 * caller's record alone.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnMemento.h"

namespace ZTableSupport {
ColumnMemento::ColumnMemento(int savedColumn, const ColumnRecord& savedRecord)
    : column(savedColumn)
    , record(savedRecord)
{
    record.info.RefreshSourceToken();
}
} // namespace ZTableSupport
