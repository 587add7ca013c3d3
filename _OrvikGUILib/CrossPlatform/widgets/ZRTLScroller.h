#pragma once
#include <QScrollBar>

// The horizontal scroll bar that a view takes in place of its own when the application lays out right
// to left: dragging the handle and clicking the arrows move the content the way the mirrored layout
// shows it. The view that sets it as its horizontal scroll bar owns it. Main thread only.
class ZRTLScroller : public QScrollBar
{
    Q_OBJECT

public:
    explicit ZRTLScroller(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    qint32 mPressX = 0;
};
