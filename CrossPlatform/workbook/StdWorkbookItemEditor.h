#pragma once
#include "CrossPlatform/workbook/WorkbookItemEditor.h"

// The editor of standard and empty items: the frame band highlights under the pointer (not over a
// handle), a drag on it moves the item as one undo step, and eight BoxControlPoint handles resize it.
// The band is 9 view pixels wide at any zoom. Main thread only.
class StdWorkbookItemEditor : public WorkbookItemEditor
{
    Q_OBJECT

public:
    StdWorkbookItemEditor(WorkbookPageContentScene* scene, WorkbookItem* item);
    ~StdWorkbookItemEditor() override;

    // The band's width in scene units: 9 view pixels through the view-scene transformer, else 5.
    static double FrameMargin();
    bool IsHovered() const { return mHovered; }
    bool IsDragging() const { return mDragging; }

    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void OnItemMoved(WorkbookItem& item, const QPointF& position);
    void OnItemGeometryChanged(WorkbookItem& item, const QRectF& geometry);
    void OnItemSelectionChanged(WorkbookItem& item, bool selected);
    void OnHandlePressed(ControlPoint& handle, bool pressed);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void RepaintFrame();
    // Before the frame moves or changes size: where it was.
    void RepaintOldPlace();
    QRectF ItemRectInEditor() const;

    bool mDragging = false;
    bool mHovered = false;
};
