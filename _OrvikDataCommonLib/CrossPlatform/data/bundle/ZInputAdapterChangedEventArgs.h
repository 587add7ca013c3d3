#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "framework/core/events/ZEventArgs.h"

#include <cstdint>

namespace ZData {
// An adapter of a bundle input's chain was added, removed or changed. A plain value.
class ZInputAdapterChangedEventArgs : public ZEventArgs
{
public:
    ZInputAdapterChangedEventArgs() = default;
    ZInputAdapterChangedEventArgs(
        int32_t input, int32_t rank, const ZAdapterSetting& before, const ZAdapterSetting& requested)
        : mInput(input)
        , mRank(rank)
        , mBefore(before)
        , mRequested(requested)
    {
    }

    int32_t mInput = -1;
    int32_t mRank = 0;
    ZAdapterSetting mBefore;
    ZAdapterSetting mRequested;
};
} // namespace ZData
