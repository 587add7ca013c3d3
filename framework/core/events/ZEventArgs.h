#pragma once

// Base of every event argument record. The raiser builds the record on its stack and passes it by
// reference; handlers must not keep it. Query events read back what the handlers wrote into it.
// Used on the thread that raises the event.
class ZEventArgs
{
public:
    ZEventArgs() = default;
    ZEventArgs(const ZEventArgs&) = default;
    ZEventArgs& operator=(const ZEventArgs&) = default;
    virtual ~ZEventArgs();
};
