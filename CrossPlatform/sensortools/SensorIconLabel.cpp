/*
 * Turns the animated opacity into a style sheet border.
 */
#include "CrossPlatform/sensortools/SensorIconLabel.h"

#include <QColor>

SensorIconLabel::SensorIconLabel(const QIcon& icon, QWidget* parent)
    : QLabel(parent)
    , mIcon(icon)
{
}

SensorIconLabel::~SensorIconLabel() = default;

void SensorIconLabel::SetAlpha(double alpha)
{
    mAlpha = alpha;
    QColor white(255, 255, 255);
    // White only converts the fraction to a byte: 0.5 becomes 128.
    white.setAlphaF(qBound(0.0, alpha, 1.0));
    setStyleSheet(
        QStringLiteral("border: 2px solid rgba(148, 148, 148 ,%1); border-radius: 3px;").arg(white.alpha()));
    // Draws at once, without waiting for the event loop.
    repaint(rect());
}
