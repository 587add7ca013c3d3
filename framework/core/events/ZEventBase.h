#pragma once

class ZEventHandlerHost;

// What every event offers its listeners' hosts: dropping all delegates of a host that is being
// destroyed. Single-threaded, like the whole event framework.
class ZEventBase
{
public:
    // Drops every delegate of the host; called only by the host's destructor.
    virtual void DisconnectHost(ZEventHandlerHost* host) = 0;

protected:
    ZEventBase() = default;
    ~ZEventBase() = default;
};
