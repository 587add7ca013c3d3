#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayObject.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class QGradient;
class ZDataToken;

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
    // Kept for callers; no meaning of its own.
    virtual void SetFlag(bool flag) = 0;
    virtual bool GetFlag() const = 0;

    // The look of the track; enumerations are stored unchecked.
    virtual int GetMarkerShape() const = 0;
    virtual void SetMarkerShape(int shape) = 0;
    virtual int GetLineThickness() const = 0;
    virtual void SetLineThickness(int thickness) = 0;
    virtual int GetMarkerSize() const = 0;
    virtual void SetMarkerSize(int size) = 0;
    virtual QColor GetColor() const = 0;
    virtual void SetColor(const QColor& color) = 0;
    virtual int GetColorMode() const = 0;
    virtual void SetColorMode(int mode) = 0;
    virtual QGradient GetGradient() const = 0;
    virtual void SetGradient(const QGradient& gradient) = 0;
    // The measurement the track feeds.
    virtual ZDataToken GetDataToken() const = 0;
    virtual void SetDataToken(const ZDataToken& token) = 0;
    virtual bool GetApplyOpacity() const = 0;
    virtual void SetApplyOpacity(bool apply) = 0;

    // The velocity and acceleration vectors.
    virtual int GetShowVelocityVectors() const = 0;
    virtual void SetShowVelocityVectors(int show) = 0;
    virtual int GetVectorsSkipFrames() const = 0;
    virtual void SetVectorsSkipFrames(int frames) = 0;
    virtual bool GetShowVelocityVectorsResultant() const = 0;
    virtual void SetShowVelocityVectorsResultant(bool show) = 0;
    virtual bool GetShowVelocityVectorsX() const = 0;
    virtual void SetShowVelocityVectorsX(bool show) = 0;
    virtual bool GetShowVelocityVectorsY() const = 0;
    virtual void SetShowVelocityVectorsY(bool show) = 0;
    virtual int GetShowAccelVectors() const = 0;
    virtual void SetShowAccelVectors(int show) = 0;
    virtual bool GetShowAccelVectorsResultant() const = 0;
    virtual void SetShowAccelVectorsResultant(bool show) = 0;
    virtual bool GetShowAccelVectorsX() const = 0;
    virtual void SetShowAccelVectorsX(bool show) = 0;
    virtual bool GetShowAccelVectorsY() const = 0;
    virtual void SetShowAccelVectorsY(bool show) = 0;
    virtual QColor GetVelocityVectorsColor() const = 0;
    virtual void SetVelocityVectorsColor(const QColor& color) = 0;
    virtual QColor GetAccelVectorsColor() const = 0;
    virtual void SetAccelVectorsColor(const QColor& color) = 0;
    // Zoom levels stand for the factor 2 to their power.
    virtual int GetVelocityVectorsZoom() const = 0;
    virtual void SetVelocityVectorsZoom(int zoom) = 0;
    virtual void GetVelocityVectorsZoomRange(int& minimum, int& maximum) const = 0;
    virtual int GetAccelVectorsZoom() const = 0;
    virtual void SetAccelVectorsZoom(int zoom) = 0;
    virtual void GetAccelVectorsZoomRange(int& minimum, int& maximum) const = 0;
    virtual int GetVelocityVectorsLineWidth() const = 0;
    virtual void SetVelocityVectorsLineWidth(int width) = 0;
    virtual int GetAccelVectorsLineWidth() const = 0;
    virtual void SetAccelVectorsLineWidth(int width) = 0;
    virtual int GetOpacity() const = 0;
    virtual void SetOpacity(int opacity) = 0;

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
