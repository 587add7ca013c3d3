/*
 * Sends a movie display the events that reach it from outside and checks what it shows, remembers
 * and gives back: movie sources and single movies deleted and restored, pages activated and
 * hidden, the display itself removed, and the experiment or a run changing. Display() builds one
 * display with a scripted player on its active page, and ShowRunsOfNewSource() adds a source with
 * movies to it. Several tests have two halves, first taking something away and then bringing it
 * back, joined by the mementos the display keeps. Time moves only through the fixture's clock, so
 * retries are checked without waiting.
 */
#include "CrossPlatform/movie/VNVideoPlayer.h"

#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZRunEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "tests/CrossPlatform/movie/MovieUndoFixture.h"
#include "tests/support/PrintQString.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/datasources/ZVideoDataSource.h"

#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

// Makes protected members public so that the tests can send events and read the mementos directly.
// It changes no behaviour of the display.
class EventsProbe : public VNVideoPlayer
{
public:
    using VNVideoPlayer::mMementos;
    using VNVideoPlayer::mPlayer;
    using VNVideoPlayer::mPlayOnActivate;
    using VNVideoPlayer::OnExperimentControlEvent;
    using VNVideoPlayer::OnExperimentRunEvent;
    using VNVideoPlayer::ShowFileSet;
    using VNVideoPlayer::VNVideoPlayer;
};

// The main window while it opens an experiment or not, as the test says.
class BusyWorkspace : public IWorkspace
{
public:
    // Registers itself as the current workspace for its lifetime and takes itself out again when
    // destroyed, so that no pointer to a dead object stays behind.
    BusyWorkspace() { SetCurrentWorkspace(this); }
    ~BusyWorkspace() override { SetCurrentWorkspace(nullptr); }
    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    void BeginProgressSteps(ProgressSteps&) override { }
    void EndProgressSteps(ProgressSteps&) override { }
    void StepProgress(ProgressSteps&) override { }
    QWidget* ShowProgress(bool, const QString&, const QString&) override { return nullptr; }
    void HideProgress() override { }
    bool IsLoadingExperiment() const override { return mBusy; }
    // What the display sees as loading; while it is true, playing on activation has to wait.
    bool mBusy = false;
};

class VNVideoPlayerEventsTest : public MovieUndoFixture
{
protected:
    void TearDown() override
    {
        // The display goes before the base fixture takes its own objects down. The pointer is null
        // when no test step built a display, and deleting null does nothing.
        delete mProbe.data();
        MovieUndoFixture::TearDown();
    }
    // A movie display on its page, playing a scripted movie.
    EventsProbe* Display()
    {
        // Built on the first call and reused afterwards, so a test and ShowRunsOfNewSource() work
        // on the same display.
        if (!mProbe) {
            mProbe = new EventsProbe(nullptr, VNVideoPlayer::VideoAnalysisDisplay);
            mScene.addItem(mProbe);
            mProbe->resize(640, 520);
            // The host id is the key under which CameraUses() lists this display's camera.
            mProbe->SetHostID(QUuid::createUuid());
            mPlayer = new ScriptedVideoPlayer(mProbe->GetPage(1));
            mPlayer->SlotSetPlaybackSource(VideoPath(QStringLiteral("take.avi")));
            // The scripted player is set before CreatePlayer() runs, so it is the one the display
            // goes on with and the tests can drive.
            mProbe->mPlayer = mPlayer;
            mProbe->CreatePlayer(mProbe->GetPage(1));
            mProbe->ShowPage(1, false);
            // The page has to be active, since a display on an inactive page ignores run events.
            mProbe->OnPageActivated();
        }
        return mProbe;
    }
    // The experiment's movie source with a movie of each run, shown by the display at the last run.
    ZVideoDataSource* ShowRunsOfNewSource(int runs)
    {
        auto* source = new ZVideoDataSource(QUuid::createUuid());
        ZDataRepository::Instance()->AddDataSource(source);
        for (int run = 1; run <= runs; ++run) {
            mControl->CreateEmptyRun();
            source->CreateFileSet(RunId(run), run);
        }
        Display()->SetVideoDataSource(source);
        // Needs the source set just before. For three runs the display starts with the movie of
        // run 3.
        Display()->ShowFileSet(RunId(runs));
        return source;
    }
    QUuid RunId(int run) { return mControl->GetRunUid(Run(run)); }
    QUuid Camera() { return mVideo->Devices().IdOf(DeviceType::Video, QStringLiteral("Camera")); }

