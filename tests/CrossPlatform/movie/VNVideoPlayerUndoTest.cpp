/*
 * Pushes movie commands through a scripted player and display, then checks what the undo stack,
 * run control, data source and overlays hold after each push, undo and redo. Commands reach the
 * ZUndoStack singleton directly or through display methods that push for themselves, and
 * MainStack() shows how many entries came of it, since steps may merge or be grouped in a macro.
 * The fixture's display and run control and that singleton are the shared state, so tests that
 * loop over cases clear the stack before each case. A data source created as a local variable is
 * detached from its display before it goes out of scope.
 */
#include "CrossPlatform/movie/AddVideoSensorCommand.h"
#include "CrossPlatform/movie/ChooseCameraCommand.h"
#include "CrossPlatform/movie/ChooseSensorCommand.h"
#include "CrossPlatform/movie/CreateAnalysisCommand.h"
#include "CrossPlatform/movie/CreateRunCommand.h"
#include "CrossPlatform/movie/CreateVideoDataElementsCommand.h"
#include "CrossPlatform/movie/ExitAnalysisCommand.h"
#include "CrossPlatform/movie/RecordVideoCommand.h"
#include "CrossPlatform/movie/RedoAnalysisCommand.h"
#include "CrossPlatform/movie/ReplaceVideoCommand.h"
#include "CrossPlatform/movie/SavePlayerPositionCommand.h"
#include "CrossPlatform/movie/SetPlaybackRunCommand.h"
#include "CrossPlatform/movie/SetToolModeCommand.h"
#include "CrossPlatform/movie/SnapshotCommand.h"
#include "CrossPlatform/movie/SyncVideoCommand.h"
#include "CrossPlatform/movie/VNRenameAnalysisObjectUndoCommand.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IAnalysisObjectInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayState.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/ui/ZUserAskerScope.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/CrossPlatform/movie/MovieUndoFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/video/ScriptedVideoServices.h"
#include "tests/support/video/player/ScriptedVideoPlayer.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/ZSnapshot.h"
#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/datasources/ZFileSet.h"
#include "video/services/datasources/ZVideoDataSource.h"

#include <QAction>
#include <QFile>
#include <QGraphicsScene>
#include <QPointer>
#include <QUndoStack>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace OrvikVideo;

