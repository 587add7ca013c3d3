/*
 * Manages an overlay's tracked objects and forwards track point edits to the active one. A live
 * object sits in mTrackedObjects; a removal that keeps it moves it to mRemovedTrackedObjects
 * together with its list index, from where it can be restored or finally deleted. The active and
 * origin pointers refer to these objects without owning them, so deletion clears them first. Point
 * edits do nothing when no object is active.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZToolObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"

#include <QGraphicsItem>

#include <algorithm>

namespace {
ZOverlayObject* AsOverlayObject(IOverlayTrackedObject* object)
{
    return object ? dynamic_cast<ZOverlayObject*>(object->GetGraphicsItem()) : nullptr;
}
} // namespace

IOverlayTrackedObject* ZVideoOverlay::CreateNamedTrackedObject(const QString& name, int number)
{
    if (!CanCreateTrackedObject())
        return nullptr;
    IOverlayTrackedObject* object = mCreators.mTrack(OverlayObjectType::SinglePointTracker, this);
    if (object) {
        // Name and number are set before the object joins the list and the event is raised, so
        // handlers already see both.
        object->SetName(name);
        object->SetId(number);
        mTrackedObjects.append(object);
        if (ZOverlayObject* item = AsOverlayObject(object))
            item->SetInitialPosition();
    }
    TrackedObjectCreated.Raise(object);
    return object;
}

IOverlayTrackedObject* ZVideoOverlay::CreateTrackedObject()
{
    if (!CanCreateTrackedObject())
        return nullptr;
    IOverlayTrackedObject* object = mCreators.mTrack(OverlayObjectType::SinglePointTracker, this);
    if (object) {
        mTrackedObjects.append(object);
        if (ZOverlayObject* item = AsOverlayObject(object))
            item->SetInitialPosition();
    }
    TrackedObjectCreated.Raise(object);
    return object;
}

void ZVideoOverlay::RemoveTrackedObject(IOverlayTrackedObject* object, bool keep)
{
    if (!object)
        return;
    if (keep) {
        // The index is stored so that a restore can put the object back in its place: from A, B,
        // C, removing B stores 1. A second keeping removal returns here and leaves the stored
        // index alone.
        const int index = mTrackedObjects.indexOf(object);
        if (mRemovedTrackedObjects.contains(object) || index < 0)
            return;
        mTrackedObjects.removeAt(index);
        mRemovedTrackedObjects.insert(object, index);
        object->DisconnectOverlayEvents();
        if (object->IsActiveTrackedObject() || object == mActiveTrackedObject)
            mActiveTrackedObject = nullptr;
        TrackedObjectRemoved.Raise(object);
        return;
    }
    // An object removed earlier with keep is no longer in the list, so its entry in the removed
    // map goes instead; no pointer to it may stay behind in either.
    if (!mTrackedObjects.removeOne(object))
        mRemovedTrackedObjects.remove(object);
    if (QGraphicsItem* item = object->GetGraphicsItem())
        item->hide();
    if (object->IsActiveTrackedObject() || object == mActiveTrackedObject)
        mActiveTrackedObject = nullptr;
    if (object == mOriginTrackedObject)
        mOriginTrackedObject = nullptr;
    // Raised before the delete, so handlers still receive a live object; they must not hold on to
    // the pointer afterwards.
    TrackedObjectDeleted.Raise(object);
    delete object->GetGraphicsItem();
}

void ZVideoOverlay::RestoreTrackedObject(IOverlayTrackedObject* object)
{
    const auto found = mRemovedTrackedObjects.find(object);
    if (!object || found == mRemovedTrackedObjects.end())
        return;
    const int index = found.value();
    mRemovedTrackedObjects.erase(found);
    // The list may have shrunk since the removal: with a stored index of 2 and one object left, it
    // goes in at 1, the end.
    mTrackedObjects.insert(std::min(index, mTrackedObjects.size()), object);
    if (mActivateTools)
        object->SetVisible(true);
    object->ConnectOverlayEvents();
    TrackedObjectRestored.Raise(object);
}

void ZVideoOverlay::SetActiveTrackedObject(IOverlayTrackedObject* object)
{
    // Null, or an object not in the list, leaves nothing active. The member is set before the loop
    // because each item's active state is compared with it.
    mActiveTrackedObject = object && mTrackedObjects.contains(object) ? object : nullptr;
    for (IOverlayTrackedObject* each : qAsConst(mTrackedObjects)) {
        QGraphicsItem* item = each->GetGraphicsItem();
        if (item)
            item->setActive(each == mActiveTrackedObject);
        each->UpdateTrackDisplay();
    }
}

void ZVideoOverlay::SetOriginTrackedObject(IOverlayTrackedObject* object)
{
    // An unlisted object is ignored here and the old origin stays, whereas null gets through and
    // is passed on to the axes as the new binding.
    if ((object && !mTrackedObjects.contains(object)) || object == mOriginTrackedObject)
        return;
    mOriginTrackedObject = object;
    if (auto* axes = dynamic_cast<ZCoordinates*>(mCoordinatesTool))
        axes->SetOriginBinding(object);
}

void ZVideoOverlay::SetShowAllTracks(bool show)
{
    mShowAllTracks = show;
    for (IOverlayTrackedObject* object : qAsConst(mTrackedObjects))
        object->UpdateTrackDisplay();
}

void ZVideoOverlay::DeleteActiveTrackPoints(QList<QUuid>& removed)
{
    // Emptied first, so the caller gets an empty list when no object is active.
    removed.clear();
    if (mActiveTrackedObject)
        mActiveTrackedObject->ClearTrack(removed);
}

void ZVideoOverlay::RestoreActiveTrackPoints(const QList<QUuid>& removed)
{
    // Goes to whichever object is active now, so the one whose points were deleted must be active
    // again before this call.
    if (mActiveTrackedObject)
        mActiveTrackedObject->RestoreTrack(removed);
}

bool ZVideoOverlay::ActiveTrackHasPoints()
{
    return mActiveTrackedObject && mActiveTrackedObject->HasTrackPoints();
}

void ZVideoOverlay::DeleteActiveTrackPoint(QList<QUuid>& removed, double time)
{
    // The list is not emptied here; without an active object it comes back as the caller passed
    // it.
    if (mActiveTrackedObject)
        mActiveTrackedObject->RemoveFramePoint(removed, time);
}

void ZVideoOverlay::DeleteActiveTrackPointHere(QList<QUuid>& removed)
{
    DeleteActiveTrackPoint(removed, mCurrentFrame.mTime);
}

void ZVideoOverlay::RestoreActiveTrackPoint(const QList<QUuid>& removed)
{
    if (mActiveTrackedObject)
        mActiveTrackedObject->RestoreFramePoint(removed);
}

bool ZVideoOverlay::ActiveTrackHasPointHere()
{
    return mActiveTrackedObject && mActiveTrackedObject->HasTrackPointAt(mCurrentFrame.mTime);
}
