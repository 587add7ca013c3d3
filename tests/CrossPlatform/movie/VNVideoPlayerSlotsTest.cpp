/*
 * Calls the display's slots by name, sends it clicks and player signals, and checks the player,
 * the pages and the undo stack afterwards. Message boxes and file dialogs are answered by a
 * scripted asker that a test fills beforehand, and time moves only when the test clock is
 * advanced. Opening a movie ends in a later turn of the event loop, so those tests process events
 * before they look at the result. A recurring check is that one user action leaves exactly one
 * undo step and no open macro.
 */
#include "CrossPlatform/movie/ChooseVideoRunDialog.h"
#include "CrossPlatform/movie/RedoAnalysisCommand.h"
#include "CrossPlatform/movie/ReplaceVolumeCommand.h"
#include "CrossPlatform/movie/SyncVideoCommand.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "tests/CrossPlatform/movie/MovieUndoFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/SceneMouse.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/video/ScriptedCameraRecorder.h"
#include "tests/support/video/player/ScriptedVideoPlayer.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/datasources/ZVideoDataSource.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

// A scripted player whose picture size the test sets.
class SizedPlayer : public ScriptedVideoPlayer
{
public:
    using ScriptedVideoPlayer::ScriptedVideoPlayer;
    using ZVideoPlayer::SetFrameSize;
};

// Works on the fixture's mDisplay, with helpers to call a slot, click in the scene and count
// commands on an undo stack.
class VNVideoPlayerSlotsTest : public MovieUndoFixture
{
protected:
    // The slots are the display's own; the commands reach them through the meta-object as here.
    static void Invoke(QObject* display, const char* slot)
    {
        // The slot is found by its name at run time, so a renamed slot fails here and not at
        // compile time. The direct connection makes the slot finish before the call returns, and
        // the tests can check its effect on the next line.
        ASSERT_TRUE(QMetaObject::invokeMethod(display, slot, Qt::DirectConnection)) << slot;
    }
    void Click(const QPointF& at = QPointF(320, 260))
    {
        // Press and release go to the same point, which makes it a click and not a drag.
        SceneMouse mouse(mScene);
        mouse.Press(at);
        mouse.Release(at);
    }
    // Counts the commands with this id on the stack and one level below. A macro holding one such
    // command gives 1, while a command inside a macro within a macro is not found.
    static int CountOf(QUndoStack* stack, int id)
    {
        int count = 0;
        for (int index = 0; index < stack->count(); ++index) {
            const QUndoCommand* command = stack->command(index);
            if (command->id() == id)
                ++count;
            // Commands pushed within a macro become its children and no longer appear on the stack
            // themselves.
            for (int child = 0; child < command->childCount(); ++child)
                count += command->child(child)->id() == id ? 1 : 0;
        }
        return count;
    }
};

TEST_F(VNVideoPlayerSlotsTest, AClickOnThePicturePausesAndResumesUnlessTheMovieFollowsARun)
{
    ScriptedVideoPlayer* player = GivePlayer(mDisplay);
    player->play();
    ASSERT_EQ(player->GetState(), IVideoPlayer::Playing);
    Click();
    EXPECT_EQ(player->GetState(), IVideoPlayer::Paused);
    Click();
    EXPECT_EQ(player->GetState(), IVideoPlayer::Playing);

    // Bound to a run's movie, the player follows the replay, not the click.
    mControl->CreateEmptyRun();
    // Lives only as long as this test body, so the player has to let go of it at the end.
    ZVideoDataSource source(QUuid::createUuid());
    source.CreateFileSet(mControl->GetRunUid(Run(1)), 1);
    player->SetVideoDataSource(&source);
    // A copy of the calls so far. Comparing it afterwards also rules out that the click paused and
    // resumed the player, which the state alone would not show.
    const QStringList callsBefore = player->mCalls;
    Click();
    EXPECT_EQ(player->GetState(), IVideoPlayer::Playing);
    EXPECT_EQ(player->mCalls, callsBefore);
    // The player outlives the local source and must not keep a pointer to it.
    player->SetVideoDataSource(nullptr);
}

