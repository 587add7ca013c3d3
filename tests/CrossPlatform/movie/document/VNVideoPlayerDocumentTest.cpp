/*
 * Saves two movie displays into an experiment file and checks that new displays read the same
 * content back. The document reaches the displays through the test section: its save callback lets
 * those in mSaved write themselves, and its load callback builds a new display per entry and keeps
 * it in mOpened. The callback picks each display's type by position alone, so the still has to be
 * saved first and the movie second. Repository and document are reset between saving and loading,
 * so that the values have to come from the file.
 */
#include "CrossPlatform/movie/VNVideoPlayer.h"

#include "CrossPlatform/app/VelmarinDocument.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/core/paths/ProgramPaths.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/support/PrintQString.h"
#include "tests/support/video/player/ScriptedVideoPlayer.h"
#include "tests/support/videoanalysis/TestDisplaySection.h"
#include "video/services/ZSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

// The display with the state the test sets up, and a snapshot viewer as the image analysis display
// builds one.
class DocumentProbe : public VNVideoPlayer
{
public:
    using VNVideoPlayer::mCurrentFileSetID;
    using VNVideoPlayer::mPlayer;
    using VNVideoPlayer::mSnapshotImage;
    using VNVideoPlayer::mSnapshotViewer;
    using VNVideoPlayer::VNVideoPlayer;

    void BuildSnapshotPage(QGraphicsWidget* page) override
    {
        // A repeated call keeps the first viewer; a second one would take over the pointer while
        // the first stayed on the page. The page is the parent and deletes the viewer with itself.
        if (!mSnapshotViewer)
            mSnapshotViewer = new QGraphicsWidget(page);
    }
};

// Two movie displays saved with their experiment into a file through the real document, the
// experiment closed (its staging folder emptied) and the file opened again: a still picture with its
// analysis, and a movie filed in the experiment, each read back by a new display.
class VNVideoPlayerDocumentTest : public ::testing::Test
{
protected:
    VNVideoPlayerDocumentTest()
        : mDocument(Services(), mFolder.path())
    {
        // Save gets the parent element, while Load below gets a single entry. The displays
        // therefore write side by side under this element, in the order of mSaved.
        mSection.mSave = [this](QDomElement& element) {
            for (VNVideoPlayer* display : mSaved)
                display->Save(element);
        };
        mSection.mLoad = [this](QDomElement& element) {
            int index = 0;
            for (QDomElement entry = element.firstChildElement(VNVideoPlayer::ClassName()); !entry.isNull();
                 entry = entry.nextSiblingElement(VNVideoPlayer::ClassName())) {
                // Index 0 becomes the image analysis display and a later index a movie display,
                // matching { still, movie } in the test. With that list swapped, each entry would
                // be loaded into the wrong type.
                DocumentProbe* display = NewDisplay(
                    index++ == 0 ? VNVideoPlayer::ImageAnalysisDisplay : VNVideoPlayer::MovieDisplay);
                // The player is put in before Load, so that the display already has one when it
                // reads its movie back.
                if (display->GetDisplayType() == VNVideoPlayer::MovieDisplay)
                    GivePlayer(display);
                display->Load(entry);
                mOpened.append(display);
            }
        };
    }
    ~VNVideoPlayerDocumentTest() override
    {
        // The displays go here, while the scene still exists. One that was deleted elsewhere has
        // left a null QPointer, and deleting null does nothing.
        for (QPointer<DocumentProbe>& display : mDisplays)
            delete display.data();
        ZDataRepository::Instance()->Reset();
    }
    // The suite shares one repository; the destructor above resets it so that no data passes from
    // one test to the next.
    static void SetUpTestSuite() { ZDataRepository::CreateInstance(); }
    static void TearDownTestSuite() { ZDataRepository::DestroyInstance(); }
    void SetUp() override { ASSERT_TRUE(LoadEnglishMovieTexts()); }

    DocumentServices Services()
    {
        DocumentServices services;
        services.mDataRepository = [] { return static_cast<ISavable*>(ZDataRepository::Instance()); };
        services.mPageToolManager = [this] { return static_cast<ISavable*>(&mSection); };
        return services;
    }
    DocumentProbe* NewDisplay(int type)
    {
        auto* display = new DocumentProbe(nullptr, type);
        mScene.addItem(display);
        display->resize(640, 520);
        mDisplays.append(display);
        return display;
    }
    static ScriptedVideoPlayer* GivePlayer(DocumentProbe* display)
    {
        auto* player = new ScriptedVideoPlayer(display->GetPage(1));
        // Set before CreatePlayer, which then finds the scripted player in place.
        display->mPlayer = player;
        display->CreatePlayer(display->GetPage(1));
        return player;
    }
    // Saved, closed and opened again.
    bool SavedAndOpened(const QString& name)
    {
        const QString path = QDir(mFolder.path()).filePath(name);
        mDocument.SetFilePath(path);
        if (!mDocument.Save() || !QFileInfo(path).isFile())
            return false;
        ZDataRepository::Instance()->Reset();
        mDocument.Reset();
        return mDocument.Load(path, false, 0);
    }

