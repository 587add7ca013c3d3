#include "CrossPlatform/movie/ResetAxesCommand.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayAxesTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"

ResetAxesCommand::ResetAxesCommand(IVideoOverlay* overlay, const QString& text, IOverlayMeasurementTool* axes)
    : VAUndoCommand(overlay, text)
    , mAxes(axes)
    , mPoints(axes ? axes->GetHandlePositions() : QVector<QPointF>())
    , mActiveTool(overlay ? overlay->GetActiveTool() : nullptr)
{
    Guard(mAxes);
    Guard(mActiveTool);
}

void ResetAxesCommand::redo()
{
    if (auto* axes = dynamic_cast<IOverlayAxesTool*>(mAxes))
        axes->ResetAxes();
}

void ResetAxesCommand::undo()
{
    if (!mAxes)
        return;
    mAxes->SetHandlePositions(mPoints);
    if (mOverlay)
        mOverlay->SetActiveTool(mActiveTool);
    Refresh();
}
