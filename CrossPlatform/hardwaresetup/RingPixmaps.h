#pragma once
#include <QtGlobal>

class QPainter;
class QPen;
class QRect;

// The outlines of the port marks: an ellipse drawn with a solid pen costs a curve stroke each time,
// and the drawings repaint dozens of them after every hardware change. Each outline is drawn once per
// size, colour, pen width and antialiasing into a picture that is then copied, which leaves the same
// pixels. A painter that scales or rotates, that fills, or that paints at a fractional offset or a
// device ratio other than 1 draws the ellipse itself. Main thread.
class RingPixmaps
{
public:
    static void DrawEllipse(QPainter& painter, const QRect& rect);
    // The number of outlines kept; the store is emptied beyond a bound.
    static int CachedCount();
};
