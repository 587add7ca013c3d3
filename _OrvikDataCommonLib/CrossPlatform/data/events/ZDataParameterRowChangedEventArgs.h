#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

#include <cstdint>

namespace ZData {
class IDataParameterRowAccessor;

// A run or trial row was removed or restored: the row's group, id and number, and for a run row the
// values of the row concerned, readable only while the event is raised (not owned; null for trials).
class ZDataParameterRowChangedEventArgs : public ZEventArgs
{
public:
    ZDataParameterRowChangedEventArgs(
        int32_t group, const QUuid& rowId, uint32_t number, IDataParameterRowAccessor* row)
        : Group(group)
        , RowId(rowId)
        , Number(number)
        , Row(row)
    {
    }

    int32_t Group;
    QUuid RowId;
    uint32_t Number;
    IDataParameterRowAccessor* Row;
};
} // namespace ZData
