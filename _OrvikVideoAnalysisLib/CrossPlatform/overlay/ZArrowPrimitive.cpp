/*
 * Builds a closed, notched arrowhead polygon once, in the constructor, from sizes scaled by the
 * appearance provider's handle radius, or from the header's defaults when there is no provider.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZArrowPrimitive.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAppearanceProvider.h"

#include <QDebug>
#include <QPolygonF>

ZArrowPrimitive::ZArrowPrimitive(QGraphicsItem* parent)
    : ZPolygonPrimitive(parent)
{
    if (mAppearance) {
        const double radius = mAppearance->GetHandleRadius();
        mLength = 3.0 * radius;
        mWidth = radius;
        mNotch = radius;
    } else {
        qWarning() << "ZArrowPrimitive: made outside an overlay; kept the default size";
    }
    BuildPolygon();
}

QRectF ZArrowPrimitive::boundingRect() const
{
    return QRectF(-mLength, -mWidth, mLength + mNotch, 2.0 * mWidth);
}

void ZArrowPrimitive::BuildPolygon()
{
    prepareGeometryChange();
    QPolygonF arrow;
    // With a radius of 8 the corners are (0,0), (-24,4), (-16,0) and (-24,-4).
    arrow << QPointF(0.0, 0.0) << QPointF(-mLength, mWidth / 2.0) << QPointF(-(mLength - mNotch), 0.0)
          << QPointF(-mLength, -mWidth / 2.0) << QPointF(0.0, 0.0);
    setPolygon(arrow);
}
