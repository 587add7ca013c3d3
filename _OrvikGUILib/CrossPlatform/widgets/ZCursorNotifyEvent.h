#pragma once
#include <QCursor>
#include <QEvent>

class QWidget;

// Sent by a data selector to its window whenever its own cursor changes, with a copy of that cursor.
// No receiver acts on it yet: it ends in the window's default event handling. Main thread.
class ZCursorNotifyEvent : public QEvent
{
public:
    // Taken once before main.
    static const QEvent::Type RegisteredEventType;

    ZCursorNotifyEvent(const QCursor& cursor, QWidget* selector);

    const QCursor& Cursor() const { return mCursor; }
    // Not owned.
    QWidget* Selector() const { return mSelector; }

private:
    QCursor mCursor;
    QWidget* mSelector;
};
