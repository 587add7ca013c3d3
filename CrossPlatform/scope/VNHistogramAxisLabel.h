#pragma once

#include <QFont>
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
    // The text's bounds in the font it was measured in: shaping a text again costs more than a recount.
    QRectF mTextBounds;
    QFont mMeasuredFont;
    bool mMeasured = false;
};
