#pragma once

class QPainter;
class QPainterPath;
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
