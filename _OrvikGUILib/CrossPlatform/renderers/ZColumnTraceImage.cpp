/*
 * Keeps the vertical extent of a line for each pixel column and turns the extents into opaque
 * pixels in a separate step. Reset sizes the per-column arrays and the image together; until then
 * a line leaves nothing. MoveTo and LineTo only widen extents and note the range of columns that
 * grew, PaintChanges paints that range and empties it, and DrawOnto copies what has been painted
 * so far. A line added after the last PaintChanges is therefore missing from DrawOnto.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/ZColumnTraceImage.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <climits>
#include <cmath>

void ZColumnTraceImage::Reset(const QSize& size)
{
    const size_t columns = size_t(std::max(0, size.width()));
    if (mImage.size() != size || mImage.format() != QImage::Format_ARGB32_Premultiplied
        || mPaintedTop.size() != columns) {
        mImage = size.isEmpty() ? QImage() : QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (!mImage.isNull())
            mImage.fill(Qt::transparent);
    } else if (!mPainted.isEmpty()) {
        // Same size: only the pixels painted since the last clear are not transparent.
        uchar* bits = mImage.bits();
        const qsizetype stride = mImage.bytesPerLine();
        for (int column = mPainted.left(); column <= mPainted.right(); ++column) {
            for (int y = mPaintedTop[size_t(column)]; y <= mPaintedBottom[size_t(column)]; ++y)
                reinterpret_cast<quint32*>(bits + stride * y)[column] = 0u;
        }
    }
    // Only now, after the clearing above has read them, may the painted rows be forgotten;
    // assigned earlier, they would leave the old line in the image. INT_MAX over INT_MIN marks a
    // column with nothing painted, which the clearing loop then skips.
    mPaintedTop.assign(columns, INT_MAX);
    mPaintedBottom.assign(columns, INT_MIN);
    mPainted = QRect();
    mTop.assign(columns, HUGE_VAL);
    mBottom.assign(columns, -HUGE_VAL);
    mChangedFrom = 0;
    mChangedTo = -1;
    mHasPen = false;
}

void ZColumnTraceImage::MoveTo(const QPointF& point)
{
    mPen = point;
    mHasPen = std::isfinite(point.x()) && std::isfinite(point.y());
}

void ZColumnTraceImage::LineTo(const QPointF& point)
{
    if (!mHasPen) {
        MoveTo(point);
        return;
    }
    // A non-finite point lifts the pen, and the next finite one only sets it down again, so the
    // line has a gap there instead of a bridge.
    if (!std::isfinite(point.x()) || !std::isfinite(point.y())) {
        mHasPen = false;
        return;
    }
    QPointF from = mPen, to = point;
    // Stored before the ends are swapped, so that the next segment starts at the point given and
    // not at the right-hand end.
    mPen = point;
    if (from.x() > to.x())
        std::swap(from, to);
    const int width = int(mTop.size());
    // Clamped before converting: a point far off the image must not overflow the column.
    const double firstColumn = std::floor(std::max(from.x(), -1.0));
    const double lastColumn = std::floor(std::min(to.x(), double(width)));
    if (lastColumn < 0.0 || firstColumn >= width)
        return;
    // Both ends over one column (most segments of a reduced line): its part is the whole segment.
    if (firstColumn == lastColumn) {
        Widen(int(firstColumn), from.y(), to.y());
        return;
    }
    const int first = std::max(0, int(firstColumn));
    const int last = std::min(width - 1, int(lastColumn));
    const double dx = to.x() - from.x();
    if (!(dx > 0.0)) {
        Widen(first, from.y(), to.y());
        return;
    }
    const double slope = (to.y() - from.y()) / dx;
    // From (1.5, 10) to (3.5, 30) the slope is 10: column 1 gets 10 to 15, column 2 gets 15 to 25
    // and column 3 gets 25 to 30. Neighbouring runs share the height at their common edge, so a
    // steep line has no holes.
    for (int column = first; column <= last; ++column) {
        // The part of the line over this column.
        const double left = std::max(from.x(), double(column));
        const double right = std::min(to.x(), double(column + 1));
        const double y1 = left <= from.x() ? from.y() : from.y() + slope * (left - from.x());
        const double y2 = right >= to.x() ? to.y() : from.y() + slope * (right - from.x());
        Widen(column, y1, y2);
    }
}

void ZColumnTraceImage::Widen(int column, double y1, double y2)
{
    const double low = std::min(y1, y2);
    const double high = std::max(y1, y2);
    double& top = mTop[size_t(column)];
    double& bottom = mBottom[size_t(column)];
    if (low >= top && high <= bottom)
        return;
    top = std::min(top, low);
    bottom = std::max(bottom, high);
    if (mChangedFrom > mChangedTo) {
        mChangedFrom = column;
        mChangedTo = column;
    } else {
        mChangedFrom = std::min(mChangedFrom, column);
        mChangedTo = std::max(mChangedTo, column);
    }
}

bool ZColumnTraceImage::GetRun(int column, int& top, int& bottom) const
{
    if (column < 0 || column >= int(mTop.size()) || mTop[size_t(column)] > mBottom[size_t(column)])
        return false;
    // Clamped to one row beyond either edge before the conversion, since a far-off double does not
    // fit an int. An extent of 3.2 to 5.9 gives rows 3 to 5, both included.
    const double lowest = -1.0, highest = double(mImage.height());
    top = int(std::floor(std::min(std::max(mTop[size_t(column)], lowest), highest)));
    bottom = int(std::floor(std::min(std::max(mBottom[size_t(column)], lowest), highest)));
    return true;
}

bool ZColumnTraceImage::IsDashOn(int column, int thickness, const QVector<qreal>& dashes) const
{
    qreal period = 0.0;
    for (qreal length : dashes)
        period += length * thickness;
    if (dashes.size() < 2 || !(period > 0.0))
        return true;
    // Measured from column 0 of the image and not from the start of the line, so the pattern stays
    // in step however many calls paint it. With dashes 4 and 2 at thickness 2 the period is 12:
    // column 9 leaves 1 after the first 8 and ends in the second length, which is off.
    qreal at = std::fmod(qreal(column), period);
    for (int i = 0; i < dashes.size(); ++i) {
        at -= dashes[i] * thickness;
        if (at < 0.0)
            return i % 2 == 0;
    }
    return true;
}

void ZColumnTraceImage::PaintChanges(QRgb colour, int thickness, const QVector<qreal>& dashes)
{
    if (mImage.isNull() || mChangedFrom > mChangedTo) {
        mChangedFrom = 0;
        mChangedTo = -1;
        return;
    }
    thickness = std::max(1, thickness);
    const quint32 pixel = 0xFF000000u | (colour & 0x00FFFFFFu);
    const int width = mImage.width();
    const int height = mImage.height();
    // A thick line is a square pen of the thickness, centred where a thin one would be.
    const int before = (thickness - 1) / 2;
    // Thickness 4 reaches 1 pixel before and 2 after, so column 10 paints columns 9 to 12;
    // thickness 1 paints the column alone.
    const int after = thickness / 2;
    uchar* bits = mImage.bits();
    const qsizetype stride = mImage.bytesPerLine();
    for (int column = mChangedFrom; column <= mChangedTo; ++column) {
        int top = 0, bottom = 0;
        if (!GetRun(column, top, bottom) || !IsDashOn(column, thickness, dashes))
            continue;
        const int x0 = std::max(0, column - before);
        const int x1 = std::min(width - 1, column - before + thickness - 1);
        const int y0 = std::max(0, top - before);
        const int y1 = std::min(height - 1, bottom + after);
        if (x0 > x1 || y0 > y1)
            continue;
        for (int y = y0; y <= y1; ++y) {
            auto* line = reinterpret_cast<quint32*>(bits + stride * y);
            std::fill(line + x0, line + x1 + 1, pixel);
        }
        // The pen spills into neighbouring columns, so the rows are noted for each column it
        // touched; Reset clears by these and would otherwise leave the fringe behind.
        for (int x = x0; x <= x1; ++x) {
            mPaintedTop[size_t(x)] = std::min(mPaintedTop[size_t(x)], y0);
            mPaintedBottom[size_t(x)] = std::max(mPaintedBottom[size_t(x)], y1);
        }
        mPainted |= QRect(QPoint(x0, y0), QPoint(x1, y1));
    }
    mChangedFrom = 0;
    mChangedTo = -1;
}

void ZColumnTraceImage::DrawOnto(QPainter& painter, const QPointF& at) const
{
    const QTransform& transform = painter.worldTransform();
    // Drawn over, with a whole-pixel shift, each pixel lands on one pixel and the transparent rest changes
    // nothing; any other transform may filter across the edges of the part, and gets the whole image.
    const bool wholePixels = painter.compositionMode() == QPainter::CompositionMode_SourceOver
        && transform.type() <= QTransform::TxTranslate
        && transform.dx() + at.x() == std::floor(transform.dx() + at.x())
        && transform.dy() + at.y() == std::floor(transform.dy() + at.y());
    if (!wholePixels) {
        painter.drawImage(at, mImage);
        return;
    }
    if (mPainted.isEmpty())
        return;
    // The target moves by the corner of the painted box, so the part lands where the whole image
    // would put it.
    painter.drawImage(at + QPointF(mPainted.topLeft()), mImage, QRectF(mPainted));
}
