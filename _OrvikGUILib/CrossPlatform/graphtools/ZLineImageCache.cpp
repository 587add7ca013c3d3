#include "_OrvikGUILib/CrossPlatform/graphtools/ZLineImageCache.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/RasterBlendTarget.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QRgba64>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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
    const int width = image.width();
    const int height = image.height();
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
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

// Where laying images down gives the very pixels of drawing the lines: a plain raster target and a
// solid pen no wider than a pixel (drawn line by line; a wider pen's lines are stroked as one outline,
// their overlaps covered once).
bool IsExactTarget(const QPainter* painter)
{
    if (!IsPlainRasterBlendTarget(painter))
        return false;
    const QPen& pen = painter->pen();
    return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.widthF() <= 1.0;
}

// Whether every pixel of the image is the colour: a line drawn at full cover all along, as a thin line
// without antialiasing is. Such a line is laid down as a fill of the colour, which blends each pixel
// the same way without reading an image, and at a fraction of the cost for an upright one.
bool IsSolid(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(row, row + image.width(), [colour](QRgb pixel) { return pixel == colour; }))
            return false;
    }
    return true;
}

// Pixels kept at each end of a long level or upright line when its image is made from a piece.
constexpr int LineEndPixels = 8;

// A level or upright line long enough to be made from a short piece of itself: its pixels are the
// same all along but for its two ends.
bool IsRepeatable(const QLineF& line)
{
    const double length = std::abs(line.dx()) + std::abs(line.dy());
    return (line.dx() == 0.0 || line.dy() == 0.0) && std::isfinite(length) && length > 4 * LineEndPixels;
}

bool IsLevelOrUpright(const QLineF& line)
{
    return (line.dx() == 0.0 || line.dy() == 0.0) && std::isfinite(std::abs(line.dx()) + std::abs(line.dy()));
}

// Where a line's pixels are drawn: the line itself, or for a long level or upright one a piece of it
// shortened by whole pixels at its far end, whose middle is later repeated out to the full length.
struct LineJob
{
    QLineF drawn;
    QRect pixels; // of the drawn line, from the whole pixel under the painter's origin
    QRect full; // of the whole line
    bool fromPiece = false;
    int top = 0; // its first row in the shared image
};

LineJob JobOf(const QLineF& line, const QPointF& fraction, double penWidth)
{
    LineJob job;
    job.drawn = line;
    job.full = PixelsOf(line, fraction, penWidth);
    job.pixels = job.full;
    if (!IsRepeatable(line))
        return job;
    job.fromPiece = true;
    const bool level = line.dy() == 0.0;
    const int length = level ? job.full.width() : job.full.height();
    const int cut = length - (2 * LineEndPixels + 1);
    // The end with the larger coordinate moves; the pixels' top-left stays.
    const QPointF step = level ? QPointF(cut, 0.0) : QPointF(0.0, cut);
    if ((level ? line.p2().x() >= line.p1().x() : line.p2().y() >= line.p1().y()))
        job.drawn.setP2(line.p2() - step);
    else
        job.drawn.setP1(line.p1() - step);
    job.pixels = QRect(job.full.topLeft(),
        level ? QSize(length - cut, job.full.height()) : QSize(job.full.width(), length - cut));
    return job;
}

// A long level or upright line's touched pixels from its piece's, from the top-left of the line's
// pixels; both ends keep their own pixels. Empty where the line touches no pixel.
QImage ImageFromPiece(const LineJob& job, const QImage& piece, QPoint& offset)
{
    const QRect touched = TouchedPixels(piece);
    if (touched.isEmpty())
        return QImage();
    const bool level = job.drawn.dy() == 0.0;
    const int length = level ? job.full.width() : job.full.height();
    const int cut = length - (2 * LineEndPixels + 1);
    // A place along the full line and the piece's place that holds its pixels.
    const auto inPiece = [&](int at) {
        return at < LineEndPixels ? at : (at >= length - LineEndPixels ? at - cut : LineEndPixels);
    };
    const QRect full = level ? touched.adjusted(0, 0, cut, 0) : touched.adjusted(0, 0, 0, cut);
    QImage image(full.size(), QImage::Format_ARGB32_Premultiplied);
    const uchar* pieceBits = piece.constBits();
    const qsizetype pieceStride = piece.bytesPerLine();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // The piece's columns or rows before the middle, the middle one, and those after it.
    const int first = LineEndPixels - (level ? full.left() : full.top());
    const int last = full.width() - (level ? full.right() + 1 - (length - LineEndPixels) : 0);
    for (int y = 0; y < full.height(); ++y) {
        const int pieceY = level ? full.top() + y : inPiece(full.top() + y);
        const QRgb* source = reinterpret_cast<const QRgb*>(pieceBits + pieceY * pieceStride) + full.left();
        QRgb* target = reinterpret_cast<QRgb*>(bits + y * stride);
        if (level && (first < 0 || last < first || last > full.width())) {
            for (int x = 0; x < full.width(); ++x)
                target[x] = source[inPiece(full.left() + x) - full.left()];
        } else if (level) {
            std::copy(source, source + first, target);
            std::fill(target + first, target + last, source[first]);
            std::copy(source + first + 1, source + first + 1 + (full.width() - last), target + last);
        } else if (full.width() <= 4) {
            // An upright line is a few pixels across: a call per row would cost more than its copy.
            target[0] = source[0];
            if (full.width() > 1)
                target[1] = source[1];
            if (full.width() > 2)
                target[2] = source[2];
            if (full.width() > 3)
                target[3] = source[3];
        } else {
            std::copy(source, source + full.width(), target);
        }
    }
    offset = job.full.topLeft() + full.topLeft();
    return image;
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
    mSolid.clear();
}