TEST_F(VNVideoPlayerSlotsTest, TheSliderPausesWhilePressedAndResumesOnlyWhatItPaused)
{
    ScriptedVideoPlayer* player = GivePlayer(mDisplay);
    // The state before the press, then the states expected while the slider is held and after it
    // is let go.
    struct Case
    {
        const char* mName;
        bool mPlaying;
        IVideoPlayer::VPlayerState mWhilePressed;
        IVideoPlayer::VPlayerState mAfter;
    };
    for (const Case& c : { Case { "playing", true, IVideoPlayer::Paused, IVideoPlayer::Playing },
             Case { "paused", false, IVideoPlayer::Paused, IVideoPlayer::Paused } }) {
        SCOPED_TRACE(c.mName);
        // Both cases start from playing, so the second one is really paused and not merely
        // stopped.
        player->play();
        if (!c.mPlaying)
            player->pause();
        Invoke(mDisplay, "PositionSliderPressed");
        EXPECT_EQ(player->GetState(), c.mWhilePressed);
        Invoke(mDisplay, "PositionSliderReleased");
        // The playing movie goes on, while the one that was paused beforehand stays paused: the
        // press has to remember whether it did the pausing.
        EXPECT_EQ(player->GetState(), c.mAfter);
        // A second release resumes nothing.
        player->pause();
        // The earlier release has used up that memory, so a movie paused by someone else in the
        // meantime is left alone.
        Invoke(mDisplay, "PositionSliderReleased");
        EXPECT_EQ(player->GetState(), IVideoPlayer::Paused);
    }
}

TEST_F(VNVideoPlayerSlotsTest, OnlyAVolumeOrMutingThatDiffersIsAnUndoStep)
{
    ScriptedVideoPlayer* player = GivePlayer(mDisplay);
    // Sending the player's own current values back is the case of a control that reports without a
    // change.
    const int volume = player->GetVolume();
    ASSERT_TRUE(QMetaObject::invokeMethod(mDisplay, "SlotChangeVolume", Q_ARG(int, volume)));
    ASSERT_TRUE(QMetaObject::invokeMethod(mDisplay, "SlotChangeMuting", Q_ARG(bool, player->IsMuted())));
    // Steps that change nothing would make the user press undo without any visible effect.
    EXPECT_EQ(MainStack()->count(), 0);
    ASSERT_TRUE(QMetaObject::invokeMethod(mDisplay, "SlotChangeVolume", Q_ARG(int, volume / 2)));
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->command(0)->id(), ReplaceVolumeCommand::Id);
    EXPECT_EQ(player->GetVolume(), volume / 2);
}

TEST_F(VNVideoPlayerSlotsTest, AMovieThatFailsToOpenClosesItsMacroAndLeavesUndoUsable)
{
    ScriptedAsker asker;
    // Puts the scripted asker in place for as long as the scope lives.
    ZUserAskerScope scope(asker);
    ScriptedVideoPlayer* player = GivePlayer(mDisplay);
    // The step before.
    ASSERT_TRUE(QMetaObject::invokeMethod(mDisplay, "SlotChangeVolume", Q_ARG(int, 40)));
    ASSERT_EQ(MainStack()->count(), 1);

    QTemporaryDir folder;
    const QString broken = folder.filePath(QStringLiteral("broken.avi"));
    // The file has to exist to be chosen; the failure itself comes from the scripted player below.
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
    file.close();
    player->mFailWithCode = 3;
    // The answers are stored before the slot is called, because the dialogs come up in the middle
    // of it.
    asker.AnswerFile(QStringLiteral("ChooseMovieFile"), broken);
    asker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    Invoke(mDisplay, "SlotOpenFileDialog");
    EXPECT_TRUE(ZUndoStack::Instance()->IsInMacro()) << "open until the player has settled";
    // The player reports its failure during the slot, but the macro is closed only in a later turn
    // of the event loop.
    QCoreApplication::processEvents();

    // Undo below opens the previous movie again, which has to succeed.
    player->mFailWithCode = 0;
    const QList<ScriptedAsker::Request> shown = asker.RequestsOf(QStringLiteral("VideoError"));
    ASSERT_EQ(shown.size(), 1) << "the player's own box waits while the movie is switched";
    EXPECT_EQ(shown.first().mText, Text(10347));
    EXPECT_FALSE(ZUndoStack::Instance()->IsInMacro());
    // One step for the volume and one for the movie, even though the movie failed to open.
    ASSERT_EQ(MainStack()->count(), 2);
    EXPECT_EQ(MainStack()->text(1), Text(10329).arg(QStringLiteral("broken.avi")));
    // A later step is a step of its own.
    ASSERT_TRUE(QMetaObject::invokeMethod(mDisplay, "SlotChangeVolume", Q_ARG(int, 70)));
    // If the macro were still open, this volume change would become one of its children and the
    // count would stay at 2.
    EXPECT_EQ(MainStack()->count(), 3);
    // Three undos walk back over the volume of 70, the failed movie and the volume of 40, which
    // ends at the initial volume of 100.
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(ZUndoStack::Instance()->CanUndo()) << "the step before the movie";
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(player->GetVolume(), 100);
}

