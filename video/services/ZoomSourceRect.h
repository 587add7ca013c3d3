#pragma once
#include <QRectF>

namespace OrvikVideo {

// The part of a frame, in fractions of its width and height, that a zoom factor shows about the
// centre: from (½ − ½/z, ½ − ½/z) to (½ + ½/z, ½ + ½/z). A zoom below 1, or not a number, is refused
// (false, logged) and leaves the rectangle as it was. Pure.
bool ZoomSourceRect(double zoom, QRectF& source);

} // namespace OrvikVideo