    QPointer<EventsProbe> mProbe;
    // Null until Display() has run, so a test calls that, directly or through
    // ShowRunsOfNewSource(), before it uses the player.
    ScriptedVideoPlayer* mPlayer = nullptr;
};

} // namespace

// Follows one overlay object through deletion and restoring; comparing pointers shows that it is
// kept and not built anew.
TEST_F(VNVideoPlayerEventsTest, DeletingTheMovieSourceKeepsAMementoAndUndoBringsTheDormantOverlayBack)
{
    ZVideoDataSource* source = ShowRunsOfNewSource(1);
    EventsProbe* display = Display();
    ASSERT_EQ(mPlayer->GetFileSetID(), RunId(1));
    IVideoOverlay* overlay = display->CreateAnalysisOverlay(RunId(1), mPlayer, mPlayer, nullptr, true);
    ASSERT_NE(overlay, nullptr);
    display->EnterAnalysisMode();
    ASSERT_TRUE(display->IsInAnalysisMode());

    // With true the deletion can be undone, so the display stores a memento under the source's id.
    // With false, as in the next test, it keeps none.
    ASSERT_TRUE(ZDataRepository::Instance()->DeleteDataSource(source->GetEUID(), true));
    EXPECT_EQ(display->GetVideoDataSource(), nullptr);
    EXPECT_FALSE(display->IsInAnalysisMode());
    EXPECT_EQ(display->FindAnalysisOverlay(RunId(1)), nullptr);
    // The overlay has only moved from the active to the dormant ones. Were it deleted, undo would
    // have no analysis to bring back.
    EXPECT_EQ(display->FindDormantOverlay(RunId(1)), overlay);
    EXPECT_EQ(overlay->GetOverlayState(), OverlayState::Recycled);
    EXPECT_EQ(display->mMementos.count(source->GetEUID()), 1u);
    EXPECT_TRUE(mPlayer->GetFileSetID().isNull());

    ASSERT_TRUE(ZDataRepository::Instance()->UndeleteDataSource(source->GetEUID()));
    EXPECT_EQ(display->GetVideoDataSource(), source);
    EXPECT_EQ(display->FindAnalysisOverlay(RunId(1)), overlay);
    EXPECT_EQ(display->FindDormantOverlay(RunId(1)), nullptr);
    EXPECT_EQ(display->GetCurrentFileSetID(), RunId(1));
    EXPECT_TRUE(display->IsInAnalysisMode()) << "the memento was taken in analysis mode";
    EXPECT_EQ(overlay->GetOverlayState(), OverlayState::UserInteraction);
    // The memento is used up by the restoring, so a later deletion starts from a clean map.
    EXPECT_TRUE(display->mMementos.empty());
    EXPECT_EQ(display->CurrentPageIndex(), 1);
}

TEST_F(VNVideoPlayerEventsTest, AnotherSourceGoingChangesNothingAndAFinalDeletionKeepsNoMemento)
{
    ZVideoDataSource* source = ShowRunsOfNewSource(1);
    EventsProbe* display = Display();
    auto* other = new ZVideoDataSource(QUuid::createUuid());
    ZDataRepository::Instance()->AddDataSource(other);
    ASSERT_TRUE(ZDataRepository::Instance()->DeleteDataSource(other->GetEUID(), true));
    EXPECT_EQ(display->GetVideoDataSource(), source);
    EXPECT_EQ(mPlayer->GetFileSetID(), RunId(1));
    // No memento is kept for a source the display did not show, even though that deletion could be
    // undone.
    EXPECT_TRUE(display->mMementos.empty());

    ASSERT_TRUE(ZDataRepository::Instance()->DeleteDataSource(source->GetEUID(), false));
    EXPECT_EQ(display->GetVideoDataSource(), nullptr);
    EXPECT_TRUE(display->mMementos.empty());
}

