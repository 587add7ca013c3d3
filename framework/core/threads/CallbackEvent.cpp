/*
 * Builds the event around a callback moved in, not copied.
 */
#include "framework/core/threads/CallbackEvent.h"

#include <utility>

CallbackEvent::CallbackEvent(ZCallback holder)
    : QEvent(EventType)
    , mHolder(std::move(holder))
{
}

CallbackEvent::~CallbackEvent() = default;
