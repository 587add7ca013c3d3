#pragma once
#include <QVector>

class QColor;
class QLineF;
class QPainter;

// Paints a grid's lines as QPainter::drawLines does with a one pixel cosmetic pen, aliased. A line
// along a pixel row or column is filled as a one pixel wide rectangle: the same pixels, for a small part
// of the stroker's work. Any other line, and any other painter state, is stroked as given.
class ZGridLinePainter
{
public:
    static void Draw(QPainter& painter, const QVector<QLineF>& lines, const QColor& colour);
};
