#include "_OrvikGUILib/CrossPlatform/graphtools/ZGradientBandFill.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/RasterBlendTarget.h"

#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Pixels kept at each end of the piece: the partly covered edge pixel and whole ones beside it.
constexpr int BandEndPixels = 6;
// The repeated middle goes down in images this small, which stay in the processor's cache: of this
// many pixels, and for a band whose colours change along x at least this many rows (a narrow one
// takes more, as each image laid down costs a call's work besides its pixels).
constexpr int ChunkRows = 16;
constexpr int ChunkPixels = 16 * 1024;

} // namespace

struct ZGradientBandFill::PieceSource
{
    QRectF mRect;
    QLinearGradient mGradient;
    bool mAcrossX = false;
    QPointF mDeviceOrigin;
    QRect mClip;
    QRect mUsed;
    QPainter::RenderHints mHints;
    QPointF mBrushOrigin;

    bool operator==(const PieceSource& other) const;
};

ZGradientBandFill::ZGradientBandFill() = default;

ZGradientBandFill::~ZGradientBandFill() = default;

bool ZGradientBandFill::PieceSource::operator==(const PieceSource& other) const
{
    return mRect == other.mRect && mAcrossX == other.mAcrossX && mDeviceOrigin == other.mDeviceOrigin
        && mClip == other.mClip && mUsed == other.mUsed && mHints == other.mHints
        && mBrushOrigin == other.mBrushOrigin && mGradient == other.mGradient;
}

bool ZGradientBandFill::Fill(
    QPainter* painter, const QRectF& rect, const QLinearGradient& gradient, bool acrossX)
{
    mFilledFromImage = FillFromImage(painter, rect, gradient, acrossX);
    return mFilledFromImage;
}

