#include "_OrvikGUILib/CrossPlatform/graphtools/ZLineImageCache.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// The whole pixels a line touches at a pixel fraction, with room for its width, caps and antialiasing.
QRect PixelsOf(const QLineF& line, const QPointF& fraction, double penWidth)
{
    const double margin = std::ceil(std::max(1.0, penWidth)) + 2.0;
    const QRectF bounds = QRectF(line.p1(), line.p2())
                              .normalized()
                              .translated(fraction)
                              .adjusted(-margin, -margin, margin, margin);
    return QRect(QPoint(int(std::floor(bounds.left())), int(std::floor(bounds.top()))),
        QPoint(int(std::ceil(bounds.right())), int(std::ceil(bounds.bottom()))));
}

QRect TouchedPixels(const QImage& image)
{
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// A rectangle in the painter's (translating) coordinates.
bool IsRectangle(const QPainterPath& path)
{
    const int count = path.elementCount();
    if (count < 4 || count > 5)
        return false;
    QPointF corners[4];
    for (int i = 0; i < 4; ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.type != (i == 0 ? QPainterPath::MoveToElement : QPainterPath::LineToElement))
            return false;
        corners[i] = element;
    }
    if (count == 5 && QPointF(path.elementAt(4)) != corners[0])
        return false;
    // Four different corners joined by level and upright edges.
    for (int i = 0; i < 4; ++i) {
        const QPointF& from = corners[i];
        const QPointF& to = corners[(i + 1) % 4];
        if (from == to || from == corners[(i + 2) % 4] || (from.x() != to.x() && from.y() != to.y()))
            return false;
    }
    return true;
}

// Where laying images down gives the very pixels of drawing the lines: Qt's raster engine into 32-bit
// pixels, whole-pixel placement, plain source-over at full opacity, a solid pen no wider than a pixel
// (drawn line by line; a wider pen's lines are stroked as one outline, their overlaps covered once).
bool IsExactTarget(const QPainter* painter)
{
    const QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QPen& pen = painter->pen();
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.widthF() > 1.0)
        return false;
    if (painter->deviceTransform().type() > QTransform::TxTranslate
        || painter->worldTransform().type() > QTransform::TxTranslate)
        return false;
    const QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    // (Into unpremultiplied pixels the two ways round differently.)
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32;
}

} // namespace

bool ZLineImageCache::SameAsLast(
    const QPainter* painter, const QLineF* lines, int count, const QPointF& fraction) const
{
    if (!mKnown || count != mLines.size() || fraction != mFraction || painter->renderHints() != mHints
        || painter->pen() != mPen)
        return false;
    return std::equal(lines, lines + count, mLines.cbegin());
}

void ZLineImageCache::Remember(
    const QPainter* painter, const QLineF* lines, int count, const QPointF& fraction)
{
    mLines = QVector<QLineF>(lines, lines + count);
    mPen = painter->pen();
    mHints = painter->renderHints();
    mFraction = fraction;
    mKnown = true;
    mImagesMade = false;
    mImages.clear();
    mOffsets.clear();
}

void ZLineImageCache::MakeImages()
{
    mImagesMade = true;
    mImages.clear();
    mOffsets.clear();
    for (const QLineF& line : qAsConst(mLines)) {
        const QRect pixels = PixelsOf(line, mFraction, mPen.widthF());
        QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(mHints);
        painter.translate(mFraction - QPointF(pixels.topLeft()));
        painter.setPen(mPen);
        painter.drawLine(line);
        painter.end();
        // Only the pixels the line touched: blending a transparent pixel leaves the target as it is.
        const QRect touched = TouchedPixels(image);
        if (touched.isEmpty())
            continue;
        mImages.append(image.copy(touched));
        mOffsets.append(pixels.topLeft() + touched.topLeft());
    }
}

bool ZLineImageCache::Draw(QPainter* painter, const QLineF* lines, int count)
{
    mDrewFromImages = DrawFromImages(painter, lines, count);
    return mDrewFromImages;
}

bool ZLineImageCache::DrawFromImages(QPainter* painter, const QLineF* lines, int count)
{
    if (!painter || !lines || count <= 0 || !IsExactTarget(painter))
        return false;
    const QTransform device = painter->deviceTransform();
    const QPoint whole(int(std::floor(device.dx())), int(std::floor(device.dy())));
    const QPointF fraction(device.dx() - whole.x(), device.dy() - whole.y());
    if (!SameAsLast(painter, lines, count, fraction)) {
        Remember(painter, lines, count, fraction);
        return false;
    }
    // Near the device's edge, or that of a widget's repaint, Qt cuts the lines themselves before
    // blending, which the images cannot follow: those are drawn plainly. A rectangular clip only cuts
    // the blended runs of pixels, the same for both; any other would weigh the edge pixels.
    if (painter->hasClipping() && !IsRectangle(painter->clipPath()))
        return false;
    const QPaintEngine* engine = painter->paintEngine();
    const QPaintDevice* target = engine->paintDevice();
    QRectF allowed(0.0, 0.0, target->width(), target->height());
    const QRegion system = engine->systemClip();
    if (!system.isEmpty())
        allowed &= QRectF(system.boundingRect());
    for (const QLineF& line : qAsConst(mLines)) {
        if (!allowed.contains(QRectF(PixelsOf(line, fraction, mPen.widthF()).translated(whole))))
            return false;
    }
    if (!mImagesMade)
        MakeImages();
    painter->save();
    // The world origin moved onto the whole pixel under it: the images go down unscaled and unshifted.
    const QTransform world = painter->worldTransform();
    painter->setWorldTransform(
        QTransform::fromTranslate(world.dx() - fraction.x(), world.dy() - fraction.y()));
    for (int i = 0; i < mImages.size(); ++i)
        painter->drawImage(mOffsets.at(i), mImages.at(i));
    painter->restore();
    return true;
}
