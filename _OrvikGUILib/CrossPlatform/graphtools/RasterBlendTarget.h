#pragma once

class QPainter;
class QPainterPath;
class QRectF;
class QTransform;

// Whether blending kept premultiplied pixels into this painter gives the very pixels of drawing the
// same shapes into it: Qt's raster engine into 32-bit premultiplied or opaque pixels, whole-pixel
// placement (translations only), plain source-over at full opacity.
bool IsPlainRasterBlendTarget(const QPainter* painter);

// A rectangle of level and upright edges, such as a rectangular clip in translating coordinates.
bool IsRectanglePath(const QPainterPath& path);

// Puts back the world transform that a paint set for a moment, and whether it was in use: all that a
// save and a restore would bring back where nothing else of the state changed, at a small part of
// their cost (they copy the whole state, pens, brushes and fonts included).
void RestoreWorldTransform(QPainter* painter, const QTransform& world, bool enabled);

// Where the painter's clip holds a repaint's region of several rectangles, narrows it to the whole
// device pixels of the drawn rectangle two pixels wider, as a view repaints an item that changed, when
// that leaves one rectangle: Qt then blends without cutting each run against the region. Everything
// to be drawn must lie within the rectangle, antialiased edges included. Answers true after saving the
// painter's state, which the caller restores.
bool NarrowClipToDrawnPixels(QPainter* painter, const QRectF& drawn);
