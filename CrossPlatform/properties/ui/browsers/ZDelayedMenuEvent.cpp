/*
 * Builds the event from a menu, held by a guarded pointer, and a global position, under a
 * registered type.
 */
#include "CrossPlatform/properties/ui/browsers/ZDelayedMenuEvent.h"

#include "framework/core/factory/RegisteredEventTypes.h"

#include <QMenu>

const QEvent::Type ZDelayedMenuEvent::RegisteredEventType = RegisteredEventTypes::ZDelayedMenuEvent();

ZDelayedMenuEvent::ZDelayedMenuEvent(QMenu* menu, const QPoint& globalPos)
    : QEvent(RegisteredEventType)
    , mMenu(menu)
    , mGlobalPos(globalPos)
{
}
