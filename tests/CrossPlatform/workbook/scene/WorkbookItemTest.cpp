/*
 * Exercises a workbook item on a page's scene: undoable moves, loading from and saving to XML,
 * tool bar visibility, dragging, and painting under a clip. Most tests put a VNTestBox display on
 * the fixture's mScene and act through the scene or the item, then read geometry, attributes or
 * pixels back. Geometry changes run between a Begin and an End call, and End hands out the command
 * for the undo stack. That stack is one shared instance, so a test that checks its index empties
 * it first. The two painting tests compare pictures drawn with and without a clip, since an item
 * may skip its frame when none of it is exposed.
 */
#include "tests/CrossPlatform/workbook/scene/SceneFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDomNamedNodeMap>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QMimeData>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QUndoCommand>

#include <memory>

namespace {

TEST_F(SceneTest, AMoveIsOneUndoStepAndAMoveBackPushesNothing)
{
    WorkbookItem* item = mScene->AddDisplay(VNTestBox::ClassName);
    mScene->SetItemGeometry(item, QRectF(100, 100, 200, 150));
    const QRectF start = item->geometry();
    // Placing the item above may have left steps behind. The index of 1 expected below counts from
    // an empty stack.
    ZUndoStack::Instance()->Clear();

    // Begin notes the geometry to return to; SetItemGeometry then moves the item at once. End
    // builds the command but does not push it, so the caller has to.
    item->BeginGeometryChange(0);
    mScene->SetItemGeometry(item, start.translated(40, 0));
    QUndoCommand* command = item->EndGeometryChange();
    ASSERT_NE(command, nullptr);
    ZUndoStack::Instance()->Push(command);
    // The item already stood at +40 when its command was pushed. Pushing must leave it there and
    // not shift it again to +80.
    EXPECT_EQ(item->geometry(), start.translated(40, 0));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(item->geometry(), start);
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(item->geometry(), start.translated(40, 0));

    // The item starts this change at +40, goes back to start and returns to +40. Only the geometry
    // at Begin and at End counts, so the two steps between them yield no command.
    item->BeginGeometryChange(0);
    mScene->SetItemGeometry(item, start);
    mScene->SetItemGeometry(item, start.translated(40, 0));
    EXPECT_EQ(item->EndGeometryChange(), nullptr);
    // End without Begin hands out nothing either.
    EXPECT_EQ(item->EndGeometryChange(), nullptr);
}

TEST_F(SceneTest, AGeometryCommandOfAnItemThatHasGoneDoesNothing)
{
    WorkbookItem* item = mScene->AddDisplay(VNTestBox::ClassName);
    item->BeginGeometryChange(1);
    mScene->SetItemGeometry(item, QRectF(20, 20, 100, 100));
    // This command never reaches the undo stack, so the test owns it and has to delete it. It also
    // outlives the item it refers to.
    std::unique_ptr<QUndoCommand> command(item->EndGeometryChange());
    ASSERT_NE(command, nullptr);
    mScene->RemoveItem(item); // the scene's reference was the last one
    // There is nothing left to compare. The test passes if neither call touches the item that was
    // destroyed with its last reference.
    command->undo();
    command->redo();
}

// Onto the page, not into its content: a layout's panes reach into the margins.
TEST_F(SceneTest, LoadedItemGeometryIsClampedOntoThePage)
{
    // mPosition and mSize hold raw attribute text that is pasted into the XML, so a case can hold
    // values that are no numbers, or no attributes at all.
    struct Case
    {
        const char* mName;
        const char* mPosition;
        const char* mSize;
    };
    // Positions and sizes are shares of the page. In the last case 0.9 + 0.5 would end at 1.4 page
    // widths, and a height of 3 would be three pages, unless loading cuts them down.
    const Case cases[] = {
        { "huge and negative", "X='1e300' Y='0.1'", "Width='-5' Height='0.5'" },
        { "a layout's pane at the page's corner", "X='0' Y='0'", "Width='0.5' Height='0.5'" },
        { "not numbers", "X='abc' Y='nan'", "Width='inf' Height=''" },
        { "missing", "", "" },
        { "beyond one", "X='0.9' Y='0.9'", "Width='0.5' Height='3'" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Each case gets a scene of its own, so the single item expected after loading is the one
        // from this case's XML.
        auto scene = MakeScene(QSizeF(1000, 700));
        const QRectF sheet = scene->sceneRect();
        QDomDocument doc;
        QDomElement page = ParsePage(doc,
            QStringLiteral("<P><WorkbookItem GUID='VNTestBox'><Position %1/><Size %2/></WorkbookItem></P>")
                .arg(QLatin1String(c.mPosition), QLatin1String(c.mSize)));
        scene->Load(page);
        ASSERT_EQ(scene->GetItems().size(), 1);
        const QRectF g = scene->GetItems()[0]->geometry();
        // A comparison with NaN is false, so a geometry with NaN in its position or size fails
        // here just as one that sticks out of the page does.
        EXPECT_TRUE(g.left() >= sheet.left() && g.top() >= sheet.top() && g.right() <= sheet.right()
            && g.bottom() <= sheet.bottom() && g.width() >= 0 && g.height() >= 0)
            << g.x() << " " << g.y() << " " << g.width() << " " << g.height();
    }
}

TEST_F(SceneTest, TheStandardItemSavesItsKeysInOrderWithTrueFalseFlags)
{
    WorkbookItem* item = mScene->AddDisplay(VNTestBox::ClassName);
    // These two flags are set by hand, while ToolBarPinned and ShowFrame keep what a newly added
    // display has. Together they show both spellings, TRUE and FALSE.
    item->SetHideToolBarWhenLocked(true);
    item->SetShowTitle(false);
    QDomDocument doc;
    const QDomElement page = SavePage(*mScene, doc);
    const QDomElement saved = page.firstChildElement(QStringLiteral("WorkbookItem"));
    EXPECT_EQ(saved.attribute("GUID"), "VNTestBox");
    EXPECT_EQ(saved.attribute("ToolBarPinned"), "FALSE");
    EXPECT_EQ(saved.attribute("ShowFrame"), "TRUE");
    EXPECT_EQ(saved.attribute("TitleVisible"), "FALSE");
    EXPECT_EQ(saved.attribute("ToolBarHiddenWhenLocked"), "TRUE");
    EXPECT_EQ(saved.attribute("ZValue").toDouble(), item->zValue());
    // The order of the child elements is part of the saved format, so the tags are collected in
    // document order and compared as a list. The last one is named after the display's class and
    // not after a property.
    QStringList children;
    for (QDomElement child = saved.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child.tagName();
    EXPECT_EQ(children,
        (QStringList { "BackgroundColor", "FrameColor", "Position", "Size", "DataOptions", "DisplayTitle",
            "VNTestBox" }));
    const QDomElement frame = saved.firstChildElement("FrameColor");
    EXPECT_EQ(frame.attribute("R"), "17");
    EXPECT_EQ(frame.attribute("A"), "255");

    // Absent flags read as false; an absent z-value keeps the scene's.
    auto loaded = MakeScene(QSizeF(1000, 700));
    // The element has neither attributes nor children, so what the item reports afterwards comes
    // from how loading treats absent values.
    QDomDocument bare;
    QDomElement barePage = ParsePage(bare, "<P><WorkbookItem GUID='VNTestBox'/></P>");
    loaded->Load(barePage);
    WorkbookItem* plain = loaded->GetItems()[0];
    // A display added through AddDisplay saved ShowFrame as TRUE above. Loading must not fall back
    // to that when the attribute is absent.
    EXPECT_FALSE(plain->GetDrawBorder());
    EXPECT_FALSE(plain->GetShowTitle());
    EXPECT_FALSE(plain->GetFloatingToolBar());
    EXPECT_FALSE(plain->GetHideToolBarWhenLocked());
    EXPECT_EQ(plain->zValue(), 0);
}

TEST_F(SceneTest, TheToolBarHidesOnALockedPageOnlyWhenAskedTo)
{
    WorkbookItem* item = mScene->AddDisplay(VNTestBox::ClassName);
    struct Case
    {
        bool mLocked;
        bool mHide;
        bool mShows;
    };
    // All four combinations of the two flags: the tool bar is refused only where the page is
    // locked and the item asks for hiding.
    const Case cases[]
        = { { false, false, true }, { false, true, true }, { true, false, true }, { true, true, false } };
    // One item goes through all the cases, so the answer has to follow the current flags and not
    // those of an earlier round.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mLocked << c.mHide);
        mScene->SetLocked(c.mLocked);
        item->SetHideToolBarWhenLocked(c.mHide);
        EXPECT_EQ(item->MayShowToolBar(), c.mShows);
    }
}

// A size within the bound stays as it is. For 1e9 x 5e8 the long side becomes 2048 and the 2:1
// ratio gives 1024. For 100 x 1e7 the same scaling would leave a width of about 0.02, so only the
// height is checked there. Negative and zero sides end as 1, which keeps the image valid.
TEST(WorkbookItemDragTest, TheDragImageKeepsItsLongSideWithinBounds)
{
    EXPECT_EQ(WorkbookItem::DragImageSize(QSizeF(300, 200)), QSize(300, 200));
    EXPECT_EQ(WorkbookItem::DragImageSize(QSizeF(1e9, 5e8)), QSize(2048, 1024));
    EXPECT_EQ(WorkbookItem::DragImageSize(QSizeF(100, 1e7)).height(), 2048);
    EXPECT_EQ(WorkbookItem::DragImageSize(QSizeF(-5, 0)), QSize(1, 1));
}

} // namespace

namespace {

TEST_F(SceneTest, APressAndMoveOnAnItemStartsItsDragWithTheItemAndOffset)
{
    WorkbookItem* item = mScene->AddDisplay(VNTestBox::ClassName);
    ScriptedAsker asker;
    // The answer has to be in place before the events go out, because sendEvent delivers them at
    // once and the drag is requested inside that call. IgnoreAction stands for a drag that nobody
    // accepted.
    asker.AnswerDrag(QStringLiteral("WorkbookItemDrag"), Qt::IgnoreAction);
    // Below the title, which takes its presses for editing.
    const QPointF press = item->geometry().topLeft() + QPointF(30, 80);

    // The events go straight to the scene without a view, so the fields a view would fill in, such
    // as the scene position and the position of the press, are set by hand.
    QGraphicsSceneMouseEvent down(QEvent::GraphicsSceneMousePress);
    down.setButton(Qt::LeftButton);
    down.setButtons(Qt::LeftButton);
    down.setScenePos(press);
    down.setButtonDownScenePos(Qt::LeftButton, press);
    QCoreApplication::sendEvent(mScene.get(), &down);
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    // A move has no button of its own, only the set of buttons held down. It goes 40 units to the
    // right, well over Qt's default drag distance of 10 pixels.
    move.setButtons(Qt::LeftButton);
    move.setButtonDownScenePos(Qt::LeftButton, press);
    move.setScenePos(press + QPointF(40, 0));
    QCoreApplication::sendEvent(mScene.get(), &move);
    ASSERT_EQ(asker.RequestsOf(QStringLiteral("WorkbookItemDrag")).size(), 1);

    // The payload names the item and the press offset; the picture has the item's size.
    std::unique_ptr<QMimeData> data(item->MakeItemDragMimeData(press));
    // The fields have to be read in the order and with the types they were written in: a 64-bit
    // integer, then two doubles. QDataStream carries no field names, so a change on one side has
    // to be made on the other.
    QDataStream stream(data->data(QStringLiteral("WorkbookItemDragInfo")));
    qint64 address = 0;
    double x = 0;
    double y = 0;
    stream >> address >> x >> y;
    // The item travels as its address, so the payload has a meaning only inside this process and
    // while the item lives.
    EXPECT_EQ(address, static_cast<qint64>(reinterpret_cast<quintptr>(item)));
    // The offset counts from the item's top left corner and not from the scene's origin, so it is
    // the (30, 80) added to form press.
    EXPECT_EQ(QPointF(x, y), QPointF(30, 80));
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), item->geometry().size().toSize());
}