namespace {

// Adds nothing to MovieUndoFixture. TEST_F needs a class to derive each test from, and the name of
// this one becomes the suite name in the test output and in filters.
class VNVideoPlayerUndoTest : public MovieUndoFixture
{
};

// A tracked object's name, as the data panel renames it.
class NamedObject : public ZData::IAnalysisObjectInfo
{
public:
    // Each test that renames an object creates just one, so a constant id cannot clash.
    int GetObjectId() const override { return 1; }
    QString GetName() const override { return mName; }
    void SetName(const QString& name) override { mName = name; }
    // Public so that a test can read the name without going through the interface. "Ball" is the
    // value that undoing a rename has to bring back.
    QString mName = QStringLiteral("Ball");
};

// The kinds of the steps of a macro, in order.
QStringList StepKinds(const QUndoCommand* macro)
{
    QStringList kinds;
    for (int index = 0; index < macro->childCount(); ++index) {
        // Looks at direct children only. A macro nested inside this one would show up as a single
        // entry, not as its own steps.
        const QUndoCommand* child = macro->child(index);
        // The first cast that matches wins, so a command class derived from another one in this
        // chain has to be tested before its base. A type not listed becomes "?" instead of being
        // skipped, which keeps the positions right and makes the comparison with an expected list
        // fail visibly.
        if (dynamic_cast<const CreateRunCommand*>(child))
            kinds << QStringLiteral("CreateRun");
        else if (dynamic_cast<const SavePlayerPositionCommand*>(child))
            kinds << QStringLiteral("SavePlayerPosition");
        else if (dynamic_cast<const AddVideoSensorCommand*>(child))
            kinds << QStringLiteral("AddVideoSensor");
        else if (dynamic_cast<const ChooseSensorCommand*>(child))
            kinds << QStringLiteral("ChooseSensor");
        else if (dynamic_cast<const CreateVideoDataElementsCommand*>(child))
            kinds << QStringLiteral("CreateVideoDataElements");
        else if (dynamic_cast<const SetToolModeCommand*>(child))
            kinds << QStringLiteral("SetToolMode");
        else if (dynamic_cast<const SetPlaybackRunCommand*>(child))
            kinds << QStringLiteral("SetPlaybackRun");
        else if (dynamic_cast<const CreateAnalysisCommand*>(child))
            kinds << QStringLiteral("CreateAnalysis");
        else
            kinds << QStringLiteral("?");
    }
    return kinds;
}

// Takes one macro through its whole life: done, undone, redone, then undone again and displaced by
// a new command. The run id and the overlay pointer taken after the first step are compared by
// identity in the later ones.
TEST_F(VNVideoPlayerUndoTest, AnAnalysisOnANewRunIsOneMacroThatUndoAndRedoBringBackExactly)
{
    GivePlayer(mDisplay);
    const int run = AnalyseOnNewRun(mDisplay);
    EXPECT_EQ(run, 1);
    QUndoStack* stack = MainStack();
    // An ASSERT, because command(0) returns null on an empty stack and the lines below dereference
    // it.
    ASSERT_EQ(stack->count(), 1);
    const QUndoCommand* macro = stack->command(0);
    EXPECT_EQ(macro->text(), Text(10329).arg(QStringLiteral("take.avi")));
    // The steps in the order they were taken; switching to replay needs a replay to switch to.
    const QStringList kinds = StepKinds(macro);
    QStringList expected { QStringLiteral("CreateRun"), QStringLiteral("SavePlayerPosition"),
        QStringLiteral("AddVideoSensor"), QStringLiteral("ChooseSensor"),
        QStringLiteral("CreateVideoDataElements"), QStringLiteral("SetPlaybackRun"),
        QStringLiteral("CreateAnalysis") };
    // Index 5 lies between CreateVideoDataElements at 4 and SetPlaybackRun, which moves from 5 to
    // 6. The tool mode step is therefore expected before the playback run is set, and the list
    // grows from seven to eight steps.
    if (mControl->IsPlaybackAvailable())
        expected.insert(5, QStringLiteral("SetToolMode"));
    EXPECT_EQ(kinds, expected);

    // Read before the undo: run 1 then leaves the list of runs, and this id is what finds its
    // overlay and file set afterwards.
    const QUuid runId = mControl->GetRunUid(Run(1));
    ASSERT_FALSE(runId.isNull());
    IVideoOverlay* overlay = mDisplay->FindAnalysisOverlay(runId);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetOverlayState(), OverlayState::UserInteraction);
    EXPECT_TRUE(mDisplay->IsInAnalysisMode());
    ASSERT_NE(mDisplay->GetVideoDataSource(), nullptr);
    ZFileSet* set = mDisplay->GetVideoDataSource()->AsVideoFileDataSource()->GetFileSet(runId);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(QDir::toNativeSeparators(set->GetFileName()), VideoPath(QStringLiteral("take.avi")));

    // Undo does not destroy the overlay but moves it from the active ones to the dormant ones in
    // state Recycled. That is why the old pointer may still be dereferenced below and compared
    // again after the redo.
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(mControl->GetRunNumbers().contains(1));
    EXPECT_TRUE(Run(1).IsReleased()) << "the run stays restorable";
    EXPECT_EQ(mDisplay->FindAnalysisOverlay(runId), nullptr);
    EXPECT_EQ(mDisplay->FindDormantOverlay(runId), overlay);
    EXPECT_EQ(overlay->GetOverlayState(), OverlayState::Recycled);

    ZUndoStack::Instance()->Redo();
    EXPECT_TRUE(mControl->GetRunNumbers().contains(1));
    EXPECT_EQ(mControl->GetRunUid(Run(1)), runId);
    EXPECT_EQ(mDisplay->FindAnalysisOverlay(runId), overlay) << "woken, not rebuilt";
    EXPECT_EQ(overlay->GetOverlayState(), OverlayState::UserInteraction);

