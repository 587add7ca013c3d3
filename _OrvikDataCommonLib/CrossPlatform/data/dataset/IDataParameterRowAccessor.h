#pragma once

#include <QUuid>
#include <QVariant>

#include <cstdint>

namespace ZData {
// Read access to the values of one run or trial row, also of a removed one. Main thread only.
class IDataParameterRowAccessor
{
public:
    virtual ~IDataParameterRowAccessor() = default;
    // 5 when there is no row, 6 when the row has no entry for the parameter, otherwise 0.
    virtual int32_t GetValue(const QUuid& parameterId, QVariant& value) const = 0;
};
} // namespace ZData
