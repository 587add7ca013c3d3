#pragma once
#include "CrossPlatform/workbook/WorkbookPageSceneCover.h"

#include <QList>
#include <QPointF>
#include <QRectF>

class WorkbookItem;
class WorkbookPageContentScene;

// The invisible layer through which neighbouring displays of a page are resized together: hovering
// the free gutter between displays shows a dashed guide and a split cursor, and dragging it moves the
// facing edges of the displays on both sides by the same snapped amount, as one undo step. It lies
// below the items while idle and rises above them while a gutter is found, so that it gets the press.
// Owned by the scene; main thread only.
class WorkbookPageDynamicEditor : public WorkbookPageSceneCover
{
public:
    enum { Type = UserType + 5 };
    // 0 none; 1 a horizontal gutter, displays above and below; 2 a vertical one, displays left and
    // right; 3 the crossing of both.
    enum Mode { NoGutter, Horizontal, Vertical, Crossing };

    explicit WorkbookPageDynamicEditor(WorkbookPageContentScene* scene);

    int type() const override { return Type; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Finds the gutter at p among the displays' edges, which must meet it exactly.
    void FindGutter(const QPointF& p);
    int GetMode() const { return mMode; }
    const QRectF& GetZone() const { return mZone; }
    const QList<WorkbookItem*>& GetLeftItems() const { return mLeftItems; }
    const QList<WorkbookItem*>& GetRightItems() const { return mRightItems; }
    const QList<WorkbookItem*>& GetUpperItems() const { return mUpperItems; }
    const QList<WorkbookItem*>& GetLowerItems() const { return mLowerItems; }
    // How near an edge of a display the cursor finds a gutter: twelve grid steps.
    static double GetTolerance() { return sTolerance; }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void Clear();
    void RepaintZone();
    void FindItemsAlong(const QPointF& p);
    void BeginResizing();
    // Moves the gutter by d across and the displays' facing edges with it.
    void MoveEdges(double dx, double dy);
    void SetStacking(bool hot);
    // Every item of the four lists, in the order the geometry changes run.
    QList<WorkbookItem*> ListedItems() const;

    WorkbookPageContentScene* mScene;
    QRectF mZone;
    QList<WorkbookItem*> mLeftItems;
    QList<WorkbookItem*> mRightItems;
    QList<WorkbookItem*> mUpperItems;
    QList<WorkbookItem*> mLowerItems;
    int mMode = NoGutter;
    bool mPressed = false;
    QPointF mGrabOffset;
    bool mResizing = false;

    static double sTolerance;
};
