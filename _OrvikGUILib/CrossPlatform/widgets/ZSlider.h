#pragma once
#include <QSlider>

// A slider on which a click in the groove moves the value straight to the clicked point, instead of
// paging towards it; a press on the handle drags as usual. The handle's leading edge goes to the
// click. Main thread only.
class ZSlider : public QSlider
{
    Q_OBJECT

public:
    explicit ZSlider(QWidget* parent = nullptr);
    ZSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