    // A new step after the undo drops the undone analysis: run and overlay go for good.
    ZUndoStack::Instance()->Undo();
    // A push deletes the commands above the stack's current index. The undone macro is removed and
    // the new command takes its place, so the count is 1 and not 2.
    ZUndoStack::Instance()->Push(new RedoAnalysisCommand(mDisplay));
    EXPECT_EQ(stack->count(), 1);
    EXPECT_TRUE(mDisplay->DormantOverlays().empty());
    EXPECT_EQ(std::count(mDisplay->mAnalysedFileSets.begin(), mDisplay->mAnalysedFileSets.end(), runId), 0);
    // Tries to bring the run back under its old number and id. With the macro deleted this must
    // have no effect.
    mControl->RestoreRun(1, runId, QUuid());
    // The two conditions are joined so that a run numbered 1 is still acceptable, as long as it
    // does not carry the old id.
    EXPECT_FALSE(mControl->GetRunNumbers().contains(1) && mControl->GetRunUid(Run(1)) == runId)
        << "the run's record is gone";
}

TEST_F(VNVideoPlayerUndoTest, WhileTheExperimentReplaysANewAnalysisAlsoSwitchesToReplay)
{
    GivePlayer(mDisplay);
    // Replay needs a run to play, so run 1 is made first. The analysis below therefore gets run 2.
    mControl->CreateEmptyRun();
    ZDataRepository::RunControl()->StartReplay(1);
    // The expected list below contains SetToolMode unconditionally, so the test is pointless
    // unless replay really is available at this point.
    ASSERT_TRUE(mControl->IsPlaybackAvailable());
    // Noted rather than assumed, so that the last check compares with whatever was being replayed
    // before the analysis switched to run 2.
    const ZNumberedObjectID replayedBefore = mControl->GetActiveSettings()->GetPlaybackRun();
    EXPECT_EQ(AnalyseOnNewRun(mDisplay), 2);
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(StepKinds(MainStack()->command(0)),
        (QStringList { QStringLiteral("CreateRun"), QStringLiteral("SavePlayerPosition"),
            QStringLiteral("AddVideoSensor"), QStringLiteral("ChooseSensor"),
            QStringLiteral("CreateVideoDataElements"), QStringLiteral("SetToolMode"),
            QStringLiteral("SetPlaybackRun"), QStringLiteral("CreateAnalysis") }));
    EXPECT_EQ(mControl->GetActiveSettings()->GetPlaybackRun(), Run(2));
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mControl->GetActiveSettings()->GetPlaybackRun(), replayedBefore);
}

TEST_F(VNVideoPlayerUndoTest, WithRecordingOffANewAnalysisStillMakesItsRunAndOverlay)
{
    GivePlayer(mDisplay);
    // With recording off the steps are still carried out but not kept, which is why the run and
    // the overlay exist below while the stack count stays 0.
    ZUndoStack::Instance()->mRecordingEnabled = false;
    // Passed by reference: it goes in as -2 and comes back as the number of the run that was made,
    // here 1. The second call hands that 1 in again and so works on the existing run.
    int run = -2;
    mDisplay->CreateNewAnalysis(run);
    EXPECT_EQ(run, 1);
    EXPECT_TRUE(mControl->GetRunNumbers().contains(1));
    const QUuid runId = mControl->GetRunUid(Run(1));
    EXPECT_NE(mDisplay->FindAnalysisOverlay(runId), nullptr);
    EXPECT_EQ(MainStack()->count(), 0);
    // A second analysis on the same run finds everything in place.
    mDisplay->CreateNewAnalysis(run);
    EXPECT_EQ(mDisplay->AnalysisOverlays().size(), 1u);
}

