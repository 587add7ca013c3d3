#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"

#include <QString>
#include <QtGlobal>

class QGraphicsSimpleTextItem;
class QGraphicsWidget;

// The elapsed time of a camera's own take, in the control bar's "mm:ss.hh" form, in the lower right
// corner over the page that shows the camera: counting from Start, hidden at Stop. It runs on the
// program's clock. Main thread only.
class RecordingClock : public ZEventHandlerHost
{
public:
    static constexpr int TickMs = 100;

    explicit RecordingClock(QGraphicsWidget* page);
    ~RecordingClock();
    RecordingClock(const RecordingClock&) = delete;
    RecordingClock& operator=(const RecordingClock&) = delete;

    void Start();
    void Stop();
    bool IsShown() const;
    QString GetText() const;
    // Keeps the time in the page's corner when the page changes size.
    void Place();

private:
    void OnTick(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void Show(qint64 milliseconds);

    QGraphicsWidget* mPage;
    QGraphicsSimpleTextItem* mText;
    ZTimer mTimer;
    qint64 mStartNs = 0;
};
