#pragma once
#include <QFrame>

class QLabel;

// The small frame that briefly shows the newest journal snapshot over the main window; hidden until
// it is given a picture, and hidden again when its timer fires. Main thread.
class SnapshotOverlay : public QFrame
{
    Q_OBJECT

public:
    explicit SnapshotOverlay(QWidget* parent);

    QLabel* GetLabel() const { return mLabel; }
    // Shows the frame until the timer of that length fires.
    void ShowFor(int milliseconds);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QLabel* mLabel = nullptr;
    int mTimerId = 0;
};
