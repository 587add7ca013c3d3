#pragma once
class QGraphicsItem;
class QRectF;
class QUndoCommand;

// What a resize handle needs of the page that holds its item; the workbook's page scene implements it,
// since this library cannot include the application. Main thread only.
class IControlPointScene
{
public:
    virtual ~IControlPointScene() = default;

    // A handle of the item was pressed: the item opens a resize and hides its tool bar, the page shows
    // its guides.
    virtual void BeginHandleDrag(QGraphicsItem* item) = 0;
    // The page scene's constraint, grid, guides and the item's new geometry, set only when changed;
    // handleType is the pressed handle's item type.
    virtual void SetItemGeometry(QGraphicsItem* item, const QRectF& rect, int handleType, bool keepInside)
        = 0;
    // The drag ended: the item's resize command (owned by the caller) or null when nothing changed.
    virtual QUndoCommand* EndHandleDrag(QGraphicsItem* item) = 0;
};