TEST_F(VNVideoPlayerSlotsTest, AMovieOpenedForAnalysisIsAnalysedInTheOneStepOfItsOpening)
{
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    ScriptedVideoPlayer* player = GivePlayer(mDisplay);
    QTemporaryDir folder;
    const QString movie = folder.filePath(QStringLiteral("ball.avi"));
    QFile file(movie);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("movie");
    file.close();
    // Only the file is scripted; the movie opens without a further question on the way to the
    // analysis.
    asker.AnswerFile(QStringLiteral("ChooseMovieFile"), movie);
    Invoke(mDisplay, "SlotOpenFileDialog");
    // The analysis starts after the slot has returned, once the player has settled, and still
    // falls inside the macro of the opening.
    QCoreApplication::processEvents();
    EXPECT_EQ(QFileInfo(player->GetPlaybackSource()).fileName(), QStringLiteral("ball.avi"));
    EXPECT_FALSE(ZUndoStack::Instance()->IsInMacro());
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->text(0), Text(10329).arg(QStringLiteral("ball.avi")));
    EXPECT_TRUE(mDisplay->IsInAnalysisMode()) << "the analysis began on a new run";
    EXPECT_NE(mDisplay->FindAnalysisOverlay(mDisplay->CurrentVideoId()), nullptr);
    // A single undo takes back the analysis and the movie together and returns to the movie the
    // player had at the start.
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(QFileInfo(player->GetPlaybackSource()).fileName(), QStringLiteral("take.avi"));
}

TEST_F(VNVideoPlayerSlotsTest, SynchronisingNeedsARunAndItsPromptEndsTheOneSyncStep)
{
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    GivePlayer(mDisplay);
    asker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    // There is no run yet, so the slot has to stop at a message before it changes any mode or
    // pushes anything.
    Invoke(mDisplay, "SlotSyncVideoClicked");
    ASSERT_EQ(asker.RequestsOf(QStringLiteral("VideoError")).size(), 1);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("VideoError")).first().mText, Text(10353));
    EXPECT_FALSE(mDisplay->IsInSyncMode());
    EXPECT_FALSE(mDisplay->IsInAnalysisMode());
    EXPECT_EQ(MainStack()->count(), 0);
    EXPECT_EQ(mDisplay->GetSyncPrompt(), nullptr);

    // With a run the plain movie is filed under it and synchronising starts.
    mControl->CreateEmptyRun();
    // Stands in for the user: picks the first run in the list and accepts the dialog.
    asker.AnswerDialog(QStringLiteral("ChooseVideoRunDialog"), [](QDialog& shown) {
        static_cast<ChooseVideoRunDialog&>(shown).GetRunList()->setCurrentRow(0);
        return QDialog::Accepted;
    });
    Invoke(mDisplay, "SlotSyncVideoClicked");
    EXPECT_TRUE(mDisplay->IsInSyncMode());
    ZFloatingPromptGraphicsItem* prompt = mDisplay->GetSyncPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->isVisible());
    ASSERT_NE(prompt->GetMessageLabel(), nullptr);
    EXPECT_TRUE(prompt->GetMessageLabel()->text().contains(Text(12970).arg(Text(5016))))
        << qPrintable(prompt->GetMessageLabel()->text());
    // Sync mode lasts until the user ends it, so no macro may stay open while the prompt is
    // waiting.
    EXPECT_FALSE(ZUndoStack::Instance()->IsInMacro());
    prompt->SlotAcceptButtonClicked();
    EXPECT_FALSE(mDisplay->IsInSyncMode());
    // CountOf also looks inside macros, so the step is found whether it was pushed alone or as
    // part of one.
    EXPECT_EQ(CountOf(MainStack(), SyncVideoCommand::Id), 1);
    // The prompt slides out before it is hidden. The clock is moved a little past the end of that
    // slide.
    mClock->AdvanceMs(ZFloatingPromptGraphicsItem::SlideOutMs + 50);
    EXPECT_FALSE(prompt->isVisible());
}

