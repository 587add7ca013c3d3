/*
 * Plays a fixed tracking run against the overlay. Starting resets the frame counter and marks the
 * current frame; then either the loop in Start or the test itself steps on until mFrames frames
 * are done. Every report leaves through the Tracking event, and mRunning decides whether a step or
 * a stop still has a run to act on.
 */
#include "tests/CrossPlatform/movie/videoanalysis/ScriptedTrackingTool.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingToolEventArgs.h"

ScriptedTrackingTool::ScriptedTrackingTool(QGraphicsObject* overlay)
    : TestToolObject(overlay, OverlayObjectType::AutotrackingTool, 2)
{
}

IOverlayTrackedObject* ScriptedTrackingTool::GetTrackedObject()
{
    IVideoOverlay* overlay = GetVideoOverlay();
    return overlay ? overlay->GetActiveTrackedObject() : nullptr;
}

void ScriptedTrackingTool::Start()
{
    // Ignored during a run or without an active object, so mStarts counts only runs that began.
    if (mRunning || !GetTrackedObject())
        return;
    ++mStarts;
    mRunning = true;
    mDone = 0;
    ZAutoTrackingToolEventArgs started(0, GetVideoOverlay()->GetCurrentTime(), -1.0, -1.0);
    Tracking.Raise(this, started);
    Track();
    if (!mStepwise)
        while (mRunning)
            Step();
}

void ScriptedTrackingTool::Step()
{
    if (!mRunning)
        return;
    if (mDone >= mFrames) {
        End(2);
        return;
    }
    IVideoOverlay* overlay = GetVideoOverlay();
    overlay->RequestFrame(overlay->StepTime(overlay->GetCurrentTime(), overlay->GetFrameIncrement()));
    Track();
}

void ScriptedTrackingTool::Track()
{
    const double time = GetVideoOverlay()->GetCurrentTime();
    const QPointF position = PositionOf(mDone);
    GetTrackedObject()->SetTrackPointAt(time, position.x(), position.y());
    QVector<QPointF> handles = GetHandlePositions();
    for (QPointF& handle : handles)
        handle += QPointF(1.0, 1.0);
    SetHandlePositions(handles);
    ++mDone;
    ZAutoTrackingToolEventArgs tracked(1, time, position.x(), position.y());
    Tracking.Raise(this, tracked);
    if (mDone >= mFrames)
        End(2);
}

void ScriptedTrackingTool::Stop(int reason)
{
    // The reason is kept even when nothing runs; the end is reported only for a running tool.
    mStops.append(reason);
    if (mRunning)
        End(reason);
}

void ScriptedTrackingTool::End(int kind)
{
    // Cleared before the event, so a handler that calls Stop does not raise a second end.
    mRunning = false;
    ZAutoTrackingToolEventArgs ended(kind);
    Tracking.Raise(this, ended);
}
