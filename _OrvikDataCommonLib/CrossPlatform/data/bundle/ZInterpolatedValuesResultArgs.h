#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/events/ZEventArgs.h"

#include <cstdint>
#include <vector>

namespace ZData {
// The answer to an interpolation request: the values of one input where another input passes the
// key. A plain value.
class ZInterpolatedValuesResultArgs : public ZEventArgs
{
public:
    ZInterpolatedValuesResultArgs() = default;
    ZInterpolatedValuesResultArgs(int32_t result, std::vector<ZDataValue> values, int32_t mode,
        const ZDataValue& key, bool fromWorker, bool lowerFound, bool higherFound)
        : mResult(result)
        , mValues(std::move(values))
        , mMode(mode)
        , mKey(key)
        , mFromWorker(fromWorker)
        , mLowerFound(lowerFound)
        , mHigherFound(higherFound)
    {
    }

    // A data error code: NoError, ValueNotFound, NoDataConnection, InvalidValue or a failed read's.
    int32_t mResult = 0;
    std::vector<ZDataValue> mValues;
    int32_t mMode = 0;
    ZDataValue mKey;
    bool mFromWorker = false;
    // Some x value lies below (above) the key.
    bool mLowerFound = false;
    bool mHigherFound = false;
};
} // namespace ZData
