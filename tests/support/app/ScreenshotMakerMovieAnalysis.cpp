// A video analysis display on frame 15 of a test movie filed under a run of the experiment, in
// analysis mode with its tools and a tracked object, and a new display that read the first one's
// element back: both should show the same frame, axes and points.
#include "tests/support/app/ScreenshotMaker.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/constants/HardwareNames.h"
#include "tests/support/video/TestMovieWriter.h"
#include "video/services/datasources/ZFileSet.h"
#include "video/services/datasources/ZVideoDataSource.h"
#include "video/services/player/IVideoPlayer.h"

#include <QDomDocument>
#include <QGraphicsScene>
#include <QtTest/QTest>

#include <cmath>

namespace Screenshots {

namespace {

class ShotDisplay : public VNVideoPlayer
{
public:
    using VNVideoPlayer::ShowFileSet;
    using VNVideoPlayer::VNVideoPlayer;
};

constexpr QSize MovieSize(320, 240);

// The movie at 0.5 s, paused; the display gives its overlay the frame and its place itself.
bool ShowFrame15(VNVideoPlayer& display)
{
    OrvikVideo::IVideoPlayer* player = display.GetPlayer();
    if (!player || !QTest::qWaitFor([&] { return player->IsReady(); }, 10000))
        return false;
    player->SlotSetCurrentTime(500);
    player->pause();
    const bool shown
        = QTest::qWaitFor([&] { return std::abs(player->GetCurrentFrame().mTime - 0.5) < 0.01; }, 10000);
    Settle();
    return shown;
}

} // namespace

void ShootMovieAnalysisReopened()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!control || !repository)
        return;
    const int runNumber = control->CreateEmptyRun();
    const QUuid runId = control->GetRunUid(ZNumberedObjectID(runNumber, RunNamespaceName));
    auto* source = new ZVideoDataSource(QUuid::createUuid());
    repository->AddDataSource(source);
    source->CreateFileSet(runId, runNumber);
    ZFileSet* set = source->GetFileSet(runId);
    TestMovieWriter::Movie frames;
    frames.mWidth = MovieSize.width();
    frames.mHeight = MovieSize.height();
    frames.mFrames = 30;
    QString error;
    if (!set || !TestMovieWriter::Write(set->GetFileName(), frames, &error)) {
        qWarning("screenshots: no movie filed under a run: %s", qPrintable(error));
        return;
    }

    QGraphicsScene scene;
    auto* display = new ShotDisplay(nullptr, VNVideoPlayer::VideoAnalysisDisplay);
    scene.addItem(display);
    display->setGeometry(0, 0, 480, 400);
    display->CreatePlayer(display->GetPage(1));
    display->SetVideoDataSource(source);
    display->ShowFileSet(runId);
    display->ShowPage(1, false);
    if (!ShowFrame15(*display)) {
        qWarning("screenshots: the analysis display did not open its movie");
        delete display;
        return;
    }
    IVideoOverlay* overlay = display->CreateAnalysisOverlay(
        runId, display->CurrentContentWidget(), display->CurrentOverlayOwner(), nullptr, true);
    IOverlayTrackedObject* tracked = overlay ? overlay->CreateTrackedObject() : nullptr;
    if (!tracked) {
        qWarning("screenshots: no overlay with a tracked object");
        delete display;
        return;
    }
    // Made the active one, as the tool bar's new tracked object is, so that its points show.
    if (auto* shown = dynamic_cast<ZVideoOverlay*>(overlay))
        shown->SetActiveTrackedObject(tracked);
    for (int frame = 0; frame < 30; ++frame)
        tracked->SetTrackPointAt(frame / 30.0, 60.0 + 7 * frame, 200.0 - 9 * frame + 0.25 * frame * frame);
    display->EnterAnalysisMode();
    Settle();
    WriteScene(scene, QStringLiteral("movie-analysis.png"));

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Root"));
    document.appendChild(root);
    display->Save(root);
    // The track's points live in the experiment's data while a display uses them: the first display
    // goes only after the second has read them, as in a document opened with its data.
    display->hide();
    auto* reopened = new ShotDisplay(nullptr, VNVideoPlayer::VideoAnalysisDisplay);
    scene.addItem(reopened);
    reopened->setGeometry(0, 0, 480, 400);
    reopened->Load(root);
    if (!ShowFrame15(*reopened))
        qWarning("screenshots: the reopened analysis display did not open its movie");
    WriteScene(scene, QStringLiteral("movie-analysis-reopened.png"));
    delete reopened;
    delete display;
}

} // namespace Screenshots
