#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ICoordinateSystemConverter.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZToolObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObjectMarker.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "video/services/IVideoOverlayOwner.h"

#include <QDomDocument>

#include <cmath>

namespace {
constexpr int TrackerMetresUnit = 1280;
constexpr int TrackerPositionType = 6;
const QString TrackerMeasurementsElement = QStringLiteral("Measurements");
const QString TrackerMeasurementElement = QStringLiteral("Measurement");
const QString TrackerDataSourceAttribute = QStringLiteral("DataSourceID");
const QString TrackerDataSetAttribute = QStringLiteral("DataSetID");
const QString TrackerStorageAttribute = QStringLiteral("Storage");

bool TrackerFinite(const QVector4D& world)
{
    return std::isfinite(world.x()) && std::isfinite(world.y());
}
} // namespace

ZSinglePointTracker::ZSinglePointTracker(QGraphicsObject* overlay)
    : ZTrackObject(overlay)
{
    mObjectType = OverlayObjectType::SinglePointTracker;
    SubscribeConverter(true);
    if (ZVideoOverlay* videoOverlay = Overlay()) {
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
    for (ZDepositoryDataStorage* storage : mStorages)
        if (storage)
            storage->Delete();
}

void ZSinglePointTracker::OnTrackedObjectRestored(IOverlayTrackedObject* object)
{
    if (object != this)
        return;
    for (ZDepositoryDataStorage* storage : mStorages)
        if (storage)
            storage->Undelete();
    ReadPointsFromStorages();
}

ZSinglePointTracker::~ZSinglePointTracker()
{
    // The subscriptions go with the event host; the converter may be gone already.
    ObjectDeleted.Raise(static_cast<IOverlayObject*>(this));
    // Removed for good from a living overlay, the track's measurements go with it; while the
    // overlay itself goes, it is no overlay any more and its depository releases them.
    ZVideoOverlay* overlay = Overlay();
    ZDepository* depository = overlay ? overlay->GetDepository() : nullptr;
    for (ZDepositoryDataStorage*& storage : mStorages) {
        if (depository)
            depository->RemoveStorage(storage);
        storage = nullptr;
    }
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
    if (!overlay || mStorages[XPosition])
        return;
    SubscribeConverter(true);
    const uint32_t run = overlay->GetOwner() ? uint32_t(overlay->GetOwner()->GetRunNumber()) : 0u;
    void* sensor = overlay->GetVideoInfo().mVideoSensor;
    for (int quantity : { XPosition, YPosition }) {
        mStorages[quantity] = overlay->GetDepository()->AddStorage(run, TrackerMetresUnit,
            TrackerPositionType, overlay->GetAnalysisText(quantity, 0), overlay->GetAnalysisText(quantity, 1),
            overlay->GetAnalysisText(quantity, 2), mName, sensor, this, true);
    }
}

ZDepositoryDataStorage* ZSinglePointTracker::GetStorage(int quantity) const
{
    return quantity == XPosition || quantity == YPosition ? mStorages[quantity] : nullptr;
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
    if (mStorages[XPosition])
        mStorages[XPosition]->AddPoint(time, double(world->x()));
    if (mStorages[YPosition])
        mStorages[YPosition]->AddPoint(time, double(world->y()));
    return true;
}

void ZSinglePointTracker::OnConverterChanged(IOverlayObject*, const OverlayObjectChangeEventArgs&)
{
    for (auto each = mPoints.cbegin(); each != mPoints.cend(); ++each)
        WritePoint(each.key(), each.value());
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
    if (!converter || !mStorages[XPosition] || !mStorages[YPosition])
        return;
    QVector<double> times;
    QVector<double> xs;
    QVector<double> ys;
    QVector<double> yTimes;
    mStorages[XPosition]->GetTimesAndValues(times, xs);
    mStorages[YPosition]->GetTimesAndValues(yTimes, ys);
    for (int i = 0; i < times.size() && i < ys.size(); ++i) {
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i]))
            continue;
        const QPointF picture = converter->MapToOverlay(QVector4D(float(xs[i]), float(ys[i]), 0.0f, 1.0f));
        mPoints.insert(times[i], picture);
        PlaceMarker(times[i], picture);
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
    ZVideoOverlay* overlay = Overlay();
    const double scale = overlay ? overlay->GetMarkerScale() : 1.0;
    marker->SetSize((mMarkerSize + 1) * 3.0 * scale);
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
    if (!x && !y)
        return;
    const auto found = mPoints.find(time);
    QPointF picture = found != mPoints.end() ? found.value() : QPointF();
    if (x)
        picture.setX(*x);
    if (y)
        picture.setY(*y);
    mPoints.insert(time, picture);
    PlaceMarker(time, picture);
    WritePoint(time, picture);
    UpdateTrackDisplay();
}