// A repaint of part of an item, at the scales and offsets a page view draws it at, gives the pixels of
// the whole item drawn and clipped to that part: the frame is left out only where none of it shows.
TEST_F(SceneTest, ARepaintOfPartOfAnItemDrawsWhatTheWholeItemDrawsThere)
{
    WorkbookItem* item = PlaceBox(QRectF(0, 0, 60, 40));
    ASSERT_NE(item, nullptr);
    // Without a border there would be no frame to leave out, and the comparison would prove
    // nothing about it.
    ASSERT_TRUE(item->GetDrawBorder());
    const QStyleOptionGraphicsItem option;
    // Painted over a white picture, the exposed region as a widget's repaint gives it (the engine's
    // own clip) or as a clip of the painter's (which never leaves the frame out).
    const auto picture = [&](double scale, const QPointF& offset, const QRect& exposed, bool repaint) {
        // Large enough for the biggest case: at scale 3 and offset 10.3 the item ends at 10.3 +
        // 180 = 190.3, which leaves room for the strips outside its right edge.
        QImage image(220, 160, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        if (repaint)
            image.paintEngine()->setSystemClip(QRegion(exposed));
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        if (!repaint)
            painter.setClipRect(exposed);
        // Translating before scaling keeps the offset in device pixels. A point x of the item
        // lands at offset + scale * x, for example 10.3 + 1.5 * 60 = 100.3.
        painter.translate(offset);
        painter.scale(scale, scale);
        item->paint(&painter, &option, nullptr);
        painter.end();
        // The clip belongs to the image's engine and not to the painter, so it stays after end()
        // and is taken off before the image is handed out.
        image.paintEngine()->setSystemClip(QRegion());
        return image;
    };
    // Scale 1.5 and the offset (10.3, 7.6) put edges between pixels, where antialiasing spreads
    // the frame over neighbours. A frame left out too early would show there.
    for (double scale : { 1.0, 1.5, 2.0, 3.0 }) {
        for (const QPointF& offset : { QPointF(10, 10), QPointF(10.3, 7.6) }) {
            // Used only to place the strips, so rounding is good enough: (10.3, 7.6) becomes (10,
            // 8).
            const QRect area(QPointF(offset).toPoint(), (QSizeF(60, 40) * scale).toSize());
            // Thin strips swept across each edge of the item, from outside to well inside.
            for (int step = -4; step <= 8; ++step) {
                // One strip for each edge. At step -4 the left strip covers the columns 4 and 3
                // pixels outside the area, at step 8 the columns 8 and 9 pixels inside.
                const QRect strips[] = { QRect(area.left() + step, area.top() + 5, 2, 8),
                    QRect(area.left() + 6, area.top() + step, 8, 2),
                    QRect(area.right() - step, area.top() + 9, 2, 8),
                    QRect(area.left() + 12, area.bottom() - step, 8, 2) };
                for (const QRect& strip : strips) {
                    EXPECT_EQ(picture(scale, offset, strip, true), picture(scale, offset, strip, false))
                        << "scale " << scale << " at " << offset.x() << "," << offset.y() << ", strip "
                        << strip.x() << "," << strip.y() << " " << strip.width() << "x" << strip.height();
                }
            }
        }
    }
}

// A repaint of a region of many rectangles (what a page's view gathers from several displays' updates)
// draws, inside the region, the pixels of the whole item drawn without any clip, and nothing outside it;
// also where the painter's window shifts the item by whole pixels, as a view's redirection does.
TEST_F(SceneTest, ARepaintOfARegionDrawsThePixelsOfTheWholeItemInsideItAndNothingElse)
{
    WorkbookItem* item = PlaceBox(QRectF(0, 0, 60, 40));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->GetDrawBorder());
    const QStyleOptionGraphicsItem option;
    const QSize pictureSize(240, 180);
    const auto picture
        = [&](double scale, const QPointF& offset, const QPoint& shift, const QRegion& exposed) {
              QImage image(pictureSize, QImage::Format_ARGB32_Premultiplied);
              image.fill(Qt::white);
              // An empty region stands for no clip at all and not for nothing exposed. The
              // reference picture below is made that way.
              if (!exposed.isEmpty())
                  image.paintEngine()->setSystemClip(exposed);
              QPainter painter(&image);
              painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
              // The window has the picture's size, so it moves the drawing without scaling it.
              // With shift (7, 3) the logical point (-7, -3) falls on pixel (0, 0), and (10, 10)
              // on (17, 13).
              painter.setWindow(QRect(-shift, pictureSize));
              painter.translate(offset);
              painter.scale(scale, scale);
              // A brush left by an item painted before must not fill the frame.
              painter.setBrush(Qt::red);
              item->paint(&painter, &option, nullptr);
              painter.end();
              image.paintEngine()->setSystemClip(QRegion());
              return image;
          };
    for (double scale : { 0.923, 1.0, 1.5, 3.0 }) {
        for (const QPointF& offset : { QPointF(10, 10), QPointF(10.3, 7.6) }) {
            for (const QPoint& shift : { QPoint(0, 0), QPoint(7, 3) }) {
                // The aligned rectangle takes in pixels that are only partly covered. At scale 1,
                // offset 10.3 and shift 7 the item spans 17.3 to 77.3, so the area runs over
                // columns 17 to 77.
                const QRect area = QRectF(offset + shift, QSizeF(60, 40) * scale).toAlignedRect();
                const QRect inside = area.adjusted(8, 8, -8, -8);
                // An update of the insides reaching one side, one of the whole width, two displays'
                // updates side by side, corners only, and one that holds the whole item.
                const QRegion regions[] = {
                    QRegion(area.left() - 3, inside.top(), 20, 12)
                        + QRegion(inside.left() + 10, inside.top(), 6, 30),
                    QRegion(area.left() - 3, inside.top() + 4, area.width() + 6, 9),
                    QRegion(area.left() - 2, area.top() - 3, 14, area.height() + 6)
                        + QRegion(area.right() - 5, area.top() + 2, 30, 12) + QRegion(inside),
                    QRegion(area.left() - 2, area.top() - 2, 5, 5)
                        + QRegion(area.right() - 2, area.bottom() - 2, 5, 5),
                    QRegion(area.adjusted(-4, -4, 4, 4)),
                };
                // Drawn once for each scale, offset and shift, then used as the reference for all
                // the regions.
                const QImage whole = picture(scale, offset, shift, QRegion());
                for (const QRegion& exposed : regions) {
                    const QImage part = picture(scale, offset, shift, exposed);
                    int wrong = 0;
                    QPoint first(-1, -1);
                    for (int y = 0; y < pictureSize.height(); ++y) {
                        for (int x = 0; x < pictureSize.width(); ++x) {
                            // Inside the region the pixel has to match the unclipped picture;
                            // outside it has to keep the white the image was filled with.
                            const QRgb expected
                                = exposed.contains(QPoint(x, y)) ? whole.pixel(x, y) : qRgb(255, 255, 255);
                            // wrong goes up only on a mismatch, and the old value of 0 lets just
                            // the first one set the position. The scan runs row by row, so this is
                            // the topmost wrong pixel.
                            if (part.pixel(x, y) != expected && wrong++ == 0)
                                first = QPoint(x, y);
                        }
                    }
                    // One check for the whole picture, since a check for each of its 43200 pixels
                    // could flood the output.
                    EXPECT_EQ(wrong, 0)
                        << "scale " << scale << " at " << offset.x() << "," << offset.y() << " shifted "
                        << shift.x() << "," << shift.y() << ", region of " << exposed.rectCount()
                        << " rectangles: first at " << first.x() << "," << first.y();
                }
            }
        }
    }
}

} // namespace
