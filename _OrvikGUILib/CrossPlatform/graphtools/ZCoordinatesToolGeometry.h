#pragma once
#include <QPointF>
#include <QRectF>

// Where the parts of a coordinates tool stand, in their parent's coordinates: what a press records and
// what its undo commands put back.
struct ZCoordinatesToolGeometry
{
    QRectF mLabelRect;
    QRectF mMarkerRect;
    QPointF mLineBoxPoint;
    QPointF mLineAnchorPoint;
};
