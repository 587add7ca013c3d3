/*
 * Replays a marker release that hit no data. The constructor samples where the label and line
 * stand, redo rebuilds that arrangement around the release position, and undo applies the geometry
 * passed in.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/UndoCoordinatesToolNoDataMouseRelease.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCoordinatesTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"

UndoCoordinatesToolNoDataMouseRelease::UndoCoordinatesToolNoDataMouseRelease(
    ZCoordinatesTool* tool, const ZCoordinatesToolGeometry& before, const QPointF& releasePosition)
    : mTool(tool)
    , mBefore(before)
    , mReleasePosition(releasePosition)
{
    if (!tool || !tool->GetAnnotation())
        return;
    // Sampled once and not refreshed by redo, so the command has to be created while the parts
    // still stand where they were released.
    const ZCoordinatesToolGeometry atRelease = tool->CurrentGeometry();
    mLabelTopLeft = atRelease.mLabelRect.topLeft();
    mLineBoxPoint = atRelease.mLineBoxPoint;
    mLineAnchorPoint = atRelease.mLineAnchorPoint;
}

void UndoCoordinatesToolNoDataMouseRelease::redo()
{
    if (!mTool || !mTool->GetAnnotation())
        return;
    ZAttachableAnnotation* annotation = mTool->GetAnnotation();
    ZSmartToolBox* marker = mTool->GetMarker();
    // Turns a centre into a top-left corner: a 20 by 20 marker released at (100,50) goes to
    // (90,40).
    marker->setPos(mReleasePosition - QPointF(marker->size().width() / 2, marker->size().height() / 2));
    annotation->MoveBy(0, QPointF());
    mTool->GetLabel()->setPos(mLabelTopLeft);
    annotation->OnAnchorMoved(0, QPointF());
    ZSmartToolLine* line = annotation->GetLine();
    // OnAnchorMoved re-attaches both line ends, so the recorded ends have to be written after it
    // or they would be lost.
    line->mBoxPoint = mLineBoxPoint;
    line->mAnchorPoint = mLineAnchorPoint;
    line->UpdateGeometry();
    mTool->UpdateReadoutText();
    mTool->UpdateGuideLines();
}

void UndoCoordinatesToolNoDataMouseRelease::undo()
{
    if (!mTool || !mTool->GetAnnotation())
        return;
    mTool->ApplyGeometry(mBefore);
    mTool->UpdateReadoutText();
    mTool->UpdateGuideLines();
}
