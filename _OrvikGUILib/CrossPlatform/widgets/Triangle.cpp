/*
 * Paints a small arrow in a frameless, translucent tool window. SetDirection picks the side of the
 * apex and asks for a repaint, and paintEvent works the shape out anew from the current size.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/Triangle.h"

#include <QPainter>
#include <QPolygon>

namespace {
const QColor TrianglePointerColor(QStringLiteral("#005596"));
}

Triangle::Triangle(QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("background:transparent;"));
}

void Triangle::SetDirection(int direction)
{
    // Any value other than PointsDown becomes PointsUp: 1 points down, 0 or 7 up.
    mDirection = direction == PointsDown ? PointsDown : PointsUp;
    update();
}

void Triangle::paintEvent(QPaintEvent*)
{
    const QRect r = rect();
    const int centre = r.center().x();
    QPolygon points;
    if (mDirection == PointsUp)
        points << r.bottomLeft() << QPoint(centre, r.top()) << r.bottomRight();
    else
        points << r.topLeft() << QPoint(centre, r.bottom()) << r.topRight();
    // The apex is added second in both directions, so the first and last points are the ends of
    // the base.
    const QPoint baseStart = points.first();
    const QPoint baseEnd = points.last();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::white);
    painter.setBrush(TrianglePointerColor);
    painter.drawPolygon(points, Qt::OddEvenFill);
    // Covers the white outline where the pointer meets the menu.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipping(false);
    painter.setPen(TrianglePointerColor);
    painter.drawLine(QPoint(baseStart.x() + 2, baseStart.y() - 1), QPoint(baseEnd.x() - 2, baseEnd.y() - 1));
    painter.drawLine(baseStart, QPoint(baseEnd.x() - 1, baseEnd.y()));
}
