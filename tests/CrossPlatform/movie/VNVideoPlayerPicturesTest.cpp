/*
 * Exercises what the display does with pictures and movie files: taking snapshots from a camera or
 * a movie, showing them, copying to the clipboard, and saving images and movies. Most commands are
 * started by emitting the display's own trigger signals, and the effects are read from the undo
 * stack, the page index, the clipboard and the disk. PlayMovie and PreviewCamera bring the display
 * to its player page, 1, or recorder page, 2; the snapshot viewer is on page 3. The probe stands
 * in for the analysis step with a counter and one undo command.
 */
#include "CrossPlatform/movie/VNVideoPlayer.h"

#include "_OrvikGUILib/CrossPlatform/widgets/VNImageLabel.h"
#include "tests/CrossPlatform/movie/MovieUndoFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/ZSnapshot.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace OrvikVideo;

// The display with its still-picture state in reach, a viewer on its snapshot page, and the analysis
// step recorded where the display's controls would take it.
class PicturesProbe : public VNVideoPlayer
{
    Q_OBJECT

public:
    using VNVideoPlayer::mAnalyzeAfterLoading;
    using VNVideoPlayer::mPlayer;
    using VNVideoPlayer::mPreviousPageIndex;
    using VNVideoPlayer::mSnapshotImage;
    using VNVideoPlayer::VNVideoPlayer;

    void BuildSnapshotPage(QGraphicsWidget* page) override
    {
        // Keeps a single viewer however often the page is built. The page is the label's parent
        // and so owns it; until the first build Viewer gives null.
        if (!mSnapshotViewer)
            mSnapshotViewer = new VNImageLabel(page);
    }
    VNImageLabel* Viewer() const { return qobject_cast<VNImageLabel*>(mSnapshotViewer); }

    int mAnalyses = 0;

protected slots:
    void SlotAnalyzeVideoTriggered()
    {
        ++mAnalyses;
        // Makes the call visible on the undo stack: while a macro is open the command becomes a
        // child of it, otherwise it is a step of its own.
        ZUndoStack::PushOrRun(new QUndoCommand(QStringLiteral("analysis")));
    }
};

namespace {

class VNVideoPlayerPicturesTest : public MovieUndoFixture
{
protected:
    void SetUp() override
    {
        MovieUndoFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(mFolder.isValid());
        mProbe = new PicturesProbe(nullptr, VNVideoPlayer::MovieDisplay);
        mScene.addItem(mProbe);
        mProbe->resize(640, 480);
    }
    void TearDown() override
    {
        // The guarded pointer is null if SetUp stopped early or the probe is already gone, and
        // deleting null does nothing.
        delete mProbe.data();
        MovieUndoFixture::TearDown();
    }
    // A scripted movie filed in the videos folder as an AVI of known bytes, on the player page.
    ScriptedVideoPlayer* PlayMovie()
    {
        QFile movie(VideoPath(QStringLiteral("take.avi")));
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a pointer. The bytes need not form a playable movie, as the player
        // is scripted.
        EXPECT_TRUE(movie.open(QIODevice::WriteOnly));
        movie.write(MovieBytes);
        movie.close();
        auto* player = new ScriptedVideoPlayer(mProbe->GetPage(1));
        player->SlotSetPlaybackSource(VideoPath(QStringLiteral("take.avi")));
        mProbe->mPlayer = player;
        mProbe->CreatePlayer(mProbe->GetPage(1));
        mProbe->ShowPage(1, false);
        mProbe->UpdateDisplayMode();
        return player;
    }
    // The scripted camera bound to the display, previewing on the recorder page.
    IVideoRecorder* PreviewCamera()
    {
        IVideoRecorder* recorder = mVideo->Services().CreateVideoRecorder(nullptr);
        const QUuid camera = mVideo->Devices().IdOf(DeviceType::Video, QStringLiteral("Camera"));
        mProbe->SetRecorder(recorder, camera, NullDeviceUID, QUuid(), nullptr, nullptr);
        // Released after SetRecorder and not before. The callers go on using the returned pointer,
        // so they count on the display to keep the recorder alive.
        mVideo->Services().ReleaseVideoRecorder(recorder);
        mProbe->ShowRecorderPreview();
        return recorder;
    }
    QString InFolder(const QString& name) const { return mFolder.filePath(name); }
    static QByteArray Read(const QString& path)
    {
        // A file that cannot be opened reads as empty bytes, the same as an empty file. The save
        // case with a target below plain.txt uses this to show that nothing was written.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    const QByteArray MovieBytes = QByteArray("RIFF movie bytes ").repeated(64);
    QTemporaryDir mFolder;
    QPointer<PicturesProbe> mProbe;
};

TEST_F(VNVideoPlayerPicturesTest, ASnapshotFromAPreviewingCameraStopsItAndIsOneUndoStep)
{
    IVideoRecorder* recorder = PreviewCamera();
    ASSERT_EQ(recorder->GetState(), MediaRecorderState::Preview);
    ASSERT_EQ(mProbe->CurrentPageIndex(), 2);
    emit mProbe->SnapshotCommandTriggered();
    EXPECT_NE(recorder->GetState(), MediaRecorderState::Preview);
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->text(0), Text(10297));
    // A plain snapshot is a single command without children, in contrast to the macro of the
    // second half, which holds two: the snapshot and the analysis.
    EXPECT_EQ(MainStack()->command(0)->childCount(), 0);
    EXPECT_NE(mProbe->mSnapshotImage, nullptr);
    EXPECT_EQ(mProbe->mAnalyses, 0);