TEST_F(VNVideoPlayerUndoTest, AnalysisSwitchesOfOneDisplayMergeAndOfTwoDisplaysDoNot)
{
    UndoProbe* second = NewDisplay();
    struct Case
    {
        const char* mName;
        bool mSameDisplay;
        // True pushes RedoAnalysisCommand, false pushes ExitAnalysisCommand.
        bool mEnter;
        // Entries left after two pushes: 1 if the second merged into the first, 2 if both stayed.
        int mEntries;
    };
    for (const Case& c : { Case { "exit twice, one display", true, false, 1 },
             Case { "exit on two displays", false, false, 2 },
             Case { "enter twice, one display", true, true, 1 },
             Case { "enter on two displays", false, true, 2 } }) {
        SCOPED_TRACE(c.mName);
        // Entries left from the previous case would be counted here, and one of the same kind
        // could also take part in a merge.
        ZUndoStack::Instance()->Clear();
        // Each push needs a command of its own, since the stack takes ownership. The return type
        // is spelled out because the two branches return different pointer types, from which a
        // lambda cannot deduce one.
        const auto make = [&](VNVideoPlayer* display) -> QUndoCommand* {
            if (c.mEnter)
                return new RedoAnalysisCommand(display);
            return new ExitAnalysisCommand(display);
        };
        ZUndoStack::Instance()->Push(make(mDisplay));
        ZUndoStack::Instance()->Push(make(c.mSameDisplay ? mDisplay : second));
        EXPECT_EQ(MainStack()->count(), c.mEntries);
        EXPECT_EQ(MainStack()->text(0), Text(c.mEnter ? 10345 : 12721));
    }
}

TEST_F(VNVideoPlayerUndoTest, ASynchronisationIsOneEntryWhateverTheOffsetMoves)
{
    mControl->CreateEmptyRun();
    const QUuid runId = mControl->GetRunUid(Run(1));
    ZVideoDataSource source(QUuid::createUuid());
    source.CreateFileSet(runId, 1);
    // The offset before synchronising starts, and so the value that undo has to restore.
    source.GetFileSet(runId)->SetSyncOffset(0.25);
    ScriptedVideoPlayer* player = GivePlayer(mDisplay);
    mDisplay->SetVideoDataSource(&source);
    player->SetFileSetID(runId);

    mDisplay->PushSyncCommand();
    EXPECT_TRUE(mDisplay->IsInSyncMode());
    ASSERT_NE(mDisplay->PendingSyncCommand(), nullptr);
    // Each call changes the pending command instead of pushing another. After 1.0, 1.5 and -2.0
    // there is still one entry: undo goes straight back to 0.25, not to 1.5, and redo goes
    // straight to -2.0.
    for (double offset : { 1.0, 1.5, -2.0 })
        mDisplay->ApplySyncOffset(offset);
    EXPECT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->text(0), Text(10328));
    EXPECT_DOUBLE_EQ(source.GetFileSet(runId)->GetSyncOffset(), -2.0);

    ZUndoStack::Instance()->Undo();
    EXPECT_DOUBLE_EQ(source.GetFileSet(runId)->GetSyncOffset(), 0.25);
    EXPECT_FALSE(mDisplay->IsInSyncMode());
    EXPECT_EQ(mDisplay->PendingSyncCommand(), nullptr);
    ZUndoStack::Instance()->Redo();
    EXPECT_DOUBLE_EQ(source.GetFileSet(runId)->GetSyncOffset(), -2.0);

    // Dropped from the stack while pending, it lets go of the display; with recording off the push
    // leaves nothing pending either.
    ZUndoStack::Instance()->Clear();
    // Pushes a fresh command so that one is pending when the stack is cleared. If the display kept
    // its pointer, it would refer to a deleted command.
    mDisplay->PushSyncCommand();
    ZUndoStack::Instance()->Clear();
    EXPECT_EQ(mDisplay->PendingSyncCommand(), nullptr);
    mDisplay->ExitSyncMode();
    ZUndoStack::Instance()->mRecordingEnabled = false;
    mDisplay->PushSyncCommand();
    EXPECT_EQ(mDisplay->PendingSyncCommand(), nullptr);
    // With no command pending the offset still reaches the file set; it is just not undoable.
    mDisplay->ApplySyncOffset(3.0);
    EXPECT_DOUBLE_EQ(source.GetFileSet(runId)->GetSyncOffset(), 3.0);
    // The source is a local variable, so the display must not keep a pointer to it once the test
    // returns.
    mDisplay->SetVideoDataSource(nullptr);
}

