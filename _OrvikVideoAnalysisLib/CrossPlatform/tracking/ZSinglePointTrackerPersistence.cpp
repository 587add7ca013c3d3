// A single-point tracker in the experiment file: which data set holds which of its quantities. The
// values themselves are the repository's; loading finds the stores again and rebuilds the markers.
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayCalibrationTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "video/services/VideoInfo.h"

#include <QDebug>
#include <QDomDocument>

#include <algorithm>

namespace {
const QString TrackerMeasurementsElement = QStringLiteral("Measurements");
const QString TrackerMeasurementElement = QStringLiteral("Measurement");
const QString TrackerDataSourceAttribute = QStringLiteral("DataSourceID");
const QString TrackerDataSetAttribute = QStringLiteral("DataSetID");
const QString TrackerStorageAttribute = QStringLiteral("Storage");
const QString TrackerBadValue = QStringLiteral("***Bad Value***");
// The base keeps the vector spacing but does not write it; without it a reopened track would draw
// a vector on every marker.
const QString TrackerSkipFramesAttribute = QStringLiteral("VectorsSkipFrames");
constexpr int TrackerLoadMetresUnit = 1280;

// Clears the flag on every way out of a load.
class TrackerLoadingScope
{
public:
    explicit TrackerLoadingScope(bool& flag)
        : mFlag(flag)
    {
        mFlag = true;
    }
    ~TrackerLoadingScope() { mFlag = false; }
    TrackerLoadingScope(const TrackerLoadingScope&) = delete;
    TrackerLoadingScope& operator=(const TrackerLoadingScope&) = delete;

private:
    bool& mFlag;
};
} // namespace

void ZSinglePointTracker::Save(QDomElement& element)
{
    WriteRowsDue();
    // The overlay makes the "TrackedObject" element of each of its tracks and hands it in.
    QDomDocument document = element.ownerDocument();
    ZTrackObject::Save(element);
    element.setAttribute(TrackerSkipFramesAttribute, QString::number(mVectorsSkipFrames));
    QDomElement measurements = document.createElement(TrackerMeasurementsElement);
    for (auto each = mStorages.cbegin(); each != mStorages.cend(); ++each) {
        QDomElement entry = document.createElement(TrackerMeasurementElement);
        const QString key = GetStorageKey(each.key());
        entry.setAttribute(TrackerStorageAttribute, key.isEmpty() ? TrackerBadValue : key);
        entry.setAttribute(TrackerDataSetAttribute, each.value()->GetDataSetId().toString());
        entry.setAttribute(TrackerDataSourceAttribute, each.value()->GetMeasurementId().toString());
        measurements.appendChild(entry);
    }
    element.appendChild(measurements);
}

void ZSinglePointTracker::Load(QDomElement& element)
{
    TrackerLoadingScope loading(mLoading);
    ZTrackObject::Load(element);
    bool ok = false;
    const int skip = element.attribute(TrackerSkipFramesAttribute).toInt(&ok);
    if (ok)
        mVectorsSkipFrames = skip;
    // Values the file may carry out of their range.
    mMarkerShape = std::min(std::max(mMarkerShape, int(Dot)), int(Cross));
    mMarkerSize = std::min(std::max(mMarkerSize, int(Small)), int(Large));
    mOpacity = std::min(std::max(mOpacity, 0), 255);
    mVectorsSkipFrames = std::max(mVectorsSkipFrames, 0);
    mName = mName.trimmed();
    ZVideoOverlay* overlay = Overlay();
    if (!overlay)
        return;
    const QDomElement measurements = element.firstChildElement(TrackerMeasurementsElement);
    if (measurements.isNull()) {
        qWarning() << "ZSinglePointTracker::Load : no" << TrackerMeasurementsElement << "in the track"
                   << mName << "; it has no points";
        ApplyLoadedAppearance();
        SubscribeConverter(true);
        return;
    }
    LoadStorages(measurements);
    AddMissingStorages();
    // The look first, while there are no markers: each marker then takes it once as it is made, and
    // the track is drawn once at the end rather than once per setting.
    ApplyLoadedAppearance();
    mBatchUpdate = true;
    LoadMarkers();
    mBatchUpdate = false;
    ConnectStorageEvents();
    if (mColorMode == Gradient)
        RequestColorValues();
    ApplyExclusions();
    Refresh();
    SubscribeConverter(true);
}

