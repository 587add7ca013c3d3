#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectChangeEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZTrackQuantities.h"

#include <QMap>
#include <QPen>
#include <QPointF>

#include <atomic>

class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneMouseEvent;
class ZDataSet;
class ZDepositoryDataStorage;
namespace OrvikVideo {
class VideoInfo;
struct OverlayFrame;
}
namespace ZData {
class ZDataChangedEventArgs;
class ZDataSetDeletedEventArgs;
class ZInterpolatedValuesResultArgs;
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
    // Points set or removed in a batch have their quantities worked out once, when it ends.
    void SetBatchUpdate(bool batch) override;
    void RemoveMarkerAt(double time) override;
    // The look of the track: each value goes to every marker. The vector settings are kept only
    // for a movie; on a single picture they are ignored.
    void SetName(const QString& name) override;
    void SetMarkerShape(int shape) override;
    void SetLineThickness(int thickness) override;
    void SetMarkerSize(int size) override;
    // Kept opaque; the markers get the opacity when it applies, unless they are coloured by data.
    void SetColor(const QColor& color) override;
    void SetColorMode(int mode) override;
    void SetGradient(const QGradient& gradient) override;
    // Colours the markers by the token's measurement in the overlay's run, when it has one.
    void SetDataToken(const ZDataToken& token) override;
    void SetApplyOpacity(bool apply) override;
    void SetOpacity(int opacity) override;
    void SetShowVelocityVectors(int show) override;
    void SetVectorsSkipFrames(int frames) override;
    void SetShowVelocityVectorsResultant(bool show) override;
    void SetShowVelocityVectorsX(bool show) override;
    void SetShowVelocityVectorsY(bool show) override;
    void SetShowAccelVectors(int show) override;
    void SetShowAccelVectorsResultant(bool show) override;
    void SetShowAccelVectorsX(bool show) override;
    void SetShowAccelVectorsY(bool show) override;
    void SetVelocityVectorsColor(const QColor& color) override;
    void SetAccelVectorsColor(const QColor& color) override;
    void SetVelocityVectorsZoom(int zoom) override;
    void SetAccelVectorsZoom(int zoom) override;
    void SetVelocityVectorsLineWidth(int width) override;
    void SetAccelVectorsLineWidth(int width) override;

    // Shows the markers up to the overlay's current time and their vectors as the settings say.
    void Refresh();
    void SetMarkerToolTips(const QString& text);
    // Puts a marker taken out of the track back at its time; the quantities follow in any case.
    void RestoreMarkerAtTime(double time);
    // A marker coloured by the value; needs colour by data on, no error, one value and a marker at
    // exactly the key's time.
    void OnInterpolatedValues(const ZData::ZInterpolatedValuesResultArgs& result);
    // The gradient's colour at x (clamped to 0..1) between the first pair of stops around it;
    // invalid without such a pair.
    static QColor GradientColorAt(const QGradient& gradient, double x);
    // The values mapped to the gradient's ends; set from the colour data, (0, 1) before any.
    void GetColorRange(double& minimum, double& maximum) const;
    void SetColorRange(double minimum, double maximum);
    bool IsLoading() const { return mLoading; }
    // Undo of edits of others: each store (in quantity order) rolled back by its edit's id, then the
    // markers follow.
    void RollBackStorageEdits(const QList<QUuid>& ids);
    // The same for the two position stores; the quantities are computed again.
    void RollBackPositionEdits(const QList<QUuid>& ids);

    ZDepositoryDataStorage* GetStorage(int quantity) const { return mStorages.value(quantity); }
    int GetStorageCount() const { return mStorages.size(); }
    QList<int> GetQuantities() const { return mStorages.keys(); }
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

    // Appends "TrackedObject" with the base's keys and which data set holds which quantity.
    void Save(QDomElement& element) override;
    // Reads a "TrackedObject" element: any content gives a bounded, consistent tracker (logged).
    void Load(QDomElement& element) override;

