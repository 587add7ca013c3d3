#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRgb>

#include <memory>

class QTextLayout;

// A line of text over an opaque colour, such as a value in a statistics box: Qt's raster engine draws
// text glyph by glyph, which is dear, and most such texts stay as they are from one repaint to the
// next. The line is drawn once over the colour into an image of the target's own pixel format at the
// same fraction of a pixel, and later paints lay the image down: over that colour its pixels are those
// of drawing the line, and the image is opaque, so it is a copy. Lines of the same layout, colours and
// fraction share one image, as boxes of series recorded together show the same times and counts.
// Application's thread only.
class ZTextLineImage
{
public:
    // Paints the layout's first line at the origin (item coordinates) as QTextLine::draw would, where
    // every device pixel of the backdrop rectangle holds the opaque colour, and answers true; or
    // answers false and paints nothing, and the caller draws the line itself. The last image used is
    // kept in `last`, where the next paint of the same line looks first.
    static bool Draw(QPainter* painter, const std::shared_ptr<const QTextLayout>& layout,
        const QPointF& origin, const QRect& backdrop, QRgb colour,
        std::shared_ptr<const ZTextLineImage>& last);

private:
    struct Store;

    bool Fits(const QPainter* painter, const QTextLayout* layout, QRgb colour, const QPointF& fraction) const;
    static std::shared_ptr<const ZTextLineImage> Make(QPainter* painter,
        const std::shared_ptr<const QTextLayout>& layout, const QPointF& origin, QRgb colour,
        const QPointF& fraction, Store* store);

    // What the image was drawn from; the layout is held, so that its address names no other.
    std::shared_ptr<const QTextLayout> mLayout;
    quint64 mPen = 0;
    QRgb mBackdrop = 0;
    QPointF mFraction;
    QImage::Format mFormat = QImage::Format_Invalid;
    QPainter::RenderHints mHints;
    int mDpiX = 0;
    int mDpiY = 0;
    // The pixels the line changes, from the whole pixel under its origin; null where the line is not
    // known to stay inside the image (it is then drawn plainly).
    QImage mImage;
    QPoint mOffset;
};
