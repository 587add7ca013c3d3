#pragma once

namespace OrvikVideo {

// The base of the objects that need the system's component runtime for their lifetime; this
// platform has none to start, so it does nothing.
class ComInitializer
{
public:
    ComInitializer() = default;
    virtual ~ComInitializer() = default;

    bool mInitialized = false;
};

} // namespace OrvikVideo
