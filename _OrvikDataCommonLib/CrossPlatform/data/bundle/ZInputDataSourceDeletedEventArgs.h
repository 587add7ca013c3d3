#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace ZData {
class IDataSource;

// The data source of a bundle input was deleted; recoverable while the user can still take the
// deletion back. A plain value; the source is not owned.
class ZInputDataSourceDeletedEventArgs : public ZEventArgs
{
public:
    ZInputDataSourceDeletedEventArgs() = default;
    ZInputDataSourceDeletedEventArgs(int32_t input, IDataSource* source, bool recoverable)
        : mInput(input)
        , mSource(source)
        , mRecoverable(recoverable)
    {
    }

    int32_t mInput = -1;
    IDataSource* mSource = nullptr;
    bool mRecoverable = false;
};
} // namespace ZData
