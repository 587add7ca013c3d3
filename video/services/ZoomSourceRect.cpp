/*
 * Checks a zoom factor and converts it into a centred viewing rectangle in frame fractions.
 */
#include "video/services/ZoomSourceRect.h"

#include <QDebug>

#include <cmath>

namespace OrvikVideo {

bool ZoomSourceRect(double zoom, QRectF& source)
{
    // NaN fails every comparison, so zoom < 1.0 alone would let it through.
    if (!std::isfinite(zoom) || zoom < 1.0) {
        qDebug() << "ZoomSourceRect : a zoom of" << zoom << "is refused";
        return false;
    }
    // Zoom 4 gives half 0.125, so both axes run from 0.375 to 0.625.
    const double half = 0.5 / zoom;
    source = QRectF(QPointF(0.5 - half, 0.5 - half), QPointF(0.5 + half, 0.5 + half));
    return true;
}

} // namespace OrvikVideo
