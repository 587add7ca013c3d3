/*
 * Gives each event the type that static initialisation took from the registry of event types.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDelayedResizeEvent.h"

#include "framework/core/factory/RegisteredEventTypes.h"

const QEvent::Type ZDelayedResizeEvent::RegisteredEventType = RegisteredEventTypes::ZDelayedResizeEvent();

ZDelayedResizeEvent::ZDelayedResizeEvent()
    : QEvent(RegisteredEventType)
{
}
