/*
 * Exercises a picture element on a page: getting a picture by click, drop or call, keeping a copy
 * in the staging folder, undoing, saving, loading and painting. The source pictures are written
 * outside the staging folder, and an accepted one is known from then on by a name below images/,
 * which Save writes and Load reads back. Dialog requests are answered by a ScriptedAsker, whose
 * recorded requests show whether a click asked. The host item records whether the element last
 * reported itself as empty.
 */
#include "tests/CrossPlatform/pages/PagesFixture.h"
#include "tests/CrossPlatform/pages/TextEditFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/pages/VNImageElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

namespace {

// The picture element on a page scene, over the staging folder of the text box tests.
class ImageElementTest : public TextEditTest
{
protected:
    void SetUp() override
    {
        TextEditTest::SetUp();
        mElement = new VNImageElement;
        mScene.addItem(mElement);
        mElement->setGeometry(QRectF(0, 0, 200, 100));
        mElement->SetItemContent(&mHost);
        // Painting would size the element to its picture; the tests keep it where they put it.
        mElement->paint(&mPainter, nullptr, nullptr);
        mElement->setGeometry(QRectF(0, 0, 200, 100));
    }
    void TearDown() override
    {
        // The element takes itself off the scene as it is destroyed; the scene and the host it was
        // given are members and still exist at this point.
        delete mElement;
        TextEditTest::TearDown();
    }
    // Takes a point in the element's own coordinates and sends the events straight to it. The
    // scene does not search for the item under the point, so a click just outside the rectangle
    // arrives as well.
    void Click(const QPointF& point, Qt::MouseButton button = Qt::LeftButton)
    {
        for (const QEvent::Type type :
            { QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease }) {
            QGraphicsSceneMouseEvent event(type);
            event.setScenePos(mElement->mapToScene(point));
            event.setPos(point);
            event.setButton(button);
            event.setButtons(
                type == QEvent::GraphicsSceneMousePress ? Qt::MouseButtons(button) : Qt::NoButton);
            mScene.sendEvent(mElement, &event);
        }
    }
    bool Drop(QMimeData& data)
    {
        QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
        event.setMimeData(&data);
        event.setProposedAction(Qt::CopyAction);
        // Events start out accepted; clearing this makes the result say whether the element itself
        // accepted the drop.
        event.setAccepted(false);
        mScene.sendEvent(mElement, &event);
        return event.isAccepted();
    }
    static QStringList StagedImages(const QString& folder)
    {
        return QDir(folder + QStringLiteral("/images")).entryList(QDir::Files, QDir::Name);
    }
    // Source and target rectangles are equal, so pixel x, y of the result shows scene point x, y,
    // and what no item paints stays white.
    QImage Render(const QSize& size)
    {
        QImage page(size, QImage::Format_ARGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        mScene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
        return page;
    }

    // The canvas must stand before the painter: members are built in this order and destroyed in
    // reverse, so the painter ends before its image goes.
    QImage mCanvas { 1, 1, QImage::Format_ARGB32 };
    QPainter mPainter { &mCanvas };
    QGraphicsScene mScene;
    RecordingHostItem mHost;
    VNImageElement* mElement = nullptr;
};

TEST_F(ImageElementTest, OnlyALeftClickNearTheRectangleWithoutAPictureOpensTheDialog)
{
    const QString picture = WritePicture("red", "a.png", Qt::red);
    ScriptedAsker asker;
    // Unscripted requests fail the test: these clicks must not ask.
    Click(QPointF(100, 50), Qt::RightButton);
    // Two units to the right of the 200 wide element and 1.5 above it are too far away, while 0.5
    // beyond the edge still counts further down.
    Click(QPointF(202, 50));
    Click(QPointF(100, -1.5));
    EXPECT_TRUE(asker.Requests().isEmpty());

    asker.AnswerFile(QStringLiteral("OpenPicture"), picture);
    Click(QPointF(200.5, 50));
    EXPECT_EQ(asker.Requests().size(), 1);
    EXPECT_EQ(mElement->GetFileName(), "images/a.png");
    EXPECT_FALSE(mElement->GetPicture().isNull());
    EXPECT_EQ(mHost.mEmpty.last(), false);
    // The same place asks nothing now that the element has a picture: the number of requests stays
    // 1.
    Click(QPointF(100, 50));
    EXPECT_EQ(asker.Requests().size(), 1);
}

TEST_F(ImageElementTest, UndoingTheFirstPictureBringsThePlaceholderBack)
{
    ZListType stretch = mElement->GetScaleOption();
    // Sets an option other than a new element's 1 before the picture comes. After the undo the
    // index is 1 and not 0, so taking back the first picture also resets the option.
    stretch.SetIndex(0);
    mElement->SetScaleOption(stretch);
    ASSERT_TRUE(mElement->LoadImage(WritePicture("red", "a.png", Qt::red), true, true));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(mElement->GetPicture().isNull());
    EXPECT_EQ(mElement->GetScaleOption().GetIndex(), 1);
    EXPECT_EQ(mElement->GetPlaceholderText(), ZResourceManager::GetString(10135));
    EXPECT_EQ(mHost.mEmpty.last(), true);
    ZUndoStack::Instance()->Redo();
    EXPECT_FALSE(mElement->GetPicture().isNull());
    EXPECT_EQ(mElement->GetFileName(), "images/a.png");
    ScriptedAsker asker;
    ZUndoStack::Instance()->Undo();
    // An empty file name stands for a cancelled dialog; what counts is that the click asks again
    // once the picture is undone.
    asker.AnswerFile(QStringLiteral("OpenPicture"), QString());
    Click(QPointF(100, 50));
    EXPECT_EQ(asker.Requests().size(), 1);
}

TEST_F(ImageElementTest, TwoPicturesOfOneNameFromTwoFoldersKeepTheirOwnAfterReopening)
{
    VNImageElement other;
    ASSERT_TRUE(mElement->LoadImage(WritePicture("red", "a.png", Qt::red), true, true));
    ASSERT_TRUE(other.LoadImage(WritePicture("blue", "a.png", Qt::blue), true, true));
    // The name a.png is already taken in the staging folder, so the second picture gets a number
    // instead of overwriting the first.
    EXPECT_EQ(other.GetFileName(), "images/a-1.png");
    for (VNImageElement* element : { mElement, &other }) {
        QDomDocument document;
        QDomElement parent = document.createElement(QStringLiteral("WorkbookItem"));
        document.appendChild(parent);
        element->Save(parent);
        QDomElement saved = parent.firstChildElement(QStringLiteral("VNImageElement"));
        EXPECT_EQ(saved.firstChildElement("ScaleOption").attribute("Index"), "1");
        // Older files name the picture with backslashes.
        saved.setAttribute(QStringLiteral("FileName"), saved.attribute("FileName").replace('/', '\\'));
        VNImageElement loaded;
        loaded.Load(saved);
        EXPECT_EQ(loaded.GetFileName(), element->GetFileName());
        // Both pictures came from files named a.png, so the colour is what shows that each element
        // got its own back.
        EXPECT_EQ(loaded.GetPicture().toImage().pixelColor(0, 0),
            element == mElement ? QColor(Qt::red) : QColor(Qt::blue));
    }
}

TEST_F(ImageElementTest, AFailedCopyKeepsTheOldPicture)
{
    ASSERT_TRUE(mElement->LoadImage(WritePicture("red", "a.png", Qt::red), true, true));
    const QString blue = WritePicture("blue", "b.png", Qt::blue);
    // Makes way for a plain file named images, so that the copy has no folder to go to. This also
    // deletes the staged a.png: the red picture checked below is the one the element holds in
    // memory.
    ASSERT_TRUE(QDir(Staged("images")).removeRecursively());
    QFile blocker(Staged("images"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(mElement->LoadImage(blue, true, true));
    EXPECT_EQ(mElement->GetFileName(), "images/a.png");
    EXPECT_EQ(mElement->GetPicture().toImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
}

TEST_F(ImageElementTest, HostileStoredNamesReadNothingOutsideTheExperiment)
{
    // A real, readable picture, so an empty result for its path means that the name was refused
    // and not that the file was missing.
    const QString outside = WritePicture("secret", "p.png", Qt::red);
    for (const QString& name : { QStringLiteral("images/../../etc/passwd"), outside,
             "images/../../" + QDir(mOutside.path()).dirName() + "/secret/p.png",
             QStringLiteral("data/p.png") }) {
        SCOPED_TRACE(name.toStdString());
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("VNImageElement"));
        element.setAttribute(QStringLiteral("FileName"), name);
        VNImageElement loaded;
        loaded.Load(element);
        EXPECT_TRUE(loaded.GetPicture().isNull());
    }
}

// Drops from other programs: none writes outside the staging folder or changes the element, unless
// it brings a readable picture.
TEST_F(ImageElementTest, DropsFromOtherProgramsWriteOnlyIntoTheExperiment)
{
    const QString victim = Outside("notes.txt");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    QImage green(5, 5, QImage::Format_ARGB32);
    green.fill(Qt::green);
    struct Case
    {
        const char* mName;
        QList<QUrl> mUrls;
        bool mWithImage;
        QByteArray mImageBytes;
        QString mText;
    };
    const Case cases[] = {
        { "remote URL", { QUrl("http://example.invalid/a.png") }, false, {}, {} },
        { "relative URL", { QUrl("images/a.png") }, false, {}, {} },
        { "system file", { QUrl::fromLocalFile("/etc/passwd") }, false, {}, {} },
        { "image bytes that do not decode", {}, false, QByteArray("not a png"), {} },
        { "text without a file", {}, false, {}, QStringLiteral("/etc/passwd") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        QMimeData data;
        // Set only when given, so that the data lacks the format altogether instead of offering an
        // empty one.
        if (!c.mUrls.isEmpty())
            data.setUrls(c.mUrls);
        if (!c.mImageBytes.isEmpty())
            data.setData(QStringLiteral("image/png"), c.mImageBytes);
        if (!c.mText.isEmpty())
            data.setText(c.mText);
        // Both ways in are tried, the drop event and the direct call, and neither may bring a
        // picture.
        EXPECT_FALSE(Drop(data));
        EXPECT_FALSE(mElement->ApplyDroppedData(&data));
        EXPECT_TRUE(mElement->GetPicture().isNull());
    }
    // Image data with a URL naming an existing file: the file stays, the picture arrives as a new PNG.
    for (const QUrl& url : { QUrl("http://example.invalid/x.png"), QUrl::fromLocalFile(victim) }) {
        QMimeData data;
        data.setUrls({ url });
        data.setImageData(green);
        VNImageElement element;
        ASSERT_TRUE(element.ApplyDroppedData(&data));
        // The name is a new one and is not taken from the URL, which names x.png or notes.txt.
        EXPECT_TRUE(element.GetFileName().startsWith("images/image"));
        QDomDocument document;
        QDomElement parent = document.createElement(QStringLiteral("WorkbookItem"));
        element.Save(parent);
        VNImageElement loaded;
        QDomElement saved = parent.firstChildElement();
        loaded.Load(saved);
        EXPECT_EQ(loaded.GetPicture().toImage().pixelColor(0, 0), QColor(Qt::green));
    }
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep me");
    // One staged file for each of the two rounds above; the refused drops left none.
    EXPECT_EQ(StagedImages(mStaging.path()).size(), 2);
    EXPECT_EQ(QDir(mOutside.path()).entryList(QDir::Files), QStringList { "notes.txt" });
}

TEST_F(ImageElementTest, ADroppedPictureFileIsStagedAndOneStep)
{
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(WritePicture("red", "dropped.png", Qt::red)) });
    EXPECT_TRUE(VNImageElement::CanReadDroppedImage(&data));
    EXPECT_TRUE(Drop(data));
    EXPECT_EQ(mElement->GetFileName(), "images/dropped.png");
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
    EXPECT_EQ(StagedImages(mStaging.path()), QStringList { "dropped.png" });
}

TEST_F(ImageElementTest, ThePageShowsThePlaceholderThenThePictureCutAtTheRight)
{
    const QImage before = Render(QSize(200, 100));
    // value() is 255 for white, so four white pixels give 1020; a smaller sum means that something
    // darker touches the centre.
    EXPECT_LT(before.pixelColor(100, 50).value() + before.pixelColor(99, 50).value()
            + before.pixelColor(101, 50).value() + before.pixelColor(100, 49).value(),
        4 * 255)
        << "the placeholder text crosses the centre";

    // A wide picture, left half red and right half blue, in a tall element.
    QImage wide(200, 50, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    // The temporary painter is gone at the end of the statement, so the drawing is finished before
    // the picture is saved.
    QPainter(&wide).fillRect(100, 0, 100, 50, Qt::blue);
    const QString path = Outside("wide.png");
    ASSERT_TRUE(wide.save(path, "PNG"));
    ScriptedAsker asker;
    asker.AnswerFile(QStringLiteral("OpenPicture"), path);
    Click(QPointF(50, 50));
    ASSERT_FALSE(mElement->GetPicture().isNull());
    ZListType expanding = mElement->GetScaleOption();
    expanding.SetIndex(VNImageElement::KeepAspectRatioByExpanding);
    mElement->SetScaleOption(expanding);
    mElement->paint(&mPainter, nullptr, nullptr);
    // The element is never larger than its picture; a narrow one is taller than the picture's shape.
    mElement->setGeometry(QRectF(0, 0, 40, 50));

    // Covering 40 x 50 from the top left keeps the picture's 200 x 50, cut at the right: only red shows.
    const QImage after = Render(QSize(200, 120));
    EXPECT_EQ(after.pixelColor(1, 1), QColor(Qt::red));
    // A picture centred instead of cut at the right would show its columns 80 to 119 here, and x
    // 38 would fall on column 118, which is blue.
    EXPECT_EQ(after.pixelColor(38, 48), QColor(Qt::red));
    // Beyond the element, which ends at x 40: the rest of the picture's width must not spill over.
    EXPECT_EQ(after.pixelColor(45, 25), QColor(Qt::white));
    EXPECT_EQ(after.pixelColor(150, 25), QColor(Qt::white));
}

// Every picture format that the file dialog offers and Qt can write shows; TIFF, WBMP and WebP come
// from the image formats plugins.
TEST_F(ImageElementTest, PicturesOfEveryWritableOfferedFormatShow)
{
    for (const char* format : { "bmp", "ico", "jpg", "png", "tiff", "wbmp", "webp" }) {
        SCOPED_TRACE(format);
        const QString path = Outside(QStringLiteral("formats/picture.%1").arg(QLatin1String(format)));
        QDir().mkpath(Outside(QStringLiteral("formats")));
        QImage image(8, 8, QImage::Format_ARGB32);
        // Black comes through lossy compression and two-colour formats nearly unchanged; the check
        // below allows values up to 31 instead of comparing exactly.
        image.fill(Qt::black);
        ASSERT_TRUE(image.save(path, format));
        VNImageElement chosen;
        ASSERT_TRUE(chosen.LoadImage(path, false, true));
        EXPECT_TRUE(chosen.GetFileName().endsWith(QLatin1String(format)));
        // And again from the experiment's own copy, as a reopened file reads it.
        VNImageElement reopened;
        ASSERT_TRUE(reopened.LoadImage(chosen.GetFileName(), false, false));
        const QImage shown = reopened.GetPicture().toImage();
        ASSERT_EQ(shown.size(), QSize(8, 8));
        EXPECT_LT(shown.pixelColor(4, 4).value(), 32);
    }
}

TEST_F(ImageElementTest, TheClassNameMakesAPictureElement)
{
    // The registry returns a plain QObject, which the unique_ptr takes over. qobject_cast gives
    // null both for null and for an object of another class, so the ASSERT covers a missing and a
    // wrong creator alike.
    std::unique_ptr<QObject> made(NamedCreatorRegistry::Instance().Create(QStringLiteral("VNImageElement")));
    auto* element = qobject_cast<VNImageElement*>(made.get());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetScaleOption().GetIndex(), 1);
    EXPECT_EQ(element->GetScaleOption().GetNames().size(), 3);
}

} // namespace