void ZSinglePointTracker::LoadStorages(const QDomElement& measurements)
{
    ZDepository* depository = Overlay()->GetDepository();
    for (QDomElement entry = measurements.firstChildElement(TrackerMeasurementElement); !entry.isNull();
         entry = entry.nextSiblingElement(TrackerMeasurementElement)) {
        const QString key = entry.attribute(TrackerStorageAttribute);
        const int quantity = GetQuantityForKey(key);
        if (quantity < 0) {
            qWarning() << "ZSinglePointTracker::Load : unknown quantity" << key << "; skipped";
            continue;
        }
        const QUuid source(entry.attribute(TrackerDataSourceAttribute));
        const QUuid dataSet(entry.attribute(TrackerDataSetAttribute));
        // A measurement another quantity of this track holds already cannot be this one's too.
        bool taken = false;
        for (auto each = mStorages.cbegin(); each != mStorages.cend(); ++each)
            taken = taken || (each.key() != quantity && each.value()->GetMeasurementId() == source);
        if (source.isNull() || dataSet.isNull() || taken) {
            qWarning() << "ZSinglePointTracker::Load : no usable identifiers for" << key << "; skipped";
            continue;
        }
        ZDepositoryDataStorage* storage = depository->AddStorageForExisting(source, dataSet, this);
        if (!storage->IsBound()) {
            qWarning() << "ZSinglePointTracker::Load : no measurement of the track for" << key << "; skipped";
            continue;
        }
        // The later of two entries of one quantity wins; the earlier stays with the depository.
        mStorages.insert(quantity, storage);
    }
    // Stores of another run than the positions' would mix two takes of the movie.
    ZDepositoryDataStorage* x = mStorages.value(XPosition);
    if (!x)
        return;
    const uint32_t run = x->GetRunNumber();
    for (auto each = mStorages.begin(); each != mStorages.end();) {
        if (each.value()->GetRunNumber() != run) {
            qWarning() << "ZSinglePointTracker::Load :" << GetStorageKey(each.key())
                       << "belongs to another run than the positions; skipped";
            each = mStorages.erase(each);
        } else {
            ++each;
        }
    }
}

void ZSinglePointTracker::AddMissingStorages()
{
    ZVideoOverlay* overlay = Overlay();
    ZDepositoryDataStorage* x = mStorages.value(XPosition);
    if (!x)
        return;
    const uint32_t run = x->GetRunNumber();
    // Unattached (user-entered) or run 0: no tables of the movie's quantities to add.
    if (run == 0 || run == ZDepositoryDataStorage::UserEnteredRun)
        return;
    auto* calibration = dynamic_cast<IOverlayCalibrationTool*>(overlay->GetCalibrationTool());
    const int length = calibration ? calibration->GetUnits() : TrackerLoadMetresUnit;
    const int velocity = GetVelocityUnitForLength(length);
    const int acceleration = GetAccelerationUnitForLength(length);
    void* sensor = overlay->GetVideoInfo().mVideoSensor;
    struct Missing
    {
        int mQuantity;
        int mUnit;
        int mType;
        bool mMovieOnly;
    };
    // The arc length is a length, as a new track's is.
    const Missing missing[] = { { CylRo, length, 6, false }, { CylFi, DegreesUnit, 14, false },
        { ArcLength, length, 6, false }, { CylRoVelocity, velocity, 13, true },
        { CylFiVelocity, 2817, 15, true }, { CylRoAcceleration, acceleration, 10, true },
        { CylFiAcceleration, 3073, 16, true }, { TangentialVelocity, velocity, 13, true } };
    const bool movie = overlay->IsMovie();
    for (const Missing& each : missing) {
        if (mStorages.contains(each.mQuantity) || (each.mMovieOnly && !movie))
            continue;
        CreateStorage(each.mQuantity, run, each.mUnit, each.mType, sensor);
    }
}

void ZSinglePointTracker::LoadMarkers()
{
    if (!mStorages.contains(XPosition) || !mStorages.contains(YPosition)) {
        qWarning() << "ZSinglePointTracker::Load : the track" << mName
                   << "lacks its x or y positions; loaded without markers";
        return;
    }
    ReadPointsFromStorages();
    ReadMarkerVectorsFromStorages();
}

void ZSinglePointTracker::ApplyLoadedAppearance()
{
    SetMarkerShape(mMarkerShape);
    SetColor(mColor);
    SetMarkerSize(mMarkerSize);
    SetLineThickness(mLineThickness);
    SetMarkerToolTips(mName);
    if (!IsMovie())
        return;
    SetVelocityVectorsColor(mVelocityVectorsColor);
    SetVelocityVectorsLineWidth(mVelocityVectorsLineWidth);
    SetVelocityVectorsZoom(mVelocityVectorsZoom);
    SetShowVelocityVectors(mShowVelocityVectors);
    SetShowVelocityVectorsResultant(mShowVelocityVectorsResultant);
    SetShowVelocityVectorsX(mShowVelocityVectorsX);
    SetShowVelocityVectorsY(mShowVelocityVectorsY);
    SetShowAccelVectors(mShowAccelVectors);
    SetAccelVectorsColor(mAccelVectorsColor);
    SetAccelVectorsLineWidth(mAccelVectorsLineWidth);
    SetAccelVectorsZoom(mAccelVectorsZoom);
    SetShowAccelVectorsResultant(mShowAccelVectorsResultant);
    SetShowAccelVectorsX(mShowAccelVectorsX);
    SetShowAccelVectorsY(mShowAccelVectorsY);
}
