/*
 * Creates a numbered tracked object on the overlay and keeps object and number in step through
 * undo and redo. The first successful redo takes a number from the namespace; undo parks the
 * object and keeps the number, and the next redo restores the one and reclaims the other.
 */
#include "CrossPlatform/movie/CreateTrackedObjectCommand.h"

#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "CrossPlatform/movie/VideoAnalysisNumbers.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"

CreateTrackedObjectCommand::CreateTrackedObjectCommand(IVideoOverlay* overlay, const QString& text)
    : VAUndoCommand(overlay, text)
{
}

CreateTrackedObjectCommand::~CreateTrackedObjectCommand()
{
    if (!mObject || !mParked)
        return;
    if (VNVideoAnalysisApplicationServices::Exists())
        VNVideoAnalysisApplicationServices::Instance()->ReleaseTrackedObjectPropertyAdapter(mObject);
    // The number is freed even when the overlay is gone, as it does not depend on it.
    VideoAnalysisNumbers::Free(mNumber);
    if (mOverlay) {
        IOverlayTrackedObject* object = mObject;
        mObject = nullptr;
        mOverlay->RemoveTrackedObject(object, false);
    }
}

void CreateTrackedObjectCommand::redo()
{
    if (!mOverlay)
        return;
    if (mObject) {
        mOverlay->RestoreTrackedObject(mObject);
        VideoAnalysisNumbers::Reclaim(mNumber);
        mParked = false;
        return;
    }
    // The id comes first because the object is named and numbered from it.
    const ZNumberedObjectID id = ZNumberedObjectID::Create(VideoAnalysisNumbers::Namespace());
    const QString name = Namespaces::ZNamespaceFactory::Instance().FormatName(id);
    mObject = mOverlay->CreateNamedTrackedObject(name, id.GetNumber());
    if (!mObject) {
        // With no object made, the id is released at once. mObject stays null, so undo does
        // nothing and a later redo starts with a new id.
        id.Release(false);
        return;
    }
    mNumber = id.GetNumber();
    Guard(mObject);
    // Both adapters arrive unattached; attaching them comes with the adapter classes.
    VNVideoAnalysisApplicationServices* services = VNVideoAnalysisApplicationServices::Instance();
    services->GetTrackedObjectPropertyAdapter(mObject);
    services->GetTrackedObjectVectorPropertyAdapter(mObject);
}

void CreateTrackedObjectCommand::undo()
{
    if (!mOverlay || !mObject)
        return;
    mOverlay->RemoveTrackedObject(mObject, true);
    // Kept so that the number stays with the parked object until redo reclaims it or the
    // destructor frees it.
    VideoAnalysisNumbers::Keep(mNumber);
    mParked = true;
}
