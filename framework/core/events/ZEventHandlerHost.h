#pragma once
#include <QMap>

class ZEventBase;

// Base of every listener: remembers each event that holds one of its delegates, so that its
// destruction removes them and no event ever calls a destroyed listener. Used on one thread at a
// time, with the events it listens to; no lock.
class ZEventHandlerHost
{
public:
    ZEventHandlerHost() = default;
    // A copy starts without subscriptions: the events hold delegates of the original only.
    ZEventHandlerHost(const ZEventHandlerHost&) noexcept { }
    ZEventHandlerHost& operator=(const ZEventHandlerHost&) noexcept { return *this; }
    virtual ~ZEventHandlerHost();

    void RegisterEvent(ZEventBase* event);
    void UnregisterEvent(ZEventBase* event);

private:
    QMap<ZEventBase*, ZEventBase*> mEvents;
};
