/*
 * Checks that changes to a movie display's devices, pictures, sources and runs can be undone and
 * redone as single steps. Most tests push a command, which carries it out at once, then walk the
 * shared undo stack back and forth and compare the display or recorder with its earlier state.
 * Others look at lifetime: steps keep a recorder alive, a cancelled action destroys its extra
 * step, and some actions leave a macro open that the caller must end. Because steps refer to
 * objects local to a test, the stack is often cleared before those objects go.
 */
#include "CrossPlatform/movie/ChangeCameraCommand.h"
#include "CrossPlatform/movie/ChangeMicrophoneCommand.h"
#include "CrossPlatform/movie/ChangeVCompressionCommand.h"
#include "CrossPlatform/movie/ChooseSensorCommand.h"
#include "CrossPlatform/movie/ChooseVideoRunDialog.h"
#include "CrossPlatform/movie/CreateVideoDataElementsCommand.h"
#include "CrossPlatform/movie/ExitRecordingCommand.h"
#include "CrossPlatform/movie/ReplaceSensorVideoCommand.h"
#include "CrossPlatform/movie/ReplaceVideoCommand.h"
#include "CrossPlatform/movie/ReplaceVideoImageCommand.h"
#include "CrossPlatform/movie/ReplaceVideoSnapshotMeasurementCommand.h"
#include "CrossPlatform/movie/SnapshotCommand.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "framework/core/ui/ZUserAskerScope.h"
#include "tests/CrossPlatform/movie/MovieUndoFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/ZSnapshot.h"
#include "video/services/datasources/ZFileSet.h"
#include "video/services/datasources/ZVideoDataSource.h"

#include <QListWidget>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace OrvikVideo;

namespace {

class VNVideoPlayerDeviceUndoTest : public MovieUndoFixture
{
};

// A camera recorder that takes whatever devices it is given, except those the test refuses.
class DeviceRecorder : public ScriptedCameraRecorder
{
public:
    using ScriptedCameraRecorder::ScriptedCameraRecorder;
    // The three setters differ only in the slot they fill, so refusal works the same for each
    // device kind.
    bool SetCamera(const QUuid& camera) override { return Take(camera, mCameraID); }
    bool SetMicrophone(const QUuid& microphone) override { return Take(microphone, mMicrophoneID); }
    bool SetVCompression(const QUuid& compressor) override { return Take(compressor, mVCompressionID); }

