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
const QString TrackerMeasurementsElement = QStringLiteral("Measurements");
const QString TrackerMeasurementElement = QStringLiteral("Measurement");
const QString TrackerDataSourceAttribute = QStringLiteral("DataSourceID");
const QString TrackerDataSetAttribute = QStringLiteral("DataSetID");
const QString TrackerStorageAttribute = QStringLiteral("Storage");

bool TrackerFinite(const QVector4D& world)
{
    return std::isfinite(world.x()) && std::isfinite(world.y());
}

const char* const TrackerStorageKeys[] = { "xPosition", "yPosition", "xVelocity", "yVelocity",
    "xAcceleration", "yAcceleration", "cylRo", "cylFi", "cylRoVelocity", "cylFiVelocity", "cylRoAcceleration",
    "cylFiAcceleration", "Angle", "Radius", "Distance", "TangentialVelocity", "ArcLength", "Count" };

// The calibration's length unit; metres without a calibration.
int TrackerLengthUnit(ZVideoOverlay* overlay)
{
    auto* calibration = dynamic_cast<IOverlayCalibrationTool*>(overlay->GetCalibrationTool());
    return calibration ? calibration->GetUnits() : TrackerMetresUnit;
}
} // namespace

QString ZSinglePointTracker::GetStorageKey(int quantity)
{
    return quantity >= 0 && quantity <= Count ? QString::fromLatin1(TrackerStorageKeys[quantity]) : QString();
}

int ZSinglePointTracker::GetQuantityForKey(const QString& key)
{
    for (int quantity = 0; quantity <= Count; ++quantity)
        if (key == QLatin1String(TrackerStorageKeys[quantity]))
            return quantity;
    return -1;
}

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

void ZSinglePointTracker::OnTrackedObjectRemoved(IOverlayTrackedObject* object)
{
    if (object != this)
        return;
    for (ZDepositoryDataStorage* storage : qAsConst(mStorages))
        storage->Delete();
}

void ZSinglePointTracker::OnTrackedObjectRestored(IOverlayTrackedObject* object)
{
    if (object != this)
        return;
    for (ZDepositoryDataStorage* storage : qAsConst(mStorages))
        storage->Undelete();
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
        DisconnectStorageEvents();
        for (ZDepositoryDataStorage* storage : qAsConst(mStorages))
            depository->RemoveStorage(storage);
    }
    mStorages.clear();
}

void ZSinglePointTracker::ComputeMarkerSizes(const QSize& frame)
{
    const double side = std::max(frame.width(), frame.height());
    const double scale = std::max(TrackerLeastMarkerScale, (side - 320) * 2 / 960 + 0.5);
    mMarkerSizes = { { 0, int(3 * scale) }, { 1, int(6 * scale) }, { 2, int(12 * scale) } };
}

void ZSinglePointTracker::ConnectStorageEvents()
{
    for (ZDepositoryDataStorage* storage : qAsConst(mStorages))
        storage->LabelChanged.AddHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnStorageLabelChanged));
    for (int quantity : { XPosition, YPosition }) {
        ZDepositoryDataStorage* storage = mStorages.value(quantity);
        if (!storage)
            continue;
        storage->PointsAdded.AddHandler(ZOneArgDelegate(this, &ZSinglePointTracker::OnPositionsAdded));
        storage->PointsModified.AddHandler(ZOneArgDelegate(this, &ZSinglePointTracker::OnPositionsAdded));
        storage->PointsDeleted.AddHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnPositionsDeleted));
        storage->DataReplaced.AddHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnPositionsDeleted));
    }
}