TEST_F(VNVideoPlayerSlotsTest, TheOverlayIsPlacedOverThePictureAndHiddenWithoutOne)
{
    // Made here and not by GivePlayer, since the test has to set the size of the picture itself.
    auto* player = new SizedPlayer(mDisplay->GetPage(1));
    player->SlotSetPlaybackSource(VideoPath(QStringLiteral("take.avi")));
    // The player is put in place before CreatePlayer is called, and the page is shown after both.
    mDisplay->mPlayer = player;
    mDisplay->CreatePlayer(mDisplay->GetPage(1));
    mDisplay->ShowPage(1, false);
    // Creates the overlay that is looked up on the next line.
    AnalyseOnNewRun(mDisplay);
    IVideoOverlay* overlay = mDisplay->FindAnalysisOverlay(mDisplay->CurrentVideoId());
    ASSERT_NE(overlay, nullptr);
    QGraphicsItem* item = overlay->GetGraphicsItem();
    player->setGeometry(QRectF(12, 7, 400, 400));
    player->SetFrameSize(QSize(640, 480));
    player->SetAspectRatioMode(Qt::KeepAspectRatio);
    mDisplay->FitOverlayToPicture();
    // The width limits the fit: 400 / 640 = 0.625, less than 400 / 480. The picture is then 480 *
    // 0.625 = 300 high, which leaves 100 of the 400, or 50 above and below. So y is 7 + 50 = 57
    // and x stays 12.
    EXPECT_EQ(item->pos(), QPointF(12, 57));
    EXPECT_DOUBLE_EQ(item->scale(), 0.625);
    EXPECT_TRUE(item->isVisible());

    // No picture yet: nothing to divide by, nothing to place over.
    player->SetFrameSize(QSize(0, 0));
    mDisplay->FitOverlayToPicture();
    EXPECT_FALSE(item->isVisible());
    // Position and scale keep their last values; the overlay is hidden and not moved, and no
    // division by zero gets into its scale.
    EXPECT_EQ(item->pos(), QPointF(12, 57));
    EXPECT_DOUBLE_EQ(item->scale(), 0.625);
}