    QSet<QUuid> mRefused;

private:
    // A refused device leaves the slot as it was; the caller learns of it from the false result
    // alone.
    bool Take(const QUuid& device, QUuid& slot)
    {
        if (mRefused.contains(device))
            return false;
        slot = device;
        return true;
    }
};

// A step whose end the test sees.
class WatchedCommand : public QUndoCommand
{
public:
    explicit WatchedCommand(bool& gone)
        : mGone(gone)
    {
        setText(QStringLiteral("watched"));
    }
    // Writes through the reference, so the flag must outlive the command, including any time it
    // spends on the undo stack.
    ~WatchedCommand() override { mGone = true; }
    bool& mGone;
};

TEST_F(VNVideoPlayerDeviceUndoTest, DeviceChangesOfARecorderAreUndoneToTheDevicesBefore)
{
    // The recorder lives on the test's stack and the commands get a plain pointer to it, so each
    // round clears the undo stack while it still exists.
    DeviceRecorder recorder(&mVideo->Devices(), nullptr);
    const QUuid before = QUuid::createUuid();
    const QUuid after = QUuid::createUuid();
    struct Case
    {
        const char* mName;
        std::function<QUndoCommand*()> mMake;
        std::function<QUuid()> mRead;
        std::function<void(const QUuid&)> mSet;
    };
    // The same sequence serves three commands. Each row makes its command, reads the slot it
    // changes, and sets the starting value directly, without creating a step.
    const Case cases[] = {
        { "camera", [&] { return new ChangeCameraCommand(&recorder, after, QStringLiteral("camera")); },
            [&] { return recorder.GetCameraID(); }, [&](const QUuid& id) { recorder.mCameraID = id; } },
        { "microphone", [&] { return new ChangeMicrophoneCommand(&recorder, after, QStringLiteral("mic")); },
            [&] { return recorder.GetMicrophoneID(); },
            [&](const QUuid& id) { recorder.mMicrophoneID = id; } },
        { "compressor",
            [&] { return new ChangeVCompressionCommand(&recorder, after, QStringLiteral("comp")); },
            [&] { return recorder.GetVCompressionID(); },
            [&](const QUuid& id) { recorder.mVCompressionID = id; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        c.mSet(before);
        // Pushing already performs the change, so no separate redo is needed before the first
        // check.
        ZUndoStack::Instance()->Push(c.mMake());
        EXPECT_EQ(c.mRead(), after);
        ZUndoStack::Instance()->Undo();
        EXPECT_EQ(c.mRead(), before);
        ZUndoStack::Instance()->Redo();
        EXPECT_EQ(c.mRead(), after);
        // Drops the step so that the next case starts with an empty stack.
        ZUndoStack::Instance()->Clear();
    }
}

TEST_F(VNVideoPlayerDeviceUndoTest, ARefusedCompressorIsReportedAndTheDefaultOneTaken)
{
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    asker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    DeviceRecorder recorder(&mVideo->Devices(), nullptr);
    const QUuid refused = QUuid::createUuid();
    // Only this id is refused, so the fallback to DefaultDeviceUID goes through the same setter
    // and succeeds.
    recorder.mRefused.insert(refused);
    ZUndoStack::Instance()->Push(new ChangeVCompressionCommand(&recorder, refused, QStringLiteral("comp")));
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("VideoError")).size(), 1);
    EXPECT_EQ(recorder.GetVCompressionID(), DefaultDeviceUID);
    // The refusal is handled inside the step, which neither removes itself nor adds another.
    EXPECT_EQ(MainStack()->count(), 1) << "the stack stays as it was pushed";
    ZUndoStack::Instance()->Clear();
}

TEST_F(VNVideoPlayerDeviceUndoTest, ADeviceChangeHoldsTheRecorderAfterTheDisplayLetItGo)
{
    UndoProbe* display = NewDisplay(VNVideoPlayer::MovieDisplay);
    QPointer<IVideoRecorder> recorder = mVideo->Services().CreateVideoRecorder(nullptr);
    const QUuid camera = mVideo->Devices().IdOf(DeviceType::Video, QStringLiteral("Camera"));
    display->SetRecorder(recorder, camera, NullDeviceUID, QUuid(), nullptr, nullptr);
    // The test gives up its own use, leaving the display's. From here on only the display and the
    // steps keep the recorder alive.
    mVideo->Services().ReleaseVideoRecorder(recorder);
    ZUndoStack::Instance()->Push(
        new ChangeMicrophoneCommand(recorder, QUuid::createUuid(), QStringLiteral("m")));
    // Performing this step takes the recorder from the display, so without the uses held by the
    // steps it would be deleted here.
    ZUndoStack::Instance()->Push(new ExitRecordingCommand(display, Text(10229)));
    EXPECT_EQ(display->GetRecorder(), nullptr);
    EXPECT_FALSE(recorder.isNull()) << "both steps hold it";
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(display->GetRecorder(), recorder.data()) << "leaving the recorder undone binds it again";
    EXPECT_EQ(display->GetRecorder()->GetCameraID(), camera);
    // The undo above bound the recorder to the display again. Dropping it once more leaves just
    // the steps as holders, which is what the final checks are about.
    display->DropRecorder();
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(recorder.isNull());
    // Undone steps still sit on the stack ready for redo and keep their uses; clearing destroys
    // them.
    ZUndoStack::Instance()->Clear();
    EXPECT_TRUE(recorder.isNull()) << "the last use went with the steps";
}

TEST_F(VNVideoPlayerDeviceUndoTest, APictureOrASnapshotSourceShownIsUndoneToTheEmptyDisplay)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("leaf.png"));
    QImage green(QSize(80, 60), QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(picture));
    struct Case
    {
        const char* mName;
        bool mPicture;
        int mMode;
    };
    // Each case gets a new display, so the state expected after undo is the same empty one.
    for (const Case& c : { Case { "picture file", true, VNVideoPlayer::DisplayModeImage },
             Case { "snapshot source", false, VNVideoPlayer::DisplayModeSnapshotSource } }) {
        SCOPED_TRACE(c.mName);
        UndoProbe* display = NewDisplay(VNVideoPlayer::ImageAnalysisDisplay);
        // The cast gives both branches one common type, as the two command classes do not convert
        // to each other.
        QUndoCommand* command = c.mPicture
            ? static_cast<QUndoCommand*>(new ReplaceVideoImageCommand(display, picture, QStringLiteral("p")))
            : new ReplaceVideoSnapshotMeasurementCommand(display, QStringLiteral("s"));
        ZUndoStack::Instance()->Push(command);
        EXPECT_EQ(display->GetDisplayMode(), c.mMode);
        // Fatal, because the pixel checks below read through this pointer.
        ASSERT_NE(display->mSnapshotImage, nullptr);
        EXPECT_EQ(display->CurrentPageIndex(), 3);
        if (c.mPicture) {
            // PNG is lossless, so the colour must match exactly.
            EXPECT_EQ(display->mSnapshotImage->pixel(10, 10), green.pixel(10, 10));
            // The picture is also put into the content folder under its own file name, not just
            // read from the temporary folder.
            EXPECT_TRUE(
                QFileInfo::exists(GetContentFolder(ContentImages).filePath(QStringLiteral("leaf.png"))));
        } else {
            // A snapshot source starts without a picture, and a black image stands in until there
            // is one.
            EXPECT_EQ(QColor(display->mSnapshotImage->pixel(10, 10)), QColor(Qt::black));
        }
        // Undo has to restore three things together: no image, the first page and no display mode.
        ZUndoStack::Instance()->Undo();
        EXPECT_EQ(display->mSnapshotImage, nullptr);
        EXPECT_EQ(display->CurrentPageIndex(), 0);
        EXPECT_EQ(display->GetDisplayMode(), VNVideoPlayer::DisplayModeNone);
        ZUndoStack::Instance()->Redo();
        EXPECT_EQ(display->GetDisplayMode(), c.mMode);
        EXPECT_NE(display->mSnapshotImage, nullptr);
        ZUndoStack::Instance()->Clear();
    }
}

