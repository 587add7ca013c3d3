/*
 * Pins a dragged marker to a data point on the first redo and captures the geometry and text that
 * result. From then on undo and redo only swap the state passed to the constructor with the
 * captured one, and both finish by bringing the guide lines up to date.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/UndoCoordinatesToolMouseRelease.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCoordinatesTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

UndoCoordinatesToolMouseRelease::UndoCoordinatesToolMouseRelease(ZCoordinatesTool* tool,
    const ZCoordinatesToolGeometry& before, const QPointF& boxCentreBefore, const QPointF& dataPoint,
    const QString& textBefore, ZLinearAxis* verticalAxis)
    : mTool(tool)
    , mBefore(before)
    , mBoxCentreBefore(boxCentreBefore)
    , mDataPoint(dataPoint)
    , mTextBefore(textBefore)
    , mVerticalAxis(verticalAxis)
{
}

void UndoCoordinatesToolMouseRelease::redo()
{
    if (!mTool || !mTool->GetAnnotation())
        return;
    mTool->DeletePreview();
    if (mFirstRedo) {
        // Cleared only behind the guard, so a redo that returned early still counts as not run.
        mFirstRedo = false;
        ZAttachableAnnotation* annotation = mTool->GetAnnotation();
        annotation->SetAnchorVerticalAxis(mVerticalAxis, true);
        annotation->SetBoxCenterInUnits(mDataPoint);
        mAfter = mTool->CurrentGeometry();
        mTool->UpdateReadoutText();
        // Taken after the read-out shows the pinned point, so that a redo shows the same.
        mTextAfter = mTool->GetLabelText();
    } else {
        mTool->ApplyGeometry(mAfter);
        mTool->SetReadoutText(mTextAfter);
    }
    mTool->UpdateGuideLines();
}

void UndoCoordinatesToolMouseRelease::undo()
{
    if (!mTool || !mTool->GetAnnotation())
        return;
    mTool->DeletePreview();
    mTool->ApplyGeometry(mBefore);
    // The stored text is put back rather than worked out anew, so it reads as it did when the
    // command was made.
    mTool->SetReadoutText(mTextBefore);
    mTool->UpdateGuideLines();
}
