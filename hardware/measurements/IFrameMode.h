#pragma once

namespace Korvel {
// The face through which the rest of the program reaches the hardware layer's triggered-capture
// settings; the hardware manager hands out its trigger state as this. Main thread.
class IFrameMode
{
public:
    virtual ~IFrameMode() = default;
};
} // namespace Korvel
