#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

#include <cstdint>

namespace ZData {
// A parameter of a run or trial group was defined, deleted or restored.
class ZDataGroupParameterEventArgs : public ZEventArgs
{
public:
    ZDataGroupParameterEventArgs(int32_t group, const QUuid& parameterId)
        : Group(group)
        , ParameterId(parameterId)
    {
    }

    int32_t Group;
    QUuid ParameterId;
};
} // namespace ZData
