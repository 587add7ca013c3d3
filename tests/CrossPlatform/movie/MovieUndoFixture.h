/*
 * Sets up what the undo tests share: a hub with scripted cameras, a recording undo stack and one
 * analysis display in a graphics scene. Tests may make further displays and give them scripted
 * players, and the helpers reach the main stack and wrap a new analysis in a macro. Setup and
 * teardown follow a fixed order, because the hub, the stack and the displays hold pointers to one
 * another's objects.
 */
#pragma once
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/video/ScriptedVideoServices.h"
#include "tests/support/video/player/ScriptedVideoPlayer.h"

#include <QDir>
#include <QGraphicsScene>
#include <QPointer>
#include <QUndoStack>

#include <memory>

// The display with its protected state in reach of the undo tests.
class UndoProbe : public VNVideoPlayer
{
public:
    using VNVideoPlayer::mAnalysedFileSets;
    using VNVideoPlayer::mCurrentFileSetID;
    using VNVideoPlayer::mPlayer;
    using VNVideoPlayer::mSnapshotImage;
    using VNVideoPlayer::ShowFileSet;
    using VNVideoPlayer::VNVideoPlayer;
};

// The experiment, the repository and the hub with scripted cameras, the program's undo stack
// recording, and a video analysis display playing a scripted movie on its player page.
class MovieUndoFixture : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadEnglishMovieTexts());
        mVideo = std::make_unique<ScriptedVideoServices>();
        mVideo->Devices().EnumerateDevices(false);
        // The hub gets a bare pointer while the fixture keeps ownership, so mVideo has to outlive
        // the hub's use of it.
        mHub->SetVideoServices(&mVideo->Services());
        ZUndoStack::Initialize(true);
        mDisplay = NewDisplay();
    }
    void TearDown() override
    {
        // Commands can refer to displays, so they go first, while the displays still exist. The
        // displays follow, then the stack, then the hub with the base class, and the video
        // services the hub was using go last.
        if (ZUndoStack::Instance())
            ZUndoStack::Instance()->Clear();
        // A display that a test has deleted itself has left a null QPointer here, and deleting
        // null does nothing.
        for (QPointer<UndoProbe>& display : mDisplays)
            delete display.data();
        ZUndoStack::DestroyInstance();
        RecordingControllerFixture::TearDown();
        mHub = nullptr;
        mVideo.reset();
        ZNumberedObjectID::ResetNumberBook();
    }

    UndoProbe* NewDisplay(int type = VNVideoPlayer::VideoAnalysisDisplay)
    {
        auto* display = new UndoProbe(nullptr, type);
        mScene.addItem(display);
        display->resize(640, 520);
        display->SetHostID(QUuid::createUuid());
        mDisplays.append(display);
        return display;
    }
    // A scripted player on the display, showing a movie filed in the experiment's videos folder.
    ScriptedVideoPlayer* GivePlayer(UndoProbe* display, const QString& movie = QStringLiteral("take.avi"))
    {
        auto* player = new ScriptedVideoPlayer(display->GetPage(1));
        player->SlotSetPlaybackSource(VideoPath(movie));
        // Set before CreatePlayer, so that call finds the scripted player already in place. The
        // movie was given to the player earlier still, so the page opens with a source.
        display->mPlayer = player;
        display->CreatePlayer(display->GetPage(1));
        display->ShowPage(1, false);
        return player;
    }
    static QString VideoPath(const QString& name)
    {
        return QDir::toNativeSeparators(GetContentFolder(ContentVideos).filePath(name));
    }
    static QUndoStack* MainStack()
    {
        // Looked up by object name among the children of the undo stack; the result is null if
        // none has that name.
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static QString Text(int id) { return ZResourceManager::GetString(id); }
    static ZNumberedObjectID Run(int number) { return ZNumberedObjectID(number, RunNamespaceName); }
    // An analysis on a new run, inside the macro a finished recording opens.
    int AnalyseOnNewRun(VNVideoPlayer* display)
    {
        ZUndoStack::Instance()->BeginMacro(Text(10329).arg(QStringLiteral("take.avi")));
        // The value of ChooseVideoRunDialog::NewRun. The variable is handed to CreateNewAnalysis
        // and returned as the call leaves it, after the macro is closed.
        int run = -2;
        display->CreateNewAnalysis(run);
        ZUndoStack::Instance()->EndMacro();
        return run;
    }

    std::unique_ptr<ScriptedVideoServices> mVideo;
    QGraphicsScene mScene;
    QList<QPointer<UndoProbe>> mDisplays;
    UndoProbe* mDisplay = nullptr;
};
