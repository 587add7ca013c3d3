#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace ZData {
// A formula-driven source announces that a source it uses is about to change its type.
class ZDataSourceTypeChangingArgs : public ZEventArgs
{
public:
    ZDataSourceTypeChangingArgs(int32_t sourceType, const ZDataToken& token, int32_t newType)
        : mSourceType(sourceType)
        , mToken(token)
        , mNewType(newType)
    {
    }

    int32_t mSourceType;
    ZDataToken mToken;
    int32_t mNewType;
};
} // namespace ZData