TEST_F(VNVideoPlayerDeviceUndoTest, ASnapshotKeepsItsPictureForLaterRedos)
{
    ScriptedVideoPlayer* player = GivePlayer(mDisplay);
    Q_UNUSED(player);
    ZUndoStack::Instance()->Push(new SnapshotCommand(mDisplay, Text(10297)));
    ASSERT_NE(mDisplay->mSnapshotImage, nullptr);
    // A deep copy, because undo may destroy the image the display points to.
    const QImage taken = mDisplay->mSnapshotImage->copy();
    EXPECT_EQ(mDisplay->CurrentPageIndex(), 3);
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Redo();
    ASSERT_NE(mDisplay->mSnapshotImage, nullptr);
    // QImage compares contents, so this holds even if redo made a new image object.
    EXPECT_EQ(mDisplay->mSnapshotImage->copy(), taken);
    EXPECT_EQ(mDisplay->CurrentPageIndex(), 3);
}

TEST_F(VNVideoPlayerDeviceUndoTest, AnotherSourceOfTheDisplayShowsItsFileSetAndUndoGoesBack)
{
    mControl->CreateEmptyRun();
    const QUuid runId = mControl->GetRunUid(Run(1));
    // A local object that both the step and the display come to point at, which decides the
    // clean-up order at the end.
    ZVideoDataSource source(QUuid::createUuid());
    source.CreateFileSet(runId, 1);
    GivePlayer(mDisplay);
    ZUndoStack::Instance()->Push(
        new ReplaceSensorVideoCommand(mDisplay, &source, runId, QStringLiteral("r")));
    EXPECT_EQ(mDisplay->GetVideoDataSource(), &source);
    EXPECT_EQ(mDisplay->GetCurrentFileSetID(), runId);
    EXPECT_EQ(mDisplay->GetPlayer()->GetFileSetID(), runId);
    ZUndoStack::Instance()->Undo();
    // The display had a player but no data source before the step, so undo returns to null and a
    // null file set id.
    EXPECT_EQ(mDisplay->GetVideoDataSource(), nullptr);
    EXPECT_TRUE(mDisplay->GetCurrentFileSetID().isNull());
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mDisplay->GetVideoDataSource(), &source);
    // The redone step left the source in use. The step is cleared and the display let go of it
    // before the local source is destroyed.
    ZUndoStack::Instance()->Clear();
    mDisplay->SetVideoDataSource(nullptr);
}

TEST_F(VNVideoPlayerDeviceUndoTest, AMovieGivenToTheDisplayIsOneMacroThatTheCallerCloses)
{
    ScriptedVideoPlayer* player = GivePlayer(mDisplay);
    const QString movie = VideoPath(QStringLiteral("next.avi"));
    auto* command = new ReplaceVideoCommand(mDisplay, player, movie, Text(10329).arg(Text(10330)));
    // The command is handed over to the macro that this call opens. The file name passed here ends
    // up in the macro's text, in place of the placeholder text given to the command.
    mDisplay->ReplaceMovie(QStringLiteral("next.avi"), command);
    EXPECT_TRUE(ZUndoStack::Instance()->IsInMacro());
    // Until the macro is ended its steps do not count as one finished entry and cannot be undone.
    ZUndoStack::Instance()->EndMacro();
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->text(0), Text(10329).arg(QStringLiteral("next.avi")));
    // The player may keep its path with forward slashes, so the path is brought to the platform's
    // separators before comparing.
    EXPECT_EQ(QDir::toNativeSeparators(player->GetPlaybackSource()), movie);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(QDir::toNativeSeparators(player->GetPlaybackSource()), VideoPath(QStringLiteral("take.avi")));
}

