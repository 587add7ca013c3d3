#include "CrossPlatform/workbook/BoxControlPoint.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookItemEditor.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QCursor>

BoxControlPoint::BoxControlPoint(
    WorkbookPageContentScene* scene, WorkbookItemEditor* editor, WorkbookItem* item, BoxControlPointType kind)
    : ControlPoint(scene, editor, item)
    , mKind(kind)
{
    // Re-subscribing drops an earlier subscription of the same handler first.
    if (editor) {
        editor->EditorActivityEvent.RemoveHandler(
            ZTwoArgDelegate(this, &BoxControlPoint::OnItemActivityChanged));
        editor->EditorActivityEvent.AddHandler(
            ZTwoArgDelegate(this, &BoxControlPoint::OnItemActivityChanged));
    }
    if (item) {
        item->SelectionChangedEvent.RemoveHandler(
            ZTwoArgDelegate(this, &BoxControlPoint::OnItemActivityChanged));
        item->SelectionChangedEvent.AddHandler(
            ZTwoArgDelegate(this, &BoxControlPoint::OnItemActivityChanged));
        item->GeometryChangedEvent.RemoveHandler(
            ZTwoArgDelegate(this, &BoxControlPoint::OnItemGeometryChanged));
        item->GeometryChangedEvent.AddHandler(ZTwoArgDelegate(this, &BoxControlPoint::OnItemGeometryChanged));
        item->PositionChangedEvent.RemoveHandler(ZTwoArgDelegate(this, &BoxControlPoint::OnItemMoved));
        item->PositionChangedEvent.AddHandler(ZTwoArgDelegate(this, &BoxControlPoint::OnItemMoved));
    }
    setCursor(BoxControlPointKinds::Cursor(kind));
    UpdatePosition();
}

WorkbookItem* BoxControlPoint::Item() const
{
    QGraphicsObject* item = GetItem();
    return item && item->type() == WorkbookItem::Type ? static_cast<WorkbookItem*>(item) : nullptr;
}

void BoxControlPoint::UpdatePosition()
{
    WorkbookItem* item = Item();
    const QPointF anchor = item ? BoxControlPointKinds::Anchor(mKind, item->sceneBoundingRect()) : QPointF();
    setPos(parentItem() ? parentItem()->mapFromScene(anchor) : anchor);
}

QRectF BoxControlPoint::GeometryForPosition(const QPointF& p) const
{
    using namespace BoxControlPointKinds;
    WorkbookItem* item = Item();
    if (!item || !parentItem())
        return QRectF(0, 0, 0, 0);
    QRectF r = item->sceneBoundingRect();
    if (MovesTop(mKind))
        r.setTop(p.y() < r.bottom() ? p.y() : r.bottom());
    if (MovesBottom(mKind))
        r.setBottom(p.y() > r.top() ? p.y() : r.top());
    if (MovesLeft(mKind))
        r.setLeft(p.x() < r.right() ? p.x() : r.right());
    if (MovesRight(mKind))
        r.setRight(p.x() > r.left() ? p.x() : r.left());
    return r;
}

void BoxControlPoint::OnItemActivityChanged(WorkbookItem&, bool flag)
{
    SetActive(!flag);
}

void BoxControlPoint::OnItemMoved(WorkbookItem&, const QPointF&)
{
    UpdatePosition();
}

void BoxControlPoint::OnItemGeometryChanged(WorkbookItem&, const QRectF&)
{
    UpdatePosition();
}
