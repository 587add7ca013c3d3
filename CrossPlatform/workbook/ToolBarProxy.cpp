/*
 * Tests a selection path against the proxy's outline: the mode picks shape or rectangle, then
 * containment or intersection.
 */
#include "CrossPlatform/workbook/ToolBarProxy.h"

ToolBarProxy::ToolBarProxy(QGraphicsItem* parent)
    : QGraphicsProxyWidget(parent)
{
}

bool ToolBarProxy::collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const
{
    QPainterPath tested;
    if (mode == Qt::ContainsItemShape || mode == Qt::IntersectsItemShape)
        tested = shape();
    else
        tested.addRect(boundingRect());
    // A null rectangle adds nothing to a path, so a proxy without size is never selected.
    if (tested.isEmpty())
        return false;
    if (mode == Qt::ContainsItemShape || mode == Qt::ContainsItemBoundingRect)
        return path.contains(tested);
    return path.intersects(tested);
}
