/*
 * Swaps a measurement tool's handles between two stored sets of points, and the overlay's active
 * tool along with them.
 */
#include "CrossPlatform/movie/SetToolPositionCommand.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"

SetToolPositionCommand::SetToolPositionCommand(IVideoOverlay* overlay, const QString& text,
    IOverlayMeasurementTool* tool, const QVector<QPointF>& oldPoints, const QVector<QPointF>& newPoints)
    : VAUndoCommand(overlay, text)
    , mTool(tool)
    , mOldPoints(oldPoints)
    , mNewPoints(newPoints)
    , mActiveTool(overlay ? overlay->GetActiveTool() : nullptr)
{
    // Guard takes the member by reference, so that it can null it when the tool is destroyed.
    Guard(mTool);
    Guard(mActiveTool);
}

void SetToolPositionCommand::redo()
{
    if (!mTool)
        return;
    mTool->SetHandlePositions(mNewPoints);
    if (mOverlay)
        mOverlay->SetActiveTool(mTool);
    Refresh();
}

void SetToolPositionCommand::undo()
{
    if (!mTool)
        return;
    mTool->SetHandlePositions(mOldPoints);
    // Null when no tool was active before, or when that tool has since been destroyed.
    if (mOverlay)
        mOverlay->SetActiveTool(mActiveTool);
    Refresh();
}