    // Capture and analyse: the analysis follows inside the snapshot's macro.
    mProbe->ShowRecorderPreview();
    // The first snapshot stopped the camera, so the preview had to be started again above.
    // Otherwise this click would merely bring the preview back, as the next test shows, and there
    // would be no picture to analyse.
    mProbe->mAnalyzeAfterLoading = true;
    emit mProbe->SnapshotCommandTriggered();
    EXPECT_EQ(mProbe->mAnalyses, 1);
    ASSERT_EQ(MainStack()->count(), 2);
    EXPECT_EQ(MainStack()->text(1), Text(10297));
    EXPECT_EQ(MainStack()->command(1)->childCount(), 2);
}

TEST_F(VNVideoPlayerPicturesTest, TheFirstSnapshotClickOfAStoppedCameraOnlyShowsIt)
{
    emit mProbe->SnapshotCommandTriggered();
    EXPECT_EQ(MainStack()->count(), 0) << "without a camera nothing happens";
    IVideoRecorder* recorder = PreviewCamera();
    // Stopping the camera and going back to page 0 leaves it bound but out of sight. The click
    // must then return to page 2 and start the preview, with no undo step.
    recorder->Stop();
    mProbe->ShowPage(0, false);
    QList<QByteArray> refreshed;
    // Connected after the camera is set up, so the list holds refreshes caused by the click.
    // Appending turns the name into a QByteArray, which lets contains compare the text and not the
    // address.
    QObject::connect(mProbe, &VNVideoPlayer::UpdateProperty, mProbe,
        [&refreshed](QObject*, const char* name, bool) { refreshed.append(name); });
    emit mProbe->SnapshotCommandTriggered();
    EXPECT_EQ(recorder->GetState(), MediaRecorderState::Preview);
    EXPECT_EQ(mProbe->CurrentPageIndex(), 2);
    EXPECT_EQ(MainStack()->count(), 0);
    EXPECT_TRUE(refreshed.contains("SnapshotProperty"));
}

TEST_F(VNVideoPlayerPicturesTest, TheViewerShowsTheStillImageAndRemembersThePageItCameFrom)
{
    ScriptedVideoPlayer* player = PlayMovie();
    mProbe->TakeSnapshotFromCurrentPage();
    ASSERT_NE(mProbe->mSnapshotImage, nullptr);
    EXPECT_EQ(mProbe->mSnapshotImage->size(), player->GetFramePixmap().size());
    mProbe->SlotSnapshotViewerClicked();
    EXPECT_EQ(mProbe->mPreviousPageIndex, 1);
    EXPECT_EQ(mProbe->CurrentPageIndex(), 3);
    ASSERT_NE(mProbe->Viewer(), nullptr);
    EXPECT_EQ(mProbe->Viewer()->GetPixmap().size(), mProbe->mSnapshotImage->size());
    EXPECT_EQ(player->GetState(), IVideoPlayer::Stopped) << "nothing was stopped or started";
}

TEST_F(VNVideoPlayerPicturesTest, TheClipboardTakesThePictureOfThePageOrAnEmptyOne)
{
    QClipboard* clipboard = QApplication::clipboard();
    // Known content without a picture, since the clipboard is shared and could still hold an image
    // from elsewhere.
    clipboard->setText(QStringLiteral("before"));
    emit mProbe->CopyImageTriggered();
    EXPECT_TRUE(clipboard->image().isNull()) << "the options page has no picture";
    ScriptedVideoPlayer* player = PlayMovie();
    emit mProbe->CopyImageTriggered();
    EXPECT_EQ(clipboard->image().size(), player->GetFramePixmap().size());
}

TEST_F(VNVideoPlayerPicturesTest, APictureIsWrittenInTheFormatOfItsNameOrAsPng)
{
    ScriptedAsker asker;
    PlayMovie();
    struct Case
    {
        QString mChosen;
        QString mWritten;
        QByteArray mFormat;
    };
    const QList<Case> cases {
        { InFolder(QStringLiteral("pic")), InFolder(QStringLiteral("pic.png")), "png" },
        { InFolder(QStringLiteral("pic.jpg")), InFolder(QStringLiteral("pic.jpg")), "jpeg" },
        { InFolder(QStringLiteral("shot.BMP")), InFolder(QStringLiteral("shot.BMP")), "bmp" },
        // A format of the image-format plugins beyond Qt's own.
        { InFolder(QStringLiteral("shot.tif")), InFolder(QStringLiteral("shot.tif")), "tiff" },
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.mChosen.toStdString());
        asker.AnswerFile(QStringLiteral("SaveImageAs"), entry.mChosen);
        emit mProbe->SaveImageAsTriggered();
        // The format is empty for a file that cannot be read, so this one comparison proves both
        // that the file exists under the expected name and how it was encoded.
        EXPECT_EQ(QImageReader(entry.mWritten).format(), entry.mFormat);
    }
    const ZFileRequest request = asker.RequestsOf(QStringLiteral("SaveImageAs")).first().mFile;
    EXPECT_EQ(request.mTitle, Text(10288));
    EXPECT_EQ(request.mFilter,
        Text(10187).arg(QStringLiteral(" *.png *.jpg *.jpeg *.bmp *.ppm *.tif *.xbm *.xpm"))
            + QStringLiteral(";;") + Text(10184));
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("SaveImageAs")).last().mFile.mStart, mFolder.path());

    // A cancelled choice writes nothing; a name the encoder or the folder refuses is reported.
    asker.AnswerFile(QStringLiteral("SaveImageAs"), QString());
    emit mProbe->SaveImageAsTriggered();
    // The first name has a suffix no encoder knows. The second treats pic.png as a folder,
    // although the first case above wrote it as a file, so nothing can be created inside; the last
    // check proves that pic.png survived the attempt.
    for (const QString& refused :
        { InFolder(QStringLiteral("pic.nosuchformat")), InFolder(QStringLiteral("pic.png/inside.png")) }) {
        asker.AnswerFile(QStringLiteral("SaveImageAs"), refused);
        asker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
        emit mProbe->SaveImageAsTriggered();
        ASSERT_FALSE(asker.RequestsOf(QStringLiteral("VideoError")).isEmpty());
        EXPECT_EQ(asker.RequestsOf(QStringLiteral("VideoError")).last().mText, Text(10355).arg(refused));
        EXPECT_FALSE(QFileInfo::exists(refused));
    }
    EXPECT_EQ(QImageReader(InFolder(QStringLiteral("pic.png"))).format(), QByteArray("png"));
}

