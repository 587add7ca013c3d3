#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

// One bin label of the histogram axis: the render set writes text, anchor and the rectangle that
// thinning tests for overlap; the axis paints the shown ones centred on their anchor.
struct VNHistogramAxisLabel
{
    QString mText;
    QPointF mAnchor;
    bool mShown = false;
    QRectF mRect;
};
