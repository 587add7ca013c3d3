#pragma once
#include <QEvent>
#include <QPoint>
#include <QPointer>

class QMenu;

// Posted by the tool-bar property browser to itself when one of its tool buttons asks for its menu, so
// that the menu runs after the click has been handled. The menu belongs to the browser; the event only
// points at it. Main thread.
class ZDelayedMenuEvent : public QEvent
{
public:
    // Taken once before main.
    static const QEvent::Type RegisteredEventType;

    ZDelayedMenuEvent(QMenu* menu, const QPoint& globalPos);

    QPointer<QMenu> mMenu;
    // Where the menu opens, in global coordinates.
    QPoint mGlobalPos;
};
