#pragma once

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QVector>

// Thin lines painted again and again unchanged, such as a box's border or a value's line: Qt's raster
// engine blends such a line pixel by pixel, which is dear. Each line is drawn once, alone, into an image
// of its own at the same fraction of a pixel, and later paints lay the images down in the lines' order:
// one layer per line blended the same way, so the pixels are those of drawing the lines. The images are
// made at the second paint in a row with the same lines, pen, hints and pixel fraction; a first paint,
// and any painter where the equality is not known to hold, is left to the caller's plain drawing. Owned
// by the item that paints; GUI thread only.
class ZLineImageCache
{
public:
    // Paints the lines with the painter's pen and hints and answers true, or answers false and paints
    // nothing: the caller then draws the lines itself.
    bool Draw(QPainter* painter, const QLineF* lines, int count);
    // What the last Draw answered.
    bool DrewFromImages() const { return mDrewFromImages; }

private:
    bool DrawFromImages(QPainter* painter, const QLineF* lines, int count);
    bool SameAsLast(const QPainter* painter, const QLineF* lines, int count, const QPointF& fraction) const;
    void Remember(const QPainter* painter, const QLineF* lines, int count, const QPointF& fraction);
    void MakeImages();

    QVector<QLineF> mLines;
    QPen mPen;
    QPainter::RenderHints mHints;
    QPointF mFraction;
    bool mKnown = false;
    bool mDrewFromImages = false;
    bool mImagesMade = false;
    QVector<QImage> mImages;
    // Each image's top-left pixel, from the whole pixel under the painter's origin. A line that touches
    // no pixel has none.
    QVector<QPoint> mOffsets;
    // Each image all of the pen's colour.
    QVector<bool> mSolid;
};
