/*
 * Drops movie files and run tokens on a movie display and checks what was accepted, what is shown
 * afterwards and how the main undo stack moved. Drops mostly go through SceneDrag as an enter
 * followed by a drop at one scene point, while one test calls ApplyDroppedData directly and reads
 * its return value. A refused drop must leave the stack as it was; an accepted one adds a single
 * step, whose id tells which command ran. Run tokens are looked up in the shared repository, so a
 * source has to be registered there, with a movie for the run, before its token can be taken.
 */
#include "CrossPlatform/movie/ChooseVideoRunDialog.h"
#include "CrossPlatform/movie/ReplaceSensorVideoCommand.h"
#include "CrossPlatform/movie/ReplaceVideoCommand.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "tests/CrossPlatform/movie/MovieUndoFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/SceneDrag.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/video/FakeVideoSensor.h"
#include "tests/support/video/TestMovieWriter.h"
#include "tests/support/video/player/ScriptedVideoPlayer.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/datasources/ZVideoDataSource.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace OrvikVideo;

namespace {

// Generous for a loaded machine; the waits end as soon as the condition holds.
constexpr int DropWaitMs = 15000;

// A camera's video sensor whose recorder the test gives.
class DropCameraSensor : public FakeVideoSensor
{
public:
    IVideoRecorder* GetRecorder() override { return mRecorder; }
    // Borrowed: the test creates the recorder through the video services and releases it there
    // again.
    IVideoRecorder* mRecorder = nullptr;
};

// The movies of a sensor the test names.
class SensorMovies : public ZVideoDataSource
{
public:
    using ZVideoDataSource::ZVideoDataSource;
    Korvel::IVideoSensor* GetVideoSensor() const override { return mSensor; }
    // Borrowed as well. A test that points it to a local sensor sets it back to null before that
    // sensor goes out of scope, because the source itself stays in the repository.
    Korvel::IVideoSensor* mSensor = nullptr;
};

// True only when write() took the whole content; it returns -1 on an error, which no size equals.
// An empty array compares 0 with 0 and still creates the file, which is how empty.avi is made.
bool DropWriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // The file is closed and flushed by its destructor on return, so the content is on disk before
    // the caller drops it.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a file manager drags: the files' URLs.
std::unique_ptr<QMimeData> DropFilesMime(const QList<QUrl>& urls)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setUrls(urls);
    return mime;
}

// What the data panel drags for a run: its token.
std::unique_ptr<QMimeData> DropTokenMime(const ZDataToken& token)
{
    auto mime = std::make_unique<QMimeData>();
    token.WriteToMimeData(*mime);
    return mime;
}

// Fixture with a temporary folder for the dropped files and a display placed so that the fixed
// drop point hits it.
class VNVideoPlayerDropTest : public MovieUndoFixture
{
protected:
    void SetUp() override
    {
        MovieUndoFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function. Without this check the
        // lines below would go on with a display that may not have been made.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(mFolder.isValid());
        // Drop() uses fixed scene coordinates, so the display has to lie where (300, 250) falls on
        // it.
        mDisplay->setPos(0, 0);
    }
    QString Path(const QString& name) const { return mFolder.filePath(name); }
    QUrl FileUrl(const QString& name) const { return QUrl::fromLocalFile(Path(name)); }
    // The enter and the drop as the view delivers them: whether each was accepted.
    QPair<bool, bool> Drop(std::unique_ptr<QMimeData> mime)
    {
        SceneDrag drag(mScene, std::move(mime));
        const bool entered = drag.Enter(QPointF(300, 250));
        // Called even when the enter was refused, so that both answers are recorded. They can
        // differ: with two analyses a run is accepted on enter and refused on drop.
        const bool dropped = drag.Drop(QPointF(300, 250));
        return { entered, dropped };
    }

    QTemporaryDir mFolder;
};