void ZSinglePointTracker::DisconnectStorageEvents()
{
    for (ZDepositoryDataStorage* storage : qAsConst(mStorages))
        storage->LabelChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZSinglePointTracker::OnStorageLabelChanged));
    for (int quantity : { XPosition, YPosition }) {
        ZDepositoryDataStorage* storage = mStorages.value(quantity);
        if (!storage)
            continue;
        storage->PointsAdded.RemoveHandler(ZOneArgDelegate(this, &ZSinglePointTracker::OnPositionsAdded));
        storage->PointsModified.RemoveHandler(ZOneArgDelegate(this, &ZSinglePointTracker::OnPositionsAdded));
        storage->PointsDeleted.RemoveHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnPositionsDeleted));
        storage->DataReplaced.RemoveHandler(ZTwoArgDelegate(this, &ZSinglePointTracker::OnPositionsDeleted));
    }
}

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
    if (mWriting > 0)
        return;
    ReadPointsFromStorages();
    RecomputeQuantities();
}

ZVideoOverlay* ZSinglePointTracker::Overlay()
{
    return dynamic_cast<ZVideoOverlay*>(GetVideoOverlay());
}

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
}

void ZSinglePointTracker::SetInitialPosition()
{
    ZVideoOverlay* overlay = Overlay();
    if (!overlay || mStorages.contains(XPosition))
        return;
    SubscribeConverter(true);
    const uint32_t run = overlay->GetOwner() ? uint32_t(overlay->GetOwner()->GetRunNumber()) : 0u;
    void* sensor = overlay->GetVideoInfo().mVideoSensor;
    const int length = TrackerLengthUnit(overlay);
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
    ConnectStorageEvents();
}

void ZSinglePointTracker::CreateStorage(int quantity, uint32_t run, int unit, int genericType, void* sensor)
{
    ZVideoOverlay* overlay = Overlay();
    mStorages.insert(quantity,
        overlay->GetDepository()->AddStorage(run, unit, genericType, overlay->GetAnalysisText(quantity, 0),
            overlay->GetAnalysisText(quantity, 1), overlay->GetAnalysisText(quantity, 2), mName, sensor, this,
            true));
}

QMap<double, QPointF> ZSinglePointTracker::ReadWorldPoints()
{
    QMap<double, QPointF> points;
    ZDepositoryDataStorage* xStorage = mStorages.value(XPosition);
    ZDepositoryDataStorage* yStorage = mStorages.value(YPosition);
    if (!xStorage || !yStorage)
        return points;
    QVector<double> xTimes;
    QVector<double> xs;
    QVector<double> yTimes;
    QVector<double> ys;
    xStorage->GetTimesAndValues(xTimes, xs);
    yStorage->GetTimesAndValues(yTimes, ys);
    // Both storages hold the same times but for edits of others: then a row-by-row join.
    if (xTimes == yTimes && xs.size() == xTimes.size() && ys.size() == yTimes.size()) {
        for (int i = 0; i < xTimes.size(); ++i)
            if (std::isfinite(xTimes[i]) && std::isfinite(xs[i]) && std::isfinite(ys[i]))
                points.insert(points.cend(), xTimes[i], QPointF(xs[i], ys[i]));
        return points;
    }
    QMap<double, double> yByTime;
    for (int i = 0; i < yTimes.size() && i < ys.size(); ++i)
        if (std::isfinite(yTimes[i]) && std::isfinite(ys[i]))
            yByTime.insert(yTimes[i], ys[i]);
    for (int i = 0; i < xTimes.size() && i < xs.size(); ++i) {
        const auto y = yByTime.constFind(xTimes[i]);
        if (y != yByTime.constEnd() && std::isfinite(xs[i]))
            points.insert(xTimes[i], QPointF(xs[i], y.value()));
    }
    return points;
}

void ZSinglePointTracker::WriteSeries(int quantity, const ZTrackQuantities::Series& series)
{
    ZDepositoryDataStorage* storage = mStorages.value(quantity);
    if (!storage)
        return;
    const auto found = mWritten.constFind(quantity);
    // Rows others added or deleted since: the whole series again. An empty series replaces the rows
    // too, so that a shorter track leaves no stale derivative behind.
    if (found == mWritten.constEnd() || storage->GetCount() != unsigned(found->mTimes.size())) {
        storage->ReplaceData(series.mTimes, series.mValues);
        mWritten.insert(quantity, series);
        return;
    }
    const ZTrackQuantities::Series& written = found.value();
    const int common = std::min(written.mTimes.size(), series.mTimes.size());
    int first = 0;
    while (first < common && written.mTimes[first] == series.mTimes[first]
        && written.mValues[first] == series.mValues[first])
        ++first;
    if (first == series.mTimes.size() && first == written.mTimes.size())
        return;
    storage->ReplaceRowsFrom(unsigned(first), series.mTimes.mid(first), series.mValues.mid(first));
    mWritten.insert(quantity, series);
}

