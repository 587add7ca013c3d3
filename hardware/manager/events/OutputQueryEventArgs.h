#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IOutput;

// Query: may this output be removed? Preset true; false counts it, and its interface, as in use.
class OutputQueryEventArgs : public ZEventArgs
{
public:
    OutputQueryEventArgs() = default;
    explicit OutputQueryEventArgs(IOutput* output)
        : mOutput(output)
        , mAllowed(true)
    {
    }

    IOutput* mOutput = nullptr;
    bool mAllowed = false;
};
} // namespace Korvel