// The cases run in order on one display, and an accepted case leaves its movie and its undo step
// for the ones after it.
TEST_F(VNVideoPlayerDropTest, MovieFilesAreTakenByTheirOwnSuffixAndEverythingElseChangesNothing)
{
    ScriptedVideoPlayer* player = GivePlayer(mDisplay);
    // A real folder with a movie suffix: a check of the name alone would take it.
    ASSERT_TRUE(QDir(mFolder.path()).mkdir(QStringLiteral("folder.avi")));
    const QString odd = QStringLiteral("take\nclip.avi");
    const QString umlaut = QStringLiteral("\u00fcber clip.avi");
    // These files exist on disk, so the refusal of the line break name is not due to a missing
    // file; gone.avi is absent from the list and is the missing one. Five bytes of text are enough
    // as content because the player is scripted.
    for (const QString& name :
        { QStringLiteral("CLIP.MOV"), QStringLiteral("notes.txt"), QStringLiteral("x.dvd.txt"),
            QStringLiteral("first.avi"), QStringLiteral("second.mp4"), odd, umlaut })
        ASSERT_TRUE(DropWriteFile(Path(name), "movie")) << qPrintable(name);

    struct Case
    {
        const char* mName;
        // In the order of the drag, which matters: first.avi before notes.txt is taken, notes.txt
        // before second.mp4 is refused although a movie follows.
        QList<QUrl> mUrls;
        // The movie the player shows afterwards; empty for a refused drop.
        QString mShown;
    };
    const QList<Case> cases {
        { "a movie by its upper-case suffix", { FileUrl(QStringLiteral("CLIP.MOV")) },
            QStringLiteral("CLIP.MOV") },
        { "a text", { FileUrl(QStringLiteral("notes.txt")) }, QString() },
        { "a movie suffix inside the name", { FileUrl(QStringLiteral("x.dvd.txt")) }, QString() },
        { "many files: the first one",
            { FileUrl(QStringLiteral("first.avi")), FileUrl(QStringLiteral("notes.txt")),
                FileUrl(QStringLiteral("second.mp4")) },
            QStringLiteral("first.avi") },
        { "many files, the first no movie",
            { FileUrl(QStringLiteral("notes.txt")), FileUrl(QStringLiteral("second.mp4")) }, QString() },
        { "a folder named like a movie", { FileUrl(QStringLiteral("folder.avi")) }, QString() },
        { "a movie on a server", { QUrl(QStringLiteral("https://example.org/clip.mp4")) }, QString() },
        { "a missing movie", { FileUrl(QStringLiteral("gone.avi")) }, QString() },
        { "a name with a line break", { FileUrl(odd) }, QString() },
        { "a name with an umlaut", { FileUrl(umlaut) }, umlaut },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Read anew for each case, since an accepted case before it has changed both the source
        // and the count.
        const QString before = player->GetPlaybackSource();
        const int steps = MainStack()->count();
        const QPair<bool, bool> result = Drop(DropFilesMime(c.mUrls));
        if (c.mShown.isEmpty()) {
            // Only the answer to the drop is checked here, not the one to the enter: a refusal has
            // to be final at the drop at the latest.
            EXPECT_FALSE(result.second);
            EXPECT_EQ(MainStack()->count(), steps);
            EXPECT_EQ(player->GetPlaybackSource(), before);
        } else {
            EXPECT_TRUE(result.first);
            EXPECT_TRUE(result.second);
            EXPECT_EQ(MainStack()->count(), steps + 1);
            // The count before the drop is the index of the new command: with 2 steps before, the
            // new one is command(2).
            EXPECT_EQ(MainStack()->command(steps)->id(), ReplaceVideoCommand::Id);
            EXPECT_EQ(QFileInfo(player->GetPlaybackSource()).fileName(), c.mShown);
            // A dropped file is played without a movie source, unlike a run's token, which binds
            // the display to one.
            EXPECT_EQ(mDisplay->GetVideoDataSource(), nullptr);
        }
    }
    // Undo gives back each movie before.
    ZUndoStack::Instance()->Undo();
    // The accepted cases were CLIP.MOV, first.avi and the umlaut name, in that order. One undo
    // takes back the umlaut movie and lands on first.avi; the refused cases between them left
    // nothing to undo.
    EXPECT_EQ(QFileInfo(player->GetPlaybackSource()).fileName(), QStringLiteral("first.avi"));
}

// Three drops name the same run: first with an unknown source, then while its camera is shown
// elsewhere, then with nothing in the way. The count in steps serves all three, because the first
// two must add nothing.
TEST_F(VNVideoPlayerDropTest, ARunsTokenIsTakenOnlyWhenItsMoviesAreHereShownNowhereElseAndNotAnalysed)
{
    ScriptedVideoPlayer* player = GivePlayer(mDisplay);
    mControl->CreateEmptyRun();
    const QUuid runId = mControl->GetRunUid(Run(1));
    auto* movies = new SensorMovies(QUuid::createUuid());
    ZDataRepository::Instance()->AddDataSource(movies);
    movies->CreateFileSet(runId, 1);
    const ZDataToken run(movies->GetEUID(), runId, 0, -1);

    // A run of another experiment: its source is not here.
    const int steps = MainStack()->count();
    // The run id is a valid one, so only the unknown source id can cause the refusal, and it comes
    // already on enter.
    EXPECT_EQ(Drop(DropTokenMime(ZDataToken(QUuid::createUuid(), runId, 0, -1))), qMakePair(false, false));
    EXPECT_EQ(MainStack()->count(), steps);

    // A camera that another display shows.
    DropCameraSensor sensor;
    IVideoRecorder* recorder = mVideo->Services().CreateVideoRecorder(nullptr);
    QObject otherDisplaysView;
    // A video window marks the recorder as shown. This object is not part of mDisplay, so the
    // display cannot take it for its own view.
    recorder->SetVideoWindow(&otherDisplaysView);
    sensor.mRecorder = recorder;
    movies->mSensor = &sensor;
    EXPECT_EQ(Drop(DropTokenMime(run)), qMakePair(false, false));
    EXPECT_EQ(MainStack()->count(), steps);
    // The window and the sensor are local objects, while the source stays in the repository. Both
    // pointers are therefore cleared before the recorder is released and before this function
    // ends.
    recorder->SetVideoWindow(nullptr);
    movies->mSensor = nullptr;
    mVideo->Services().ReleaseVideoRecorder(recorder);

    // The run's movie replaces the movie.
    EXPECT_EQ(Drop(DropTokenMime(run)), qMakePair(true, true));
    // Fatal on purpose: without a new step command(steps) is null and the id() call below would
    // crash.
    ASSERT_EQ(MainStack()->count(), steps + 1);
    EXPECT_EQ(MainStack()->command(steps)->id(), ReplaceSensorVideoCommand::Id);
    EXPECT_EQ(mDisplay->GetVideoDataSource(), movies);
    EXPECT_EQ(player->GetFileSetID(), runId);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mDisplay->GetVideoDataSource(), nullptr);
}