    // Declared before the document, whose staging folder lies inside it.
    QTemporaryDir mFolder;
    // Handed to the document by address, so it is declared before it: built earlier and destroyed
    // later.
    TestDisplaySection mSection;
    VelmarinDocument mDocument;
    QGraphicsScene mScene;
    QList<QPointer<DocumentProbe>> mDisplays;
    QList<VNVideoPlayer*> mSaved;
    QList<DocumentProbe*> mOpened;
};

} // namespace

TEST_F(VNVideoPlayerDocumentTest, StillsWithTheirAnalysisAndFiledMoviesComeBackWithTheExperimentFile)
{
    DocumentProbe* still = NewDisplay(VNVideoPlayer::ImageAnalysisDisplay);
    QImage picture(QSize(80, 60), QImage::Format_RGB32);
    picture.fill(Qt::blue);
    still->mSnapshotImage = new ZSnapshot(picture);
    still->SetDisplayMode(VNVideoPlayer::DisplayModeImage);
    const QUuid id = QUuid::createUuid();
    still->mCurrentFileSetID = id;
    still->SlotSnapshotViewerClicked();
    // The overlay is created under the id of the current file set. Finding it by the same id after
    // reopening shows that the id was kept too.
    auto* overlay = dynamic_cast<ZVideoOverlay*>(
        still->CreateAnalysisOverlay(id, still, still->mSnapshotImage, nullptr, true));
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->CreateTrackedObject(), nullptr);
    still->EnterAnalysisMode();

    DocumentProbe* movie = NewDisplay(VNVideoPlayer::MovieDisplay);
    ScriptedVideoPlayer* player = GivePlayer(movie);
    // The accented letter tests a name outside ASCII, and the file lies in the experiment's own
    // video folder.
    const QString moviePath = GetContentFolder(ContentVideos).filePath(QStringLiteral("take \u00e9.avi"));
    QFile movieFile(moviePath);
    ASSERT_TRUE(movieFile.open(QIODevice::WriteOnly));
    movieFile.write(QByteArray(4096, 'm'));
    // Closing writes out the buffered bytes, so the full 4096 are on disk before the experiment is
    // saved.
    movieFile.close();
    player->SlotSetPlaybackSource(moviePath);
    movie->ShowPage(1, false);
    mSaved = { still, movie };

    ASSERT_TRUE(SavedAndOpened(QStringLiteral("movies.vlm")));
    // Fatal if it fails, because at(0) and at(1) below need both entries.
    ASSERT_EQ(mOpened.size(), 2);
    DocumentProbe* reopenedStill = mOpened.at(0);
    ASSERT_NE(reopenedStill->mSnapshotImage, nullptr);
    EXPECT_EQ(reopenedStill->mSnapshotImage->size(), QSize(80, 60));
    EXPECT_EQ(reopenedStill->mSnapshotImage->pixelColor(5, 5), QColor(Qt::blue))
        << "the picture went into the file and came out of it";
    EXPECT_EQ(reopenedStill->GetDisplayMode(), VNVideoPlayer::DisplayModeImage);
    // Page 3 is not asked for by number above; the calls on the still led there, and loading has
    // to lead there again.
    EXPECT_EQ(reopenedStill->CurrentPageIndex(), 3);
    auto* loaded = dynamic_cast<ZVideoOverlay*>(reopenedStill->FindAnalysisOverlay(id));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetTrackedObjects().size(), 1);
    EXPECT_TRUE(reopenedStill->IsInAnalysisMode());

    DocumentProbe* reopenedMovie = mOpened.at(1);
    const QString reopenedSource = reopenedMovie->PlaybackFileName();
    EXPECT_EQ(QFileInfo(reopenedSource).fileName(), QStringLiteral("take \u00e9.avi"));
    // The source must lie below the content folder of the reopened experiment; the right file name
    // alone would not show that.
    EXPECT_TRUE(
        QFileInfo(reopenedSource).absolutePath().startsWith(GetContentFolder(ContentRoot).absolutePath()))
        << reopenedSource.toStdString();
    EXPECT_EQ(QFileInfo(reopenedSource).size(), 4096) << "the movie went into the file and came out of it";
    EXPECT_EQ(reopenedMovie->CurrentPageIndex(), 1);
}