TEST_F(VNVideoPlayerUndoTest, AMovieFiledUnderARunKeepsOrRemovesTheRunsFileSetOnUndo)
{
    mControl->CreateEmptyRun();
    const QUuid runId = mControl->GetRunUid(Run(1));
    struct Case
    {
        const char* mName;
        // Whether the source already has a file set for the run before the command is pushed. It
        // decides what undo must do: put the old file name back, or remove the file set
        // altogether.
        bool mHadFileSet;
    };
    for (const Case& c : { Case { "the run had a movie", true }, Case { "the run had none", false } }) {
        SCOPED_TRACE(c.mName);
        ZUndoStack::Instance()->Clear();
        ZVideoDataSource source(QUuid::createUuid());
        if (c.mHadFileSet) {
            source.CreateFileSet(runId, 1);
            source.GetFileSet(runId)->SetFileName(VideoPath(QStringLiteral("old.avi")));
            source.GetFileSet(runId)->KeepFileOnDestruction();
        }
        UndoProbe* display = NewDisplay();
        GivePlayer(display, QStringLiteral("new.avi"));
        display->SetVideoDataSource(&source);
        // Pushing runs the command's redo at once, so the file set can be checked on the next
        // lines without another call.
        ZUndoStack::Instance()->Push(new CreateVideoDataElementsCommand(
            display, 1, &source, QStringLiteral("Camera"), QStringLiteral("Create Video Data Elements")));
        ASSERT_NE(source.GetFileSet(runId), nullptr);
        EXPECT_EQ(QDir::toNativeSeparators(source.GetFileSet(runId)->GetFileName()),
            VideoPath(QStringLiteral("new.avi")));
        EXPECT_EQ(display->GetCurrentFileSetID(), runId);

        ZUndoStack::Instance()->Undo();
        ZFileSet* after = source.GetFileSet(runId);
        if (c.mHadFileSet) {
            ASSERT_NE(after, nullptr) << "the file set existed before, so it stays";
            EXPECT_EQ(QDir::toNativeSeparators(after->GetFileName()), VideoPath(QStringLiteral("old.avi")));
        } else {
            EXPECT_EQ(after, nullptr);
            // Redo is tried in this case because undo has removed the file set, so the command has
            // to create it again and not merely change its file name.
            ZUndoStack::Instance()->Redo();
            ASSERT_NE(source.GetFileSet(runId), nullptr) << "brought back";
            EXPECT_EQ(QDir::toNativeSeparators(source.GetFileSet(runId)->GetFileName()),
                VideoPath(QStringLiteral("new.avi")));
            source.GetFileSet(runId)->KeepFileOnDestruction();
        }
        // The order matters: the command was given pointers to both the display and the local
        // source, so it is deleted first, while both still exist. Then the source is detached, and
        // the display goes last.
        ZUndoStack::Instance()->Clear();
        display->SetVideoDataSource(nullptr);
        delete display;
    }
}

TEST_F(VNVideoPlayerUndoTest, EachAnalysisOfAStillImageGetsItsOwnIdAndARenameIsOneStep)
{
    UndoProbe* display = NewDisplay(VNVideoPlayer::ImageAnalysisDisplay);
    display->mSnapshotImage = new ZSnapshot(QImage(QSize(320, 240), QImage::Format_RGB32));
    display->SetDisplayMode(VNVideoPlayer::DisplayModeImage);
    display->ShowPage(3, false);
    // Both commands are given the same display and the same run 0, so a difference between their
    // ids can come from neither. They are not pushed, as the id is there from construction on, and
    // so the test has to delete them itself.
    auto* first = new CreateAnalysisCommand(display, 0);
    auto* second = new CreateAnalysisCommand(display, 0);
    const QUuid firstId = first->AnalysisID();
    const QUuid secondId = second->AnalysisID();
    EXPECT_FALSE(firstId.isNull());
    EXPECT_NE(firstId, secondId);
    delete first;
    delete second;

    NamedObject ball;
    ZUndoStack::Instance()->Push(new VNRenameAnalysisObjectUndoCommand(&ball, QStringLiteral("Cart")));
    EXPECT_EQ(ball.mName, QStringLiteral("Cart"));
    EXPECT_EQ(MainStack()->count(), 1);
    // The label is built from two texts: the name of the kind of step is inserted into the
    // placeholder of the general one.
    EXPECT_EQ(MainStack()->text(0), Text(10162).arg(Text(12506)));
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(ball.mName, QStringLiteral("Ball"));
    // Without an object the step does nothing.
    ZUndoStack::Instance()->Push(new VNRenameAnalysisObjectUndoCommand(nullptr, QStringLiteral("Cart")));
}

