// An experiment whose page holds a video analysis display in analysis mode on a movie filed under a
// run, with an active track of 30 points and its velocity vectors, saved as "tracking.vlm" in the
// output folder: scripts/screenshot opens it in the program and captures the window.
#include "tests/support/app/ScreenshotMaker.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/constants/HardwareNames.h"
#include "tests/support/video/TestMovieWriter.h"
#include "video/services/datasources/ZFileSet.h"
#include "video/services/datasources/ZVideoDataSource.h"
#include "video/services/player/IVideoPlayer.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QtTest/QTest>

#include <cmath>
#include <cstdio>

namespace Screenshots {

void WriteTrackingExperiment(MainWindow& window, VelmarinApp& app)
{
    // File > New, as the user takes it, with nothing left to be asked about.
    if (ZUndoStack* undo = ZUndoStack::Instance())
        undo->SetClean();
    if (QAction* fresh = window.findChild<QAction*>(QStringLiteral("mActionNewExperiment")))
        fresh->trigger();
    else
        app.NewExperiment(false);
    Workbook* workbook = window.GetWorkbook();
    // A new experiment's page makes its scene when it is first shown.
    if (workbook)
        workbook->setCurrentIndex(0);
    Settle();
    WorkbookPage* page = workbook ? workbook->GetPage(0) : nullptr;
    WorkbookPageContentScene* scene = page ? page->GetContentScene() : nullptr;
    WorkbookItem* item = scene ? scene->AddDisplay(DisplayClassNames::VideoAnalysisClass) : nullptr;
    auto* display = item ? qobject_cast<VNVideoPlayer*>(item->GetContentWidget()) : nullptr;
    ZExperimentControl* control = ZExperimentControl::Instance();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!display || !control || !repository) {
        std::fprintf(stderr,
            "screenshots: no video analysis display for tracking.vlm (page %d, scene %d, item %d)\n",
            page != nullptr, scene != nullptr, item != nullptr);
        return;
    }
    const int runNumber = control->CreateEmptyRun();
    const QUuid runId = control->GetRunUid(ZNumberedObjectID(runNumber, RunNamespaceName));
    auto* source = new ZVideoDataSource(QUuid::createUuid());
    repository->AddDataSource(source);
    source->CreateFileSet(runId, runNumber);
    ZFileSet* set = source->GetFileSet(runId);
    TestMovieWriter::Movie frames;
    frames.mWidth = 320;
    frames.mHeight = 240;
    frames.mFrames = 30;
    QString error;
    // Filed under a name with its kind's suffix, as a movie the user opens is.
    const QString movie
        = set ? QFileInfo(set->GetFileName()).dir().filePath(QStringLiteral("disc.avi")) : QString();
    if (set)
        set->SetFileName(movie);
    if (!set || !TestMovieWriter::Write(movie, frames, &error)) {
        std::fprintf(stderr, "screenshots: no movie for tracking.vlm: %s\n", qPrintable(error));
        return;
    }
    display->CreatePlayer(display->GetPage(1));
    display->SetVideoDataSource(source);
    // The run's movie, as its entry in the panel's run list shows it.
    display->ChooseAvailableFileSet(0);
    display->ShowPage(1, false);
    OrvikVideo::IVideoPlayer* player = display->GetPlayer();
    if (!player || !QTest::qWaitFor([&] { return player->IsReady(); }, 10000)) {
        std::fprintf(stderr, "screenshots: the display of tracking.vlm did not open its movie\n");
        return;
    }
    player->SlotSetCurrentTime(500);
    player->pause();
    if (!QTest::qWaitFor([&] { return std::abs(player->GetCurrentFrame().mTime - 0.5) < 0.01; }, 10000))
        std::fprintf(stderr, "screenshots: the display of tracking.vlm did not show 0.5 s\n");
    IVideoOverlay* overlay = display->CreateAnalysisOverlay(
        runId, display->CurrentContentWidget(), display->CurrentOverlayOwner(), nullptr, true);
    IOverlayTrackedObject* tracked = overlay ? overlay->CreateTrackedObject() : nullptr;
    if (!tracked) {
        std::fprintf(stderr, "screenshots: no tracked object for tracking.vlm\n");
        return;
    }
    if (auto* shown = dynamic_cast<ZVideoOverlay*>(overlay))
        shown->SetActiveTrackedObject(tracked);
    for (int frame = 0; frame < 30; ++frame)
        tracked->SetTrackPointAt(frame / 30.0, 60.0 + 7 * frame, 200.0 - 9 * frame + 0.25 * frame * frame);
    tracked->SetShowVelocityVectors(ZTrackObject::Always);
    // Four frames' motion long (2^2), so that the arrows stand out from the markers.
    tracked->SetVelocityVectorsZoom(2);
    display->EnterAnalysisMode();
    Settle();
    const QString path = QDir(OutputFolder()).filePath(QStringLiteral("tracking.vlm"));
    app.GetDocument()->SetFilePath(path);
    if (!app.SaveExperiment())
        std::fprintf(stderr, "screenshots: tracking.vlm was not saved\n");
}

} // namespace Screenshots
