#include "CrossPlatform/movie/RunAutoTrackerCommand.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IOverlayAutotrackingTool.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

namespace {
const int StartedKind = 0;
const int TrackedKind = 1;
} // namespace

RunAutoTrackerCommand::RunAutoTrackerCommand(
    IVideoOverlay* overlay, const QString& text, IOverlayAutotrackingTool* tool)
    : VAUndoCommand(overlay, text)
    , mTool(tool)
    , mToolObject(dynamic_cast<IOverlayMeasurementTool*>(tool))
{
    IOverlayObject* toolObject = mToolObject;
    Guard(mTool, toolObject);
    Guard(mToolObject);
    if (mTool) {
        mTool->Tracking.AddHandler(ZTwoArgDelegate(this, &RunAutoTrackerCommand::OnTracking));
        mListening = true;
    }
    // The run asks for each frame before it tracks it: the frame's old point is read then.
    if (mOverlay && mListening)
        mOverlay->FrameRequested.AddHandler(ZOneArgDelegate(this, &RunAutoTrackerCommand::OnFrameRequested));
}

void RunAutoTrackerCommand::redo()
{
    if (!mFirstRedoDone) {
        mFirstRedoDone = true;
        if (!mTool)
            return;
        if (mToolObject)
            mHandlesBefore = mToolObject->GetHandlePositions();
        mObject = mTool->GetTrackedObject();
        Guard(mObject);
        mTool->Start();
        return;
    }
    if (mOverlay && !mPositions.isEmpty())
        mOverlay->RequestFrame(mPositions.lastKey());
    if (mObject) {
        mObject->SetBatchUpdate(true);
        for (auto position = mPositions.cbegin(); position != mPositions.cend(); ++position)
            mObject->SetTrackPointAt(position.key(), position.value().x(), position.value().y());
        mObject->SetBatchUpdate(false);
        mObject->UpdateTrackDisplay();
    }
    if (mToolObject)
        mToolObject->SetHandlePositions(mHandlesAfter);
}

void RunAutoTrackerCommand::undo()
{
    if (mTool && mTool->IsRunning())
        mTool->Stop(UndoStopReason);
    if (mObject) {
        mObject->SetBatchUpdate(true);
        for (auto position = mPositions.cbegin(); position != mPositions.cend(); ++position) {
            const std::optional<QPointF> previous = mPrevious.value(position.key());
            if (previous)
                mObject->SetTrackPointAt(position.key(), previous->x(), previous->y());
            else
                mObject->RemoveTrackPointAt(position.key());
        }
        mObject->SetBatchUpdate(false);
        mObject->UpdateTrackDisplay();
    }
    if (mOverlay && !mPositions.isEmpty())
        mOverlay->RequestFrame(mPositions.firstKey());
    if (mToolObject)
        mToolObject->SetHandlePositions(mHandlesBefore);
}

void RunAutoTrackerCommand::OnTracking(IOverlayAutotrackingTool*, ZAutoTrackingToolEventArgs& arguments)
{
    if (!mFirstRedoDone)
        return;
    if (arguments.mKind == StartedKind) {
        // Raised before the tool marks the frame it starts on.
        RecordPrevious(arguments.mTime);
        return;
    }
    if (arguments.mKind == TrackedKind) {
        // A frame nobody asked for had its old point overwritten before this came: it counts as a
        // frame without one.
        if (!mPrevious.contains(arguments.mTime))
            mPrevious.insert(arguments.mTime, std::nullopt);
        mPositions.insert(arguments.mTime, QPointF(arguments.mX, arguments.mY));
        return;
    }
    if (mToolObject)
        mHandlesAfter = mToolObject->GetHandlePositions();
    StopListening();
}

void RunAutoTrackerCommand::OnFrameRequested(VideoOverlayFrameEventArgs& arguments)
{
    if (mFirstRedoDone && mTool && mTool->IsRunning())
        RecordPrevious(arguments.mTime);
}

void RunAutoTrackerCommand::RecordPrevious(double time)
{
    if (!mObject || mPrevious.contains(time))
        return;
    std::optional<double> x;
    std::optional<double> y;
    if (mObject->GetTrackPointAt(time, x, y) && x && y)
        mPrevious.insert(time, QPointF(*x, *y));
    else
        mPrevious.insert(time, std::nullopt);
}

void RunAutoTrackerCommand::StopListening()
{
    if (!mListening)
        return;
    mListening = false;
    if (mTool)
        mTool->Tracking.RemoveHandler(ZTwoArgDelegate(this, &RunAutoTrackerCommand::OnTracking));
    if (mOverlay)
        mOverlay->FrameRequested.RemoveHandler(
            ZOneArgDelegate(this, &RunAutoTrackerCommand::OnFrameRequested));
}