TEST_F(VNVideoPlayerUndoTest, TheEditMenuListsTheStepsAsThePersonTookThem)
{
    // The action's text follows the command on top of the stack, so reading it after each step
    // gives what the menu would show. It has no parent, hence the delete further down.
    QAction* undo = ZUndoStack::Instance()->CreateUndoAction(nullptr, Text(10440));
    QStringList shown;
    const auto note = [&] { shown << undo->text(); };
    GivePlayer(mDisplay);
    AnalyseOnNewRun(mDisplay);
    note();
    ZUndoStack::Instance()->Push(new ExitAnalysisCommand(mDisplay));
    // Merges with the exit before it, so the two pushes add a single line to the list.
    ZUndoStack::Instance()->Push(new ExitAnalysisCommand(mDisplay));
    note();
    ZUndoStack::Instance()->Push(new RedoAnalysisCommand(mDisplay));
    note();
    mDisplay->PushSyncCommand();
    mDisplay->ApplySyncOffset(0.5);
    // Changes the same pending synchronisation as the call before, so the menu still shows one
    // step for both offsets.
    mDisplay->ApplySyncOffset(0.75);
    note();
    mDisplay->ExitSyncMode();
    NamedObject ball;
    ZUndoStack::Instance()->Push(new VNRenameAnalysisObjectUndoCommand(&ball, QStringLiteral("Cart")));
    note();
    ZUndoStack::Instance()->Push(new SnapshotCommand(mDisplay, Text(10297)));
    note();
    // Takes back the snapshot, so the text falls back to the rename and the seventh line noted
    // matches the fifth.
    ZUndoStack::Instance()->Undo();
    note();
    delete undo;

    QFile golden(
        qEnvironmentVariable("VELMARIN_TEST_FIXTURES") + QStringLiteral("/edit-menu-undo-steps.txt"));
    // When this variable is set, the current list is also written to the path it names. The
    // comparison below still runs, and the block closes the written file before the golden one is
    // opened, so both may be the same file.
    if (!qEnvironmentVariableIsEmpty("VELMARIN_WRITE_UNDO_FIXTURE")) {
        QFile written(qEnvironmentVariable("VELMARIN_WRITE_UNDO_FIXTURE"));
        ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Text));
        written.write(shown.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly | QIODevice::Text));
    // The joined list has no newline at its end while the writer above adds one, so the golden
    // text is trimmed before comparing.
    EXPECT_EQ(shown.join(QLatin1Char('\n')).toStdString(),
        QString::fromUtf8(golden.readAll()).trimmed().toStdString());
}

