#include "_OrvikGUILib/CrossPlatform/table/ZUpdateLayoutEvent.h"

ZUpdateLayoutEvent::ZUpdateLayoutEvent()
    : QEvent(EventType())
{
}

QEvent::Type ZUpdateLayoutEvent::EventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}
