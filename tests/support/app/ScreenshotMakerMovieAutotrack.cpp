// A video analysis display on a falling disc's movie filed under a run, after one automatic tracking
// run from the first frame to the last: the elliptic selection with its handles where the run ended
// and the track's markers along the disc's path.
#include "tests/support/app/ScreenshotMaker.h"
#include "tests/support/videoanalysis/FallingDiscMovie.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"
#include "framework/constants/HardwareNames.h"
#include "video/services/datasources/ZFileSet.h"
#include "video/services/datasources/ZVideoDataSource.h"
#include "video/services/player/IVideoPlayer.h"

#include <QFile>
#include <QGraphicsScene>
#include <QtTest/QTest>

namespace Screenshots {

namespace {

// Files a disc movie under a new run, opens it in a video analysis display, tracks the disc
// automatically and shoots the result. The subclass makes the base's file set call public so that
// the display can be pointed at the run directly. Control passes from the repository's source to
// the display, from there to the overlay, and from the overlay to its tracking tool. The steps
// depend on their order: the movie must be open before the overlay is made, and the overlay must
// have the first frame before tracking starts.
class AutotrackDisplay : public VNVideoPlayer
{
public:
    using VNVideoPlayer::ShowFileSet;
    using VNVideoPlayer::VNVideoPlayer;
};

} // namespace

// Failures up to the tracking tool end the shot without a picture. From the frame steps on, a wait
// that runs out is reported and the picture is still written.
void ShootMovieAutotrack()
{
    namespace Disc = FallingDiscMovie;
    ZExperimentControl* control = ZExperimentControl::Instance();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!control || !repository)
        return;
    const int runNumber = control->CreateEmptyRun();
    const QUuid runId = control->GetRunUid(ZNumberedObjectID(runNumber, RunNamespaceName));
    auto* source = new ZVideoDataSource(QUuid::createUuid());
    repository->AddDataSource(source);
    // The file set is made under the run's id, the same id by which the display and the overlay
    // find the movie later.
    source->CreateFileSet(runId, runNumber);
    ZFileSet* set = source->GetFileSet(runId);
    // The writer picks its container by the name's ending, which a run's movie file lacks.
    const QString written = set ? set->GetFileName() + QStringLiteral(".avi") : QString();
    // The conditions run from left to right: write the movie under the .avi name, remove a file
    // already at the final name, then rename. The removal is needed because QFile::rename does not
    // overwrite an existing file.
    if (!set || !Disc::Write(written)
        || (QFile::exists(set->GetFileName()) && !QFile::remove(set->GetFileName()))
        || !QFile::rename(written, set->GetFileName())) {
        qWarning("screenshots: no falling disc movie filed under a run at %s",
            set ? qPrintable(set->GetFileName()) : "(no file set)");
        return;
    }
    QGraphicsScene scene;
    auto* display = new AutotrackDisplay(nullptr, VNVideoPlayer::VideoAnalysisDisplay);
    scene.addItem(display);
    display->setGeometry(0, 0, 720, 600);
    display->CreatePlayer(display->GetPage(1));
    display->SetVideoDataSource(source);
    display->ShowFileSet(runId);
    display->ShowPage(1, false);
    OrvikVideo::IVideoPlayer* player = display->GetPlayer();
    // Opening goes on in the event loop, so the wait keeps it turning, for at most 10 s.
    if (!player || !QTest::qWaitFor([player] { return player->IsReady(); }, 10000)) {
        qWarning("screenshots: the analysis display did not open the disc's movie");
        delete display;
        return;
    }
    player->pause();
    // A null overlay or one of another class both end as null here, and the checks below treat
    // them alike.
    auto* overlay = dynamic_cast<ZVideoOverlay*>(display->CreateAnalysisOverlay(
        runId, display->CurrentContentWidget(), display->CurrentOverlayOwner(), nullptr, true));
    IOverlayTrackedObject* tracked = overlay ? overlay->CreateTrackedObject() : nullptr;
    auto* tool = overlay ? dynamic_cast<ZAutoTrackingTool*>(
                     overlay->GetSingleInstanceTool(OverlayObjectType::AutotrackingTool))
                         : nullptr;
    if (!tracked || !tool) {
        qWarning("screenshots: no overlay with a tracked object and automatic tracking");
        delete display;
        return;
    }
    // The new object is made the active one before the analysis starts.
    overlay->SetActiveTrackedObject(tracked);
    display->EnterAnalysisMode();
    // The overlay gets its first frame when the player moves: a frame on and back, as the buttons do.
    QMetaObject::invokeMethod(display, "SlotNextFrameClicked", Qt::DirectConnection);
    // Any time above zero shows that the step on has reached the overlay; only then is the step
    // back asked for.
    if (!QTest::qWaitFor([overlay] { return overlay->GetCurrentFrame().mTime > 0.0; }, 5000))
        qWarning("screenshots: the analysis did not step a frame on");
    QMetaObject::invokeMethod(display, "SlotFirstFrameClicked", Qt::DirectConnection);
    if (!QTest::qWaitFor([overlay] { return overlay->GetCurrentFrame().mTime == 0.0; }, 5000))
        qWarning("screenshots: the analysis did not come to the first frame");
    Settle();
    tool->SetVisible(true);
    // The selection is centred on the disc's place in frame 0, which is why the overlay has to be
    // back at time 0 by now. On a later frame the disc would have fallen away from it.
    tool->SetSelection(Disc::Centre(0), Disc::SelectionSize());
    tool->Start();
    // The run goes on in the event loop after Start returns, so its end is polled, for up to 30 s.
    if (!QTest::qWaitFor([tool] { return !tool->IsRunning(); }, 30000))
        qWarning("screenshots: the automatic tracking run did not end (at %g s)",
            overlay->GetCurrentFrame().mTime);
    Settle();
    const QGraphicsItem* shown = overlay->GetGraphicsItem();
    auto* track = dynamic_cast<ZSinglePointTracker*>(tracked);
    // The number of stored x positions stands for the number of tracked frames; without a track or
    // a storage it is reported as 0.
    ZDepositoryDataStorage* xs = track ? track->GetStorage(ZSinglePointTracker::XPosition) : nullptr;
    const int points = xs ? int(xs->GetCount()) : 0;
    // A plain report that is printed after a good run too. Each value has a fallback for an
    // overlay without a graphics item.
    qWarning("screenshots: the automatic run tracked %d frames; the overlay is %s at (%g, %g) scale %g",
        points, shown && shown->isVisible() ? "shown" : "hidden", shown ? shown->scenePos().x() : 0.0,
        shown ? shown->scenePos().y() : 0.0, shown ? shown->scale() : 0.0);
    WriteScene(scene, QStringLiteral("movie-autotrack.png"));
    delete display;
}

} // namespace Screenshots