void ZSinglePointTracker::RemoveTrackPointAt(double time)
{
    for (ZDepositoryDataStorage* storage : mStorages)
        if (storage)
            storage->RemovePointAt(time);
    mPoints.remove(time);
    mUnwritten.remove(time);
    RemoveMarkerAt(time);
}

void ZSinglePointTracker::RemoveMarkerAt(double time)
{
    delete mMarkers.take(time);
}

void ZSinglePointTracker::ClearTrack(QList<QUuid>& removed)
{
    mBatchUpdate = true;
    for (ZDepositoryDataStorage* storage : mStorages) {
        QUuid id;
        if (storage)
            storage->DeleteAllPoints(id);
        removed.append(id);
    }
    mUnwritten.clear();
    ReadPointsFromStorages();
    mBatchUpdate = false;
    UpdateTrackDisplay();
}

void ZSinglePointTracker::RestoreTrack(const QList<QUuid>& removed)
{
    for (int i = 0; i < 2 && i < removed.size(); ++i)
        if (mStorages[i] && !removed[i].isNull())
            mStorages[i]->UndoDelete(removed[i]);
    ReadPointsFromStorages();
}

void ZSinglePointTracker::RemoveFramePoint(QList<QUuid>& removed, double time)
{
    mBatchUpdate = true;
    for (ZDepositoryDataStorage* storage : mStorages) {
        QUuid id;
        if (storage)
            storage->DeletePointAt(id, time);
        removed.append(id);
    }
    mPoints.remove(time);
    mUnwritten.remove(time);
    RemoveMarkerAt(time);
    mBatchUpdate = false;
    UpdateTrackDisplay();
}

void ZSinglePointTracker::RestoreFramePoint(const QList<QUuid>& removed)
{
    RestoreTrack(removed);
}

void ZSinglePointTracker::CopyFrom(IOverlayTrackedObject* source)
{
    auto* other = dynamic_cast<ZSinglePointTracker*>(source);
    ZVideoOverlay* overlay = Overlay();
    if (!other || other == this || !overlay)
        return;
    const uint32_t run = overlay->GetOwner() ? uint32_t(overlay->GetOwner()->GetRunNumber()) : 0u;
    for (int quantity : { XPosition, YPosition })
        if (other->mStorages[quantity])
            mStorages[quantity] = overlay->GetDepository()->AddStorageCopy(run, *other->mStorages[quantity]);
    if (mStorages[XPosition])
        mName = mStorages[XPosition]->GetLabel();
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
    for (ZDepositoryDataStorage* storage : mStorages)
        if (storage)
            storage->SetLabel(name);
    ZTrackObject::SetName(name);
}

void ZSinglePointTracker::Save(QDomElement& element)
{
    ZTrackObject::Save(element);
    QDomElement measurements = element.ownerDocument().createElement(TrackerMeasurementsElement);
    for (int quantity : { XPosition, YPosition }) {
        if (!mStorages[quantity])
            continue;
        QDomElement entry = element.ownerDocument().createElement(TrackerMeasurementElement);
        entry.setAttribute(TrackerDataSourceAttribute, mStorages[quantity]->GetMeasurementId().toString());
        entry.setAttribute(TrackerDataSetAttribute, mStorages[quantity]->GetDataSetId().toString());
        entry.setAttribute(TrackerStorageAttribute, quantity);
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
        if (!ok || (quantity != XPosition && quantity != YPosition) || mStorages[quantity])
            continue;
        const QUuid source(entry.attribute(TrackerDataSourceAttribute));
        const ZDepositoryDataStorage* other = mStorages[1 - quantity];
        if (source.isNull() || (other && other->GetMeasurementId() == source))
            continue;
        const QUuid dataSet(entry.attribute(TrackerDataSetAttribute));
        ZDepositoryDataStorage* storage
            = overlay->GetDepository()->AddStorageForExisting(source, dataSet, this);
        // Ids that name no measurement of ours, or one another storage of this overlay holds already,
        // leave the quantity without storage.
        if (!storage->IsBound())
            continue;
        mStorages[quantity] = storage;
    }
    ReadPointsFromStorages();
}