TEST_F(VNVideoPlayerUndoTest, ChoosingASensorOrCameraAgainReusesTheFirstRecorderWithItsDevices)
{
    const QUuid camera = mVideo->Devices().IdOf(DeviceType::Video, QStringLiteral("Camera"));
    struct Case
    {
        const char* mName;
        // True adds a video sensor and chooses it, which takes two commands. False chooses the
        // camera directly with one.
        bool mSensor;
    };
    // The display's own camera first: a sensor added later keeps its recorder for itself.
    for (const Case& c : { Case { "camera of the display", false }, Case { "video sensor", true } }) {
        SCOPED_TRACE(c.mName);
        ZUndoStack::Instance()->Clear();
        UndoProbe* display = NewDisplay(VNVideoPlayer::MovieDisplay);
        if (c.mSensor) {
            ZUndoStack::Instance()->Push(new AddVideoSensorCommand(camera));
            ZUndoStack::Instance()->Push(new ChooseSensorCommand(display, camera, QStringLiteral("choose")));
        } else {
            ZUndoStack::Instance()->Push(new ChooseCameraCommand(
                display, VNVideoPlayer::DisplayModeCamera, camera, QStringLiteral("choose")));
        }
        // A QPointer turns null when its object is destroyed. The test can thus tell a recorder
        // that is kept from one that is deleted, without touching freed memory.
        QPointer<IVideoRecorder> first = display->GetRecorder();
        ASSERT_FALSE(first.isNull());
        const QUuid microphone = first->GetMicrophoneID();
        const QUuid compressor = first->GetVCompressionID();
        if (c.mSensor)
            EXPECT_NE(display->GetRecorderSensor(), nullptr);

        // In the sensor case this undoes just the choice. The sensor added by the command before
        // stays, so the redo still finds it.
        ZUndoStack::Instance()->Undo();
        EXPECT_EQ(display->GetRecorder(), nullptr);
        EXPECT_FALSE(first.isNull()) << "the command keeps the recorder for its next redo";
        ZUndoStack::Instance()->Redo();
        // Together with the check before the redo, which showed that the first recorder was still
        // alive, the equal address proves it is the same object and not a new one at a reused
        // address.
        EXPECT_EQ(display->GetRecorder(), first.data());
        EXPECT_EQ(first->GetMicrophoneID(), microphone);
        EXPECT_EQ(first->GetVCompressionID(), compressor);
        if (!c.mSensor) {
            EXPECT_EQ(display->GetDisplayMode(), VNVideoPlayer::DisplayModeCamera);
            // Once the stack and the display let it go, nothing holds it.
            ZUndoStack::Instance()->Undo();
            // Both steps are needed: the undo makes the display let go of the recorder, and
            // clearing the stack deletes the command that keeps it for a redo.
            ZUndoStack::Instance()->Clear();
            // Waits with the event loop running, for up to 2000 ms, so that a deletion put off
            // until the loop runs also counts.
            EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2000));
        }
        delete display;
        ZUndoStack::Instance()->Clear();
    }
}

TEST_F(VNVideoPlayerUndoTest, ARecordingsFirstRedoDoesNotReopenTheMovieALaterOneDoes)
{
    ScriptedVideoPlayer* player = GivePlayer(mDisplay, QStringLiteral("before.avi"));
    const QString recorded = VideoPath(QStringLiteral("recorded.avi"));
    mDisplay->SetDisplayMode(VNVideoPlayer::DisplayModeVideo);
    // Built while the player still has before.avi open, the movie the undo below must return to.
    // The player switches to the recording only after that.
    auto* command = new RecordVideoCommand(mDisplay, recorded, Text(10318));
    // The ended recording has put its movie into the player already.
    player->SlotSetPlaybackSource(recorded);
    // Drops the calls made by the switch above, so that an "open" found after the push can come
    // only from the command's first redo.
    player->mCalls.clear();
    ZUndoStack::Instance()->Push(command);
    EXPECT_TRUE(player->mCalls.filter(QStringLiteral("open")).isEmpty())
        << player->mCalls.join(' ').toStdString();
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(QDir::toNativeSeparators(player->GetPlaybackSource()), VideoPath(QStringLiteral("before.avi")));
    // Emptied again so that the undo's own opening of before.avi is not taken for the one expected
    // from the redo.
    player->mCalls.clear();
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(QDir::toNativeSeparators(player->GetPlaybackSource()), recorded);
    EXPECT_FALSE(player->mCalls.filter(QStringLiteral("open")).isEmpty());
}

