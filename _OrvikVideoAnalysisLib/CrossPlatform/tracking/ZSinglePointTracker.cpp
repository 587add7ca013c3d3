/*
 * Keeps a track of picture points by time, shows a marker for each, and mirrors the points as
 * world coordinates in depository storages, one per quantity. A point set here is converted by the
 * overlay's coordinate converter and written to the two position storages; a change made to those
 * storages by others comes back through their events and rebuilds points and markers. While
 * mWriting is above zero the handlers take changes as the tracker's own and rebuild nothing.
 * During a batch, rows wait in mAdditionsDue and mRemovalsDue, so methods that read, delete or
 * replace rows call WriteRowsDue first. The picture points stay put when the axes change, and only
 * their stored numbers follow.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ICoordinateSystemConverter.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayCalibrationTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZToolObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObjectMarker.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "video/services/IVideoOverlayOwner.h"
#include "video/services/VideoInfo.h"

#include <QDebug>
#include <QDomDocument>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int TrackerMetresUnit = 1280;
constexpr int TrackerLengthType = 6;
constexpr int TrackerVelocityType = 13;
constexpr int TrackerAccelerationType = 10;
constexpr int TrackerAngleType = 14;
constexpr int TrackerAngularVelocityType = 15;
constexpr int TrackerAngularAccelerationType = 16;
constexpr int TrackerDegreesPerSecondUnit = 2817;
constexpr int TrackerDegreesPerSecondSquaredUnit = 3073;
// The smallest marker scale, so that a picture without size gets markers all the same.
constexpr double TrackerLeastMarkerScale = 0.5;

// Only x and y count, since a track point has no depth.
bool TrackerFinite(const QVector4D& world)
{
    return std::isfinite(world.x()) && std::isfinite(world.y());
}

// The quantity number is the index, and lookups run from 0 up to and including Count, so the order
// must follow the quantity numbers and no entry may be left out.
const char* const TrackerStorageKeys[] = { "xPosition", "yPosition", "xVelocity", "yVelocity",
    "xAcceleration", "yAcceleration", "cylRo", "cylFi", "cylRoVelocity", "cylFiVelocity", "cylRoAcceleration",
    "cylFiAcceleration", "Angle", "Radius", "Distance", "TangentialVelocity", "ArcLength", "Count" };

} // namespace

// Falls back to metres when the overlay has no calibration tool to ask.
int ZSinglePointTracker::LengthUnit(ZVideoOverlay* overlay)
{
    auto* calibration = dynamic_cast<IOverlayCalibrationTool*>(overlay->GetCalibrationTool());
    return calibration ? calibration->GetUnits() : TrackerMetresUnit;
}

// The inverse of GetQuantityForKey; a number outside 0 to Count gives an empty string instead of
// reading past the table.
QString ZSinglePointTracker::GetStorageKey(int quantity)
{
    return quantity >= 0 && quantity <= Count ? QString::fromLatin1(TrackerStorageKeys[quantity]) : QString();
}

// Returns -1 for an unknown key, which no quantity uses, so callers must test for it before using
// the result as a number.
int ZSinglePointTracker::GetQuantityForKey(const QString& key)
{
    for (int quantity = 0; quantity <= Count; ++quantity)
        if (key == QLatin1String(TrackerStorageKeys[quantity]))
            return quantity;
    return -1;
}

// Pairs a length unit with the velocity unit built on it, for example 1280 (metres) with 2304. An
// unlisted length gives NoUnit.
int ZSinglePointTracker::GetVelocityUnitForLength(int lengthUnit)
{
    switch (lengthUnit) {
    case 1280:
        return 2304;
    case 1281:
        return 2309;
    case 1282:
        return 2311;
    case 1283:
        return 2310;
    case 1284:
        return 2305;
    case 1285:
        return 2307;
    case 1286:
        return 2306;
    case 1287:
        return 2312;
    case 1288:
        return 2313;
    default:
        return NoUnit;
    }
}

// Has fewer entries than the velocity table: 1285 and 1286 have a velocity unit but give NoUnit
// here, so the two tables cannot be assumed to cover the same lengths.
int ZSinglePointTracker::GetAccelerationUnitForLength(int lengthUnit)
{
    switch (lengthUnit) {
    case 1280:
        return 2048;
    case 1281:
        return 2051;
    case 1282:
        return 2052;
    case 1283:
        return 2054;
    case 1284:
        return 2050;
    case 1287:
        return 2053;
    case 1288:
        return 2055;
    default:
        return NoUnit;
    }
}

ZSinglePointTracker::ZSinglePointTracker(QGraphicsObject* overlay)
    : ZTrackObject(overlay)
{
    mObjectType = OverlayObjectType::SinglePointTracker;
    SubscribeConverter(true);
    // Sizes are needed even without an overlay. An empty QSize measures -1 by -1, so the scale
    // falls to its least value of 0.5 and the three sizes become 1, 3 and 6.
    ComputeMarkerSizes(QSize());
    if (ZVideoOverlay* videoOverlay = Overlay()) {
        ComputeMarkerSizes(videoOverlay->GetVideoInfo().mFrameSize);
        videoOverlay->VideoInfoChanging.AddHandler(
            ZOneArgDelegate(this, &ZSinglePointTracker::OnVideoInfoChanging));
        videoOverlay->TrackedObjectRemoved.AddHandler(
            ZOneArgDelegate(this, &ZSinglePointTracker::OnTrackedObjectRemoved));
        videoOverlay->TrackedObjectRestored.AddHandler(
            ZOneArgDelegate(this, &ZSinglePointTracker::OnTrackedObjectRestored));
    }
}

// The overlay reports every tracked object's removal, so others are ignored. Waiting rows are
// written before the storages are deleted, so that a later restore finds them there. The storages
// stay in mStorages, as OnTrackedObjectRestored needs them.
void ZSinglePointTracker::OnTrackedObjectRemoved(IOverlayTrackedObject* object)
{
    if (object != this)
        return;
    WriteRowsDue();
    for (ZDepositoryDataStorage* storage : qAsConst(mStorages))
        storage->Delete();
}

void ZSinglePointTracker::OnTrackedObjectRestored(IOverlayTrackedObject* object)
{
    if (object != this)
        return;
    for (ZDepositoryDataStorage* storage : qAsConst(mStorages))
        storage->Undelete();
    // Points and markers are rebuilt from the revived storages first, because the derived
    // quantities are computed from the points.
    ReadPointsFromStorages();
    RecomputeQuantities();
}

ZSinglePointTracker::~ZSinglePointTracker()
{
    // The subscriptions go with the event host; the converter may be gone already.
    ObjectDeleted.Raise(static_cast<IOverlayObject*>(this));
    // Removed for good from a living overlay, the track's measurements go with it; while the
    // overlay itself goes, it is no overlay any more and its depository releases them.
    ZVideoOverlay* overlay = Overlay();
    ZDepository* depository = overlay ? overlay->GetDepository() : nullptr;
    if (depository) {
        // The handlers go first, so that removing the storages cannot call back into a tracker
        // that is being destroyed.
        DisconnectStorageEvents();
        for (ZDepositoryDataStorage* storage : qAsConst(mStorages))
            depository->RemoveStorage(storage);
    }
    mStorages.clear();
}

// Scales the markers with the longer side, so portrait and landscape frames of one size get the
// same markers. A frame 1280 wide and 720 high gives (1280 - 320) * 2 / 960 + 0.5 = 2.5 and the
// sizes 7, 15 and 30, cut down to whole numbers. At a longer side of 320 or less the least scale
// of 0.5 holds.
void ZSinglePointTracker::ComputeMarkerSizes(const QSize& frame)
{
    const double side = std::max(frame.width(), frame.height());
    const double scale = std::max(TrackerLeastMarkerScale, (side - 320) * 2 / 960 + 0.5);
    mFrameSizeScale = scale;
    mMarkerSizes = { { 0, int(3 * scale) }, { 1, int(6 * scale) }, { 2, int(12 * scale) } };
}

void ZSinglePointTracker::ConnectStorageEvents()
{
    // Other storages, or the same ones read anew: nothing is known of their rows yet.
    mSamplesMatchRows = false;
    // Adding a handler twice keeps one: a reconnect after a load or a copy is harmless.
    for (auto each = mStorages.cbegin(); each != mStorages.cend(); ++each) {
        ZDepositoryDataStorage* storage = each.value();
        storage->LabelChanged.AddHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnStorageLabelChanged));
        // Position storages are the source of the track, so their edits rebuild points and
        // quantities. The others are results: an edit there only rereads the marker vectors and
        // must not trigger a new computation, which would overwrite it.
        if (each.key() == XPosition || each.key() == YPosition) {
            storage->PointsAdded.AddHandler(ZOneArgDelegate(this, &ZSinglePointTracker::OnPositionsAdded));
            storage->PointsModified.AddHandler(ZOneArgDelegate(this, &ZSinglePointTracker::OnPositionsAdded));
            storage->PointsDeleted.AddHandler(
                ZTwoArgDelegate(this, &ZSinglePointTracker::OnPositionsDeleted));
            storage->DataReplaced.AddHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnPositionsDeleted));
            storage->ExclusionChanged.AddHandler(
                ZOneArgDelegate(this, &ZSinglePointTracker::OnExclusionChanged));
            continue;
        }
        storage->PointsAdded.AddHandler(ZOneArgDelegate(this, &ZSinglePointTracker::OnDerivedEdited));
        storage->PointsModified.AddHandler(ZOneArgDelegate(this, &ZSinglePointTracker::OnDerivedEdited));
        storage->PointsDeleted.AddHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnDerivedDeleted));
        storage->DataReplaced.AddHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnDerivedDeleted));
        // The comparison needs the velocity and acceleration quantities from XVelocity to
        // YAcceleration to be numbered in a row; these are the ones drawn as marker vectors.
        if (each.key() >= XVelocity && each.key() <= YAcceleration)
            storage->ColorChanged.AddHandler(
                ZOneArgDelegate(this, &ZSinglePointTracker::OnMeasurementColorChanged));
    }
}

// Must name every handler ConnectStorageEvents adds. Both sets are taken off each storage whatever
// its quantity, so a handler added there needs its counterpart here.
void ZSinglePointTracker::DisconnectStorageEvents()
{
    for (ZDepositoryDataStorage* storage : qAsConst(mStorages)) {
        storage->LabelChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZSinglePointTracker::OnStorageLabelChanged));
        storage->PointsAdded.RemoveHandler(ZOneArgDelegate(this, &ZSinglePointTracker::OnPositionsAdded));
        storage->PointsModified.RemoveHandler(ZOneArgDelegate(this, &ZSinglePointTracker::OnPositionsAdded));
        storage->PointsDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnPositionsDeleted));
        storage->DataReplaced.RemoveHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnPositionsDeleted));
        storage->ExclusionChanged.RemoveHandler(
            ZOneArgDelegate(this, &ZSinglePointTracker::OnExclusionChanged));
        storage->PointsAdded.RemoveHandler(ZOneArgDelegate(this, &ZSinglePointTracker::OnDerivedEdited));
        storage->PointsModified.RemoveHandler(ZOneArgDelegate(this, &ZSinglePointTracker::OnDerivedEdited));
        storage->PointsDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnDerivedDeleted));
        storage->DataReplaced.RemoveHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnDerivedDeleted));
        storage->ColorChanged.RemoveHandler(
            ZOneArgDelegate(this, &ZSinglePointTracker::OnMeasurementColorChanged));
    }
}

void ZSinglePointTracker::OnDerivedEdited(const QMap<double, double>&)
{
    OnDerivedChanged();
}

void ZSinglePointTracker::OnDerivedDeleted(unsigned int, unsigned int)
{
    OnDerivedChanged();
}

void ZSinglePointTracker::OnDerivedChanged()
{
    // The tracker's own writes raise the same events; without this test each write would reread
    // the vectors halfway through.
    if (mWriting > 0)
        return;
    // What the tracker wrote is no longer what the stores hold: the next write rewrites them whole.
    mWritten.clear();
    ReadMarkerVectorsFromStorages();
    Refresh();
}

// Takes the vectors from the stored rows and not from a computation, so values edited by hand show
// on the markers. A still picture has no velocity or acceleration, hence the early return.
void ZSinglePointTracker::ReadMarkerVectorsFromStorages()
{
    if (!IsMovie())
        return;
    const auto read = [this](int xQuantity, int yQuantity, bool velocity) {
        ZDepositoryDataStorage* xStorage = mStorages.value(xQuantity);
        ZDepositoryDataStorage* yStorage = mStorages.value(yQuantity);
        // All vectors are cleared first, so a marker whose row is gone, or whose storage does not
        // exist, ends without one.
        for (ZTrackObjectMarker* marker : qAsConst(mMarkers)) {
            if (velocity)
                marker->ClearVelocity();
            else
                marker->ClearAcceleration();
        }
        if (!xStorage || !yStorage)
            return;
        QVector<double> xTimes;
        QVector<double> xs;
        QVector<double> yTimes;
        QVector<double> ys;
        xStorage->GetTimesAndValues(xTimes, xs);
        yStorage->GetTimesAndValues(yTimes, ys);
        // Joined by time: a store of others may hold other rows than its partner.
        QMap<double, double> yByTime;
        for (int i = 0; i < yTimes.size() && i < ys.size(); ++i)
            yByTime.insert(yTimes[i], ys[i]);
        const double rate = FramesPerSecond();
        for (int i = 0; i < xTimes.size() && i < xs.size(); ++i) {
            // Times are matched exactly, as map keys. A row without a marker, without a partner in
            // the y storage or with a value that is not finite is passed over.
            ZTrackObjectMarker* marker = mMarkers.value(xTimes[i]);
            const auto y = yByTime.constFind(xTimes[i]);
            if (!marker || y == yByTime.constEnd() || !std::isfinite(xs[i]) || !std::isfinite(y.value()))
                continue;
            const QPointF world(xs[i], y.value());
            if (velocity)
                marker->SetVelocity(VelocityVectorInFrame(xTimes[i], world, rate));
            else
                marker->SetAcceleration(AccelerationVectorInFrame(xTimes[i], world, rate));
        }
    };
    read(XVelocity, YVelocity, true);
    read(XAcceleration, YAcceleration, false);
}

void ZSinglePointTracker::OnExclusionChanged(const QMap<double, bool>&)
{
    ApplyExclusions();
    Refresh();
}

// The first cross-out stands for an excluded x, the second for an excluded y, so one coordinate
// can be excluded alone. A time absent from a map counts as not excluded, which also clears
// cross-outs that no longer apply.
void ZSinglePointTracker::ApplyExclusions()
{
    ZDepositoryDataStorage* xStorage = mStorages.value(XPosition);
    ZDepositoryDataStorage* yStorage = mStorages.value(YPosition);
    QMap<double, bool> xExcluded;
    QMap<double, bool> yExcluded;
    if (xStorage)
        xStorage->GetExclusionMap(xExcluded);
    if (yStorage)
        yStorage->GetExclusionMap(yExcluded);
    for (auto each = mMarkers.cbegin(); each != mMarkers.cend(); ++each) {
        each.value()->SetCrossOut1(xExcluded.value(each.key(), false));
        each.value()->SetCrossOut2(yExcluded.value(each.key(), false));
    }
}

// Undoes storage edits without computing the derived quantities again: their rows come back from
// the storages themselves, and the vectors are read from there.
void ZSinglePointTracker::RollBackStorageEdits(const QList<QUuid>& ids)
{
    WriteRowsDue();
    // One id per store in quantity order; a null one leaves its store as it is.
    int index = 0;
    // Each UndoDelete raises events; the counter holds the handlers back until all storages are
    // restored, so that no rebuild sees x restored and y not yet.
    ++mWriting;
    for (ZDepositoryDataStorage* storage : qAsConst(mStorages)) {
        if (index < ids.size() && !ids[index].isNull())
            storage->UndoDelete(ids[index]);
        ++index;
    }
    --mWriting;
    // The storages now hold rows other than those last written, so the record of what was written
    // must not be relied on by the next write.
    mWritten.clear();
    ReadPointsFromStorages();
    ReadMarkerVectorsFromStorages();
    ApplyExclusions();
    Refresh();
}

// Here the first id belongs to x and the second to y, unlike RollBackStorageEdits with one id for
// each storage. Only positions come back, so the derived quantities are computed anew.
void ZSinglePointTracker::RollBackPositionEdits(const QList<QUuid>& ids)
{
    WriteRowsDue();
    ZVideoOverlay* overlay = Overlay();
    // Read before anything moves the overlay, because the request for the last marker's frame
    // changes what is shown and the closing request returns to this time.
    const double now = overlay ? overlay->GetCurrentTime() : 0.0;
    ++mWriting;
    const int quantities[2] = { XPosition, YPosition };
    for (int i = 0; i < 2 && i < ids.size(); ++i)
        if (ZDepositoryDataStorage* storage = mStorages.value(quantities[i]))
            if (!ids[i].isNull())
                storage->UndoDelete(ids[i]);
    --mWriting;
    ReadPointsFromStorages();
    // lastKey needs a map with entries, and the rollback may have left no marker at all.
    if (overlay && !mMarkers.isEmpty())
        overlay->RequestFrame(mMarkers.lastKey());
    RecomputeQuantities();
    if (overlay)
        overlay->RequestFrame(now);
    ApplyExclusions();
    Refresh();
}

// Renaming one storage renames the tracker. Label changes raised while SetName runs are turned
// away by the flag, which prevents a recursion, and an equal name ends at once.
void ZSinglePointTracker::OnStorageLabelChanged(ZDepositoryDataStorage*, const QString& name)
{
    if (mInOwnerNameChange || name == mName)
        return;
    mInOwnerNameChange = true;
    SetName(name);
    mInOwnerNameChange = false;
}

void ZSinglePointTracker::OnPositionsAdded(const QMap<double, double>&)
{
    OnPositionsEdited();
}

void ZSinglePointTracker::OnPositionsDeleted(unsigned int, unsigned int)
{
    OnPositionsEdited();
}

void ZSinglePointTracker::OnPositionsEdited()
{
    // Stands before the test of mWriting on purpose: the tracker's own writes alter the rows too.
    // Only an append keeps the samples in step with the rows.
    if (!mAppending)
        mSamplesMatchRows = false;
    if (mWriting > 0)
        return;
    ReadPointsFromStorages();
    RecomputeQuantities();
}

ZVideoOverlay* ZSinglePointTracker::Overlay()
{
    return dynamic_cast<ZVideoOverlay*>(GetVideoOverlay());
}

// Safe to repeat: it adds handlers only where none are registered. If the overlay's converter has
// been replaced since, the old one is let go before the new one is taken, so the tracker follows
// one converter at a time.
void ZSinglePointTracker::SubscribeConverter(bool subscribe)
{
    ZVideoOverlay* overlay = Overlay();
    IOverlayObject* converter = overlay ? overlay->GetCoordinateSystemConverter() : nullptr;
    if (mConverter && (!subscribe || mConverter != converter)) {
        mConverter->ObjectChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZSinglePointTracker::OnConverterChanged));
        mConverter = nullptr;
    }
    if (subscribe && converter && !mConverter) {
        mConverter = converter;
        mConverter->ObjectChanged.AddHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnConverterChanged));
    }
    // The frame event has its own flag because it depends on the overlay alone and can be
    // connected while there is no converter.
    if (overlay && subscribe != mFrameSubscribed) {
        if (subscribe)
            overlay->CurrentFrameChanged.AddHandler(
                ZOneArgDelegate(this, &ZSinglePointTracker::OnCurrentFrameChanged));
        else
            overlay->CurrentFrameChanged.RemoveHandler(
                ZOneArgDelegate(this, &ZSinglePointTracker::OnCurrentFrameChanged));
        mFrameSubscribed = subscribe;
    }
}

// Creates the storages once; the presence of XPosition tells that it has been done. A still
// picture gets five storages, a movie nine more that depend on time, fourteen in all. Code that
// looks up a time-dependent quantity must therefore expect a null storage.
void ZSinglePointTracker::SetInitialPosition()
{
    ZVideoOverlay* overlay = Overlay();
    if (!overlay || mStorages.contains(XPosition))
        return;
    SubscribeConverter(true);
    const uint32_t run = overlay->GetOwner() ? uint32_t(overlay->GetOwner()->GetRunNumber()) : 0u;
    void* sensor = overlay->GetVideoInfo().mVideoSensor;
    const int length = LengthUnit(overlay);
    const int velocity = GetVelocityUnitForLength(length);
    const int acceleration = GetAccelerationUnitForLength(length);
    const bool movie = overlay->IsMovie();
    CreateStorage(XPosition, run, length, TrackerLengthType, sensor);
    CreateStorage(YPosition, run, length, TrackerLengthType, sensor);
    if (movie) {
        CreateStorage(XVelocity, run, velocity, TrackerVelocityType, sensor);
        CreateStorage(YVelocity, run, velocity, TrackerVelocityType, sensor);
        CreateStorage(XAcceleration, run, acceleration, TrackerAccelerationType, sensor);
        CreateStorage(YAcceleration, run, acceleration, TrackerAccelerationType, sensor);
    }
    // The polar quantities mix units: the radius follows the calibration's length unit, the angle
    // is in degrees whatever that unit is.
    CreateStorage(CylRo, run, length, TrackerLengthType, sensor);
    CreateStorage(CylFi, run, DegreesUnit, TrackerAngleType, sensor);
    // The arc length is a length, whatever its place among the angular quantities.
    CreateStorage(ArcLength, run, length, TrackerLengthType, sensor);
    if (movie) {
        CreateStorage(CylRoVelocity, run, velocity, TrackerVelocityType, sensor);
        CreateStorage(CylFiVelocity, run, TrackerDegreesPerSecondUnit, TrackerAngularVelocityType, sensor);
        CreateStorage(CylRoAcceleration, run, acceleration, TrackerAccelerationType, sensor);
        CreateStorage(CylFiAcceleration, run, TrackerDegreesPerSecondSquaredUnit,
            TrackerAngularAccelerationType, sensor);
        CreateStorage(TangentialVelocity, run, velocity, TrackerVelocityType, sensor);
    }
    // Comes last because it walks mStorages and would miss a storage created after it.
    ConnectStorageEvents();
}

// Uses the overlay without a test, so the caller must have made sure there is one, as
// SetInitialPosition does.
void ZSinglePointTracker::CreateStorage(int quantity, uint32_t run, int unit, int genericType, void* sensor)
{
    ZVideoOverlay* overlay = Overlay();
    mStorages.insert(quantity,
        overlay->GetDepository()->AddStorage(run, unit, genericType, overlay->GetAnalysisText(quantity, 0),
            overlay->GetAnalysisText(quantity, 1), overlay->GetAnalysisText(quantity, 2), mName, sensor, this,
            true));
}

// Markers before the given time keep their vectors. Both series must be in ascending order of
// time, as the markers are, since each index only moves forward.
void ZSinglePointTracker::UpdateMarkerVectors(double from)
{
    // One walk over the markers from there and the series beside them: each marker gets its vectors
    // or loses them once, instead of losing them all and getting them back, which repainted every
    // marker twice over on each undo and redo.
    const double rate = FramesPerSecond();
    const ZTrackQuantities::Series& vx = mComputed.mXVelocity;
    const ZTrackQuantities::Series& vy = mComputed.mYVelocity;
    const ZTrackQuantities::Series& ax = mComputed.mXAcceleration;
    const ZTrackQuantities::Series& ay = mComputed.mYAcceleration;
    // The x series' times serve for both coordinates, so the walk ends at the shorter of the two
    // series and never reads a y value that is not there.
    const int velocities = std::min(vx.mTimes.size(), vy.mValues.size());
    const int accelerations = std::min(ax.mTimes.size(), ay.mValues.size());
    int v = int(
        std::lower_bound(vx.mTimes.cbegin(), vx.mTimes.cbegin() + velocities, from) - vx.mTimes.cbegin());
    int a = int(
        std::lower_bound(ax.mTimes.cbegin(), ax.mTimes.cbegin() + accelerations, from) - ax.mTimes.cbegin());
    for (auto each = mMarkers.lowerBound(from); each != mMarkers.end(); ++each) {
        const double time = each.key();
        ZTrackObjectMarker* marker = each.value();
        // Series times without a marker are skipped. With markers at 0, 0.1 and 0.2 and a single
        // velocity at 0.1, the first marker is cleared, the second gets the vector, and the third
        // is cleared because the series is used up.
        while (v < velocities && vx.mTimes[v] < time)
            ++v;
        if (v < velocities && vx.mTimes[v] == time)
            marker->SetVelocity(VelocityVectorInFrame(time, QPointF(vx.mValues[v], vy.mValues[v]), rate));
        else
            marker->ClearVelocity();
        while (a < accelerations && ax.mTimes[a] < time)
            ++a;
        if (a < accelerations && ax.mTimes[a] == time)
            marker->SetAcceleration(
                AccelerationVectorInFrame(time, QPointF(ax.mValues[a], ay.mValues[a]), rate));
        else
            marker->ClearAcceleration();
    }
}

// The arrow is the way covered in one frame: a velocity of 3 units per second at 30 frames per
// second gives 0.1 units.
QPointF ZSinglePointTracker::VelocityVectorInFrame(double, const QPointF& velocity, double framesPerSecond)
{
    return WorldVectorInFrame(velocity / framesPerSecond);
}

// Divides by the rate twice, for the change of the per-frame way from one frame to the next: 9
// units per second squared at 30 frames per second gives 9 / 900 = 0.01 units.
QPointF ZSinglePointTracker::AccelerationVectorInFrame(
    double, const QPointF& acceleration, double framesPerSecond)
{
    return WorldVectorInFrame(acceleration / (framesPerSecond * framesPerSecond));
}

// The result is finite and above zero even without an overlay or with a useless rate, because the
// vector methods divide by it; 1 then stands in for the rate.
double ZSinglePointTracker::FramesPerSecond()
{
    ZVideoOverlay* overlay = Overlay();
    const double rate = overlay ? overlay->GetVideoInfo().mFramesPerSecond : 0.0;
    return std::isfinite(rate) && rate > 0.0 ? rate : 1.0;
}

QPointF ZSinglePointTracker::WorldVectorInFrame(const QPointF& world)
{
    ZVideoOverlay* overlay = Overlay();
    auto* converter = overlay
        ? dynamic_cast<ICoordinateSystemConverter*>(overlay->GetCoordinateSystemConverter())
        : nullptr;
    if (!converter)
        return world;
    // A fourth component of 0: the matrix turns and scales the vector, the origin does not move it.
    const QVector4D mapped
        = converter->GetToOverlayTransform().map(QVector4D(float(world.x()), float(world.y()), 0.0f, 0.0f));
    const QPointF frame(mapped.x(), mapped.y());
    // A mapping that is not finite yields a zero vector, so no marker receives coordinates it
    // cannot draw.
    return std::isfinite(frame.x()) && std::isfinite(frame.y()) ? frame : QPointF();
}

// Runs while the overlay still holds the former information, which is how old and new can be
// compared here. Rows still waiting carry old times, so they are written first and converted with
// the rest.
void ZSinglePointTracker::OnVideoInfoChanging(const OrvikVideo::VideoInfo& info)
{
    WriteRowsDue();
    ZVideoOverlay* overlay = Overlay();
    if (!overlay)
        return;
    const QMap<int, int> sizesBefore = mMarkerSizes;
    const double scaleBefore = mFrameSizeScale;
    ComputeMarkerSizes(info.mFrameSize);
    const OrvikVideo::VideoInfo old = overlay->GetVideoInfo();
    // With the same rate and start time every time stays valid, and only the look may need an
    // update.
    if (old.mFramesPerSecond == info.mFramesPerSecond && old.mStartFrameTime == info.mStartFrameTime) {
        // The markers' look depends on the frame only through their sizes and the vectors' scale.
        if (mMarkerSizes == sizesBefore && mFrameSizeScale == scaleBefore)
            Refresh();
        else
            UpdateTrackDisplay();
        return;
    }
    QMap<double, QPointF> points;
    QMap<double, QPointF> unwritten;
    QMap<double, ZTrackObjectMarker*> markers;
    for (auto each = mPoints.cbegin(); each != mPoints.cend(); ++each) {
        const double time = overlay->ConvertTime(each.key(), old, info);
        points.insert(time, each.value());
        if (mUnwritten.contains(each.key()))
            unwritten.insert(time, each.value());
        // Taking the marker out of mMarkers leaves there only those without a point. Two old times
        // may fall on the same new one; the later then replaces the earlier, and the earlier
        // marker is deleted so that it does not leak.
        if (ZTrackObjectMarker* marker = mMarkers.take(each.key())) {
            if (ZTrackObjectMarker* other = markers.value(time))
                delete other;
            markers.insert(time, marker);
        }
    }
    // Markers without a point have no time to follow.
    qDeleteAll(mMarkers);
    // Hidden markers are filed under old times and could be brought back at the wrong place, so
    // they are dropped.
    qDeleteAll(mRemovedMarkers);
    mRemovedMarkers.clear();
    mPoints = points;
    mUnwritten = unwritten;
    mMarkers = markers;
    // Replacing x alone would otherwise start a rebuild from new x times and old y times.
    ++mWriting;
    for (int quantity : { XPosition, YPosition }) {
        ZDepositoryDataStorage* storage = mStorages.value(quantity);
        if (!storage)
            continue;
        QVector<double> times;
        QVector<double> values;
        storage->GetTimesAndValues(times, values);
        for (double& time : times)
            time = overlay->ConvertTime(time, old, info);
        storage->ReplaceData(times, values);
    }
    --mWriting;
    RecomputeQuantities();
    overlay->RequestFrame(overlay->ConvertTime(overlay->GetCurrentTime(), old, info));
    UpdateTrackDisplay();
}

// Finds a point at exactly this time; nothing is interpolated between neighbours.
std::optional<QPointF> ZSinglePointTracker::GetPicturePoint(double time) const
{
    const auto found = mPoints.find(time);
    if (found == mPoints.end())
        return std::nullopt;
    return found.value();
}

// Stores the world position of a picture point, or keeps the point in mUnwritten and returns false
// when there is no converter or no finite result. True means written, or queued during a batch. It
// leaves mPoints alone, so callers may walk that map while calling it.
bool ZSinglePointTracker::WritePoint(double time, const QPointF& picture)
{
    ZVideoOverlay* overlay = Overlay();
    auto* converter = overlay
        ? dynamic_cast<ICoordinateSystemConverter*>(overlay->GetCoordinateSystemConverter())
        : nullptr;
    const std::optional<QVector4D> world = converter ? converter->MapFromOverlay(picture) : std::nullopt;
    if (!world || !TrackerFinite(*world)) {
        mUnwritten.insert(time, picture);
        return false;
    }
    mUnwritten.remove(time);
    if (mBatchUpdate) {
        // Written with the batch's other rows at its end: each row added alone reads all the rows.
        mAdditionsDue.insert(time, QPointF(double(world->x()), double(world->y())));
        return true;
    }
    // x and y are two separate additions; the counter keeps the first from rebuilding the track
    // before the second has arrived.
    ++mWriting;
    for (int quantity : { XPosition, YPosition })
        if (ZDepositoryDataStorage* storage = mStorages.value(quantity))
            storage->AddPoint(time, double(quantity == XPosition ? world->x() : world->y()));
    --mWriting;
    return true;
}

// Each point is written again from its picture position, which also gives points still in
// mUnwritten another chance to be converted.
void ZSinglePointTracker::OnConverterChanged(IOverlayObject*, const OverlayObjectChangeEventArgs&)
{
    // A change reported while the file is read would move the points away from their stored values.
    if (mLoading)
        return;
    // The points stay where they are on the picture; their numbers follow the new axes.
    for (auto each = mPoints.cbegin(); each != mPoints.cend(); ++each)
        WritePoint(each.key(), each.value());
    PublishQuantities();
    Refresh();
}

// Rebuilds points and markers from the position storages and discards all existing markers, the
// hidden ones included, so marker pointers kept from before are invalid afterwards. Waiting rows
// are written first, or the rebuilt track would lack them. Without a converter the track is left
// empty.
void ZSinglePointTracker::ReadPointsFromStorages()
{
    WriteRowsDue();
    qDeleteAll(mMarkers);
    mMarkers.clear();
    qDeleteAll(mRemovedMarkers);
    mRemovedMarkers.clear();
    mPoints.clear();
    ZVideoOverlay* overlay = Overlay();
    auto* converter = overlay
        ? dynamic_cast<ICoordinateSystemConverter*>(overlay->GetCoordinateSystemConverter())
        : nullptr;
    if (!converter)
        return;
    const QMap<double, QPointF> world = ReadWorldPoints();
    for (auto each = world.cbegin(); each != world.cend(); ++each) {
        // The fourth component of 1 makes this a position, so the origin's shift applies, unlike
        // the 0 used for vectors.
        const QPointF picture
            = converter->MapToOverlay(QVector4D(float(each->x()), float(each->y()), 0.0f, 1.0f));
        if (!std::isfinite(picture.x()) || !std::isfinite(picture.y()))
            continue;
        mPoints.insert(each.key(), picture);
        PlaceMarker(each.key(), picture);
    }
    // Unwritten points have no world values; they stay as they were.
    for (auto each = mUnwritten.cbegin(); each != mUnwritten.cend(); ++each) {
        mPoints.insert(each.key(), each.value());
        PlaceMarker(each.key(), each.value());
    }
    UpdateTrackDisplay();
}

void ZSinglePointTracker::StyleMarker(ZTrackObjectMarker* marker)
{
    marker->SetShape(mMarkerShape);
    marker->SetSize(double(mMarkerSizes.value(mMarkerSize)));
    marker->SetPenWidth(GetLineWidth(mLineThickness));
    // In gradient mode the colours depend on values and are asked for by the callers through
    // RequestColorValues; a plain colour set here would cover them.
    if (mColorMode != Gradient)
        ApplyColor(marker);
    marker->setToolTip(mName);
    ApplyVectorLook(marker);
}

void ZSinglePointTracker::PlaceMarker(double time, const QPointF& picture)
{
    // The subscript creates an empty slot for a new time and the reference fills it, so nothing
    // here may leave before a marker is assigned.
    ZTrackObjectMarker*& marker = mMarkers[time];
    if (!marker)
        marker = mRemovedMarkers.take(time);
    if (!marker) {
        ZVideoOverlay* overlay = Overlay();
        // A child of the tracker, which sits at the overlay's origin: it shows and goes with it.
        marker = new ZTrackObjectMarker(this, overlay);
        marker->ContextMenuRequested.AddHandler(
            ZTwoArgDelegate(this, &ZSinglePointTracker::OnMarkerContextMenu));
        StyleMarker(marker);
    }
    marker->setPos(picture);
}

// Restyles every marker, so its cost grows with the track. During a batch it does nothing; whoever
// ends the batch clears the flag and calls it once.
void ZSinglePointTracker::UpdateTrackDisplay()
{
    if (mBatchUpdate)
        return;
    for (ZTrackObjectMarker* marker : qAsConst(mMarkers))
        StyleMarker(marker);
    if (mColorMode == Gradient)
        RequestColorValues();
    ApplyExclusions();
    Refresh();
}

void ZSinglePointTracker::ConnectOverlayEvents()
{
    SubscribeConverter(true);
}

void ZSinglePointTracker::DisconnectOverlayEvents()
{
    SubscribeConverter(false);
}

// Both outputs are emptied first, so a false result never leaves a caller with values from an
// earlier call.
bool ZSinglePointTracker::GetTrackPointAt(double time, std::optional<double>& x, std::optional<double>& y)
{
    x.reset();
    y.reset();
    const auto found = mPoints.find(time);
    if (found == mPoints.end())
        return false;
    x = found.value().x();
    y = found.value().y();
    return true;
}

void ZSinglePointTracker::SetTrackPointAt(double time, std::optional<double> x, std::optional<double> y)
{
    // Neither coordinate undoes the first click at that time.
    if (!x && !y) {
        RemoveTrackPointAt(time);
        return;
    }
    // A NaN as time would also upset the order of the maps, whose keys are compared with
    // less-than.
    if (!std::isfinite(time) || (x && !std::isfinite(*x)) || (y && !std::isfinite(*y))) {
        qWarning() << "ZSinglePointTracker::SetTrackPointAt : no finite point at" << time << "; ignored";
        return;
    }
    const auto found = mPoints.find(time);
    // One coordinate edits the point the marker shows, so that rotated axes keep the other one.
    QPointF picture = found != mPoints.end() ? found.value() : QPointF();
    // Only the given coordinate changes: x = 130 on a point at (120, 80) gives (130, 80). At a new
    // time the missing coordinate is 0, so the same call gives (130, 0).
    if (x)
        picture.setX(*x);
    if (y)
        picture.setY(*y);
    // Must be settled before the insertion, after which the time is present in either case.
    const bool added = found == mPoints.end();
    mPoints.insert(time, picture);
    PlaceMarker(time, picture);
    // A point after the others, as a tracking run adds them, costs the same however long the track.
    if (!added || !AppendPoint(time, picture)) {
        // The general way, for moved points, points between others and those AppendPoint declines.
        // In a batch the quantities are only marked as due, and the display waits too.
        WritePoint(time, picture);
        if (mBatchUpdate) {
            mQuantitiesDue = true;
            return;
        }
        PublishQuantities();
    }
    // Only the new marker's display can have changed; the others keep theirs.
    RefreshMarkerAt(time);
    if (mColorMode == Gradient)
        RequestColorValues();
}

// In a batch a waiting row is dropped and the time is still noted for removal, because the
// storages may hold an older row there. Outside a batch both position rows go at once and the
// quantities follow.
void ZSinglePointTracker::RemoveTrackPointAt(double time)
{
    if (mBatchUpdate) {
        // Each row taken out alone is announced to every follower of the run's data.
        mAdditionsDue.remove(time);
        mRemovalsDue.append(time);
    } else {
        ++mWriting;
        for (int quantity : { XPosition, YPosition })
            if (ZDepositoryDataStorage* storage = mStorages.value(quantity))
                storage->RemovePointAt(time);
        --mWriting;
    }
    mPoints.remove(time);
    mUnwritten.remove(time);
    RemoveMarkerAt(time);
    if (mBatchUpdate)
        mQuantitiesDue = true;
    else
        PublishQuantities();
}

void ZSinglePointTracker::RemoveMarkerAt(double time)
{
    // Kept hidden, so that restoring the time brings the same marker back.
    ZTrackObjectMarker* marker = mMarkers.take(time);
    if (!marker)
        return;
    marker->hide();
    // At most one hidden marker is kept for a time, so an earlier one is deleted before its entry
    // is replaced; deleting null is harmless.
    delete mRemovedMarkers.value(time);
    mRemovedMarkers.insert(time, marker);
}

// Empties every storage and returns one id for each, in storage order, for RestoreTrack to undo.
void ZSinglePointTracker::ClearTrack(QList<QUuid>& removed)
{
    WriteRowsDue();
    // Set only after the waiting rows are written; it keeps the rebuild below from updating the
    // display, which happens once at the end.
    mBatchUpdate = true;
    removed.clear();
    ++mWriting;
    for (ZDepositoryDataStorage* storage : qAsConst(mStorages)) {
        QUuid id;
        storage->DeleteAllPoints(id);
        removed.append(id);
    }
    --mWriting;
    // Cleared before the rebuild, which would otherwise put these points back on the picture.
    mUnwritten.clear();
    ReadPointsFromStorages();
    mBatchUpdate = false;
    UpdateTrackDisplay();
}

// Ids and storages are matched by position alone, so the list must come from ClearTrack or
// RemoveFramePoint on the same set of storages; one added in between would shift the pairs.
void ZSinglePointTracker::RestoreTrack(const QList<QUuid>& removed)
{
    WriteRowsDue();
    // One identifier per storage in quantity order; a null one stands for nothing deleted.
    int index = 0;
    ++mWriting;
    for (ZDepositoryDataStorage* storage : qAsConst(mStorages)) {
        if (index < removed.size() && !removed[index].isNull())
            storage->UndoDelete(removed[index]);
        ++index;
    }
    --mWriting;
    ReadPointsFromStorages();
    RecomputeQuantities();
}

// Deletes the row at this time from every storage, the derived ones included. An id is appended
// for each storage even if it stays null, since RestoreTrack counts positions.
void ZSinglePointTracker::RemoveFramePoint(QList<QUuid>& removed, double time)
{
    WriteRowsDue();
    mBatchUpdate = true;
    removed.clear();
    ++mWriting;
    for (ZDepositoryDataStorage* storage : qAsConst(mStorages)) {
        QUuid id;
        storage->DeletePointAt(id, time);
        removed.append(id);
    }
    --mWriting;
    mPoints.remove(time);
    mUnwritten.remove(time);
    RemoveMarkerAt(time);
    // The neighbours' velocities and accelerations can depend on the deleted point, so the
    // quantities are computed again once it is gone from mPoints.
    RecomputeQuantities();
    mBatchUpdate = false;
    UpdateTrackDisplay();
}

void ZSinglePointTracker::RestoreFramePoint(const QList<QUuid>& removed)
{
    // RestoreTrack does not tell which time returns, so the times before and after are compared.
    // With 0 and 0.2 before and 0, 0.1 and 0.2 after, the frame at 0.1 is requested. The search
    // runs from the end, so the latest of several new times wins.
    const QList<double> before = mPoints.keys();
    RestoreTrack(removed);
    // The overlay shows the frame of the point that came back.
    ZVideoOverlay* overlay = Overlay();
    const QList<double> after = mPoints.keys();
    for (auto each = after.crbegin(); overlay && each != after.crend(); ++each) {
        if (!before.contains(*each)) {
            overlay->RequestFrame(*each);
            break;
        }
    }
}

// Copies the other tracker's storages and derives the picture points from them through this
// overlay's converter. Null, another kind of object, the tracker itself or a missing overlay leave
// everything unchanged.
void ZSinglePointTracker::CopyFrom(IOverlayTrackedObject* source)
{
    auto* other = dynamic_cast<ZSinglePointTracker*>(source);
    ZVideoOverlay* overlay = Overlay();
    if (!other || other == this || !overlay)
        return;
    // The source may be in a batch, and rows still waiting there would be absent from the copies.
    other->WriteRowsDue();
    const uint32_t run = overlay->GetOwner() ? uint32_t(overlay->GetOwner()->GetRunNumber()) : 0u;
    DisconnectStorageEvents();
    // Quantities this tracker already has keep their own storage; only the absent ones are copied.
    for (auto each = other->mStorages.cbegin(); each != other->mStorages.cend(); ++each)
        if (!mStorages.contains(each.key()))
            mStorages.insert(each.key(), overlay->GetDepository()->AddStorageCopy(run, *each.value()));
    if (ZDepositoryDataStorage* x = mStorages.value(XPosition))
        mName = x->GetLabel();
    ConnectStorageEvents();
    ReadPointsFromStorages();
}
