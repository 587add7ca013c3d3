/*
 * Empties the active object's track and keeps the removed ids together with the object they came
 * from, which is all that undo needs.
 */
#include "CrossPlatform/movie/DeleteTrackedPoints.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"

DeleteTrackedPoints::DeleteTrackedPoints(IVideoOverlay* overlay, const QString& text)
    : VAUndoCommand(overlay, text)
{
}

void DeleteTrackedPoints::redo()
{
    if (!mOverlay)
        return;
    // Looked up on each redo, so the object active at that moment is the one emptied and later
    // restored.
    mObject = mOverlay->GetActiveTrackedObject();
    Guard(mObject);
    mRemoved.clear();
    mOverlay->DeleteActiveTrackPoints(mRemoved);
}

void DeleteTrackedPoints::undo()
{
    if (!mOverlay || !mObject)
        return;
    mObject->RestoreTrack(mRemoved);
    Refresh();
}
