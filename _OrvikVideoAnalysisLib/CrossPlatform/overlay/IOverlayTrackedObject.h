#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayObject.h"

#include <QList>
#include <QString>
#include <QUuid>

// An object followed through the frames of a movie, as the overlay drives it: its name and number,
// its visibility and track display, its points, and its subscriptions to the overlay's events.
// Main thread.
class IOverlayTrackedObject : public virtual IOverlayObject
{
public:
    ZEvent<IOverlayTrackedObject*> NameChanged;

    virtual bool IsVisible() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual QString GetName() = 0;
    // Raises NameChanged.
    virtual void SetName(const QString& name) = 0;
    virtual int GetId() = 0;
    virtual void SetId(int id) = 0;

    // Shown when its own switch and the overlay's tools-and-tracks switch are both on.
    virtual void UpdateVisibility() = 0;
    virtual void UpdateTrackDisplay() = 0;
    virtual void ConnectOverlayEvents() = 0;
    virtual void DisconnectOverlayEvents() = 0;
    virtual bool IsActiveTrackedObject() = 0;
    // Takes over another object's settings and points, for the current run.
    virtual void CopyFrom(IOverlayTrackedObject* source) = 0;
    // Clears every point, filling the list with the identifiers that restore them.
    virtual void ClearTrack(QList<QUuid>& removed) = 0;
    virtual void RestoreTrack(const QList<QUuid>& removed) = 0;
    virtual bool HasTrackPoints() = 0;
    virtual void RemoveFramePoint(QList<QUuid>& removed, double time) = 0;
    virtual void RestoreFramePoint(const QList<QUuid>& removed) = 0;
    virtual bool HasTrackPointAt(double time) = 0;
};
