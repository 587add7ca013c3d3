#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QVector>

#include <vector>

class QPainter;

// A line of many rows per pixel column drawn into an image of its own, one vertical run of pixels per
// column: the run covers the line's whole extent over that column, so a spike of one row keeps its
// pixel and the picture does not depend on how the rows were reduced or in which steps they came.
// Appended vertices only ever widen runs, so drawing new rows never redraws the old ones. Points are in
// the image's pixels; x must not decrease along the line.
// Threading: main thread (one thread at a time).
class ZColumnTraceImage
{
public:
    // An empty, transparent image of the size; runs and the pen's place are forgotten.
    void Reset(const QSize& size);
    QSize GetSize() const { return mImage.size(); }

    // Lifts the pen to the point, or draws the line on to it from the last one.
    void MoveTo(const QPointF& point);
    void LineTo(const QPointF& point);
    bool HasPen() const { return mHasPen; }

    // Paints the runs changed since the last call, in the colour (its alpha ignored: the caller shows
    // the image with the colour's opacity), a thickness pixels wide, and dashed by the pattern (lengths
    // in thicknesses, on and off in turn, along the columns; empty for a solid line).
    void PaintChanges(QRgb colour, int thickness, const QVector<qreal>& dashes);
    const QImage& GetImage() const { return mImage; }
    // Draws the image at the point as drawImage would, reading only the part the line was painted in
    // where the painter's transform lets the rest be left out unseen.
    void DrawOnto(QPainter& painter, const QPointF& at) const;

    // The run of a column in pixel rows; false when the line does not cross the column.
    bool GetRun(int column, int& top, int& bottom) const;

private:
    void Widen(int column, double y1, double y2);
    bool IsDashOn(int column, int thickness, const QVector<qreal>& dashes) const;

    QImage mImage;
    // Pixel rows painted per column since the image was last cleared (top > bottom when none), and
    // their bounding box: a new start clears these pixels only, and drawing skips what lies outside.
    std::vector<int> mPaintedTop;
    std::vector<int> mPaintedBottom;
    QRect mPainted;
    // Extent of the line per column in pixel rows (top above bottom on screen); top > bottom when empty.
    std::vector<double> mTop;
    std::vector<double> mBottom;
    int mChangedFrom = 0;
    int mChangedTo = -1;
    QPointF mPen;
    bool mHasPen = false;
};
