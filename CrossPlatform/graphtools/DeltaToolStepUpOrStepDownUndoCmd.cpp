/*
 * The constructor records the point's old position, and redo and undo then write either the new or
 * the old state into the manager's stored search result and have the manager apply it. One flag
 * picks between the two points throughout.
 */
#include "CrossPlatform/graphtools/DeltaToolStepUpOrStepDownUndoCmd.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

DeltaToolStepUpOrStepDownUndoCmd::DeltaToolStepUpOrStepDownUndoCmd(VNCoordinateToolManager* manager,
    const ZData::ZFindNearestPointEventArgs& searchResult, const QPointF& newPoint, int oldIndex,
    int newIndex, bool deltaPoint)
    : mManager(manager)
    , mSearchResult(searchResult)
    , mNewPoint(newPoint)
    , mOldIndex(oldIndex)
    , mNewIndex(newIndex)
    , mDeltaPoint(deltaPoint)
{
    // The old position is read from the manager itself, so the command must be constructed before
    // the step changes those fields.
    if (manager)
        mOldPoint = deltaPoint ? QPointF(manager->mDeltaX, manager->mDeltaY)
                               : QPointF(manager->mPrimaryX, manager->mPrimaryY);
}

void DeltaToolStepUpOrStepDownUndoCmd::redo()
{
    if (!mManager)
        return;
    if (mManager->IsPointAnchorShown(mDeltaPoint)) {
        // Redo patches only the row and position of the stored result, while undo puts the whole
        // recorded result back.
        ZData::ZFindNearestPointEventArgs& stored
            = mDeltaPoint ? mManager->mDeltaNearestPoint : mManager->mPrimaryNearestPoint;
        stored.mRow = mNewIndex;
        stored.mPointX = mNewPoint.x();
        stored.mPointY = mNewPoint.y();
        stored.mX = ZDataValue::MakeSet(mNewPoint.x());
        stored.mY = ZDataValue::MakeSet(mNewPoint.y());
        mManager->ApplyStep(mDeltaPoint, mNewIndex, mNewPoint);
    }
    // QUndoStack::push calls redo at once; that first call skips the button refresh, and later
    // redos do it.
    if (!mFirstRedo)
        mManager->RefreshFloatingButtons();
    mFirstRedo = false;
}

void DeltaToolStepUpOrStepDownUndoCmd::undo()
{
    if (!mManager)
        return;
    if (mManager->IsPointAnchorShown(mDeltaPoint)) {
        (mDeltaPoint ? mManager->mDeltaNearestPoint : mManager->mPrimaryNearestPoint) = mSearchResult;
        mManager->ApplyStep(mDeltaPoint, mOldIndex, mOldPoint);
    }
    mManager->RefreshFloatingButtons();
}