void ZSinglePointTracker::RecomputeQuantities()
{
    ComputeAndWrite(true);
}

void ZSinglePointTracker::PublishQuantities()
{
    ComputeAndWrite(false);
}

void ZSinglePointTracker::ComputeAndWrite(bool full)
{
    ZVideoOverlay* overlay = Overlay();
    if (!overlay || !mStorages.contains(XPosition))
        return;
    const QMap<double, QPointF> points = ReadWorldPoints();
    QVector<double> times;
    QVector<double> xs;
    QVector<double> ys;
    for (auto each = points.cbegin(); each != points.cend(); ++each) {
        times.append(each.key());
        xs.append(each.value().x());
        ys.append(each.value().y());
    }
    ZDepositoryDataStorage* angleStorage = mStorages.value(CylFi);
    const bool degrees = !angleStorage || angleStorage->GetUnit() == DegreesUnit;
    const bool movie = overlay->IsMovie();
    const int computedFor = (degrees ? 1 : 0) + (movie ? 2 : 0);
    // The rows a change reaches start two samples before it; the markers follow from there.
    double vectorsFrom = -std::numeric_limits<double>::infinity();
    if (full || computedFor != mComputedFor) {
        mComputed = ZTrackQuantities(times, xs, ys, degrees, movie);
    } else {
        // Only the samples from the first changed one on are computed again.
        const int common = std::min(times.size(), mComputedTimes.size());
        int first = 0;
        while (first < common && times[first] == mComputedTimes[first] && xs[first] == mComputedXs[first]
            && ys[first] == mComputedYs[first])
            ++first;
        mComputed = ZTrackQuantities::Continue(mComputed, first, times, xs, ys, degrees, movie);
        const int reached = std::max(0, first - 2);
        if (reached > 0)
            vectorsFrom = reached < times.size() ? times[reached] : std::numeric_limits<double>::infinity();
    }
    mComputedFor = computedFor;
    mComputedTimes = times;
    mComputedXs = xs;
    mComputedYs = ys;
    const ZTrackQuantities& quantities = mComputed;
    ++mWriting;
    if (full)
        mWritten.clear();
    const std::pair<int, const ZTrackQuantities::Series*> written[] = { { CylRo, &quantities.mRadius },
        { CylFi, &quantities.mAngle }, { ArcLength, &quantities.mArcLength },
        { XVelocity, &quantities.mXVelocity }, { YVelocity, &quantities.mYVelocity },
        { XAcceleration, &quantities.mXAcceleration }, { YAcceleration, &quantities.mYAcceleration },
        { CylRoVelocity, &quantities.mRadiusVelocity }, { CylFiVelocity, &quantities.mAngleVelocity },
        { CylRoAcceleration, &quantities.mRadiusAcceleration },
        { CylFiAcceleration, &quantities.mAngleAcceleration },
        { TangentialVelocity, &quantities.mTangentialVelocity } };
    for (const auto& [quantity, series] : written)
        WriteSeries(quantity, *series);
    UpdateMarkerVectors(vectorsFrom);
    const int length = TrackerLengthUnit(overlay);
    for (int quantity : { XPosition, YPosition, CylRo, ArcLength })
        if (ZDepositoryDataStorage* storage = mStorages.value(quantity))
            storage->SetUnit(length);
    for (int quantity : { XVelocity, YVelocity, CylRoVelocity, TangentialVelocity })
        if (ZDepositoryDataStorage* storage = mStorages.value(quantity))
            storage->SetUnit(GetVelocityUnitForLength(length));
    for (int quantity : { XAcceleration, YAcceleration, CylRoAcceleration })
        if (ZDepositoryDataStorage* storage = mStorages.value(quantity))
            storage->SetUnit(GetAccelerationUnitForLength(length));
    --mWriting;
}

