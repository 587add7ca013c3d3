/*
 * Checks what a display writes to XML when it saves, what it becomes when it loads such an
 * element, and what a memento puts back. A test brings a display into a known state, saves it into
 * a document through the fixture, and then reads the attributes or loads the markup into a second
 * display. Pictures go through real files in the images folder, so several tests count or replace
 * files there as well as looking at the element. The document belongs to the fixture and is
 * replaced by each save or load through its helpers, so whatever is needed from an earlier one has
 * to be taken out first.
 */
#include "CrossPlatform/app/FileSaveOpenException.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "tests/CrossPlatform/movie/MovieUndoFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/ZSnapshot.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

using namespace OrvikVideo;

namespace {

// The display with a snapshot viewer, which the image analysis display would build.
class FileProbe : public VNVideoPlayer
{
public:
    using VNVideoPlayer::mAnalysisOverlays;
    using VNVideoPlayer::mCurrentFileSetID;
    using VNVideoPlayer::mPlayer;
    using VNVideoPlayer::mSnapshotImage;
    using VNVideoPlayer::mSnapshotViewer;
    using VNVideoPlayer::VNVideoPlayer;

    // The widget is made a child of the page, so the page deletes it. The check keeps a second
    // call from replacing a viewer that is already in use.
    void BuildSnapshotPage(QGraphicsWidget* page) override
    {
        if (!mSnapshotViewer)
            mSnapshotViewer = new QGraphicsWidget(page);
    }
};

// Adds displays with opened-up members to the movie fixture, plus helpers that save, load and read
// them. The scene is inherited; the document and the list of displays are kept here.
class VNVideoPlayerFileTest : public MovieUndoFixture
{
protected:
    // A display that was deleted earlier has left a null QPointer behind, and deleting null does
    // nothing. The displays go before the base teardown, while what the base set up for them is
    // still in place.
    void TearDown() override
    {
        for (QPointer<FileProbe>& display : mProbes)
            delete display.data();
        MovieUndoFixture::TearDown();
    }
    // Returns a display that is already in the scene and has a size, so its pages have an area to
    // lay out in. Callers don't delete it: the list remembers it for TearDown.
    FileProbe* NewProbe()
    {
        auto* display = new FileProbe(nullptr, VNVideoPlayer::ImageAnalysisDisplay);
        mScene.addItem(display);
        display->resize(640, 520);
        mProbes.append(display);
        return display;
    }
    // A still picture in image mode on the snapshot page, the picture's id shown.
    static void ShowStill(FileProbe* display, const QUuid& id, Qt::GlobalColor colour = Qt::gray)
    {
        // The picture is one flat colour, so a test can recognise it later by reading a single
        // pixel. Its 80 x 60 size is what the reload test expects back.
        QImage picture(QSize(80, 60), QImage::Format_RGB32);
        picture.fill(colour);
        // The pointer is simply overwritten, so call this on a display that holds no picture yet.
        // The picture has to be in place before the viewer's slot runs at the end, since that slot
        // is what brings the snapshot page up.
        display->mSnapshotImage = new ZSnapshot(picture);
        display->SetDisplayMode(VNVideoPlayer::DisplayModeImage);
        display->mCurrentFileSetID = id;
        display->SlotSnapshotViewerClicked();
    }
    // The overlay lies over the still picture and gets no player, so ShowStill has to run first.
    // The result can be null, which is why callers compare it before going on.
    static IVideoOverlay* AddOverlay(FileProbe* display, const QUuid& id)
    {
        return display->CreateAnalysisOverlay(id, display, display->mSnapshotImage, nullptr, true);
    }
    // The display's element as saved into a fresh document.
    QDomElement Saved(VNVideoPlayer* display)
    {
        // A new document for each call keeps an earlier save from being found again. The display's
        // element ends up below "Root", and a null element comes back if the display wrote none.
        // The document stays in the member afterwards, so a test can also turn it into text and
        // load it elsewhere.
        mDocument = QDomDocument();
        QDomElement root = mDocument.createElement(QStringLiteral("Root"));
        mDocument.appendChild(root);
        display->Save(root);
        return root.firstChildElement(VNVideoPlayer::ClassName());
    }
    // Loads the markup (a "VNVideoPlayer" element, or a document root holding one) into the display.
    void Open(VNVideoPlayer* display, const QString& markup)
    {
        // The markup is parsed into the member document, which drops the one from the last save. A
        // failed assertion here leaves this helper but not the calling test, which goes on with a
        // display that was never loaded.
        mDocument = QDomDocument();
        ASSERT_TRUE(mDocument.setContent(markup)) << markup.toStdString();
        QDomElement root = mDocument.documentElement();
        display->Load(root);
    }
    // The texts shown on the empty page beside its choices.
    static QStringList Notes(VNVideoPlayer* display)
    {
        // Page 0 is the empty page. Its buttons are skipped by the second cast, since a button may
        // be a text element too. Qt hides children together with their parent, so a hidden page
        // gives an empty list.
        QStringList texts;
        for (QGraphicsItem* item : display->GetPage(0)->childItems())
            if (auto* text = dynamic_cast<ZTextElement*>(item);
                text && text->isVisible() && !dynamic_cast<ZTextButton*>(item))
                texts << text->GetText();
        return texts;
    }
    // Lists plain files, without folders or hidden files, so its size tells how many pictures the
    // saves have written.
    static QStringList ImageFiles() { return GetContentFolder(ContentImages).entryList(QDir::Files); }
    // The format is given as PNG and not taken from the name's ending. A failed write is reported,
    // but the path is still returned.
    static QString WritePicture(const QString& name, QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString path = GetContentFolder(ContentImages).filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }

