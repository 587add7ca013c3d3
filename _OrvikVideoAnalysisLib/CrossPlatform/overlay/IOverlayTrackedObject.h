#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayObject.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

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
    // The stored picture coordinates of the frame at the time; false and no values without a point.
    virtual bool GetTrackPointAt(double time, std::optional<double>& x, std::optional<double>& y) = 0;
    // Records the frame's point from the coordinates given; a missing one keeps its old value.
    virtual void SetTrackPointAt(double time, std::optional<double> x, std::optional<double> y) = 0;
    // As RemoveFramePoint, keeping no identifiers.
    virtual void RemoveTrackPointAt(double time) = 0;
    virtual void RemoveMarkerAt(double time) = 0;
    // Set around a series of track edits: the display waits for the end.
    virtual void SetBatchUpdate(bool batch) = 0;
};