TEST_F(VNVideoPlayerUndoTest, ReplacingTheMovieOfARunLetsGoOfTheRunAndUndoBindsItAgain)
{
    mControl->CreateEmptyRun();
    const QUuid runId = mControl->GetRunUid(Run(1));
    ZVideoDataSource source(QUuid::createUuid());
    source.CreateFileSet(runId, 1);
    source.GetFileSet(runId)->SetFileName(VideoPath(QStringLiteral("run.avi")));
    source.GetFileSet(runId)->KeepFileOnDestruction();
    ScriptedVideoPlayer* player = GivePlayer(mDisplay, QStringLiteral("run.avi"));
    mDisplay->SetVideoDataSource(&source);
    mDisplay->ShowFileSet(runId);

    ZUndoStack::Instance()->Push(
        new ReplaceVideoCommand(mDisplay, player, VideoPath(QStringLiteral("other.avi")), Text(10329)));
    // The new movie does not belong to the run, so the display gives up both the data source and
    // the current file set. Undo has to restore the two together.
    EXPECT_EQ(mDisplay->GetVideoDataSource(), nullptr);
    EXPECT_EQ(QDir::toNativeSeparators(player->GetPlaybackSource()), VideoPath(QStringLiteral("other.avi")));
    EXPECT_TRUE(mDisplay->GetCurrentFileSetID().isNull());
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mDisplay->GetVideoDataSource(), &source);
    EXPECT_EQ(mDisplay->GetCurrentFileSetID(), runId);
    // Cleared before the source is detached and goes out of scope, so no command that may refer to
    // it outlives it.
    ZUndoStack::Instance()->Clear();
    mDisplay->SetVideoDataSource(nullptr);
}

TEST_F(VNVideoPlayerUndoTest, CommandsWhoseDisplayIsGoneDoNothing)
{
    const QUuid camera = mVideo->Devices().IdOf(DeviceType::Video, QStringLiteral("Camera"));
    // Each entry pairs a name for the trace with a function that builds the command for a given
    // display, as every pass of the loop below needs a new display and a new command.
    const std::vector<std::pair<const char*, std::function<QUndoCommand*(VNVideoPlayer*)>>> makers {
        { "analysis", [](VNVideoPlayer* d) { return new CreateAnalysisCommand(d, 1); } },
        { "exit analysis", [](VNVideoPlayer* d) { return new ExitAnalysisCommand(d); } },
        { "sync", [](VNVideoPlayer* d) { return new SyncVideoCommand(d, 0.0); } },
        { "snapshot", [](VNVideoPlayer* d) { return new SnapshotCommand(d, QStringLiteral("s")); } },
        { "record",
            [](VNVideoPlayer* d) {
                return new RecordVideoCommand(d, QStringLiteral("r.avi"), QStringLiteral("r"));
            } },
        { "data elements",
            [](VNVideoPlayer* d) {
                // The null data source lets this command be tried without one; the "replace video"
                // entry does the same with a null player.
                return new CreateVideoDataElementsCommand(
                    d, 1, nullptr, QStringLiteral("c"), QStringLiteral("e"));
            } },
        { "choose sensor",
            [camera](VNVideoPlayer* d) { return new ChooseSensorCommand(d, camera, QStringLiteral("c")); } },
        { "choose camera",
            [camera](
                VNVideoPlayer* d) { return new ChooseCameraCommand(d, 3, camera, QStringLiteral("c")); } },
        { "replace video",
            [](VNVideoPlayer* d) {
                return new ReplaceVideoCommand(d, nullptr, QStringLiteral("x.avi"), QStringLiteral("x"));
            } },
    };
    // Some of the commands above name run 1, so it has to exist before they are pushed.
    mControl->CreateEmptyRun();
    for (const auto& [name, make] : makers) {
        SCOPED_TRACE(name);
        // Two moments for the display to vanish. In the first pass it is deleted while the command
        // is done, so undo and then redo meet a missing display; in the second it is deleted after
        // the undo, so just the redo does.
        for (bool beforeUndo : { true, false }) {
            ZUndoStack::Instance()->Clear();
            UndoProbe* display = NewDisplay(VNVideoPlayer::MovieDisplay);
            ZUndoStack::Instance()->Push(make(display));
            if (!beforeUndo)
                ZUndoStack::Instance()->Undo();
            delete display;
            if (beforeUndo)
                ZUndoStack::Instance()->Undo();
            ZUndoStack::Instance()->Redo();
            ZUndoStack::Instance()->Clear();
            // The real test is that the calls above return without using the deleted display. The
            // count merely confirms that the stack was emptied.
            EXPECT_EQ(MainStack()->count(), 0);
        }
    }
}

} // namespace
