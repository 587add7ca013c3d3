/*
 * Moves a tracked object between its overlay and a parked state, and moves the object's number
 * along with it through VideoAnalysisNumbers. Redo parks the object and keeps the number, undo
 * reclaims it, and the destructor frees it only if the object is still parked. The number is read
 * once, at construction, so later steps need not ask the object.
 */
#include "CrossPlatform/movie/DeleteTrackedObjectCommand.h"

#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "CrossPlatform/movie/VideoAnalysisNumbers.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"

DeleteTrackedObjectCommand::DeleteTrackedObjectCommand(
    IVideoOverlay* overlay, const QString& text, IOverlayTrackedObject* object)
    : VAUndoCommand(overlay, text)
    , mObject(object)
    , mNumber(object ? object->GetId() : 0)
{
    Guard(mObject);
}

DeleteTrackedObjectCommand::~DeleteTrackedObjectCommand()
{
    if (!mObject || !mParked)
        return;
    if (VNVideoAnalysisApplicationServices::Exists())
        VNVideoAnalysisApplicationServices::Instance()->ReleaseTrackedObjectPropertyAdapter(mObject);
    // This comes before the overlay check, so the number is freed even when the overlay is already
    // gone.
    VideoAnalysisNumbers::Free(mNumber);
    if (mOverlay) {
        IOverlayTrackedObject* object = mObject;
        mObject = nullptr;
        mOverlay->RemoveTrackedObject(object, false);
    }
}

void DeleteTrackedObjectCommand::redo()
{
    if (!mOverlay || !mObject)
        return;
    mOverlay->RemoveTrackedObject(mObject, true);
    VideoAnalysisNumbers::Keep(mNumber);
    mParked = true;
}

void DeleteTrackedObjectCommand::undo()
{
    if (!mOverlay || !mObject)
        return;
    mOverlay->RestoreTrackedObject(mObject);
    VideoAnalysisNumbers::Reclaim(mNumber);
    // The object can be made active only once it is back in the overlay.
    mOverlay->SetActiveTrackedObject(mObject);
    mParked = false;
}
