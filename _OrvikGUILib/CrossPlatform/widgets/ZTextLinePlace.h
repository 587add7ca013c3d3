#pragma once
#include <QPointF>
#include <QRectF>
#include <Qt>

class QTextLine;

// Where QPainter::drawText puts one laid-out line in a box: placed by its natural size, moved
// sideways by its advance, and cut to the box when that natural size does not fit in it.
struct ZTextLinePlace
{
    ZTextLinePlace(const QTextLine& line, const QRectF& box, Qt::Alignment alignment);

    qreal mWidth = 0.0;
    qreal mHeight = 0.0;
    qreal mAdvance = 0.0;
    QPointF mOrigin;
    bool mCut = false;
};
