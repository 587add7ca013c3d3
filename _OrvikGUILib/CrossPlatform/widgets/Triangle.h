#pragma once
#include <QFrame>

// The small pointer that a menu shows between itself and the widget it was opened for: a tool window
// of its own, painted as a filled triangle whose base meets the menu. Owned by the menu.
class Triangle : public QFrame
{
    Q_OBJECT

public:
    // 0: the apex points up (the menu lies below its anchor); 1: it points down.
    enum Direction { PointsUp = 0, PointsDown = 1 };

    explicit Triangle(QWidget* parent = nullptr);

    void SetDirection(int direction);
    int GetDirection() const { return mDirection; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int mDirection = PointsUp;
};