TEST_F(VNVideoPlayerPicturesTest, TheMovieIsSavedWithItsOwnSuffixAndNeverOverItselfOrAFileKept)
{
    ScriptedAsker asker;
    ScriptedVideoPlayer* player = PlayMovie();
    const QString staged = VideoPath(QStringLiteral("take.avi"));
    ASSERT_TRUE(QFile::link(staged, InFolder(QStringLiteral("link.avi"))));
    QFile kept(InFolder(QStringLiteral("kept.avi")));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("kept");
    kept.close();
    ASSERT_TRUE(QDir(mFolder.path()).mkdir(QStringLiteral("sub")));
    QFile plain(InFolder(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    struct Case
    {
        QString mChosen;
        // The file that holds the copy afterwards (or the file left alone).
        QString mTarget;
        QByteArray mContent;
        // The overwrite question's answer; NoButton when it is not to be asked.
        ZAskButton::Enum mReplace;
        // The error text reported; 0 for none.
        int mError;
    };
    // The suffix of the played movie wins: a.mp4 becomes a.avi and b becomes b.avi, while c.AVI
    // keeps its spelling because it already matches apart from case. The order matters for
    // kept.avi: the cancelled overwrite has to come before the accepted one, which replaces its
    // content.
    const QList<Case> cases {
        { InFolder(QStringLiteral("a.mp4")), InFolder(QStringLiteral("a.avi")), MovieBytes,
            ZAskButton::NoButton, 0 },
        { InFolder(QStringLiteral("b")), InFolder(QStringLiteral("b.avi")), MovieBytes, ZAskButton::NoButton,
            0 },
        { InFolder(QStringLiteral("c.AVI")), InFolder(QStringLiteral("c.AVI")), MovieBytes,
            ZAskButton::NoButton, 0 },
        { InFolder(QStringLiteral("sub/../d.mov")), InFolder(QStringLiteral("d.avi")), MovieBytes,
            ZAskButton::NoButton, 0 },
        { InFolder(QStringLiteral("kept.avi")), InFolder(QStringLiteral("kept.avi")), "kept",
            ZAskButton::Cancel, 0 },
        { InFolder(QStringLiteral("plain.txt/e.avi")), InFolder(QStringLiteral("plain.txt/e.avi")),
            QByteArray(), ZAskButton::NoButton, 10354 },
        // The experiment's own copy, also through a link, is never its own target.
        { staged, staged, MovieBytes, ZAskButton::NoButton, 10342 },
        { InFolder(QStringLiteral("link.avi")), staged, MovieBytes, ZAskButton::NoButton, 10342 },
        { InFolder(QStringLiteral("kept.avi")), InFolder(QStringLiteral("kept.avi")), MovieBytes,
            ZAskButton::Ok, 0 },
    };
    // After the loop the folder holds seven files: link.avi, kept.avi and plain.txt from the
    // setup, and a.avi, b.avi, c.AVI and d.avi from the cases. The folder sub is not counted.
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.mChosen.toStdString());
        // The asker keeps its requests from one case to the next, so the checks compare the growth
        // in this pass and not the totals.
        const int questions = asker.RequestsOf(QStringLiteral("VideoQuestion")).size();
        const int errors = asker.RequestsOf(QStringLiteral("VideoError")).size();
        asker.AnswerFile(QStringLiteral("SaveMovieAs"), entry.mChosen);
        if (entry.mReplace != ZAskButton::NoButton)
            asker.Answer(QStringLiteral("VideoQuestion"), entry.mReplace);
        if (entry.mError)
            asker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
        emit mProbe->SaveMovieAsTriggered();
        EXPECT_EQ(Read(entry.mTarget), entry.mContent);
        EXPECT_EQ(asker.RequestsOf(QStringLiteral("VideoQuestion")).size(),
            questions + (entry.mReplace != ZAskButton::NoButton ? 1 : 0));
        EXPECT_EQ(asker.RequestsOf(QStringLiteral("VideoError")).size(), errors + (entry.mError ? 1 : 0));
        if (entry.mError)
            EXPECT_EQ(asker.RequestsOf(QStringLiteral("VideoError")).last().mText,
                Text(entry.mError).arg(entry.mChosen));
    }
    const ZFileRequest request = asker.RequestsOf(QStringLiteral("SaveMovieAs")).first().mFile;
    // The file dialog must not ask about overwriting, because it knows just the chosen name. For
    // a.mp4 the file at risk is a.avi, so the question is left to the display, which knows the
    // final target.
    EXPECT_FALSE(request.mConfirmOverwrite);
    EXPECT_EQ(request.mTitle, Text(10285));
    // No temporary copy is left beside the targets.
    EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::Files).size(), 7);
    // The movie the display plays is still there.
    EXPECT_EQ(QDir::toNativeSeparators(player->GetPlaybackSource()), staged);
    EXPECT_EQ(Read(staged), MovieBytes);
}

} // namespace

#include "VNVideoPlayerPicturesTest.moc"
