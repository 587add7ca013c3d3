#pragma once
#include <QEvent>

// What the scanner's timers post to the scanner, so that a timer's elapse never changes the scan's
// state itself: the event loop delivers it later and the scanner looks again. Main thread.
class ExperimentSetupBLEScannerEvent : public QEvent
{
public:
    enum Kind : qint32 { RefreshTick = 0, TimeOut = 1 };

    // Taken once before main.
    static const QEvent::Type RegisteredEventType;

    explicit ExperimentSetupBLEScannerEvent(qint32 kind);

    qint32 GetKind() const { return mKind; }

private:
    qint32 mKind;
};
