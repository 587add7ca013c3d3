#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectChangeEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZTrackQuantities.h"

#include <QMap>
#include <QPointF>

class ZDepositoryDataStorage;
namespace OrvikVideo {
class VideoInfo;
}
class ZTrackObjectMarker;
class ZVideoOverlay;

// One point of the scene followed through the frames: one point per frame time, kept in picture
// units and written as world x and y to storages of the overlay's depository, with the derived
// quantities (polar coordinates, arc length and, for a movie, velocities and accelerations) in
// storages of their own, all rewritten whenever the coordinate-system converter changes. A point
// the transform cannot map (not finite) stays unwritten until it can. Edits of the position rows
// by others move the markers. One marker per point. Main thread.
class ZSinglePointTracker : public ZTrackObject
{
public:
    enum Quantity {
        XPosition = 0,
        YPosition = 1,
        XVelocity = 2,
        YVelocity = 3,
        XAcceleration = 4,
        YAcceleration = 5,
        CylRo = 6,
        CylFi = 7,
        CylRoVelocity = 8,
        CylFiVelocity = 9,
        CylRoAcceleration = 10,
        CylFiAcceleration = 11,
        Angle = 12,
        Radius = 13,
        Distance = 14,
        TangentialVelocity = 15,
        ArcLength = 16,
        Count = 17
    };
    static constexpr int NoUnit = -1;
    static constexpr int DegreesUnit = 2561;

    // The saved key of a quantity and back; empty, -1 outside the table (keys compare exactly).
    static QString GetStorageKey(int quantity);
    static int GetQuantityForKey(const QString& key);
    static int GetVelocityUnitForLength(int lengthUnit);
    static int GetAccelerationUnitForLength(int lengthUnit);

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

    ZDepositoryDataStorage* GetStorage(int quantity) const { return mStorages.value(quantity); }
    int GetStorageCount() const { return mStorages.size(); }
    // Marker diameters in picture pixels for the small, medium and large marker sizes.
    QMap<int, int> GetMarkerSizes() const { return mMarkerSizes; }
    // The derived quantities again from the position rows, every row rewritten; unit changes of the
    // length follow.
    void RecomputeQuantities();
    // The same, writing only the rows whose values changed since the tracker last wrote them.
    void PublishQuantities();
    ZTrackObjectMarker* GetMarker(double time) const { return mMarkers.value(time); }
    // The picture point of the frame at the time, or none.
    std::optional<QPointF> GetPicturePoint(double time) const;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    QRectF boundingRect() const override { return QRectF(); }

private:
    ZVideoOverlay* Overlay();
    // Writes the point's world x and y; false, nothing written, when the transform gives no value.
    bool WritePoint(double time, const QPointF& picture);
    void CreateStorage(int quantity, uint32_t run, int unit, int genericType, void* sensor);
    // The rows of both position storages joined by time; a time with one coordinate is left out.
    QMap<double, QPointF> ReadWorldPoints();
    void WriteSeries(int quantity, const ZTrackQuantities::Series& series);
    void ComputeAndWrite(bool full);
    // The markers from the time on take their velocity and acceleration from the quantities.
    void UpdateMarkerVectors(double from);
    void ComputeMarkerSizes(const QSize& frame);
    void OnVideoInfoChanging(const OrvikVideo::VideoInfo& info);
    // Rows written or deleted by others (a table): the markers follow the position storages.
    void OnPositionsAdded(const QMap<double, double>& values);
    void OnPositionsDeleted(unsigned int first, unsigned int last);
    void OnPositionsEdited();
    // A measurement's owner renamed elsewhere renames the tracker and all its measurements.
    void OnStorageLabelChanged(ZDepositoryDataStorage* storage, const QString& name);
    void ConnectStorageEvents();
    void DisconnectStorageEvents();
    // The points again from the storages' world values (after a load or an undo).
    void ReadPointsFromStorages();
    void PlaceMarker(double time, const QPointF& picture);
    void StyleMarker(ZTrackObjectMarker* marker);
    void OnConverterChanged(IOverlayObject* object, const OverlayObjectChangeEventArgs& args);
    void SubscribeConverter(bool subscribe);
    // Removed from the overlay for undo, the track's data goes with it; restored, it comes back.
    void OnTrackedObjectRemoved(IOverlayTrackedObject* object);
    void OnTrackedObjectRestored(IOverlayTrackedObject* object);

    QMap<int, int> mMarkerSizes;
    QMap<int, ZDepositoryDataStorage*> mStorages;
    // What the tracker last wrote to each derived storage.
    QMap<int, ZTrackQuantities::Series> mWritten;
    // The samples and quantities last computed, and in which units and for which kind of picture.
    QVector<double> mComputedTimes;
    QVector<double> mComputedXs;
    QVector<double> mComputedYs;
    ZTrackQuantities mComputed;
    int mComputedFor = -1;
    // Set while the tracker writes its own rows, whose events it does not follow.
    int mWriting = 0;
    bool mInOwnerNameChange = false;
    QMap<double, QPointF> mPoints;
    // Points kept in picture units that the transform could not map yet.
    QMap<double, QPointF> mUnwritten;
    QMap<double, ZTrackObjectMarker*> mMarkers;
    IOverlayObject* mConverter = nullptr;
};