    QRectF boundingRect() const override { return QRectF(); }

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool IsMovie();
    void OnCurrentFrameChanged(const OrvikVideo::OverlayFrame& frame);
    void OnMarkerContextMenu(QGraphicsItem* marker, const ContextMenuRequestEventArgs& arguments);
    void OnMeasurementColorChanged(const QColor& color);
    struct RefreshState
    {
        bool mMovie = false;
        bool mShown = false;
        double mRotation = 0.0;
        double mNow = 0.0;
    };
    RefreshState GetRefreshState();
    void RefreshMarker(ZTrackObjectMarker* marker, double time, int index, const RefreshState& state);
    void RefreshMarkerAt(double time);
    // The pens of the vectors' component lines, in the colours of their measurements.
    void UpdateComponentPens();
    void ApplyColor(ZTrackObjectMarker* marker);
    void ApplyVectorLook(ZTrackObjectMarker* marker);
    // The colour data again at every marker's time, with the range of its values.
    void RequestColorValues();
    // Follows the colour data set's changes (null: none), so its edits recolour the markers.
    void FollowColorDataSet(ZDataSet* dataSet);
    void OnColorDataChanged(ZDataSet& dataSet, ZData::ZDataChangedEventArgs& args);
    void OnColorDataSetDeleted(ZDataSet& dataSet, ZData::ZDataSetDeletedEventArgs& args);
    // Load: the stores of the file, the quantities it lacks, then markers, vectors and look.
    void LoadStorages(const QDomElement& measurements);
    void AddMissingStorages();
    void LoadMarkers();
    void ApplyLoadedAppearance();
    void OnExclusionChanged(const QMap<double, bool>& exclusions);
    // The position stores' exclusions cross the markers out (x: the first switch, y: the second).
    void ApplyExclusions();
    // Rows of the derived stores written by others: markers' vectors follow, the next write is whole.
    void OnDerivedEdited(const QMap<double, double>& values);
    void OnDerivedDeleted(unsigned int first, unsigned int last);
    void OnDerivedChanged();
    void ReadMarkerVectorsFromStorages();
    ZVideoOverlay* Overlay();
    // Writes the point's world x and y; false, nothing written, when the transform gives no value.
    bool WritePoint(double time, const QPointF& picture);
    void CreateStorage(int quantity, uint32_t run, int unit, int genericType, void* sensor);
    // The rows of both position storages joined by time; a time with one coordinate is left out.
    // inOrder: whether the points are the rows one for one, in the order of their times.
    QMap<double, QPointF> ReadWorldPoints(bool* inOrder = nullptr);
    // The series over the rows last written to the quantity's storage; the first `kept` rows are
    // those of the last computation.
    void WriteSeries(int quantity, const ZTrackQuantities::Series& series, int kept);
    void ComputeAndWrite(bool full);
    // The quantities of the samples held, computed again from the first changed one (all of them
    // when full), written to their storages.
    void WriteQuantities(bool full, int firstChanged);
    // A new last point written to both position storages and its quantities worked out from the
    // samples held, without reading the storages; false, nothing written, when the storages may
    // hold other rows than those samples or the point is not the last.
    bool AppendPoint(double time, const QPointF& picture);
    // The calibration's length unit; metres without a calibration.
    static int LengthUnit(ZVideoOverlay* overlay);
    // The rows of points removed and set in a batch, out of and into the position storages in one go.
    void WriteRowsDue();
    // The markers from the time on take their velocity and acceleration from the quantities.
    void UpdateMarkerVectors(double from);
    // The motion over one frame interval in frame pixels (y down), from a velocity in world units per
    // second, or an acceleration per second squared: a vector mapped by the axes without their origin.
    QPointF VelocityVectorInFrame(double time, const QPointF& velocity, double framesPerSecond);
    QPointF AccelerationVectorInFrame(double time, const QPointF& acceleration, double framesPerSecond);
    QPointF WorldVectorInFrame(const QPointF& world);
    // The movie's frame rate; 1 when it is not known, so a vector is the motion over a second.
    double FramesPerSecond();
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
    // The samples are the position storages' rows one for one, in time order, as last read; any
    // change of those rows but an appended point clears it.
    bool mSamplesMatchRows = false;
    bool mAppending = false;
    // Set while the tracker writes its own rows, whose events it does not follow.
    int mWriting = 0;
    // Points changed in a batch whose quantities are still to be worked out, the times whose rows
    // are still to be taken out of the position storages, and the world points still to be written.
    bool mQuantitiesDue = false;
    QVector<double> mRemovalsDue;
    QMap<double, QPointF> mAdditionsDue;
    bool mInOwnerNameChange = false;
    QMap<double, QPointF> mPoints;
    // Points kept in picture units that the transform could not map yet.
    QMap<double, QPointF> mUnwritten;
    QMap<double, ZTrackObjectMarker*> mMarkers;
    // Markers taken out of the track, kept for restoring.
    QMap<double, ZTrackObjectMarker*> mRemovedMarkers;
    IOverlayObject* mConverter = nullptr;
    bool mFrameSubscribed = false;
    bool mLoading = false;
    double mColorMinimum = 0.0;
    double mColorMaximum = 1.0;
    ZDataSet* mColorDataSet = nullptr;
    // A recolour is queued; the colour data may change on another thread and in bursts.
    std::atomic<bool> mColorRefreshQueued { false };
    // The marker and vector pen scale of the frame size.
    double mFrameSizeScale = 1.0;
    QPen mComponentPens[4];
};
