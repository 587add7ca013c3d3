#include "CrossPlatform/sensorsetup/DeviceIconLabel.h"

#include <QMouseEvent>

namespace {

constexpr int Side = 36;

} // namespace

DeviceIconLabel::DeviceIconLabel(QWidget* parent)
    : QLabel(parent)
{
}

QSize DeviceIconLabel::sizeHint() const
{
    return QSize(Side, Side);
}

QSize DeviceIconLabel::minimumSizeHint() const
{
    return QSize(Side, Side);
}

void DeviceIconLabel::mousePressEvent(QMouseEvent* event)
{
    emit DeviceIconLabelPressed();
    event->accept();
}

void DeviceIconLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}