// With two analyses on the display, the same movie source is asked to give way twice: to a run's
// token, which fails at the drop, and to a movie file, which succeeds once a run is chosen.
TEST_F(VNVideoPlayerDropTest, WithTwoAnalysesARunIsRefusedAndAMovieFileStillReplacesTheMovie)
{
    ScriptedVideoPlayer* player = GivePlayer(mDisplay);
    AnalyseOnNewRun(mDisplay);
    AnalyseOnNewRun(mDisplay);
    ASSERT_EQ(mDisplay->AnalysisOverlays().size(), 2u);
    // The display hands out an interface; the cast gives null for another class, which the check
    // below catches.
    ZVideoDataSource* movies = dynamic_cast<ZVideoDataSource*>(mDisplay->GetVideoDataSource());
    ASSERT_NE(movies, nullptr);
    const int steps = MainStack()->count();
    const ZDataToken run(movies->GetEUID(), mControl->GetRunUid(Run(1)), 0, -1);
    const QPair<bool, bool> token = Drop(DropTokenMime(run));
    EXPECT_TRUE(token.first) << "the run could be shown";
    EXPECT_FALSE(token.second) << "but the analysed movie is kept";
    EXPECT_EQ(MainStack()->count(), steps);

    ASSERT_TRUE(DropWriteFile(Path(QStringLiteral("CLIP.MOV")), "movie"));
    // The analyses' camera is only named: the movie is filed under a run the user chooses.
    ScriptedAsker asker;
    // Questions go to the script while the scope lives. It is declared after the asker and so ends
    // before it.
    ZUserAskerScope scope(asker);
    // Has to be set before the drop, because the dialog is asked while Drop() is still running.
    asker.AnswerDialog(QStringLiteral("ChooseVideoRunDialog"), [](QDialog& shown) {
        // The cast does no check, so the dialog asked under this name has to be a
        // ChooseVideoRunDialog. The first run is selected before accepting, as a user would do it.
        static_cast<ChooseVideoRunDialog&>(shown).GetRunList()->setCurrentRow(0);
        return QDialog::Accepted;
    });
    EXPECT_EQ(Drop(DropFilesMime({ FileUrl(QStringLiteral("CLIP.MOV")) })), qMakePair(true, true));
    EXPECT_EQ(MainStack()->count(), steps + 1);
    EXPECT_EQ(QFileInfo(player->GetPlaybackSource()).fileName(), QStringLiteral("CLIP.MOV"));
    // Built before the source was let go: undo binds it again.
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mDisplay->GetVideoDataSource(), movies);
}

