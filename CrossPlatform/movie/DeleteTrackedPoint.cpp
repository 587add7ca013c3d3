/*
 * Deletes through the overlay's active object but restores through the object remembered by redo,
 * so a change of the active object in between does not misdirect undo.
 */
#include "CrossPlatform/movie/DeleteTrackedPoint.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"

DeleteTrackedPoint::DeleteTrackedPoint(IVideoOverlay* overlay, const QString& text, double time)
    : VAUndoCommand(overlay, text)
    , mTime(time)
{
}

void DeleteTrackedPoint::redo()
{
    if (!mOverlay)
        return;
    mObject = mOverlay->GetActiveTrackedObject();
    Guard(mObject);
    // Each redo collects afresh; ids from an earlier run must not reach RestoreFramePoint.
    mRemoved.clear();
    mOverlay->DeleteActiveTrackPoint(mRemoved, mTime);
}

void DeleteTrackedPoint::undo()
{
    if (!mOverlay || !mObject)
        return;
    mObject->RestoreFramePoint(mRemoved);
    Refresh();
}
