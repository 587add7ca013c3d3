#pragma once
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QGraphicsWidget>
#include <QList>
#include <QPointer>

class ControlPoint;
class WorkbookItem;
class WorkbookPageContentScene;

// The selection frame of a page item: a band a few screen pixels wide around the item that carries
// the resize handles. The page scene makes one per selected item (WorkbookItem::CreateEditor) and
// deletes it at the next selection change. Main thread only.
class WorkbookItemEditor : public QGraphicsWidget, public ZEventHandlerHost
{
    Q_OBJECT

public:
    enum { Type = QGraphicsItem::UserType + 3 };

    // Raised with false when a handle is pressed and when a frame drag begins.
    ZEvent<WorkbookItem&, bool> EditorActivityEvent;

    WorkbookItemEditor(WorkbookPageContentScene* scene, WorkbookItem* item);
    ~WorkbookItemEditor() override;

    int type() const override { return Type; }

    // The point in editor coordinates lies on a handle.
    bool AnyHandleContains(const QPointF& point) const;
    void SetHandlesVisible(bool visible);
    const QList<ControlPoint*>& GetHandles() const { return mHandles; }
    WorkbookItem* GetItem() const { return mItem; }
    bool IsBusy() const { return mBusy; }

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

    QList<ControlPoint*> mHandles;
    WorkbookPageContentScene* mScene;
    QPointer<WorkbookItem> mItem;
    // A handle or the frame is being dragged, or the item is not selected.
    bool mBusy = false;
};
