/*
 * Builds an event that holds its own copy of a cursor and a plain pointer to the selector it
 * concerns.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZCursorNotifyEvent.h"

#include "framework/core/factory/RegisteredEventTypes.h"

const QEvent::Type ZCursorNotifyEvent::RegisteredEventType = RegisteredEventTypes::ZCursorNotifyEvent();

ZCursorNotifyEvent::ZCursorNotifyEvent(const QCursor& cursor, QWidget* selector)
    : QEvent(RegisteredEventType)
    , mCursor(cursor)
    , mSelector(selector)
{
}