void ZSinglePointTracker::UpdateMarkerVectors(double from)
{
    for (auto each = mMarkers.lowerBound(from); each != mMarkers.end(); ++each) {
        each.value()->ClearVelocity();
        each.value()->ClearAcceleration();
    }
    const ZTrackQuantities::Series& vx = mComputed.mXVelocity;
    const ZTrackQuantities::Series& vy = mComputed.mYVelocity;
    const int velocities = std::min(vx.mTimes.size(), vy.mValues.size());
    for (int i = int(std::lower_bound(vx.mTimes.cbegin(), vx.mTimes.cbegin() + velocities, from)
             - vx.mTimes.cbegin());
         i < velocities; ++i)
        if (ZTrackObjectMarker* marker = mMarkers.value(vx.mTimes[i]))
            marker->SetVelocity(QPointF(vx.mValues[i], vy.mValues[i]));
    const ZTrackQuantities::Series& ax = mComputed.mXAcceleration;
    const ZTrackQuantities::Series& ay = mComputed.mYAcceleration;
    const int accelerations = std::min(ax.mTimes.size(), ay.mValues.size());
    for (int i = int(std::lower_bound(ax.mTimes.cbegin(), ax.mTimes.cbegin() + accelerations, from)
             - ax.mTimes.cbegin());
         i < accelerations; ++i)
        if (ZTrackObjectMarker* marker = mMarkers.value(ax.mTimes[i]))
            marker->SetAcceleration(QPointF(ax.mValues[i], ay.mValues[i]));
}

void ZSinglePointTracker::OnVideoInfoChanging(const OrvikVideo::VideoInfo& info)
{
    ZVideoOverlay* overlay = Overlay();
    if (!overlay)
        return;
    ComputeMarkerSizes(info.mFrameSize);
    const OrvikVideo::VideoInfo old = overlay->GetVideoInfo();
    if (old.mFramesPerSecond == info.mFramesPerSecond && old.mStartFrameTime == info.mStartFrameTime) {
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
        if (ZTrackObjectMarker* marker = mMarkers.take(each.key())) {
            if (ZTrackObjectMarker* other = markers.value(time))
                delete other;
            markers.insert(time, marker);
        }
    }
    // Markers without a point have no time to follow.
    qDeleteAll(mMarkers);
    mPoints = points;
    mUnwritten = unwritten;
    mMarkers = markers;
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

std::optional<QPointF> ZSinglePointTracker::GetPicturePoint(double time) const
{
    const auto found = mPoints.find(time);
    if (found == mPoints.end())
        return std::nullopt;
    return found.value();
}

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
    ++mWriting;
    for (int quantity : { XPosition, YPosition })
        if (ZDepositoryDataStorage* storage = mStorages.value(quantity))
            storage->AddPoint(time, double(quantity == XPosition ? world->x() : world->y()));
    --mWriting;
    return true;
}

void ZSinglePointTracker::OnConverterChanged(IOverlayObject*, const OverlayObjectChangeEventArgs&)
{
    // The points stay where they are on the picture; their numbers follow the new axes.
    for (auto each = mPoints.cbegin(); each != mPoints.cend(); ++each)
        WritePoint(each.key(), each.value());
    PublishQuantities();
}

