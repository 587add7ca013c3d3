#pragma once
#include "CrossPlatform/import/container/ZString.h"

#include <cstdint>
#include <memory>

// A flagged value of a compartment: a flags word, a number that is present when flag bit 2 is set,
// and an optional text. A plain value; any thread.
struct ZFlaggedValue
{
    static constexpr uint32_t HasValueFlag = 4;

    uint32_t mFlags = 0;
    double mValue = 0.0;
    std::unique_ptr<ZString> mText;
};