bool ZGradientBandFill::FillFromImage(
    QPainter* painter, const QRectF& rect, const QLinearGradient& gradient, bool acrossX)
{
    if (!painter || !IsPlainRasterBlendTarget(painter) || gradient.coordinateMode() != QGradient::LogicalMode)
        return false;
    const QLineF axis(gradient.start(), gradient.finalStop());
    // The colours must stay the same along the rectangle's length.
    if (acrossX ? axis.dy() != 0.0 : axis.dx() != 0.0)
        return false;
    const QRectF r = rect.normalized();
    if (r.isEmpty() || !std::isfinite(r.left()) || !std::isfinite(r.top()) || !std::isfinite(r.right())
        || !std::isfinite(r.bottom()))
        return false;
    const QTransform device = painter->deviceTransform();
    const QRectF onDevice = r.translated(device.dx(), device.dy());
    // The pixels the fill may touch, with a pixel to spare on each side.
    const QRect pixels(QPoint(int(std::floor(onDevice.left())) - 1, int(std::floor(onDevice.top())) - 1),
        QPoint(int(std::ceil(onDevice.right())), int(std::ceil(onDevice.bottom()))));
    const int length = acrossX ? pixels.height() : pixels.width();
    if (length <= 4 * BandEndPixels)
        return false;

    // Qt cuts a fill at the device's and the clip's bounds before covering pixels. Across the band the
    // piece is cut at the same bounds; along it the band must lie within them.
    const QPaintEngine* engine = painter->paintEngine();
    const QPaintDevice* target = engine->paintDevice();
    QRect bounds(0, 0, target->width(), target->height());
    const QTransform world = painter->worldTransform();
    const bool worldEnabled = painter->worldMatrixEnabled();
    // World coordinates made device pixels: the clip is read, and the image laid down, in them.
    const QTransform onPixels = QTransform::fromTranslate(world.dx() - device.dx(), world.dy() - device.dy());
    if (painter->hasClipping()) {
        painter->setWorldTransform(onPixels);
        const bool rectangle = IsRectanglePath(painter->clipPath());
        // (The path comes in whole pixels whatever the clip; its bounds do not.)
        const QRectF clipOnDevice = painter->clipBoundingRect();
        RestoreWorldTransform(painter, world, worldEnabled);
        if (!rectangle)
            return false;
        const QRect whole = clipOnDevice.toRect();
        // A clip between pixels is no plain cut.
        if (QRectF(whole) != clipOnDevice)
            return false;
        bounds &= whole;
    }
    // A widget's repaint cuts the band's pixels one by one, the images' as the fill's; Qt cuts the fill
    // itself at the repaint's bounds too, which the images follow across the band and, whole pixels
    // being cut, along it.
    QRect shown = bounds;
    const QRegion system = engine->systemClip();
    if (!system.isEmpty())
        shown &= system.boundingRect();
    const QRect visible = pixels & shown;
    const QRect inBounds = pixels & bounds;
    if (visible.isEmpty()
        || (acrossX ? inBounds.height() != pixels.height() : inBounds.width() != pixels.width()))
        return false;

    // The piece: the rectangle shortened by whole pixels, so that both its ends fall on the pixels
    // they cover in the full fill. Across the band the piece keeps the device's own coordinates: the
    // gradient's colour of a pixel is worked out from them, and moved ones may round otherwise.
    const int ends = BandEndPixels;
    const int cut = length - 2 * ends;
    const QPoint shift = acrossX ? QPoint(0, pixels.top()) : QPoint(pixels.left(), 0);
    // As long as the target, whatever the clip: a narrower clip of a later paint keeps the piece,
    // which its own clip cuts as the fill is cut.
    const QSize pieceSize = acrossX ? QSize(target->width(), 2 * ends) : QSize(2 * ends, target->height());
    if (mPiece.size() != pieceSize) {
        mPiece = QImage(pieceSize, QImage::Format_ARGB32_Premultiplied);
        mPieceSource.reset();
    }
    // Across the band the piece is cut where the fill is; along it the whole piece is kept. A cut
    // beyond the band's own pixels cuts nothing of it: the piece is cut at most at them, so that a
    // repaint elsewhere across leaves the piece as it was.
    const QRect pieceClip = (acrossX ? QRect(visible.left(), bounds.top(), visible.width(), bounds.height())
                                     : QRect(bounds.left(), visible.top(), bounds.width(), visible.height()))
                                .translated(-shift);
    const QRect used = acrossX ? QRect(visible.left(), 0, visible.width(), 2 * ends)
                               : QRect(0, visible.top(), 2 * ends, visible.height());
    PieceSource source { r, gradient, acrossX, QPointF(device.dx(), device.dy()), pieceClip, used,
        painter->renderHints(), painter->brushOrigin() };
    if (!mPieceSource || !(source == *mPieceSource)) {
        mPieceSource.reset();
        for (int y = used.top(); y <= used.bottom(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(mPiece.scanLine(y));
            std::fill(line + used.left(), line + used.right() + 1, QRgb(0));
        }
        QPainter piece(&mPiece);
        piece.setClipRect(pieceClip);
        piece.setRenderHints(painter->renderHints());
        piece.setBrushOrigin(painter->brushOrigin());
        piece.setWorldTransform(QTransform::fromTranslate(device.dx() - shift.x(), device.dy() - shift.y()));
        const QRectF shortened = acrossX ? r.adjusted(0.0, 0.0, 0.0, -cut) : r.adjusted(0.0, 0.0, -cut, 0.0);
        piece.fillRect(shortened, gradient);
        mPieceSource = std::make_unique<PieceSource>(std::move(source));
    }

    // The full fill where it shows: the piece's two ends, and between them its last whole pixel of the
    // first end repeated, laid down a few rows at a time from a small image that stays in the cache.
    // Along the band, places from its first pixel: the part shown, and the ends and middle in it.
    const int from = acrossX ? visible.top() - pixels.top() : visible.left() - pixels.left();
    const int to = from + (acrossX ? visible.height() : visible.width());
    const int firstEnd = std::min(to, ends);
    const int middleFrom = std::max(from, ends);
    const int middleTo = std::min(to, length - ends);
    const int lastFrom = std::max(from, length - ends);
    painter->setWorldTransform(onPixels);
    if (acrossX) {
        const int width = visible.width();
        if (from < firstEnd) {
            painter->drawImage(QPointF(visible.left(), pixels.top() + from), mPiece,
                QRectF(used.left(), from, width, firstEnd - from));
        }
        const int middle = middleTo - middleFrom;
        if (middle > 0) {
            const int rows = std::min(middle, std::max(ChunkRows, ChunkPixels / std::max(1, width)));
            if (mImage.width() != width || mImage.height() != rows)
                mImage = QImage(width, rows, QImage::Format_ARGB32_Premultiplied);
            const QRgb* row = reinterpret_cast<const QRgb*>(mPiece.constScanLine(ends - 1)) + used.left();
            for (int y = 0; y < rows; ++y)
                std::copy(row, row + width, reinterpret_cast<QRgb*>(mImage.scanLine(y)));
            for (int y = 0; y < middle; y += rows) {
                painter->drawImage(QPointF(visible.left(), pixels.top() + middleFrom + y), mImage,
                    QRectF(0, 0, width, std::min(rows, middle - y)));
            }
        }
        if (lastFrom < to) {
            painter->drawImage(QPointF(visible.left(), pixels.top() + lastFrom), mPiece,
                QRectF(used.left(), lastFrom - cut, width, to - lastFrom));
        }
    } else {
        const int height = visible.height();
        if (from < firstEnd) {
            painter->drawImage(QPointF(pixels.left() + from, visible.top()), mPiece,
                QRectF(from, used.top(), firstEnd - from, height));
        }
        if (lastFrom < to) {
            painter->drawImage(QPointF(pixels.left() + lastFrom, visible.top()), mPiece,
                QRectF(lastFrom - cut, used.top(), to - lastFrom, height));
        }
        const int middle = middleTo - middleFrom;
        if (middle > 0) {
            const int rows = std::min(height, std::max(1, ChunkPixels / middle));
            if (mImage.width() != middle || mImage.height() != rows)
                mImage = QImage(middle, rows, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < height; y += rows) {
                const int count = std::min(rows, height - y);
                for (int row = 0; row < count; ++row) {
                    const QRgb colour
                        = reinterpret_cast<const QRgb*>(mPiece.constScanLine(used.top() + y + row))[ends - 1];
                    QRgb* line = reinterpret_cast<QRgb*>(mImage.scanLine(row));
                    std::fill(line, line + middle, colour);
                }
                painter->drawImage(QPointF(pixels.left() + middleFrom, visible.top() + y), mImage,
                    QRectF(0, 0, middle, count));
            }
        }
    }
    RestoreWorldTransform(painter, world, worldEnabled);
    return true;
}