TEST_F(VNVideoPlayerEventsTest, AShownMovieRemovedGivesWayToTheNewestOtherAndComesBackWithUndo)
{
    ZVideoDataSource* source = ShowRunsOfNewSource(3);
    EventsProbe* display = Display();
    // Run 1 is not the one shown, so only the list shrinks, from three movies to two.
    source->DeleteFileSet(RunId(1), true);
    EXPECT_EQ(mPlayer->GetFileSetID(), RunId(3)) << "another movie than the shown one";
    EXPECT_EQ(display->AvailableFileSets().size(), 2);

    // Now the shown movie goes. Run 1 is already deleted, which leaves run 2 as the only one to
    // take its place.
    source->DeleteFileSet(RunId(3), true);
    EXPECT_EQ(mPlayer->GetFileSetID(), RunId(2));
    source->DeleteFileSet(RunId(2), true);
    EXPECT_TRUE(mPlayer->GetFileSetID().isNull());
    EXPECT_TRUE(mPlayer->GetPlaybackSource().isEmpty()) << "no camera to give the movies back: cleared";
    EXPECT_TRUE(display->AvailableFileSets().isEmpty());

    // With nothing shown, the restored movie is shown at once. Runs 1 and 3 stay deleted, hence a
    // list of one.
    source->UndeleteFileSet(RunId(2));
    EXPECT_EQ(mPlayer->GetFileSetID(), RunId(2));
    EXPECT_EQ(display->GetCurrentFileSetID(), RunId(2));
    EXPECT_EQ(display->AvailableFileSets().size(), 1);
}

TEST_F(VNVideoPlayerEventsTest, PlayingOnActivationWaitsWhileTheApplicationIsBusy)
{
    BusyWorkspace workspace;
    EventsProbe* display = Display();
    // Display() has already activated the page, so it is left first to make the activation below a
    // real change.
    display->OnPageDeactivated();
    display->mPlayOnActivate = true;
    workspace.mBusy = true;
    display->OnPageActivated();
    EXPECT_TRUE(display->IsPageActive());
    EXPECT_NE(mPlayer->GetState(), IVideoPlayer::Playing) << "nothing starts at once";
    // The two steps bring the clock to 499 and then to 1000 ms with the workspace still busy, so
    // any retry due by then must not have started the player.
    mClock->AdvanceMs(499);
    mClock->AdvanceMs(501);
    EXPECT_NE(mPlayer->GetState(), IVideoPlayer::Playing) << "still busy at the retries";
    workspace.mBusy = false;
    // The display has kept trying: within the next 500 ms, now not busy, it starts to play.
    mClock->AdvanceMs(500);
    EXPECT_EQ(mPlayer->GetState(), IVideoPlayer::Playing);
    EXPECT_EQ(mPlayer->mCalls.count(QStringLiteral("play")), 1);
    mClock->AdvanceMs(1000);
    EXPECT_EQ(mPlayer->mCalls.count(QStringLiteral("play")), 1) << "the retry ends with the playing";

    mPlayer->stop();
    display->OnPageDeactivated();
    workspace.mBusy = true;
    display->OnPageActivated();
    // The page is left while the start is still waiting. The waiting has to end with it, or the
    // player would start on a hidden page as soon as the workspace is free.
    display->OnPageDeactivated();
    workspace.mBusy = false;
    mClock->AdvanceMs(1000);
    EXPECT_EQ(mPlayer->mCalls.count(QStringLiteral("play")), 1) << "a page left before the retry";

    // The clock is not advanced here, so the player has to start within the call itself.
    display->OnPageActivated();
    EXPECT_EQ(mPlayer->GetState(), IVideoPlayer::Playing) << "not busy: at once";
}

