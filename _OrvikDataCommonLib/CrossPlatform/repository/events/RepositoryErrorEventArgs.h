#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace ZData {
// The repository failed during a collection.
class RepositoryErrorEventArgs : public ZEventArgs
{
public:
    // A data set failed to store its data.
    static constexpr int32_t StorageFailed = 1;

    explicit RepositoryErrorEventArgs(int32_t code)
        : mCode(code)
    {
    }

    int32_t mCode;
};
} // namespace ZData
