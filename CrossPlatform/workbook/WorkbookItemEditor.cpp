/*
 * Sets up the frame of a selected item so that it lies above the page's items and is neither moved
 * nor selected itself, and tests points against its handles. A context menu request on the frame
 * goes on to the page scene.
 */
#include "CrossPlatform/workbook/WorkbookItemEditor.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ControlPoint.h"

#include <QCursor>
#include <QGraphicsSceneContextMenuEvent>

#include <limits>

WorkbookItemEditor::WorkbookItemEditor(WorkbookPageContentScene* scene, WorkbookItem* item)
    : mScene(scene)
    , mItem(item)
{
    setFlag(ItemIsMovable, false);
    setFlag(ItemIsFocusable, false);
    setFlag(ItemIsSelectable, false);
    // The highest float value keeps the frame and its handles in front of items with a lower z
    // value.
    setZValue(std::numeric_limits<float>::max());
    setCursor(Qt::OpenHandCursor);
    setAcceptHoverEvents(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(false);
}

WorkbookItemEditor::~WorkbookItemEditor() = default;

bool WorkbookItemEditor::AnyHandleContains(const QPointF& point) const
{
    // Each handle tests in its own coordinates, so the point is mapped anew for each one.
    for (ControlPoint* handle : mHandles)
        if (handle->contains(handle->mapFromItem(this, point)))
            return true;
    return false;
}

void WorkbookItemEditor::SetHandlesVisible(bool visible)
{
    for (ControlPoint* handle : mHandles)
        handle->setVisible(visible);
}

void WorkbookItemEditor::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    event->ignore();
    if (mScene)
        mScene->ShowContextMenu(event);
}
