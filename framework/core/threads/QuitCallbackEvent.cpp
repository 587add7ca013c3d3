/*
 * Builds the quitting event around a callback moved in, not copied.
 */
#include "framework/core/threads/QuitCallbackEvent.h"

#include <utility>

QuitCallbackEvent::QuitCallbackEvent(ZCallback holder)
    : QEvent(EventType)
    , mHolder(std::move(holder))
{
}

QuitCallbackEvent::~QuitCallbackEvent() = default;