    // Holds the last document saved or loaded, so that elements handed out by Saved have their
    // document behind them while a test reads them.
    QDomDocument mDocument;
    // Guarded pointers: an entry turns null when its display is deleted elsewhere, so TearDown
    // doesn't delete it twice.
    QList<QPointer<FileProbe>> mProbes;
};

// Gives the tags of the direct children in document order. Text and comments between them are
// passed over, and a null element gives an empty list.
QStringList ChildNames(const QDomElement& element)
{
    QStringList names;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names << child.tagName();
    return names;
}

// The numbers follow from the set-up: page 3 is the snapshot page, mode 2 is the image mode set by
// ShowStill, and type 2 is the image analysis display that NewProbe builds.
TEST_F(VNVideoPlayerFileTest, TheElementCarriesEveryKeyAndItsParts)
{
    FileProbe* display = NewProbe();
    const QUuid id = QUuid::createUuid();
    ShowStill(display, id);
    const QDomElement element = Saved(display);
    ASSERT_FALSE(element.isNull());
    EXPECT_EQ(element.attribute(QStringLiteral("CurrentPage")), QStringLiteral("3"));
    EXPECT_EQ(element.attribute(QStringLiteral("DisplayMode")), QStringLiteral("2"));
    EXPECT_EQ(element.attribute(QStringLiteral("DisplayType")), QStringLiteral("2"));
    EXPECT_EQ(element.attribute(QStringLiteral("PlayOnActivate")), QStringLiteral("FALSE"));
    EXPECT_EQ(element.attribute(QStringLiteral("AnalysisState")), QStringLiteral("FALSE"));
    // Optional keys are left out, not written empty: this display has no sensor and no overlay.
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("RecorderSensor")));
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("AnalysisID"))) << "no overlay, no analysis id";
    EXPECT_EQ(ChildNames(element), QStringList({ QStringLiteral("Snapshot") }));
    // The stored name starts with the images folder and is not an absolute path. Just its start
    // and end are compared, so the kind of separator in between is left open.
    const QString stored
        = element.firstChildElement(QStringLiteral("Snapshot")).attribute(QStringLiteral("FileName"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("images"))) << stored.toStdString();
    EXPECT_TRUE(stored.endsWith(QStringLiteral(".png"))) << stored.toStdString();
    EXPECT_EQ(ImageFiles().size(), 1);
}

