#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"

#include <QPointF>
#include <QPointer>
#include <QUndoCommand>

class VNCoordinateToolManager;

// One step of a coordinates tool's point to another row of its bundle as one undo step. The row and
// value before the step are recorded with the stored search result, so undo gives back exactly the
// row the point stood on, also at the first or last row. Nothing happens when the point's anchor box
// is hidden or the tool went. The text is the pusher's. Main thread only.
class DeltaToolStepUpOrStepDownUndoCmd : public QUndoCommand
{
public:
    // deltaPoint: false the coordinates point, true the delta point.
    DeltaToolStepUpOrStepDownUndoCmd(VNCoordinateToolManager* manager,
        const ZData::ZFindNearestPointEventArgs& searchResult, const QPointF& newPoint, int oldIndex,
        int newIndex, bool deltaPoint);

    void redo() override;
    void undo() override;

private:
    QPointer<VNCoordinateToolManager> mManager;
    ZData::ZFindNearestPointEventArgs mSearchResult;
    QPointF mOldPoint;
    QPointF mNewPoint;
    int mOldIndex;
    int mNewIndex;
    bool mFirstRedo = true;
    bool mDeltaPoint;
};
