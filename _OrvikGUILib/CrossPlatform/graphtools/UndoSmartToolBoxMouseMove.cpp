/*
 * Replays a drag as a relative offset, not as an absolute position, so it applies from wherever
 * the box stands. Undo and redo share MoveBoxBy and differ only in the sign of the offset and in
 * the dragged mark.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/UndoSmartToolBoxMouseMove.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZReadoutArranger.h"

UndoSmartToolBoxMouseMove::UndoSmartToolBoxMouseMove(
    QObject* box, const QPointF& releasePoint, const QPointF& pressPoint, bool controlHeld)
    : mBox(box)
    , mReleasePoint(releasePoint)
    , mPressPoint(pressPoint)
    , mControlHeld(controlHeld)
{
    if (mBox)
        connect(mBox, &QObject::destroyed, this, &UndoSmartToolBoxMouseMove::onDestroyed);
}

void UndoSmartToolBoxMouseMove::onDestroyed(QObject* obj)
{
    QObject* gone = obj ? obj : sender();
    // Only the addresses are compared, since a QObject that emits destroyed is already past its
    // derived destructors.
    if (!gone || gone != mBox)
        return;
    disconnect(mBox, nullptr, this, nullptr);
    mBox = nullptr;
}

void UndoSmartToolBoxMouseMove::redo()
{
    if (mFirstRedoPending) {
        mFirstRedoPending = false;
        return;
    }
    MoveBoxBy(true);
}

void UndoSmartToolBoxMouseMove::undo()
{
    MoveBoxBy(false);
}

// With a press at (10,10) and a release at (40,25), forward moves by (30,15) and back by
// (-30,-15).
void UndoSmartToolBoxMouseMove::MoveBoxBy(bool forward)
{
    auto* box = qobject_cast<ZSmartToolBox*>(mBox);
    if (!box || !box->parentWidget())
        return;
    // In the parent's steps, as the drag went: a box made smaller goes back as far as it went.
    QPointF offset = forward ? mReleasePoint - mPressPoint : mPressPoint - mReleasePoint;
    if (!box->mAllowAxisMovementX)
        offset.setX(0);
    if (!box->mAllowAxisMovementY)
        offset.setY(0);
    // With Control held the box stays put and only the event below carries the offset.
    if (!mControlHeld && box->mMoveWithMouse) {
        box->setPos(box->geometry().topLeft() + offset);
        // Undo clears the mark only if no earlier drag had set it.
        box->mDragged = forward || mDraggedBefore;
    }
    box->DraggedBy.Raise(
        mControlHeld ? ZSmartToolBox::ControlUndoRedoDrag : ZSmartToolBox::UndoRedoDrag, offset);
    ZReadoutArranger::RequestFor(box);
}
