#include "framework/core/events/ZEventHandlerHost.h"

#include "framework/core/events/ZEventBase.h"

ZEventHandlerHost::~ZEventHandlerHost()
{
    // Walk a copy: a disconnect must not disturb the walk, and the copy is free until it would.
    const QMap<ZEventBase*, ZEventBase*> events = mEvents;
    for (ZEventBase* event : events)
        event->DisconnectHost(this);
}

void ZEventHandlerHost::RegisterEvent(ZEventBase* event)
{
    mEvents.insert(event, event);
}

void ZEventHandlerHost::UnregisterEvent(ZEventBase* event)
{
    mEvents.remove(event);
}
