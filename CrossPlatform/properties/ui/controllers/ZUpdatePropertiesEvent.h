#pragma once
#include <QEvent>

// Posted by an object controller to itself, at high priority, when an observed object asks for its
// properties to be shown again; however many requests arrive before it is handled, one refresh
// follows. Main thread.
class ZUpdatePropertiesEvent : public QEvent
{
public:
    // Taken once before main.
    static const QEvent::Type RegisteredEventType;

    ZUpdatePropertiesEvent();
};
