#include "_OrvikGUILib/CrossPlatform/plot/ZGridLinePainter.h"

#include <QColor>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {
// The stroker clips at the device's edges in its own way; lines that near them are left to it.
constexpr double LargestCoordinate = 1e6;

bool Usable(double value)
{
    return std::isfinite(value) && value >= 0.0 && value < LargestCoordinate;
}

// The pixels the cosmetic stroker sets for a line along a row or column: the cells its device end
// points fall in, both included.
bool FilledRect(const QPointF& a, const QPointF& b, QRect& rect)
{
    if (!Usable(a.x()) || !Usable(a.y()) || !Usable(b.x()) || !Usable(b.y()))
        return false;
    // A line shorter than a pixel may set none; the stroker tells.
    if (a.x() == b.x() && std::abs(a.y() - b.y()) >= 1.0) {
        const int top = int(std::floor(std::min(a.y(), b.y())));
        const int bottom = int(std::floor(std::max(a.y(), b.y())));
        rect = QRect(int(std::floor(a.x())), top, 1, bottom - top + 1);
        return true;
    }
    if (a.y() == b.y() && std::abs(a.x() - b.x()) >= 1.0) {
        const int left = int(std::floor(std::min(a.x(), b.x())));
        const int right = int(std::floor(std::max(a.x(), b.x())));
        rect = QRect(left, int(std::floor(a.y())), right - left + 1, 1);
        return true;
    }
    return false;
}
} // namespace

void ZGridLinePainter::Draw(QPainter& painter, const QVector<QLineF>& lines, const QColor& colour)
{
    QPen pen(colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter.setPen(pen);
    const QPaintEngine* engine = painter.paintEngine();
    const QTransform device = painter.deviceTransform();
    const bool fills = engine && engine->type() == QPaintEngine::Raster
        && device.type() <= QTransform::TxScale && device.m11() > 0.0 && device.m22() > 0.0
        && !painter.testRenderHint(QPainter::Antialiasing) && painter.opacity() == 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    if (!fills || lines.isEmpty()) {
        painter.drawLines(lines);
        return;
    }
    // One colour: a pixel two lines cross is blended twice whichever comes first.
    QVector<QLineF> stroked;
    QVector<QRect> filled;
    filled.reserve(lines.size());
    for (const QLineF& line : lines) {
        QRect rect;
        if (FilledRect(device.map(line.p1()), device.map(line.p2()), rect))
            filled.append(rect);
        else
            stroked.append(line);
    }
    if (!stroked.isEmpty())
        painter.drawLines(stroked);
    if (filled.isEmpty())
        return;
    painter.save();
    painter.resetTransform();
    // Below the world transform only a whole pixel offset (a widget's place in its window) may remain.
    const QTransform below = painter.deviceTransform();
    if (below.type() > QTransform::TxTranslate || below.dx() != std::round(below.dx())
        || below.dy() != std::round(below.dy())) {
        painter.restore();
        for (const QLineF& line : lines) {
            QRect rect;
            if (FilledRect(device.map(line.p1()), device.map(line.p2()), rect))
                painter.drawLine(line);
        }
        return;
    }
    const QPoint shift(int(below.dx()), int(below.dy()));
    for (const QRect& rect : qAsConst(filled))
        painter.fillRect(rect.translated(-shift), colour);
    painter.restore();
}
