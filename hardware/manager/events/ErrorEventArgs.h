#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace Korvel {
// A hardware error code (0 Ok, 1 GeneralError, 2 DataReadError, 3 DataOverflowError,
// 4 BadParameterValue, 5 FailedToStartSampling; 7 to 9 data out of a wireless sensor's range), the type
// code of the interface concerned (0 when not set) and whether a running sampling is to stop.
class ErrorEventArgs : public ZEventArgs
{
public:
    ErrorEventArgs() = default;
    ErrorEventArgs(int32_t errorCode, int32_t interfaceType, bool stopSampling)
        : mErrorCode(errorCode)
        , mInterfaceType(interfaceType)
        , mStopSampling(stopSampling)
    {
    }

    int32_t mErrorCode = 0;
    int32_t mInterfaceType = 0;
    bool mStopSampling = false;
};
} // namespace Korvel