// The return value and the stack have to agree: false with no step, true with exactly one.
TEST_F(VNVideoPlayerDropTest, TheEmbeddingDropReportsWhetherItPushedAStep)
{
    GivePlayer(mDisplay);
    mControl->CreateEmptyRun();
    const QUuid runId = mControl->GetRunUid(Run(1));
    auto* movies = new ZVideoDataSource(QUuid::createUuid());
    ZDataRepository::Instance()->AddDataSource(movies);
    movies->CreateFileSet(runId, 1);

    QMimeData empty;
    empty.setText(QStringLiteral("no token"));
    EXPECT_FALSE(mDisplay->ApplyDroppedData(&empty));
    EXPECT_FALSE(mDisplay->ApplyDroppedData(nullptr));
    // The temporary mime data lives until the whole expression ends, so the pointer from get() is
    // valid during the call.
    EXPECT_FALSE(
        mDisplay->ApplyDroppedData(DropTokenMime(ZDataToken(QUuid::createUuid(), runId, 0, -1)).get()));
    // Zero and not a saved count: giving the player and creating the run must not have pushed a
    // step either.
    EXPECT_EQ(MainStack()->count(), 0);
    // A run without a movie file pushes nothing either.
    const QUuid noMovie = QUuid::createUuid();
    EXPECT_FALSE(
        mDisplay->ApplyDroppedData(DropTokenMime(ZDataToken(movies->GetEUID(), noMovie, 0, -1)).get()));
    EXPECT_EQ(MainStack()->count(), 0);
    EXPECT_TRUE(mDisplay->ApplyDroppedData(DropTokenMime(ZDataToken(movies->GetEUID(), runId, 0, -1)).get()));
    ASSERT_EQ(MainStack()->count(), 1);
    // Called directly, a token gives a ReplaceVideoCommand; dropped through the scene in the test
    // above it gave a ReplaceSensorVideoCommand.
    EXPECT_EQ(MainStack()->command(0)->id(), ReplaceVideoCommand::Id);
}

// Damage does not stop a drop: it is accepted and pushed, the player reports the error afterwards,
// and undo has to bring the good movie back.
TEST_F(VNVideoPlayerDropTest, ADamagedMovieIsToldAndTheUndoStackStaysUsable)
{
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    TestMovieWriter::Movie good;
    good.mFrames = 30;
    QString error;
    ASSERT_TRUE(TestMovieWriter::Write(Path(QStringLiteral("good.avi")), good, &error)) << qPrintable(error);
    QFile written(Path(QStringLiteral("good.avi")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The header without any frame.
    ASSERT_TRUE(DropWriteFile(Path(QStringLiteral("cut.avi")), written.read(512)));
    ASSERT_TRUE(DropWriteFile(Path(QStringLiteral("empty.avi")), QByteArray()));

    // The real player of the analysis display.
    mDisplay->CreatePlayer(mDisplay->GetPage(1));
    IVideoPlayer* player = mDisplay->GetPlayer();
    ASSERT_NE(player, nullptr);
    // Errors count as settled too. If the good movie fails, the wait ends at once and the check
    // after it shows the state, instead of running into the 15 seconds.
    const auto settled = [player] {
        const IVideoPlayer::VPlayerState state = player->GetState();
        return state == IVideoPlayer::Stopped || state == IVideoPlayer::Paused
            || state == IVideoPlayer::MinorError || state == IVideoPlayer::FatalError;
    };
    EXPECT_EQ(Drop(DropFilesMime({ FileUrl(QStringLiteral("good.avi")) })), qMakePair(true, true));
    ASSERT_TRUE(QTest::qWaitFor(settled, DropWaitMs));
    ASSERT_EQ(player->GetState(), IVideoPlayer::Stopped);

    for (const char* name : { "cut.avi", "empty.avi" }) {
        SCOPED_TRACE(name);
        // Requests add up over the loop, so the checks compare with this number: 0 before cut.avi
        // and 1 before empty.avi when all goes well.
        const int shown = asker.RequestsOf(QStringLiteral("VideoError")).size();
        asker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
        // The index and not the count, since an undone step stays on the stack until the next
        // push. From an empty stack, good.avi gives index 1, cut.avi 2, and the undo leaves index
        // 1 with count 2. Dropping empty.avi then replaces the undone step: the count stays 2, but
        // the index goes from 1 to 2.
        const int steps = MainStack()->index();
        EXPECT_EQ(Drop(DropFilesMime({ FileUrl(QString::fromLatin1(name)) })), qMakePair(true, true));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return asker.RequestsOf(QStringLiteral("VideoError")).size() > shown; }, DropWaitMs))
            << "state " << player->GetState();
        EXPECT_EQ(asker.RequestsOf(QStringLiteral("VideoError")).last().mText, Text(10347));
        // A Qt undo stack cannot undo while a macro is open, so an error in the middle of the
        // replacement must not leave one behind.
        EXPECT_FALSE(ZUndoStack::Instance()->IsInMacro());
        EXPECT_EQ(asker.RequestsOf(QStringLiteral("VideoError")).size(), shown + 1) << "told once";
        EXPECT_EQ(MainStack()->index(), steps + 1);
        EXPECT_TRUE(ZUndoStack::Instance()->CanUndo());
        ZUndoStack::Instance()->Undo();
        // Waits for Stopped alone. The settled check also accepts the error state left by the
        // damaged movie and could end before the good one has opened again.
        EXPECT_TRUE(
            QTest::qWaitFor([player] { return player->GetState() == IVideoPlayer::Stopped; }, DropWaitMs))
            << "the movie before opens again, state " << player->GetState();
        EXPECT_EQ(QFileInfo(player->GetPlaybackSource()).fileName(), QStringLiteral("good.avi"));
    }
}

} // namespace
