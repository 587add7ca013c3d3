#pragma once

class QPainter;
class QPainterPath;

// Whether blending kept premultiplied pixels into this painter gives the very pixels of drawing the
// same shapes into it: Qt's raster engine into 32-bit premultiplied or opaque pixels, whole-pixel
// placement (translations only), plain source-over at full opacity.
bool IsPlainRasterBlendTarget(const QPainter* painter);

// A rectangle of level and upright edges, such as a rectangular clip in translating coordinates.
bool IsRectanglePath(const QPainterPath& path);
