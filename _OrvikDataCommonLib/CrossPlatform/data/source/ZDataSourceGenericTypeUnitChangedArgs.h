#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace ZData {
class IDataSource;

// The generic type and the base unit of a data source were set together; carries the values before.
class ZDataSourceGenericTypeUnitChangedArgs : public ZEventArgs
{
public:
    ZDataSourceGenericTypeUnitChangedArgs(IDataSource* source, int32_t oldGenericType, int32_t oldBaseUnit)
        : mSource(source)
        , mOldGenericType(oldGenericType)
        , mOldBaseUnit(oldBaseUnit)
    {
    }

    IDataSource* mSource;
    int32_t mOldGenericType;
    int32_t mOldBaseUnit;
};
} // namespace ZData
