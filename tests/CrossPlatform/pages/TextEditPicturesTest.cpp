/*
 * Puts pictures into a text box by file, by drop, by the insert command and by loading saved
 * elements, then checks three places: the staging folder's "images", the names in the text and the
 * pictures the document shows. An inserted picture is copied into staging and named in the text by
 * a relative path such as "images/a.png". Saving lists these names in Resource elements, and a
 * newly loaded box has to find the pictures again through them. Names leading elsewhere must show
 * nothing and must not be saved again.
 */
#include "tests/CrossPlatform/pages/TextEditFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/ApplicationPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>

namespace {

// Adds to the base fixture a scene for drop events, and helpers that read back colours and staged
// files or build saved elements by hand.
class TextBoxPicturesTest : public TextEditTest
{
protected:
    QGraphicsScene mScene;
    QColor ShownColour(VNTextEdit& box, const QString& name)
    {
        // One pixel is enough because the test pictures are of a single colour. A missing picture
        // gives an invalid QColor, which equals none of the expected colours.
        const QImage image = Shown(box, name);
        return image.isNull() ? QColor() : image.pixelColor(0, 0);
    }
    void Drop(const QImage& image)
    {
        QMimeData data;
        data.setImageData(image);
        QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
        // The event keeps only a pointer to the data; both live on the stack until the synchronous
        // Send() has returned.
        event.setMimeData(&data);
        event.setProposedAction(Qt::CopyAction);
        Send(&event);
    }
    // Drag and drop events reach items through a scene.
    void Send(QEvent* event)
    {
        // The box joins the scene on the first event only, so tests that send none keep it
        // outside.
        if (!mBox->scene())
            mScene.addItem(mBox.get());
        mScene.sendEvent(mBox.get(), event);
    }
    void TearDown() override
    {
        // A scene owns the items added to it. Taking the box out first leaves mBox its sole owner
        // when the base TearDown() resets it.
        if (mBox && mBox->scene())
            mScene.removeItem(mBox.get());
        TextEditTest::TearDown();
    }
    static QStringList StagedImages(const QString& folder)
    {
        // Sorted by name, "a-1.png" comes before "a.png" because '-' sorts before '.'. A missing
        // folder gives an empty list.
        return QDir(folder + QStringLiteral("/images")).entryList(QDir::Files, QDir::Name);
    }
    // A text box element naming a picture and showing it in its text.
    static QDomElement ElementNaming(QDomDocument& document, const QString& fileName, const QString& html)
    {
        // The Resource name and the HTML are set independently, so a case can make them disagree.
        QDomElement element = document.createElement(QStringLiteral("VNTextEdit"));
        document.appendChild(element);
        QDomElement resource = document.createElement(QStringLiteral("Resource"));
        resource.setAttribute(QStringLiteral("FileName"), fileName);
        element.appendChild(resource);
        element.setAttribute(QStringLiteral("HTML"), html);
        return element;
    }
};

TEST_F(TextBoxPicturesTest, TwoPicturesOfOneNameFromTwoFoldersEachKeepTheirOwn)
{
    ASSERT_TRUE(mBox->InsertPictureFile(WritePicture("red", "a.png", Qt::red)));
    // Same name but other bytes: "a.png" is taken by the red picture, so the blue one is staged as
    // "a-1.png".
    ASSERT_TRUE(mBox->InsertPictureFile(WritePicture("blue", "a.png", Qt::blue)));
    // The same bytes again reuse the staged file.
    ASSERT_TRUE(mBox->InsertPictureFile(Outside("red/a.png")));
    EXPECT_EQ(StagedImages(mStaging.path()), (QStringList { "a-1.png", "a.png" }));
    EXPECT_EQ(PictureNames(*mBox), (QStringList { "images/a.png", "images/a-1.png", "images/a.png" }));

    const std::unique_ptr<VNTextEdit> loaded = SavedAndLoaded(*mBox);
    QStringList saved;
    for (QDomElement r
         = mSaved.documentElement().firstChildElement("VNTextEdit").firstChildElement("Resource");
         !r.isNull(); r = r.nextSiblingElement("Resource"))
        saved << r.attribute("FileName");
    // Three pictures in the text but two Resource elements: a staged file is listed once, however
    // often the text shows it.
    EXPECT_EQ(saved, (QStringList { "images/a.png", "images/a-1.png" }));
    EXPECT_EQ(PictureNames(*loaded), PictureNames(*mBox));
    EXPECT_EQ(ShownColour(*loaded, "images/a.png"), QColor(Qt::red));
    EXPECT_EQ(ShownColour(*loaded, "images/a-1.png"), QColor(Qt::blue));
}

TEST_F(TextBoxPicturesTest, DroppedPicturesAreStagedEachUnderItsOwnName)
{
    QImage green(6, 6, QImage::Format_ARGB32);
    green.fill(Qt::green);
    QImage yellow(6, 6, QImage::Format_ARGB32);
    yellow.fill(Qt::yellow);
    Drop(green);
    Drop(yellow);
    // Dropped image data has no file name, so the names are read from the text instead of being
    // fixed here.
    const QStringList names = PictureNames(*mBox);
    ASSERT_EQ(names.size(), 2);
    EXPECT_NE(names.at(0), names.at(1));
    EXPECT_EQ(StagedImages(mStaging.path()).size(), 2);

    const std::unique_ptr<VNTextEdit> loaded = SavedAndLoaded(*mBox);
    EXPECT_EQ(ShownColour(*loaded, names.at(0)), QColor(Qt::green));
    EXPECT_EQ(ShownColour(*loaded, names.at(1)), QColor(Qt::yellow));
}

TEST_F(TextBoxPicturesTest, DropsOfOtherDataOrOnAReadOnlyBoxChangeNothing)
{
    QMimeData text;
    // The text looks like a file path, but it is still text and must not be taken as a picture.
    text.setText(QStringLiteral("/etc/passwd"));
    QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
    enter.setMimeData(&text);
    Send(&enter);
    // Events start out accepted, so false here means the drag was refused.
    EXPECT_FALSE(enter.isAccepted());
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(&text);
    Send(&drop);
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // Locked only now, so that the image drop differs from an ordinary one, which would be
    // inserted, by the lock.
    mBox->SetLocked(true);
    Drop(image);
    EXPECT_TRUE(Document()->isEmpty());
    EXPECT_TRUE(StagedImages(mStaging.path()).isEmpty());
}

TEST_F(TextBoxPicturesTest, AFailedCopyLeavesTheTextAsItWas)
{
    mBox->SetHtml(QStringLiteral("words"));
    // The whole HTML is kept, so a change of formatting or a stray image tag would show as well as
    // lost words.
    const QString before = Document()->toHtml();
    EXPECT_FALSE(mBox->InsertPictureFile(Outside("missing.png")));
    // Staging cannot hold the copy: its "images" is a file.
    const QString picture = WritePicture("red", "a.png", Qt::red);
    // The folder has to go before a plain file can take its name; opening that file for writing
    // creates it.
    ASSERT_TRUE(QDir(Staged("images")).removeRecursively());
    QFile blocker(Staged("images"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(mBox->InsertPictureFile(picture));
    EXPECT_EQ(Document()->toHtml(), before);
}

TEST_F(TextBoxPicturesTest, TheInsertCommandAsksForAFileAndRemembersItsFolder)
{
    const QString picture = WritePicture("chosen", "p.png", Qt::red);
    ScriptedAsker asker;
    // Answers are used in order: the empty path stands for a dialog closed without a choice and
    // must insert nothing, the second picks the picture.
    asker.AnswerFile(QStringLiteral("InsertPicture"), QString());
    asker.AnswerFile(QStringLiteral("InsertPicture"), picture);
    emit mBox->SignalInsertImage();
    EXPECT_TRUE(PictureNames(*mBox).isEmpty());
    emit mBox->SignalInsertImage();
    EXPECT_EQ(PictureNames(*mBox), QStringList { "images/p.png" });
    const QList<ScriptedAsker::Request> requests = asker.RequestsOf(QStringLiteral("InsertPicture"));
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(
        requests.at(0).mFile.mFilter, "*.bmp *.gif *.ico *.jpg *.jpeg *.png *.svg *.tiff *.wbmp *.webp");
    // The remembered value is the full path of the picked file.
    EXPECT_EQ(GetApplicationPaths().GetImageDocumentsPath(), picture);
}

// Saved text boxes from received files: nothing outside the staging folder is read or named again.
TEST_F(TextBoxPicturesTest, StoredNamesOutsideTheExperimentShowNothing)
{
    // A real, readable picture, so a null result below means the name was refused and not that the
    // file was absent.
    const QString outside = WritePicture("secret", "p.png", Qt::red);
    // From the staging folder, "images/.." leads back to it and the next ".." to its parent. Both
    // temporary folders lie there side by side, so the path ends at the real picture.
    const QString escape = "images/../../" + QDir(mOutside.path()).dirName() + "/secret/p.png";
    // The link's name is an ordinary one within "images"; only its target lies outside.
    QFile::link(outside, Staged("images/link.png"));
    struct Case
    {
        const char* mName;
        QString mFileName;
        QString mSource;
    };
    // In the first six cases the Resource and the text agree. In the last three the Resource names
    // a file that does not exist, so only the HTML could lead to the other one.
    const Case cases[] = {
        { "climbing out", "images/../../etc/passwd", "images/../../etc/passwd" },
        { "climbing out to a picture", escape, escape },
        { "absolute", outside, outside },
        { "backslashes climbing out", "images\\..\\..\\x.png", "images\\..\\..\\x.png" },
        { "another folder", "data/p.png", "data/p.png" },
        { "a link", "images/link.png", "images/link.png" },
        { "only in the HTML", "images/none.png", "/etc/hosts" },
        { "remote in the HTML", "images/none.png", "http://example.invalid/p.png" },
        { "local URL in the HTML", "images/none.png", "file://" + outside },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        QDomDocument document;
        QDomElement element = ElementNaming(document, c.mFileName, "a<img src=\"" + c.mSource + "\" />b");
        VNTextEdit box;
        box.Load(element);
        // Looked up by the exact name in the text, as the document itself would ask for it.
        EXPECT_TRUE(Shown(box, c.mSource).isNull());
        QDomDocument again;
        QDomElement parent = again.createElement(QStringLiteral("WorkbookItem"));
        again.appendChild(parent);
        box.Save(parent);
        EXPECT_TRUE(parent.firstChildElement().firstChildElement("Resource").isNull());
    }
}

TEST_F(TextBoxPicturesTest, BackslashedNamesOfOlderFilesFindTheirPicture)
{
    WritePicture("red", "a.png", Qt::red);
    // Copied straight into staging, bypassing InsertPictureFile(), so that only Load() can connect
    // the name with the file.
    ASSERT_TRUE(QFile::copy(Outside("red/a.png"), Staged("images/a.png")));
    QDomDocument document;
    VNTextEdit box;
    QDomElement element = ElementNaming(document, "images\\a.png", "<img src=\"images\\a.png\" />");
    box.Load(element);
    // The text keeps its backslash, so the picture must be found under that spelling.
    EXPECT_EQ(ShownColour(box, "images\\a.png"), QColor(Qt::red));
    QDomDocument again;
    QDomElement parent = again.createElement(QStringLiteral("WorkbookItem"));
    again.appendChild(parent);
    box.Save(parent);
    // Saving writes the forward slash form, "images\a.png" becoming "images/a.png".
    EXPECT_EQ(parent.firstChildElement().firstChildElement("Resource").attribute("FileName"), "images/a.png");
}

} // namespace
