#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCoordinatesToolGeometry.h"

#include <QPointer>
#include <QUndoCommand>

class ZCoordinatesTool;

// The release of a coordinates marker away from data: the marker is centred on the release position
// (in the parent's coordinates) with the label and line where they were at release; the undo puts
// the geometry before the drag back. Does nothing once the tool is gone.
class UndoCoordinatesToolNoDataMouseRelease : public QUndoCommand
{
public:
    UndoCoordinatesToolNoDataMouseRelease(
        ZCoordinatesTool* tool, const ZCoordinatesToolGeometry& before, const QPointF& releasePosition);

    void redo() override;
    void undo() override;

private:
    QPointer<ZCoordinatesTool> mTool;
    ZCoordinatesToolGeometry mBefore;
    QPointF mReleasePosition;
    QPointF mLabelTopLeft;
    QPointF mLineBoxPoint;
    QPointF mLineAnchorPoint;
};
