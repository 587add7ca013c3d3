// The element of one tracked point in an analysis overlay's document, from outside. The bytes are a
// document read through the bounded document reader; its root stands for the "TrackedObject" element.
// The texts "{X}", "{Y}" and "{VX}" name the measurements of a real track of four points (its x and
// y positions, its x velocity), "{XSET}", "{YSET}" and "{VXSET}" their data sets, so that inputs can
// reach stored data.
// The element loads into a fresh tracker on a movie overlay with axes and calibration; whatever it
// says, the tracker ends loaded, with quantities of the table only, one marker per joined point at a
// finite place, and its saved form loads again. Each input starts with an empty repository and leaves
// none behind.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCalibration.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObjectMarker.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"
#include "framework/core/xml/ZXmlDocumentReader.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/videoanalysis/TestOverlayOwner.h"

#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsWidget>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr qint64 LargestInput = 64 * 1024;
constexpr int Run = 4;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void RequireSound(ZSinglePointTracker& tracker)
{
    Require(!tracker.IsLoading());
    const QList<int> quantities = tracker.GetQuantities();
    Require(quantities.size() <= ZSinglePointTracker::Count + 1);
    for (int quantity : quantities) {
        Require(quantity >= 0 && quantity <= ZSinglePointTracker::Count);
        Require(tracker.GetStorage(quantity) != nullptr);
    }
    Require(tracker.GetMarkerShape() >= 0 && tracker.GetMarkerShape() <= 2);
    Require(tracker.GetMarkerSize() >= 0 && tracker.GetMarkerSize() <= 2);
    Require(tracker.GetOpacity() >= 0 && tracker.GetOpacity() <= 255);
    Require(tracker.GetVectorsSkipFrames() >= 0);
    for (int frame = 0; frame < 8; ++frame) {
        const double time = frame / 30.0;
        ZTrackObjectMarker* marker = tracker.GetMarker(time);
        const std::optional<QPointF> point = tracker.GetPicturePoint(time);
        Require((marker != nullptr) == point.has_value());
        if (point)
            Require(std::isfinite(point->x()) && std::isfinite(point->y()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TemporaryStaging();
    ZDataRepository::CreateInstance();
    ZDataRepository::Instance()->CreateParameterRun(0, Run, QStringLiteral("Run 4"));
    {
        QGraphicsScene scene(0, 0, 640, 480);
        auto* player = new QGraphicsWidget();
        player->resize(640, 480);
        scene.addItem(player);
        TestOverlayOwner owner;
        owner.mRunNumber = Run;
        auto* overlay = dynamic_cast<ZVideoOverlay*>(CreateVideoOverlay(player, &owner, 0));
        OrvikVideo::VideoInfo info;
        info.mFrameSize = QSize(640, 480);
        info.mFramesPerSecond = 30;
        info.mNumberOfFrames = 300;
        info.mStopFrameTime = 10.0;
        info.mRunNumber = Run;
        overlay->SetVideoInfo(info);
        overlay->SetOverlayState(OverlayState::UserInteraction);
        auto* axes = dynamic_cast<ZCoordinates*>(overlay->GetAxesTool());
        ZDragHandle* handle = axes->GetOriginHandle();
        axes->OnHandleDragStarted(handle, handle->pos());
        handle->setPos(QPointF(100, 400));
        axes->OnHandleDragFinished(handle, QPointF(100, 400));
        dynamic_cast<ZCalibration*>(overlay->GetCalibrationTool())
            ->SetBarEnds({ QPointF(50, 100), QPointF(50, 200) });
        auto* source = dynamic_cast<ZSinglePointTracker*>(overlay->CreateTrackedObject());
        for (int frame = 0; frame < 4; ++frame)
            source->SetTrackPointAt(frame / 30.0, 150.0 + 10 * frame, 300.0 - 8 * frame);

        QByteArray bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size));
        const std::pair<const char*, QUuid> names[] = {
            { "{X}", source->GetStorage(ZSinglePointTracker::XPosition)->GetMeasurementId() },
            { "{Y}", source->GetStorage(ZSinglePointTracker::YPosition)->GetMeasurementId() },
            { "{VX}", source->GetStorage(ZSinglePointTracker::XVelocity)->GetMeasurementId() },
            { "{XSET}", source->GetStorage(ZSinglePointTracker::XPosition)->GetDataSetId() },
            { "{YSET}", source->GetStorage(ZSinglePointTracker::YPosition)->GetDataSetId() },
            { "{VXSET}", source->GetStorage(ZSinglePointTracker::XVelocity)->GetDataSetId() },
        };
        for (const auto& [name, id] : names)
            bytes.replace(name, id.toString().toLatin1());
        QDomDocument document;
        if (ZXmlDocumentReader::Read(bytes, LargestInput, document)) {
            QDomElement element = document.documentElement();
            auto* loaded = dynamic_cast<ZSinglePointTracker*>(CreateTrackObject(2, overlay));
            loaded->Load(element);
            RequireSound(*loaded);
            QDomDocument saved;
            QDomElement again = saved.createElement(QStringLiteral("TrackedObject"));
            saved.appendChild(again);
            loaded->Save(again);
            auto* reloaded = dynamic_cast<ZSinglePointTracker*>(CreateTrackObject(2, overlay));
            reloaded->Load(again);
            RequireSound(*reloaded);
            Require(reloaded->GetStorageCount() == loaded->GetStorageCount());
            delete reloaded;
            delete loaded;
        }
        DeleteVideoOverlay(overlay);
    }
    ZDataRepository::DestroyInstance();
    return 0;
}