// The camera is taken away twice, by hiding the page and by removing the display, and the same
// recorder has to come back both times.
TEST_F(VNVideoPlayerEventsTest, ACameraLeavesWithItsPageAndComesBackWithIt)
{
    EventsProbe* display = Display();
    IVideoRecorder* recorder = mVideo->Services().CreateVideoRecorder(nullptr);
    display->SetRecorder(recorder, Camera(), QUuid(), QUuid(), nullptr, nullptr);
    // Ends the test's own claim on the recorder. The comparisons below rely on the display holding
    // on to it, also while its page is hidden.
    mVideo->Services().ReleaseVideoRecorder(recorder);
    // Kept because the removal clears the display's host id, while the camera list still has to be
    // checked under the old one.
    const QUuid host = display->GetHostID();
    ASSERT_EQ(VNVideoPlayer::CameraUses().value(host), Camera());

    display->PageHidden(false);
    EXPECT_FALSE(display->IsPageActive());
    EXPECT_EQ(display->GetRecorder(), nullptr);
    EXPECT_FALSE(VNVideoPlayer::CameraUses().contains(host));
    display->PageShown();
    EXPECT_EQ(display->GetRecorder(), recorder) << "given back from the deactivation memento";
    EXPECT_EQ(VNVideoPlayer::CameraUses().value(host), Camera());
    EXPECT_NE(display->GetRecorderVideoWidget(), nullptr);

    display->OnItemRemoved();
    EXPECT_TRUE(display->IsRemoved());
    EXPECT_TRUE(display->GetHostID().isNull());
    EXPECT_EQ(display->GetRecorder(), nullptr);
    EXPECT_FALSE(VNVideoPlayer::CameraUses().contains(host));
    EXPECT_TRUE(mPlayer->GetPlaybackSource().isEmpty());
    display->PageShown();
    EXPECT_EQ(display->GetRecorder(), nullptr) << "a removed display hears nothing";

    // Giving the removed display a page brings it back. The page id is a new one, yet the old host
    // id, camera and movie return.
    display->SetPageId(QUuid::createUuid());
    EXPECT_FALSE(display->IsRemoved());
    EXPECT_EQ(display->GetHostID(), host);
    EXPECT_EQ(display->GetRecorder(), recorder);
    EXPECT_EQ(VNVideoPlayer::CameraUses().value(host), Camera());
    EXPECT_EQ(mPlayer->GetPlaybackSource(), VideoPath(QStringLiteral("take.avi")));
    // The camera is let go before TearDown deletes the display.
    display->DropRecorder();
}

TEST_F(VNVideoPlayerEventsTest, TheExperimentStoppingLeavesAnalysisUntilItPlaysBack)
{
    ShowRunsOfNewSource(1);
    EventsProbe* display = Display();
    IVideoOverlay* overlay = display->CreateAnalysisOverlay(RunId(1), mPlayer, mPlayer, nullptr, true);
    ASSERT_NE(overlay, nullptr);
    display->EnterAnalysisMode();
    // This event and the one for playing differ only in two swapped arguments, 3 and 0 here
    // against 0 and 3 below.
    ExperimentControls::ZExperimentControlEventArgs stopped(Run(1), 3, 0, 0, 0, false);
    display->OnExperimentControlEvent(*mControl, stopped);
    EXPECT_FALSE(display->IsInAnalysisMode());
    // Analysis is left but remembered, which is why the playing event alone brings it back without
    // another EnterAnalysisMode().
    EXPECT_TRUE(display->WillReenterAnalysis());
    ExperimentControls::ZExperimentControlEventArgs playing(Run(1), 0, 3, 0, 0, false);
    display->OnExperimentControlEvent(*mControl, playing);
    EXPECT_TRUE(display->IsInAnalysisMode());
}

TEST_F(VNVideoPlayerEventsTest, ARunEventShowsThatRunsMovieOnlyWhileThePageIsActive)
{
    ShowRunsOfNewSource(2);
    EventsProbe* display = Display();
    // A third run without a movie in the source, used for the last event.
    mControl->CreateEmptyRun();
    ExperimentControls::ZRunEventArgs first(1, 0);
    display->OnExperimentRunEvent(*mControl, first);
    EXPECT_EQ(mPlayer->GetFileSetID(), RunId(1));
    EXPECT_EQ(display->GetCurrentFileSetID(), RunId(1));
    display->OnPageDeactivated();
    ExperimentControls::ZRunEventArgs second(2, 0);
    display->OnExperimentRunEvent(*mControl, second);
    // The event for run 2 arrives while the page is inactive, so the movie of run 1 stays.
    EXPECT_EQ(mPlayer->GetFileSetID(), RunId(1)) << "a page not shown";
    display->OnPageActivated();
    ExperimentControls::ZRunEventArgs withoutMovie(3, 0);
    display->OnExperimentRunEvent(*mControl, withoutMovie);
    // The display does not keep the movie of the run before: for run 3 the current file set
    // becomes null.
    EXPECT_TRUE(display->GetCurrentFileSetID().isNull()) << "a run without a movie shows none";
}
