#pragma once
#include <QEvent>

// Posted by a widget to itself when its height must follow its text once the current resize is over;
// it carries nothing. Its type is taken once before main and shared by every widget that resizes so.
class ZDelayedResizeEvent : public QEvent
{
public:
    static const QEvent::Type RegisteredEventType;

    ZDelayedResizeEvent();
};
