#include "CrossPlatform/movie/SetFrameTrackCommand.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"

SetFrameTrackCommand::SetFrameTrackCommand(IVideoOverlay* overlay, const QString& text,
    IOverlayTrackedObject* object, double frameTime, double currentTime, std::optional<double> x,
    std::optional<double> y)
    : VAUndoCommand(overlay, text)
    , mObject(object)
    , mActiveTool(overlay ? overlay->GetActiveTool() : nullptr)
    , mFrameTime(frameTime)
    , mCurrentTime(currentTime)
    , mNewX(x)
    , mNewY(y)
{
    Guard(mObject);
    Guard(mActiveTool);
}

void SetFrameTrackCommand::redo()
{
    if (!mOverlay || !mObject)
        return;
    mOverlay->SetActiveTool(nullptr);
    mHadPoint = mObject->GetTrackPointAt(mFrameTime, mOldX, mOldY);
    mObject->SetTrackPointAt(mFrameTime, mNewX, mNewY);
    if (mOverlay->GetAutoAdvanceFrames() && mOverlay->CanStepForward())
        mOverlay->RequestFrame(mOverlay->StepTime(mFrameTime, mOverlay->GetFrameIncrement()));
}

void SetFrameTrackCommand::undo()
{
    if (!mOverlay || !mObject)
        return;
    // Whether the movie moved on decides only whether it moves back; the frame's old point comes
    // back either way.
    if (mOverlay->GetAutoAdvanceFrames())
        mOverlay->RequestFrame(mCurrentTime);
    if (mHadPoint)
        mObject->SetTrackPointAt(mFrameTime, mOldX, mOldY);
    else
        mObject->RemoveTrackPointAt(mFrameTime);
    mOverlay->SetActiveTool(mActiveTool);
}
