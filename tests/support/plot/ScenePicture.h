#pragma once

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSize>

// The scene's rectangle from the origin drawn on white without antialiasing, as the picture tests of
// the plots compare it.
inline QImage ScenePicture(QGraphicsScene& scene, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    scene.render(&painter, area, area);
    painter.end();
    return image;
}