void ZLineImageCache::MakeImages()
{
    mImagesMade = true;
    mImages.clear();
    mOffsets.clear();
    mSolid.clear();
    // Every line (or piece) is drawn alone, each into rows of one shared image of its own: its pixels
    // come with room for width, caps and antialiasing, so no line reaches another's rows, and one
    // painter serves them all.
    std::vector<LineJob> jobs;
    jobs.reserve(mLines.size());
    int width = 0;
    int height = 0;
    for (const QLineF& line : qAsConst(mLines)) {
        LineJob job = JobOf(line, mFraction, mPen.widthF());
        job.top = height;
        height += job.pixels.height();
        width = std::max(width, job.pixels.width());
        jobs.push_back(job);
    }
    if (width <= 0 || height <= 0)
        return;
    QImage drawn(width, height, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setRenderHints(mHints);
        painter.setPen(mPen);
        for (const LineJob& job : jobs) {
            painter.setWorldTransform(QTransform::fromTranslate(
                mFraction.x() - job.pixels.left(), mFraction.y() - (job.pixels.top() - job.top)));
            painter.drawLine(job.drawn);
        }
    }
    // The pen's colour as the raster engine blends it, for a line as for a fill.
    const QRgb colour = qPremultiply(mPen.color().rgba64()).toArgb32();
    for (const LineJob& job : jobs) {
        // The job's rows, read in place.
        const QImage own(drawn.constScanLine(job.top), job.pixels.width(), job.pixels.height(),
            drawn.bytesPerLine(), QImage::Format_ARGB32_Premultiplied);
        if (job.fromPiece) {
            QPoint offset;
            const QImage image = ImageFromPiece(job, own, offset);
            if (image.isNull())
                continue;
            mImages.append(image);
            mOffsets.append(offset);
            mSolid.append(IsSolid(image, colour));
            continue;
        }
        // Only the pixels the line touched: blending a transparent pixel leaves the target as it is.
        const QRect touched = TouchedPixels(own);
        if (touched.isEmpty())
            continue;
        mImages.append(own.copy(touched));
        mOffsets.append(job.pixels.topLeft() + touched.topLeft());
        mSolid.append(IsSolid(mImages.last(), colour));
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
        // Images of long level and upright lines cost less than drawing them, and short ones beside
        // them (a box's sides) little more: made at once. Others are made only once the same lines
        // come again.
        if (!std::all_of(lines, lines + count, IsLevelOrUpright)
            || !std::any_of(lines, lines + count, IsRepeatable))
            return false;
    }
    // Near the device's edge Qt cuts the lines themselves before blending, which the images cannot
    // follow: those are drawn plainly. A widget's repaint and a rectangular clip only cut the blended
    // runs of pixels (Qt cuts lines at the device's own bounds whatever the clip, so that one line
    // looks the same in every repaint), the same for both; any other clip would weigh the edge pixels.
    if (painter->hasClipping() && !IsRectanglePath(painter->clipPath()))
        return false;
    const QPaintDevice* target = painter->paintEngine()->paintDevice();
    const QRectF allowed(0.0, 0.0, target->width(), target->height());
    for (const QLineF& line : qAsConst(mLines)) {
        if (!allowed.contains(QRectF(PixelsOf(line, fraction, mPen.widthF()).translated(whole))))
            return false;
    }
    if (!mImagesMade)
        MakeImages();
    // The world origin moved onto the whole pixel under it: the images go down unscaled and unshifted.
    const QTransform world = painter->worldTransform();
    const bool worldEnabled = painter->worldMatrixEnabled();
    painter->setWorldTransform(
        QTransform::fromTranslate(world.dx() - fraction.x(), world.dy() - fraction.y()));
    for (int i = 0; i < mImages.size(); ++i) {
        if (mSolid.at(i))
            painter->fillRect(QRect(mOffsets.at(i), mImages.at(i).size()), mPen.color());
        else
            painter->drawImage(mOffsets.at(i), mImages.at(i));
    }
    RestoreWorldTransform(painter, world, worldEnabled);
    return true;
}