void ZSinglePointTracker::ReadPointsFromStorages()
{
    for (ZTrackObjectMarker* marker : qAsConst(mMarkers))
        delete marker;
    mMarkers.clear();
    mPoints.clear();
    ZVideoOverlay* overlay = Overlay();
    auto* converter = overlay
        ? dynamic_cast<ICoordinateSystemConverter*>(overlay->GetCoordinateSystemConverter())
        : nullptr;
    if (!converter)
        return;
    const QMap<double, QPointF> world = ReadWorldPoints();
    for (auto each = world.cbegin(); each != world.cend(); ++each) {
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
    QColor color = mColor;
    if (mApplyOpacity)
        color.setAlpha(mOpacity);
    marker->SetShape(mMarkerShape);
    marker->SetSize(double(mMarkerSizes.value(mMarkerSize, mMarkerSizes.value(1))));
    marker->SetOutlineColor(color);
    marker->SetFillColor(color);
}

void ZSinglePointTracker::PlaceMarker(double time, const QPointF& picture)
{
    ZTrackObjectMarker*& marker = mMarkers[time];
    if (!marker) {
        ZVideoOverlay* overlay = Overlay();
        // A child of the tracker, which sits at the overlay's origin: it shows and goes with it.
        marker = new ZTrackObjectMarker(this, overlay);
        StyleMarker(marker);
    }
    marker->setPos(picture);
    marker->show();
}

void ZSinglePointTracker::UpdateTrackDisplay()
{
    if (mBatchUpdate)
        return;
    ZVideoOverlay* overlay = Overlay();
    const double current = overlay ? overlay->GetCurrentTime() : -1.0;
    for (auto each = mMarkers.begin(); each != mMarkers.end(); ++each) {
        StyleMarker(each.value());
        each.value()->SetCurrent(std::abs(each.key() - current) < 1e-9);
    }
}

void ZSinglePointTracker::ConnectOverlayEvents()
{
    SubscribeConverter(true);
}

void ZSinglePointTracker::DisconnectOverlayEvents()
{
    SubscribeConverter(false);
}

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
    if (!std::isfinite(time) || (x && !std::isfinite(*x)) || (y && !std::isfinite(*y))) {
        qWarning() << "ZSinglePointTracker::SetTrackPointAt : no finite point at" << time << "; ignored";
        return;
    }
    const auto found = mPoints.find(time);
    // One coordinate edits the point the marker shows, so that rotated axes keep the other one.
    QPointF picture = found != mPoints.end() ? found.value() : QPointF();
    if (x)
        picture.setX(*x);
    if (y)
        picture.setY(*y);
    mPoints.insert(time, picture);
    PlaceMarker(time, picture);
    WritePoint(time, picture);
    PublishQuantities();
    // Only the new marker's highlight can have changed; the others keep theirs.
    if (ZTrackObjectMarker* marker = mMarkers.value(time)) {
        ZVideoOverlay* overlay = Overlay();
        marker->SetCurrent(overlay && std::abs(time - overlay->GetCurrentTime()) < 1e-9);
    }
}

void ZSinglePointTracker::RemoveTrackPointAt(double time)
{
    ++mWriting;
    for (int quantity : { XPosition, YPosition })
        if (ZDepositoryDataStorage* storage = mStorages.value(quantity))
            storage->RemovePointAt(time);
    --mWriting;
    mPoints.remove(time);
    mUnwritten.remove(time);
    RemoveMarkerAt(time);
    PublishQuantities();
}

void ZSinglePointTracker::RemoveMarkerAt(double time)
{
    delete mMarkers.take(time);
}

void ZSinglePointTracker::ClearTrack(QList<QUuid>& removed)
{
    mBatchUpdate = true;
    removed.clear();
    ++mWriting;
    for (ZDepositoryDataStorage* storage : qAsConst(mStorages)) {
        QUuid id;
        storage->DeleteAllPoints(id);
        removed.append(id);
    }
    --mWriting;
    mUnwritten.clear();
    ReadPointsFromStorages();
    mBatchUpdate = false;
    UpdateTrackDisplay();
}