TEST_F(VNVideoPlayerDeviceUndoTest, FilingAMovieUnderARunIsOneMacroOrNothingWhenCancelled)
{
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    GivePlayer(mDisplay);
    mControl->CreateEmptyRun();
    mControl->CreateEmptyRun();
    const QUuid second = mControl->GetRunUid(Run(2));
    struct Case
    {
        const char* mName;
        int mAnswer;
        bool mFiled;
    };
    // The cancelled case comes first and must leave display and stack untouched, so the second
    // starts from the same state.
    for (const Case& c : { Case { "cancelled", QDialog::Rejected, false },
             Case { "the second run", QDialog::Accepted, true } }) {
        SCOPED_TRACE(c.mName);
        // The handler runs while the dialog is up. Rows count from zero, so row 1 is the second
        // run; in the cancelled case it is chosen too, and only the returned result differs.
        asker.AnswerDialog(QStringLiteral("ChooseVideoRunDialog"), [c](QDialog& shown) {
            static_cast<ChooseVideoRunDialog&>(shown).GetRunList()->setCurrentRow(1);
            return c.mAnswer;
        });
        bool extraGone = false;
        EXPECT_EQ(mDisplay->AddMovieToRun(
                      mDisplay->PlaybackFileName(), nullptr, new WatchedCommand(extraGone), false),
            c.mFiled);
        // Ownership of the extra step passes to the call either way: accepted, it lives on within
        // the macro; cancelled, nobody else would delete it.
        EXPECT_EQ(extraGone, !c.mFiled) << "a cancelled filing destroys the extra step";
        // Filing involves several changes, yet the stack shows one entry, named after the run.
        EXPECT_EQ(MainStack()->count(), c.mFiled ? 1 : 0);
        if (c.mFiled) {
            EXPECT_EQ(MainStack()->text(0), Text(10236).arg(VNVideoPlayer::RunNameText(2)));
            ASSERT_NE(mDisplay->GetVideoDataSource(), nullptr);
            EXPECT_NE(mDisplay->GetVideoDataSource()->AsVideoFileDataSource()->GetFileSet(second), nullptr);
            ZUndoStack::Instance()->Undo();
            EXPECT_EQ(mDisplay->GetVideoDataSource(), nullptr) << "the source made for the movie goes again";
        }
        // Destroys the accepted extra step while extraGone, to which it writes, is still in scope.
        ZUndoStack::Instance()->Clear();
    }
}

TEST_F(VNVideoPlayerDeviceUndoTest, DataElementsOfADisplayWithASensorAreOneStep)
{
    GivePlayer(mDisplay);
    mControl->CreateEmptyRun();
    // The display has no sensor yet, so adding and choosing one come first as steps of their own.
    mDisplay->CreateVideoDataElements(1);
    ASSERT_EQ(MainStack()->count(), 3) << "add sensor, choose sensor, data elements";
    ASSERT_NE(mDisplay->GetRecorderSensor(), nullptr);
    // An opened movie file is no camera: its source is named after the file.
    EXPECT_EQ(mDisplay->GetRecorderSensor()->GetName(), QStringLiteral("take"));
    mControl->CreateEmptyRun();
    mDisplay->CreateVideoDataElements(2);
    // The sensor now exists, so the second run adds only the data elements: 3 + 1 = 4, with the
    // new step at index 3.
    EXPECT_EQ(MainStack()->count(), 4);
    EXPECT_EQ(MainStack()->text(3), QStringLiteral("Create Video Data Elements"));
}

TEST_F(VNVideoPlayerDeviceUndoTest, AFinishedRecordingOfTheAnalysisDisplayOpensTheAnalysisMacro)
{
    UndoProbe* display = NewDisplay(VNVideoPlayer::VideoAnalysisDisplay);
    IVideoRecorder* recorder = mVideo->Services().CreateVideoRecorder(nullptr);
    const QUuid camera = mVideo->Devices().IdOf(DeviceType::Video, QStringLiteral("Camera"));
    display->SetRecorder(recorder, camera, NullDeviceUID, QUuid(), nullptr, nullptr);
    // The display keeps the recorder alive from here, so the pointer can still be used to name the
    // capture file.
    mVideo->Services().ReleaseVideoRecorder(recorder);
    recorder->SetCaptureFileName(VideoPath(QStringLiteral("capture.avi")));
    display->FinishRecording();
    EXPECT_TRUE(ZUndoStack::Instance()->IsInMacro());
    // FinishRecording leaves its macro open for the caller. It has to be ended here, or the last
    // check would find this macro instead of a new one.
    ZUndoStack::Instance()->EndMacro();
    // Without a recorder nothing happens.
    display->DropRecorder();
    display->FinishRecording();
    EXPECT_FALSE(ZUndoStack::Instance()->IsInMacro());
}

} // namespace