TEST_F(VNVideoPlayerSlotsTest, TheSliderHearsOfPositionsAboutTenTimesASecondAndOfTheLastOne)
{
    ScriptedVideoPlayer* player = GivePlayer(mDisplay);
    // Records name and metadata flag of each update in the order they arrive.
    QList<QPair<QString, bool>> updates;
    QObject::connect(mDisplay, &VNVideoPlayer::UpdateProperty, mDisplay,
        [&updates](QObject*, const char* name, bool meta) {
            updates.append({ QString::fromLatin1(name), meta });
        });
    QList<QPair<QString, bool>> reinitialised;
    QObject::connect(mDisplay, &VNVideoPlayer::ReinitializePropertyUI, mDisplay,
        [&reinitialised](QObject*, const char* name, bool meta) {
            reinitialised.append({ QString::fromLatin1(name), meta });
        });
    // A new length changes the range of the slider and not just its value, so the control is set
    // up anew.
    emit player->TotalTimeChanged(10000);
    ASSERT_EQ(reinitialised.size(), 1);
    EXPECT_EQ(reinitialised.first(), qMakePair(QStringLiteral("TimeSlider"), false));

    // Counts the updates for the slider since the list was last cleared, and checks on the way
    // that none of them asks for new metadata.
    const auto sliderUpdates = [&updates] {
        int count = 0;
        for (const auto& update : updates) {
            if (update.first == QLatin1String("TimeSlider")) {
                EXPECT_FALSE(update.second) << "the metadata stays as it is";
                ++count;
            }
        }
        return count;
    };
    // A second of ticks every 10 ms, and the same position again.
    for (int tick = 1; tick <= 100; ++tick) {
        emit player->PositionChanged(tick * 10);
        // The repeated position must not add an update of its own.
        emit player->PositionChanged(tick * 10);
        mClock->AdvanceMs(10);
    }
    // A hundred ticks of 10 ms make one second, so about ten updates are due. The limits leave one
    // either way for the update at the start and the one still waiting at the end.
    EXPECT_GE(sliderUpdates(), 9);
    EXPECT_LE(sliderUpdates(), 11);
    // After a pause the first position is told at once, the last one by the timer.
    mClock->AdvanceMs(200);
    updates.clear();
    // The three positions come without the clock moving: 1005 is told at once, while 1007 and 1009
    // fall into the waiting time.
    emit player->PositionChanged(1005);
    emit player->PositionChanged(1007);
    emit player->PositionChanged(1009);
    EXPECT_EQ(sliderUpdates(), 1);
    mClock->AdvanceMs(200);
    // The timer adds a single update for both positions held back. Without it the slider would
    // stop short of where the movie stands.
    EXPECT_EQ(sliderUpdates(), 2);
}

TEST_F(VNVideoPlayerSlotsTest, AnOpeningPlayerNeitherDefersNorEndsTheSwitchOfMovie)
{
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    ScriptedVideoPlayer* player = GivePlayer(mDisplay);
    QSignalSpy deferred(mDisplay, &VNVideoPlayer::DeferredUpdateRequested);
    // Leaves an undo macro open that is normally closed once the player has settled.
    mDisplay->ReplaceMovie(QStringLiteral("next.avi"), nullptr);
    emit player->StateChanged(IVideoPlayer::Loading);
    // Loading is only a state on the way; acting on it would end the switch before the movie is
    // there.
    EXPECT_EQ(deferred.size(), 0);
    emit player->StateChanged(IVideoPlayer::Stopped);
    EXPECT_EQ(deferred.size(), 1);
    // No events are processed here, so the macro is closed by hand before the next part.
    ZUndoStack::Instance()->EndMacro();

    // The failure of the movie being switched to is told once, by the analysis it was opened for;
    // a later failure by the player itself.
    player->mFailWithCode = 3;
    mDisplay->SlotPlaybackFileChanged(VideoPath(QStringLiteral("broken.avi")));
    ASSERT_EQ(player->GetState(), IVideoPlayer::FatalError);
    // During a switch the player's own message is held back, otherwise the same failure would be
    // told twice.
    EXPECT_TRUE(asker.RequestsOf(QStringLiteral("VideoError")).isEmpty());
    asker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    // The same state is reported again now that the switch is over, and this time it counts as a
    // failure of the player itself.
    emit player->StateChanged(IVideoPlayer::FatalError);
    ASSERT_EQ(asker.RequestsOf(QStringLiteral("VideoError")).size(), 1);
    EXPECT_EQ(
        asker.RequestsOf(QStringLiteral("VideoError")).first().mText, VNVideoPlayer::PlayerStateMessage(3));
}