// One overlay is written directly below the display's element, two or more go into a list, and an
// overlay under the null id is left out of that list. The list is chosen by the number of overlays
// held, not by the number written: with two overlays of which one has the null id, there is still
// a list, holding one entry.
TEST_F(VNVideoPlayerFileTest, OverlaysAreWrittenStraightInAsAListByIdOrNotAtAll)
{
    struct Case
    {
        const char* name;
        int overlays;
        bool oneUnderNullId;
        int listEntries; // -1: no list
        // True if a "VideoOverlay" is expected as a direct child of the display's element.
        bool direct;
    };
    const Case cases[] = {
        { "one overlay", 1, false, -1, true },
        { "two overlays", 2, false, 2, false },
        { "two, one under the null id", 2, true, 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileProbe* display = NewProbe();
        QList<QUuid> ids;
        for (int i = 0; i < c.overlays; ++i)
            ids << QUuid::createUuid();
        // The first id becomes the one shown, and so the "AnalysisID" that is expected on the
        // display's element below.
        ShowStill(display, ids.first());
        for (const QUuid& id : qAsConst(ids))
            ASSERT_NE(AddOverlay(display, id), nullptr);
        // The last overlay is moved to the null id in the map itself, after it was created under a
        // proper id. The pointer is read before the entry is erased, because looking it up
        // afterwards would insert a new empty entry.
        if (c.oneUnderNullId) {
            IVideoOverlay* moved = display->mAnalysisOverlays[ids.last()];
            display->mAnalysisOverlays.erase(ids.last());
            display->mAnalysisOverlays[QUuid()] = moved;
        }
        const QDomElement element = Saved(display);
        EXPECT_EQ(element.attribute(QStringLiteral("AnalysisID")), ids.first().toString());
        EXPECT_EQ(!element.firstChildElement(QStringLiteral("VideoOverlay")).isNull(), c.direct);
        const QDomElement list = element.firstChildElement(QStringLiteral("AnalysisOverlayList"));
        EXPECT_EQ(list.isNull(), c.listEntries < 0);
        // Without a list there is nothing to walk through, and mid() below would take -1 as "all
        // the ids".
        if (c.listEntries < 0)
            continue;
        QList<QUuid> written;
        for (QDomElement entry = list.firstChildElement(); !entry.isNull();
             entry = entry.nextSiblingElement()) {
            EXPECT_EQ(entry.tagName(), QStringLiteral("AnalysisOverlayElement"));
            EXPECT_FALSE(entry.firstChildElement(QStringLiteral("VideoOverlay")).isNull());
            written << QUuid(entry.attribute(QStringLiteral("AnalysisID")));
        }
        EXPECT_EQ(written.size(), c.listEntries);
        // For ids a and b, two entries expect both, and one entry expects a alone, since b was
        // moved to the null id. The ids are random, so they are sorted before being compared with
        // the written order.
        QList<QUuid> expected = ids.mid(0, c.listEntries);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(written, expected) << "ascending id order";
    }
}

// Takes picture, id, overlay, tracked objects and analysis mode through a save and a load into a
// second display.
TEST_F(VNVideoPlayerFileTest, AStillImageWithItsAnalysisComesBackInAnalysisMode)
{
    FileProbe* display = NewProbe();
    const QUuid id = QUuid::createUuid();
    // Blue differs from the helper's default grey, so the pixel check further down can't pass on a
    // default picture.
    ShowStill(display, id, Qt::blue);
    auto* overlay = dynamic_cast<ZVideoOverlay*>(AddOverlay(display, id));
    ASSERT_NE(overlay, nullptr);
    ASSERT_FALSE(overlay->GetToolObjectList().isEmpty());
    // Two tracked objects are made so that the count after loading, 2, differs from both none and
    // a single default one.
    ASSERT_NE(overlay->CreateTrackedObject(), nullptr);
    ASSERT_NE(overlay->CreateTrackedObject(), nullptr);
    display->EnterAnalysisMode();
    ASSERT_TRUE(display->IsInAnalysisMode());
    const QDomElement element = Saved(display);

    FileProbe* reopened = NewProbe();
    // A QDomElement copy refers to the same node, so this only gives Load an element that isn't
    // const. Load is called directly and not through Open, so the saved document stays as it is.
    QDomElement source = element;
    reopened->Load(source);
    EXPECT_EQ(reopened->GetDisplayMode(), VNVideoPlayer::DisplayModeImage);
    EXPECT_EQ(reopened->CurrentPageIndex(), 3);
    ASSERT_NE(reopened->mSnapshotImage, nullptr);
    // The picture comes back through its PNG file, which keeps colours exactly, so size and pixel
    // can be compared without a tolerance.
    EXPECT_EQ(reopened->mSnapshotImage->size(), QSize(80, 60));
    EXPECT_EQ(reopened->mSnapshotImage->pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(reopened->GetCurrentFileSetID(), id);
    auto* loaded = dynamic_cast<ZVideoOverlay*>(reopened->FindAnalysisOverlay(id));
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->GetToolObjectList().isEmpty());
    EXPECT_EQ(loaded->GetTrackedObjects().size(), 2);
    EXPECT_TRUE(reopened->IsInAnalysisMode());
}

// Both overlays of the list are loaded, but the one whose id differs from the display's own
// "AnalysisID" has to be off, so that it isn't drawn over a movie it doesn't belong to.
TEST_F(VNVideoPlayerFileTest, AListEntryOfAnotherMovieThanTheDisplaysLoadsSwitchedOff)
{
    UndoProbe* display = mDisplay;
    GivePlayer(display);
    const QUuid shown = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    const QString entry = QStringLiteral(
        "<AnalysisOverlayElement AnalysisID=\"%1\"><VideoOverlay/></AnalysisOverlayElement>");
    // The entries get their ids first. The outer call then fills its three places in one pass, so
    // text that was put in is not searched for further place marks.
    Open(display,
        QStringLiteral(
            "<VNVideoPlayer CurrentPage=\"1\" DisplayMode=\"1\" AnalysisID=\"%1\"><AnalysisOverlayList>%2%3"
            "</AnalysisOverlayList></VNVideoPlayer>")
            .arg(shown.toString(), entry.arg(shown.toString()), entry.arg(other.toString())));
    IVideoOverlay* kept = display->FindAnalysisOverlay(shown);
    IVideoOverlay* off = display->FindAnalysisOverlay(other);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(off, nullptr);
    EXPECT_NE(kept->GetOverlayState(), OverlayState::Off);
    EXPECT_EQ(off->GetOverlayState(), OverlayState::Off);
    EXPECT_EQ(display->GetCurrentFileSetID(), shown);
}

// When the mode is missing, -1 or past the last one, it is derived: a player gives 1, and neither
// player nor recorder gives 2. A mode within the range is taken as stored, as with 5, even though
// the display holds nothing. The stored type 9 is not taken over either.
TEST_F(VNVideoPlayerFileTest, OlderFilesGetTheirModeFromWhatTheyHold)
{
    struct Case
    {
        const char* name;
        const char* markup;
        bool withPlayer;
        int mode;
    };
    const Case cases[] = {
        { "a player only", "<VNVideoPlayer CurrentPage=\"1\"><VideoPlayer/></VNVideoPlayer>", true, 1 },
        { "neither player nor recorder", "<VNVideoPlayer/>", false, 2 },
        { "an unknown mode is derived", "<VNVideoPlayer DisplayMode=\"-1\"><VideoPlayer/></VNVideoPlayer>",
            true, 1 },
        { "a mode past the last", "<VNVideoPlayer DisplayMode=\"9\" DisplayType=\"9\"/>", false, 2 },
        { "a stored mode", "<VNVideoPlayer DisplayMode=\"5\"/>", false, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoProbe* display = NewDisplay();
        // The player has to be there before loading, as the element in these cases names no movie
        // of its own.
        if (c.withPlayer)
            GivePlayer(display);
        Open(display, QString::fromLatin1(c.markup));
        EXPECT_EQ(display->GetDisplayMode(), c.mode);
        EXPECT_EQ(display->GetDisplayType(), VNVideoPlayer::VideoAnalysisDisplay)
            << "the type stays the class's";
    }
}

// A saved movie that is not in the staging folder is not handed to a player, which would call it
// damaged: the empty page names it above its choices, and a save keeps its name.
TEST_F(VNVideoPlayerFileTest, AMissingMovieIsNamedOnTheEmptyPageAndKeptInTheSave)
{
    // No player is created, so the display ends on page 0 without a mode although the element asks
    // for page 1 and mode 1.
    UndoProbe* display = NewDisplay(VNVideoPlayer::MovieDisplay);
    Open(display,
        QStringLiteral("<VNVideoPlayer CurrentPage=\"1\" DisplayMode=\"1\"><VideoPlayer "
                       "FileName=\"videos/gone.avi\" Volume=\"50\"/></VNVideoPlayer>"));
    EXPECT_EQ(display->mPlayer, nullptr);
    EXPECT_EQ(display->CurrentPageIndex(), 0);
    EXPECT_EQ(display->GetDisplayMode(), VNVideoPlayer::DisplayModeNone);
    EXPECT_EQ(Notes(display), QStringList { QStringLiteral("Movie not found: gone.avi") });

    const QDomElement player = Saved(display).firstChildElement(QStringLiteral("VideoPlayer"));
    ASSERT_FALSE(player.isNull());
    // The expected name is built by the same function that makes content paths, so the check
    // doesn't depend on the separator it uses.
    EXPECT_EQ(player.attribute(QStringLiteral("FileName")),
        BuildContentPath(ContentVideos, QStringLiteral("gone.avi")));
    UndoProbe* reopened = NewDisplay(VNVideoPlayer::MovieDisplay);
    // The document still holds what Saved wrote. Its text is made before Open replaces the
    // document, and its root is "Root", so this also loads an element that lies one level down.
    // The note has to survive a second round of opening.
    Open(reopened, mDocument.toString());
    EXPECT_EQ(Notes(reopened), QStringList { QStringLiteral("Movie not found: gone.avi") });

    // A movie that is there, and a name outside the folder, are no missing movie.
    ASSERT_TRUE(GetContentFolder(ContentVideos).mkpath(QStringLiteral(".")));
    // An empty file is enough here, since the note depends on the file being there and not on
    // whether it plays.
    QFile here(GetContentFolder(ContentVideos).filePath(QStringLiteral("here.avi")));
    ASSERT_TRUE(here.open(QIODevice::WriteOnly));
    here.close();
    for (const char* name : { "videos/here.avi", "../gone.avi" }) {
        SCOPED_TRACE(name);
        UndoProbe* other = NewDisplay(VNVideoPlayer::MovieDisplay);
        Open(other,
            QStringLiteral("<VNVideoPlayer><VideoPlayer FileName=\"%1\"/></VNVideoPlayer>")
                .arg(QLatin1String(name)));
        EXPECT_TRUE(Notes(other).isEmpty()) << Notes(other).join(QLatin1Char('|')).toStdString();
    }
}

// Page numbers 7 and -3 leave the display on page 1, where the player put it. A quick start with
// entry 12 shows page 4 in spite of the stored page 1, while one with entry 3 follows the stored
// page 0.
TEST_F(VNVideoPlayerFileTest, TheSavedPageIsShownOnlyWhenItExistsAndQuickStartsShowLoading)
{
    struct Case
    {
        const char* name;
        const char* markup;
        int page;
        int mode;
    };
    const Case cases[] = {
        { "page 7 does not exist", "<VNVideoPlayer CurrentPage=\"7\" DisplayMode=\"1\"/>", 1, 1 },
        { "page -3 does not exist", "<VNVideoPlayer CurrentPage=\"-3\" DisplayMode=\"1\"/>", 1, 1 },
        { "page 0 is the options page", "<VNVideoPlayer CurrentPage=\"0\" DisplayMode=\"0\"/>", 0, 0 },
        { "a quick start of entry 12",
            "<Root QuickStart=\"TRUE\" EntryButtonID=\"12\"><VNVideoPlayer CurrentPage=\"1\" "
            "DisplayMode=\"1\"/></Root>",
            4, 1 },
        { "another quick start reads the page",
            "<Root QuickStart=\"TRUE\" EntryButtonID=\"3\"><VNVideoPlayer CurrentPage=\"0\" "
            "DisplayMode=\"0\"/></Root>",
            0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoProbe* display = NewDisplay();
        GivePlayer(display);
        // The start on page 1 is made certain first, so that a result of 0 or 4 proves that
        // loading changed the page.
        ASSERT_EQ(display->CurrentPageIndex(), 1);
        Open(display, QString::fromLatin1(c.markup));
        EXPECT_EQ(display->CurrentPageIndex(), c.page);
        EXPECT_EQ(display->GetDisplayMode(), c.mode);
    }
}

TEST_F(VNVideoPlayerFileTest, AStoredPictureNameIsReadOnlyInsideTheImagesFolder)
{
    // Two pictures share the name x.png: 32 x 24 inside the images folder and 16 x 16 one level
    // above. The size shows which one was read, and "../x.png" is refused although that file
    // exists.
    WritePicture(QStringLiteral("x.png"), QSize(32, 24));
    QDir outside(GetContentFolder(ContentRoot));
    QImage(QSize(16, 16), QImage::Format_RGB32).save(outside.filePath(QStringLiteral("x.png")), "PNG");
    QFile::link(outside.filePath(QStringLiteral("x.png")),
        GetContentFolder(ContentImages).filePath(QStringLiteral("link.png")));
    struct Case
    {
        QString stored;
        bool loads;
    };
    // Either separator is accepted, with or without the folder in front. Refused are names that
    // climb out, also when written with backslashes, an absolute path even to the right file, a
    // link that leads outside, and a name with no file behind it.
    const Case cases[] = {
        { QStringLiteral("images\\x.png"), true },
        { QStringLiteral("images/x.png"), true },
        { QStringLiteral("x.png"), true },
        { QStringLiteral("../x.png"), false },
        { QStringLiteral("images\\..\\x.png"), false },
        { GetContentFolder(ContentImages).absoluteFilePath(QStringLiteral("x.png")), false },
        { QStringLiteral("images/link.png"), false },
        { QStringLiteral("images/none.png"), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        FileProbe* display = NewProbe();
        // The element is built node by node, so the stored name gets into the attribute as it is,
        // without passing through markup.
        QDomDocument document;
        QDomElement element = document.createElement(VNVideoPlayer::ClassName());
        document.appendChild(element);
        element.setAttribute(QStringLiteral("DisplayMode"), QStringLiteral("2"));
        QDomElement snapshot = document.createElement(QStringLiteral("Snapshot"));
        snapshot.setAttribute(QStringLiteral("FileName"), c.stored);
        element.appendChild(snapshot);
        display->Load(element);
        if (c.loads) {
            ASSERT_NE(display->mSnapshotImage, nullptr);
            EXPECT_EQ(display->mSnapshotImage->size(), QSize(32, 24));
            EXPECT_EQ(display->CurrentPageIndex(), 3);
        } else {
            // The empty page offers the choices again (the picture display names the picture there).
            EXPECT_EQ(display->mSnapshotImage, nullptr);
            EXPECT_EQ(display->CurrentPageIndex(), 0);
            EXPECT_EQ(display->GetDisplayMode(), VNVideoPlayer::DisplayModeNone);
        }
        // A picture that wasn't loaded leaves no "Snapshot" behind in the next save.
        EXPECT_EQ(Saved(display).firstChildElement(QStringLiteral("Snapshot")).isNull(), !c.loads);
    }
}

// A save writes a picture file when the content is new and otherwise names the file that is
// already there. The file count after each step shows which of the two happened.
TEST_F(VNVideoPlayerFileTest, AnUnchangedPictureKeepsItsFileAndAChangedOneGetsANewOne)
{
    FileProbe* display = NewProbe();
    ShowStill(display, QUuid::createUuid());
    const QString first
        = Saved(display).firstChildElement(QStringLiteral("Snapshot")).attribute(QStringLiteral("FileName"));
    const QString again
        = Saved(display).firstChildElement(QStringLiteral("Snapshot")).attribute(QStringLiteral("FileName"));
    EXPECT_EQ(again, first);
    EXPECT_EQ(ImageFiles().size(), 1);

    // Reopened, the picture still is the file it came from.
    FileProbe* reopened = NewProbe();
    Open(reopened,
        QStringLiteral("<VNVideoPlayer DisplayMode=\"2\"><Snapshot FileName=\"%1\"/></VNVideoPlayer>")
            .arg(first));
    const QString afterOpen
        = Saved(reopened).firstChildElement(QStringLiteral("Snapshot")).attribute(QStringLiteral("FileName"));
    // File names are compared without their folder. Together with the count still being 1, this
    // shows that loading and saving again made no second file.
    EXPECT_EQ(QFileInfo(afterOpen).fileName(), QFileInfo(first).fileName());
    EXPECT_EQ(ImageFiles().size(), 1);

    // One pixel changes while the size stays the same, so the change can only be noticed in the
    // content. The earlier file is kept, as an older save may still name it, which makes two
    // files.
    display->mSnapshotImage->setPixelColor(1, 1, Qt::green);
    const QString changed
        = Saved(display).firstChildElement(QStringLiteral("Snapshot")).attribute(QStringLiteral("FileName"));
    EXPECT_NE(changed, first);
    EXPECT_EQ(ImageFiles().size(), 2);
}

TEST_F(VNVideoPlayerFileTest, APictureThatCannotBeWrittenFailsTheSave)
{
    FileProbe* display = NewProbe();
    ShowStill(display, QUuid::createUuid());
    // The images folder replaced by a plain file: nothing can be written below it.
    const QString images = GetContentFolder(ContentImages).absolutePath();
    // The folder has to go first, because a file can't take a name that a folder still has.
    ASSERT_TRUE(QDir(images).removeRecursively());
    QFile blocker(images);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Root"));
    document.appendChild(root);
    // Save is called directly, as the test needs the root afterwards to see that nothing was left
    // in it.
    EXPECT_THROW(display->Save(root), FileSaveOpenException);
    EXPECT_TRUE(root.firstChildElement().isNull()) << "no element without its picture";
    // The blocking file is removed before the folders are created again, since its name is the one
    // the images folder needs.
    QFile::remove(images);
    CreateStagingSubfolders();
}

TEST_F(VNVideoPlayerFileTest, ACameraDisplayOpensItsCameraAgainAlsoFromAnOlderFile)
{
    const QUuid camera = mVideo->Devices().IdOf(DeviceType::Video, QStringLiteral("Camera"));
    ASSERT_FALSE(camera.isNull());
    // The first text starts with a blank because it is put right behind the tag name. The empty
    // one stands for the older file, whose camera mode has to follow from the "VideoRecorder"
    // element.
    for (const QString& mode : { QStringLiteral(" DisplayMode=\"3\""), QString() }) {
        SCOPED_TRACE(mode.toStdString());
        UndoProbe* reopened = NewDisplay(VNVideoPlayer::MovieDisplay);
        Open(reopened,
            QStringLiteral("<VNVideoPlayer%1><VideoRecorder VideoDeviceID=\"%2\" "
                           "VideoDevice=\"Camera\"/></VNVideoPlayer>")
                .arg(mode, camera.toString()));
        ASSERT_NE(reopened->GetRecorder(), nullptr);
        EXPECT_EQ(reopened->GetRecorder()->GetCameraID(), camera);
        EXPECT_EQ(reopened->GetDisplayMode(), VNVideoPlayer::DisplayModeCamera);
        // The recorder is dropped at the end of each round, before the next display opens the same
        // camera.
        reopened->DropRecorder();
    }
}

TEST_F(VNVideoPlayerFileTest, HostileElementsOpenWithoutHarm)
{
    QString many;
    // Indexes divisible by 3 get an empty id: 400 of the 1200 entries, while the other 800 get one
    // of their own.
    for (int i = 0; i < 1200; ++i)
        many += QStringLiteral(
            "<AnalysisOverlayElement AnalysisID=\"%1\"><VideoOverlay/></AnalysisOverlayElement>")
                    .arg(i % 3 == 0 ? QString() : QUuid::createUuid().toString());
    // After the long list come a sensor id that is well formed but belongs to no sensor, with an
    // analysis state that has no analysis id to go with it, and then values that are neither
    // numbers nor ids.
    const QString markups[] = {
        QStringLiteral("<VNVideoPlayer CurrentPage=\"1\" "
                       "DisplayMode=\"1\"><AnalysisOverlayList>%1</AnalysisOverlayList></VNVideoPlayer>")
            .arg(many),
        QStringLiteral("<VNVideoPlayer RecorderSensor=\"{00000000-0000-0000-0000-00000000abcd}\" "
                       "AnalysisState=\"TRUE\"><VideoOverlay/></VNVideoPlayer>"),
        QStringLiteral("<VNVideoPlayer RecorderSensor=\"nonsense\" CurrentPage=\"x\" DisplayMode=\"\" "
                       "AnalysisID=\"{bad\"/>"),
    };
    for (const QString& markup : markups) {
        UndoProbe* display = NewDisplay();
        GivePlayer(display);
        Open(display, markup);
        // The limit is 1000 overlays per display. Neither a stored state nor a stored sensor id
        // may take effect when what it refers to isn't there.
        EXPECT_LE(display->AnalysisOverlays().size(), 1000u);
        EXPECT_FALSE(display->IsInAnalysisMode());
        EXPECT_EQ(display->GetRecorderSensor(), nullptr);
    }
}

TEST_F(VNVideoPlayerFileTest, AMementoPutsModePagePictureAndAnalysisBack)
{
    FileProbe* display = NewProbe();
    const QUuid id = QUuid::createUuid();
    ShowStill(display, id, Qt::yellow);
    ASSERT_NE(AddOverlay(display, id), nullptr);
    display->EnterAnalysisMode();
    // The caller owns the memento, so it is deleted at the end of the test.
    std::unique_ptr<VideoPlayerMemento> memento(display->CreateMemento());

    // Changes each thing the memento should bring back. The picture pointer is set to null right
    // after the delete, so that showing page 0 doesn't meet a deleted picture.
    display->ExitAnalysisMode();
    delete display->mSnapshotImage;
    display->mSnapshotImage = nullptr;
    display->ShowPage(0, true);
    display->mCurrentFileSetID = QUuid::createUuid();
    ASSERT_EQ(display->GetDisplayMode(), VNVideoPlayer::DisplayModeNone);

    display->RestoreMemento(memento.get());
    EXPECT_EQ(display->GetDisplayMode(), VNVideoPlayer::DisplayModeImage);
    EXPECT_EQ(display->CurrentPageIndex(), 3);
    EXPECT_EQ(display->GetCurrentFileSetID(), id);
    ASSERT_NE(display->mSnapshotImage, nullptr);
    // With separate pictures, the display and the memento can each delete their own, and drawing
    // on the display's picture leaves the memento as it was.
    EXPECT_NE(display->mSnapshotImage, memento->mSnapshot.get()) << "a copy of its own";
    EXPECT_EQ(display->mSnapshotImage->pixelColor(2, 2), QColor(Qt::yellow));
    EXPECT_TRUE(display->IsInAnalysisMode());
    // A null memento has to be accepted. It comes last, so the checks above see the state of the
    // real one.
    display->RestoreMemento(nullptr);
}

} // namespace
