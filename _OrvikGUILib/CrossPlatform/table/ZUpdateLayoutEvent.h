#pragma once
#include <QEvent>

// Posted to a data table when one of its sections changed size, so that the layout runs after the
// section's own code has finished. Its type is registered once.
class ZUpdateLayoutEvent : public QEvent
{
public:
    ZUpdateLayoutEvent();
    static QEvent::Type EventType();
};
