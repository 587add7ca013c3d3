#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>
#include <QVariant>

#include <cstdint>

namespace ZData {
// A run or trial parameter's value changed: the parameter's data group, the parameter, the row (run or
// trial; null for a preset) and its number (0 when not looked up), and the old and new values.
class ZDataParameterValueChangedEventArgs : public ZEventArgs
{
public:
    ZDataParameterValueChangedEventArgs() = default;
    ZDataParameterValueChangedEventArgs(int32_t group, const QUuid& parameterId, const QUuid& rowId,
        uint32_t number, const QVariant& oldValue, const QVariant& newValue)
        : Group(group)
        , ParameterId(parameterId)
        , RowId(rowId)
        , Number(number)
        , OldValue(oldValue)
        , NewValue(newValue)
    {
    }

    int32_t Group = 0;
    QUuid ParameterId;
    QUuid RowId;
    uint32_t Number = 0;
    QVariant OldValue;
    QVariant NewValue;
};
} // namespace ZData
