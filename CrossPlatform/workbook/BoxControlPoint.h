#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/BoxControlPointType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ControlPoint.h"

class WorkbookItem;
class WorkbookItemEditor;
class WorkbookPageContentScene;

// One of the eight resize handles of a selected page item, a child of the item's editor. It sits on
// its corner or edge middle and follows the item's moves and resizes; a drag moves the kind's edges,
// clamped so the item never turns inside out (zero size at most). Its kind is its item type, which the
// page scene receives with each geometry. Main thread only.
class BoxControlPoint : public ControlPoint
{
public:
    BoxControlPoint(WorkbookPageContentScene* scene, WorkbookItemEditor* editor, WorkbookItem* item,
        BoxControlPointType kind);

    int type() const override { return mKind; }
    // A null rectangle once the item or the editor is gone.
    QRectF GeometryForPosition(const QPointF& scenePos) const override;

    void UpdatePosition();
    // The editor's activity and the item's selection: the filled look while either is busy.
    void OnItemActivityChanged(WorkbookItem& item, bool flag);
    void OnItemMoved(WorkbookItem& item, const QPointF& position);
    void OnItemGeometryChanged(WorkbookItem& item, const QRectF& geometry);

private:
    WorkbookItem* Item() const;

    BoxControlPointType mKind;
};
