#pragma once
#include "CrossPlatform/import/container/ZString.h"

#include <cstdint>

// One numbered item of a handheld compartment's item directory. A plain value; any thread.
struct HVXItem
{
    static constexpr uint32_t DataLength = 32;

    int32_t mId = 0;
    ZString mName;
    ZString mSecondText;
    int32_t mValue = 0;
    bool mFlag = false;
    // Present in the file only when the flag is set.
    uint8_t mData[DataLength] = {};
};