TEST_F(VNVideoPlayerSlotsTest, TheAnalysisButtonLeavesAnalysisOrReentersItAsOneStep)
{
    GivePlayer(mDisplay);
    mControl->CreateEmptyRun();
    AnalyseOnNewRun(mDisplay);
    ASSERT_TRUE(mDisplay->IsInAnalysisMode());
    // The preparation may leave steps of its own on the stack, so the counts below are relative to
    // this one.
    const int before = MainStack()->count();
    Invoke(mDisplay, "SlotAnalyzeVideoTriggered");
    EXPECT_FALSE(mDisplay->IsInAnalysisMode());
    // Leaving by the button is final: the display must not go back into analysis by itself later.
    EXPECT_FALSE(mDisplay->WillReenterAnalysis());
    ASSERT_EQ(MainStack()->count(), before + 1);

    Invoke(mDisplay, "SlotAnalyzeVideoTriggered");
    EXPECT_TRUE(mDisplay->IsInAnalysisMode());
    ASSERT_EQ(MainStack()->count(), before + 2);
    // The first click added the step at index before, so the second one is at before + 1.
    const QUndoCommand* macro = MainStack()->command(before + 1);
    // The expected text is taken from a command made just for this, so the test follows the
    // command's wording.
    EXPECT_EQ(macro->text(), RedoAnalysisCommand(nullptr).text());
    // Several commands are bundled here, yet the user undoes them as one step.
    EXPECT_GE(macro->childCount(), 2);
    EXPECT_FALSE(ZUndoStack::Instance()->IsInMacro());
}

TEST_F(VNVideoPlayerSlotsTest, RecordAndPreviewToggleOnTheRecorderPageAndStartFromAnother)
{
    UndoProbe* display = NewDisplay(VNVideoPlayer::MovieDisplay);
    GivePlayer(display);
    IVideoRecorder* recorder = mVideo->Services().CreateVideoRecorder(nullptr);
    const QUuid camera = mVideo->Devices().IdOf(DeviceType::Video, QStringLiteral("Camera"));
    display->SetRecorder(recorder, camera, NullDeviceUID, QUuid(), nullptr, nullptr);
    // The display has taken its own hold on the recorder in SetRecorder, so the test gives back
    // the one from creating it and can go on using the pointer.
    mVideo->Services().ReleaseVideoRecorder(recorder);
    auto* scripted = mVideo->LastCamera();
    ASSERT_NE(scripted, nullptr);
    recorder->SetCaptureFileName(VideoPath(QStringLiteral("capture.avi")));
    display->ShowPage(1, true);
    // Forgets the calls made while the recorder was set up. The list is cleared again before the
    // preview, so that it holds that part alone.
    scripted->mCalls.clear();

    // From the player page: the recorder page, recording, one undo step.
    Invoke(display, "SlotRecordClicked");
    EXPECT_EQ(display->CurrentPageIndex(), 2);
    EXPECT_EQ(recorder->GetState(), MediaRecorderState::Recording);
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->text(0), Text(10318));
    // Again on the recorder page while recording: stopped, nothing pushed.
    Invoke(display, "SlotRecordClicked");
    EXPECT_EQ(recorder->GetState(), MediaRecorderState::Stopped);
    // Stopping is no undo step; the count is still the one from starting the recording.
    EXPECT_EQ(MainStack()->count(), 1);

    // Preview starts once; a second click during the preview pauses it instead of restarting it.
    scripted->mCalls.clear();
    Invoke(display, "SlotPreviewClicked");
    EXPECT_EQ(scripted->mCalls, QStringList { QStringLiteral("Preview") });
    Invoke(display, "SlotPreviewClicked");
    // Still a single call: a second Preview in the list would mean that the click had started it
    // again.
    EXPECT_EQ(scripted->mCalls, QStringList { QStringLiteral("Preview") });
    display->DropRecorder();
    // Without a recorder the recording slots do nothing.
    Invoke(display, "SlotRecordClicked");
    Invoke(display, "SlotPreviewClicked");
    // Neither slot has pushed anything, and reaching this line shows that both cope with a display
    // that has no recorder.
    EXPECT_EQ(MainStack()->count(), 1);
}

} // namespace
