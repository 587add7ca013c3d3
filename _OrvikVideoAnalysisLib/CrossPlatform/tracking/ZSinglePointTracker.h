#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectChangeEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObject.h"

#include <QMap>
#include <QPointF>

class ZDepositoryDataStorage;
class ZTrackObjectMarker;
class ZVideoOverlay;

// The least form of the single-point tracker, which the tracking work completes in place: one
// point per frame time, kept in picture units and written as world x and y (metres) to two storages
// of the overlay's depository, rewritten whenever the coordinate-system converter changes. A point
// the transform cannot map (not finite) stays unwritten until it can. One marker per point. Main
// thread.
class ZSinglePointTracker : public ZTrackObject
{
public:
    enum Quantity { XPosition = 0, YPosition = 1 };

    explicit ZSinglePointTracker(QGraphicsObject* overlay);
    ~ZSinglePointTracker() override;

    void SetToolTip(const QString& text) override { setToolTip(text); }
    // Creates the x and y storages for the overlay's run.
    void SetInitialPosition() override;
    void UpdateTrackDisplay() override;
    void ConnectOverlayEvents() override;
    void DisconnectOverlayEvents() override;
    void CopyFrom(IOverlayTrackedObject* source) override;
    void ClearTrack(QList<QUuid>& removed) override;
    void RestoreTrack(const QList<QUuid>& removed) override;
    bool HasTrackPoints() override { return !mPoints.isEmpty(); }
    void RemoveFramePoint(QList<QUuid>& removed, double time) override;
    void RestoreFramePoint(const QList<QUuid>& removed) override;
    bool HasTrackPointAt(double time) override { return mPoints.contains(time); }
    bool GetTrackPointAt(double time, std::optional<double>& x, std::optional<double>& y) override;
    void SetTrackPointAt(double time, std::optional<double> x, std::optional<double> y) override;
    void RemoveTrackPointAt(double time) override;
    void RemoveMarkerAt(double time) override;
    void SetColor(const QColor& color) override;
    void SetOpacity(int opacity) override;
    void SetMarkerShape(int shape) override;
    void SetMarkerSize(int size) override;
    void SetName(const QString& name) override;

    ZDepositoryDataStorage* GetStorage(int quantity) const;
    // The picture point of the frame at the time, or none.
    std::optional<QPointF> GetPicturePoint(double time) const;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    QRectF boundingRect() const override { return QRectF(); }

private:
    ZVideoOverlay* Overlay();
    // Writes the point's world x and y; false, nothing written, when the transform gives no value.
    bool WritePoint(double time, const QPointF& picture);
    // The points again from the storages' world values (after a load or an undo).
    void ReadPointsFromStorages();
    void PlaceMarker(double time, const QPointF& picture);
    void StyleMarker(ZTrackObjectMarker* marker);
    void OnConverterChanged(IOverlayObject* object, const OverlayObjectChangeEventArgs& args);
    void SubscribeConverter(bool subscribe);
    // Removed from the overlay for undo, the track's data goes with it; restored, it comes back.
    void OnTrackedObjectRemoved(IOverlayTrackedObject* object);
    void OnTrackedObjectRestored(IOverlayTrackedObject* object);

    ZDepositoryDataStorage* mStorages[2] = { nullptr, nullptr };
    QMap<double, QPointF> mPoints;
    // Points kept in picture units that the transform could not map yet.
    QMap<double, QPointF> mUnwritten;
    QMap<double, ZTrackObjectMarker*> mMarkers;
    IOverlayObject* mConverter = nullptr;
};
