#pragma once
#include <QLabel>

// The picture of a wireless device row: 36 x 36, taking the mouse press for itself.
class DeviceIconLabel : public QLabel
{
    Q_OBJECT

public:
    explicit DeviceIconLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void DeviceIconLabelPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
