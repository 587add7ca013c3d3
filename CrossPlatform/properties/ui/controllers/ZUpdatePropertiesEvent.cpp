/*
 * Gives each event the one type id that RegisteredEventTypes hands out, so a handler can compare
 * against RegisteredEventType.
 */
#include "CrossPlatform/properties/ui/controllers/ZUpdatePropertiesEvent.h"

#include "framework/core/factory/RegisteredEventTypes.h"

const QEvent::Type ZUpdatePropertiesEvent::RegisteredEventType
    = RegisteredEventTypes::ZUpdatePropertiesEvent();

ZUpdatePropertiesEvent::ZUpdatePropertiesEvent()
    : QEvent(RegisteredEventType)
{
}
