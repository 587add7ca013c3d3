#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QFrame>

#include <memory>

class QLabel;
class ZTimer;
class ZTimerElapsedEventArgs;

// The small frame that briefly shows the newest journal snapshot over the main window; hidden until
// it is given a picture, and hidden again when its timer fires. The timer runs on the program's time
// source. Main thread.
class SnapshotOverlay : public QFrame, public ZEventHandlerHost
{
    Q_OBJECT

public:
    explicit SnapshotOverlay(QWidget* parent);
    ~SnapshotOverlay() override;

    QLabel* GetLabel() const { return mLabel; }
    // Shows the frame until the timer of that length fires.
    void ShowFor(int milliseconds);

private:
    void OnTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);

    QLabel* mLabel = nullptr;
    std::unique_ptr<ZTimer> mTimer;
};