void ZSinglePointTracker::RestoreTrack(const QList<QUuid>& removed)
{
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

void ZSinglePointTracker::RemoveFramePoint(QList<QUuid>& removed, double time)
{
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
    RecomputeQuantities();
    mBatchUpdate = false;
    UpdateTrackDisplay();
}

void ZSinglePointTracker::RestoreFramePoint(const QList<QUuid>& removed)
{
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

void ZSinglePointTracker::CopyFrom(IOverlayTrackedObject* source)
{
    auto* other = dynamic_cast<ZSinglePointTracker*>(source);
    ZVideoOverlay* overlay = Overlay();
    if (!other || other == this || !overlay)
        return;
    const uint32_t run = overlay->GetOwner() ? uint32_t(overlay->GetOwner()->GetRunNumber()) : 0u;
    DisconnectStorageEvents();
    for (auto each = other->mStorages.cbegin(); each != other->mStorages.cend(); ++each)
        if (!mStorages.contains(each.key()))
            mStorages.insert(each.key(), overlay->GetDepository()->AddStorageCopy(run, *each.value()));
    if (ZDepositoryDataStorage* x = mStorages.value(XPosition))
        mName = x->GetLabel();
    ConnectStorageEvents();
    ReadPointsFromStorages();
}

void ZSinglePointTracker::SetColor(const QColor& color)
{
    ZTrackObject::SetColor(color);
    UpdateTrackDisplay();
}

void ZSinglePointTracker::SetOpacity(int opacity)
{
    ZTrackObject::SetOpacity(opacity);
    SetColor(GetColor());
}

void ZSinglePointTracker::SetMarkerShape(int shape)
{
    ZTrackObject::SetMarkerShape(shape);
    UpdateTrackDisplay();
}

void ZSinglePointTracker::SetMarkerSize(int size)
{
    ZTrackObject::SetMarkerSize(size);
    UpdateTrackDisplay();
}

void ZSinglePointTracker::SetName(const QString& name)
{
    for (ZDepositoryDataStorage* storage : qAsConst(mStorages))
        storage->SetLabel(name);
    ZTrackObject::SetName(name);
}

void ZSinglePointTracker::Save(QDomElement& element)
{
    ZTrackObject::Save(element);
    QDomElement measurements = element.ownerDocument().createElement(TrackerMeasurementsElement);
    for (auto each = mStorages.cbegin(); each != mStorages.cend(); ++each) {
        QDomElement entry = element.ownerDocument().createElement(TrackerMeasurementElement);
        entry.setAttribute(TrackerDataSourceAttribute, each.value()->GetMeasurementId().toString());
        entry.setAttribute(TrackerDataSetAttribute, each.value()->GetDataSetId().toString());
        entry.setAttribute(TrackerStorageAttribute, each.key());
        measurements.appendChild(entry);
    }
    element.appendChild(measurements);
}

void ZSinglePointTracker::Load(QDomElement& element)
{
    ZTrackObject::Load(element);
    ZVideoOverlay* overlay = Overlay();
    if (!overlay)
        return;
    SubscribeConverter(true);
    const QDomElement measurements = element.firstChildElement(TrackerMeasurementsElement);
    for (QDomElement entry = measurements.firstChildElement(TrackerMeasurementElement); !entry.isNull();
         entry = entry.nextSiblingElement(TrackerMeasurementElement)) {
        bool ok = false;
        const int quantity = entry.attribute(TrackerStorageAttribute).toInt(&ok);
        if (!ok || quantity < 0 || quantity > Count || mStorages.contains(quantity))
            continue;
        const QUuid source(entry.attribute(TrackerDataSourceAttribute));
        bool taken = false;
        for (const ZDepositoryDataStorage* other : qAsConst(mStorages))
            taken = taken || other->GetMeasurementId() == source;
        if (source.isNull() || taken)
            continue;
        const QUuid dataSet(entry.attribute(TrackerDataSetAttribute));
        ZDepositoryDataStorage* storage
            = overlay->GetDepository()->AddStorageForExisting(source, dataSet, this);
        // Ids that name no measurement of ours, or one another storage of this overlay holds already,
        // leave the quantity without storage.
        if (!storage->IsBound())
            continue;
        mStorages.insert(quantity, storage);
    }
    ConnectStorageEvents();
    ReadPointsFromStorages();
}
