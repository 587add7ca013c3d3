/*
 * Drives the overlay's graphics primitives in a scene and checks what they raise, where they end
 * up and what they draw. Mouse, key and context-menu events are built by hand and sent to the
 * scene, which passes them to the items, while a Recorder hooked to the primitives' events
 * collects what comes back. The overlay is both parent and appearance provider for most
 * primitives, so sizes and colours are set on it before a primitive is made. Tests that call
 * SendMouse themselves first put mDown and mLast at the point of the press.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZArrowPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCirclePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZGroupPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZPixmapPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZRectPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZSimpleTextPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTextPrimitive.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/_OrvikVideoAnalysisLib/overlay/OverlaySceneFixture.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/videoanalysis/TestToolObject.h"

#include <QDir>
#include <QGraphicsSceneContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

namespace {

// Records what the primitives raise.
class Recorder : public ZEventHandlerHost
{
public:
    // The position comes as a changeable reference and is copied as it stands when this handler
    // runs. In a drag past the frame that is already the held position.
    void OnPositionChanging(QGraphicsItem*, QPointF& position) { mPositions.append(position); }
    void OnDragStarted(QGraphicsItem*, const QPointF& position) { mStarts.append(position); }
    void OnDragFinished(QGraphicsItem*, const QPointF& position) { mEnds.append(position); }
    void OnContextMenu(QGraphicsItem* item, const ContextMenuRequestEventArgs& arguments)
    {
        mMenuItems.append(item);
        // Whether a menu was attached is noted during the call, as the arguments are merely lent
        // to the handler.
        mMenuHadMenu = arguments.mMenu != nullptr;
    }
    void OnTextEdited(QGraphicsItem*) { ++mEdits; }
    void OnEditingFinished(QGraphicsItem*, bool stayed) { mFinished.append(stayed); }
    // Kept for comparing addresses: the item is on its way out and must not be used through this
    // list.
    void OnItemDeleted(QGraphicsItem* item) { mDeleted.append(item); }
    void OnPaint(QGraphicsItem*, QPainter*) { ++mPaints; }

    QList<QPointF> mPositions;
    QList<QPointF> mStarts;
    QList<QPointF> mEnds;
    QList<QGraphicsItem*> mMenuItems;
    bool mMenuHadMenu = false;
    int mEdits = 0;
    // One entry for each end of editing: true when the new text stayed, false when the old one was
    // put back.
    QList<bool> mFinished;
    QList<QGraphicsItem*> mDeleted;
    int mPaints = 0;
};

class ZOverlayPrimitiveTest : public OverlaySceneFixture
{
protected:
    void SendContextMenu(const QPointF& scenePosition)
    {
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        // Qt finds the view through the event's widget and then looks items up by the screen
        // position. Handles ignore the view's transformation, so the scene position alone would
        // not be enough to hit them reliably.
        event.setWidget(mView.viewport());
        event.setScenePos(scenePosition);
        event.setScreenPos(ScreenOf(scenePosition));
        event.setReason(QGraphicsSceneContextMenuEvent::Mouse);
        QApplication::sendEvent(&mScene, &event);
    }

    // The scene hands keys to its focus item, so a text must have the focus before this is called.
    // Keys that type nothing, such as End or Escape, go without a text.
    void SendKey(int key, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&mScene, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(&mScene, &release);
    }

    Recorder mRecorder;
};

} // namespace

TEST_F(ZOverlayPrimitiveTest, PrimitivesFindTheirOverlayAndItsProviderThroughTheParentChain)
{
    // An ordinary Qt item stands between the primitive and the overlay, so the search has to go on
    // past a parent that is neither.
    auto* group = new QGraphicsRectItem(mOverlay);
    auto* rect = new ZRectPrimitive(group);
    EXPECT_EQ(rect->mOverlay, static_cast<IVideoOverlay*>(mOverlay));
    EXPECT_EQ(rect->mAppearance, static_cast<IAppearanceProvider*>(mOverlay));
    EXPECT_TRUE(rect->acceptHoverEvents());
    EXPECT_FALSE(rect->mContextMenuEnabled);
    EXPECT_TRUE(rect->mPassive);

    // Outside any overlay a given provider is used, and the overlay is the one owning it.
    TestAppearanceProvider alone;
    ZRectPrimitive outside(nullptr, &alone);
    EXPECT_EQ(outside.mAppearance, &alone);
    EXPECT_EQ(outside.mOverlay, nullptr);
    ZRectPrimitive onProvider(nullptr, mOverlay);
    EXPECT_EQ(onProvider.mOverlay, static_cast<IVideoOverlay*>(mOverlay));
}

TEST_F(ZOverlayPrimitiveTest, DestroyingAPrimitiveTakesItsEventsDownBeforeItSaysSo)
{
    auto* rect = new ZRectPrimitive(mOverlay);
    rect->PositionChanging.AddHandler(ZTwoArgDelegate(&mRecorder, &Recorder::OnPositionChanging));
    rect->ItemDeleted.AddHandler(ZOneArgDelegate(&mRecorder, &Recorder::OnItemDeleted));
    rect->setPos(5, 5);
    EXPECT_EQ(mRecorder.mPositions.size(), 1);
    delete rect;
    ASSERT_EQ(mRecorder.mDeleted.size(), 1);
    // The address is compared after the delete, which is fine as long as nothing is read through
    // it.
    EXPECT_EQ(mRecorder.mDeleted.first(), rect);

    // The overlay, which is the provider, goes before its children: they must not reach it.
    auto* overlay = new TestVideoOverlay();
    new ZDragHandle(new ZRectPrimitive(overlay));
    // When Qt's base destructor deletes the children, the overlay's own part no longer exists.
    // There is nothing to compare: getting through the delete is the check, for a primitive and
    // for a handle nested in it.
    delete overlay;
}

TEST_F(ZOverlayPrimitiveTest, AHandleDraggedPastTheFrameStaysOnItsEdge)
{
    TestToolObject tool(mOverlay, OverlayObjectType::DistanceTool, 1);
    ZDragHandle* handle = tool.Handles().first();
    // Placed before the handlers are hooked up, so that this move is not among the recorded
    // positions.
    handle->setPos(600, 100);
    handle->PositionChanging.AddHandler(ZTwoArgDelegate(&mRecorder, &Recorder::OnPositionChanging));
    handle->DragStarted.AddHandler(ZTwoArgDelegate(&mRecorder, &Recorder::OnDragStarted));
    handle->DragFinished.AddHandler(ZTwoArgDelegate(&mRecorder, &Recorder::OnDragFinished));

    // The mouse goes 100 to the right from x = 600, but the frame is 640 wide, so the handle stops
    // after 40.
    Drag(QPointF(600, 100), QPointF(700, 100));

    EXPECT_EQ(handle->pos(), QPointF(640, 100));
    ASSERT_FALSE(mRecorder.mPositions.isEmpty());
    EXPECT_EQ(mRecorder.mPositions.last(), QPointF(640, 100));
    EXPECT_EQ(mRecorder.mStarts, QList<QPointF> { QPointF(600, 100) });
    // The end of a drag reports where the mouse was let go, 700, and not the 640 where the handle
    // stopped.
    EXPECT_EQ(mRecorder.mEnds, QList<QPointF> { QPointF(700, 100) });
    EXPECT_FALSE(handle->mPressed);

    // Every side, and no hold while there is no video information.
    const struct
    {
        QPointF asked;
        QPointF kept;
    } cases[] = { { { -5, 10 }, { 0, 10 } }, { { 10, -5 }, { 10, 0 } }, { { 900, 900 }, { 640, 480 } },
        { { 320, 240 }, { 320, 240 } } };
    // Each coordinate is held on its own between 0 and the frame's size, both included: (-5, 10)
    // becomes (0, 10), and (900, 900) becomes (640, 480).
    for (const auto& c : cases) {
        handle->setPos(c.asked);
        EXPECT_EQ(handle->pos(), c.kept) << c.asked.x() << "," << c.asked.y();
    }
    mOverlay->SetFrameSize(QSize());
    handle->setPos(900, -900);
    EXPECT_EQ(handle->pos(), QPointF(900, -900));
    mOverlay->SetFrameSize(QSize(320, 240));
    // The y differs from the -900 the handle already has, because setPos does nothing for an
    // unchanged position. The new frame size counts from this move on: 900 is cut to 320 and -800
    // is raised to 0.
    handle->setPos(900, -800);
    EXPECT_EQ(handle->pos(), QPointF(320, 0));
}

TEST_F(ZOverlayPrimitiveTest, TheMagnifierTakesADraggedHandlesPlaceOnlyWhenHandlesAreNotKept)
{
    // The scene takes ownership; the overlay gets a bare pointer and shows, moves and hides the
    // item through it.
    auto* magnifier = new QGraphicsEllipseItem(-50, -50, 100, 100);
    mScene.addItem(magnifier);
    magnifier->hide();
    mOverlay->mMagnifier = magnifier;

    const struct
    {
        bool keep;
        bool withTools;
        bool magnify;
        bool shown;
    } cases[] = { { false, true, true, true }, { true, true, true, false }, { false, false, true, false },
        { false, true, false, false } };
    // The magnifier needs three things at once: handles not kept while dragging, its use with
    // tools switched on, and a handle made with magnifying allowed. The first case has all of
    // them, and the others lack one each.
    for (const auto& c : cases) {
        mOverlay->mKeepHandlesWhileDragging = c.keep;
        mOverlay->mUseMagnifierWithTools = c.withTools;
        auto* handle = new ZDragHandle(mOverlay, nullptr, c.magnify);
        handle->setPos(100, 100);
        handle->setCursor(Qt::SizeAllCursor);
        mDown = mLast = QPointF(100, 100);
        SendMouse(QEvent::GraphicsSceneMousePress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton);
        SendMouse(QEvent::GraphicsSceneMouseMove, QPointF(150, 120), Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(magnifier->isVisible(), c.shown) << c.keep << c.withTools << c.magnify;
        if (c.shown) {
            EXPECT_EQ(magnifier->pos(), QPointF(150, 120));
            EXPECT_EQ(handle->cursor().shape(), Qt::BlankCursor);
        }
        // The outline depends on mKeepHandlesWhileDragging alone. In the last two cases it
        // vanishes although no magnifier takes its place.
        EXPECT_EQ(handle->pen().style() == Qt::NoPen, !c.keep) << c.keep;
        SendMouse(QEvent::GraphicsSceneMouseRelease, QPointF(150, 120), Qt::LeftButton, Qt::NoButton);
        EXPECT_FALSE(magnifier->isVisible());
        // The handle's own cursor comes back, and one never blanked is left alone.
        EXPECT_EQ(handle->cursor().shape(), Qt::SizeAllCursor);
        EXPECT_EQ(handle->pen().color(), handle->mHighlightColor);
        // The next case presses at the same point, where a handle left behind could take the
        // event.
        delete handle;
    }
}

TEST_F(ZOverlayPrimitiveTest, AContextMenuPassesThroughAPlainPrimitiveAndIsAskedForOnAHandle)
{
    // The overlay lies below everything: a menu that passes the primitive and its tool reaches it.
    class MenuRecorder : public ZEventHandlerHost
    {
    public:
        void OnMenu(IOverlayObject* object, const ContextMenuRequestEventArgs&) { mObjects.append(object); }
        QList<IOverlayObject*> mObjects;
    } objects;
    mOverlay->ContextMenuRequested.AddHandler(ZTwoArgDelegate(&objects, &MenuRecorder::OnMenu));
    TestToolObject tool(mOverlay, OverlayObjectType::DistanceTool, 1);
    tool.ContextMenuRequested.AddHandler(ZTwoArgDelegate(&objects, &MenuRecorder::OnMenu));
    // The rectangle covers the point (50, 50) and is a child of the tool, so a menu request there
    // has to pass both before it reaches the overlay.
    auto* rect = new ZRectPrimitive(&tool);
    rect->setRect(0, 0, 100, 100);
    rect->ContextMenuRequested.AddHandler(ZTwoArgDelegate(&mRecorder, &Recorder::OnContextMenu));

    SendContextMenu(QPointF(50, 50));
    EXPECT_TRUE(mRecorder.mMenuItems.isEmpty());
    EXPECT_EQ(objects.mObjects, QList<IOverlayObject*> { mOverlay });

    ZDragHandle* handle = tool.Handles().first();
    // Same point as before, now with a handle on it.
    handle->setPos(50, 50);
    handle->ContextMenuRequested.AddHandler(ZTwoArgDelegate(&mRecorder, &Recorder::OnContextMenu));
    SendContextMenu(QPointF(50, 50));
    ASSERT_EQ(mRecorder.mMenuItems.size(), 1);
    EXPECT_EQ(mRecorder.mMenuItems.first(), handle);
    EXPECT_FALSE(mRecorder.mMenuHadMenu);
    // The handle's request is the tool's, and goes no further down.
    EXPECT_EQ(objects.mObjects, (QList<IOverlayObject*> { mOverlay, &tool }));
}

TEST_F(ZOverlayPrimitiveTest, TheNumberTextTakesOnlyNumbersAndEscapeRestoresTheTextFromBeforeEditing)
{
    // Fixes how numbers are written, so that "12.5" with a point counts as a number whatever the
    // machine's settings.
    UseEnglishNumberTexts();
    auto* text = new ZTextPrimitive(mOverlay);
    text->setPlainText(QStringLiteral("12.5"));
    text->TextEdited.AddHandler(ZOneArgDelegate(&mRecorder, &Recorder::OnTextEdited));
    text->EditingFinished.AddHandler(ZTwoArgDelegate(&mRecorder, &Recorder::OnEditingFinished));
    EXPECT_FALSE(text->mPassive);
    // Gaining the focus starts the editing, and the text of this moment, "12.5", is what Escape
    // later brings back.
    text->setFocus();
    ASSERT_TRUE(text->hasFocus());

    SendKey(Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("12.5"));
    EXPECT_EQ(mRecorder.mEdits, 0);

    // Puts the cursor behind the last digit, so that the 3 is appended and does not land in front.
    SendKey(Qt::Key_End);
    SendKey(Qt::Key_3, QStringLiteral("3"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("12.53"));
    // A single key may raise the event more than once, so the exact count is left open.
    EXPECT_GE(mRecorder.mEdits, 1);

    SendKey(Qt::Key_Escape);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("12.5"));
    EXPECT_EQ(mRecorder.mFinished, QList<bool> { false });
    EXPECT_FALSE(text->hasFocus());
}

TEST_F(ZOverlayPrimitiveTest, ReturnKeepsAnAcceptableNumberAndLosingFocusRestoresAnUnfinishedOne)
{
    UseEnglishNumberTexts();
    auto* text = new ZTextPrimitive(mOverlay);
    text->setPlainText(QStringLiteral("7"));
    text->EditingFinished.AddHandler(ZTwoArgDelegate(&mRecorder, &Recorder::OnEditingFinished));
    text->setFocus();
    SendKey(Qt::Key_End);
    SendKey(Qt::Key_5, QStringLiteral("5"));
    SendKey(Qt::Key_Return);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("75"));
    EXPECT_EQ(mRecorder.mFinished, QList<bool> { true });
    EXPECT_FALSE(text->hasFocus());

    // Only the start of a number: Return does nothing, losing the focus restores the old text.
    text->setFocus();
    SendKey(Qt::Key_Backspace);
    SendKey(Qt::Key_Backspace);
    EXPECT_EQ(text->toPlainText(), QString());
    SendKey(Qt::Key_Minus, QStringLiteral("-"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("-"));
    SendKey(Qt::Key_Return);
    EXPECT_TRUE(text->hasFocus());
    // Neither "-" nor the refused Return has ended the editing, so this is the second notice, with
    // false because "75" is put back.
    text->clearFocus();
    EXPECT_EQ(text->toPlainText(), QStringLiteral("75"));
    EXPECT_EQ(mRecorder.mFinished, (QList<bool> { true, false }));
}

TEST_F(ZOverlayPrimitiveTest, TheArrowheadIsSizedFromTheHandleRadius)
{
    // Set before the arrow is made, as its measures are taken from the radius: three times 10 for
    // the length, and 10 each for width and notch.
    mOverlay->mHandleRadius = 10.0;
    ZArrowPrimitive arrow(mOverlay);
    EXPECT_DOUBLE_EQ(arrow.mLength, 30.0);
    EXPECT_DOUBLE_EQ(arrow.mWidth, 10.0);
    EXPECT_DOUBLE_EQ(arrow.mNotch, 10.0);
    const QPolygonF polygon = arrow.polygon();
    ASSERT_EQ(polygon.size(), 5);
    // The barb lies at the full length and half the width. The notch point is 10 nearer the tip,
    // at -30 + 10 = -20.
    EXPECT_EQ(polygon.at(1), QPointF(-30, 5));
    EXPECT_EQ(polygon.at(2), QPointF(-20, 0));
    // Larger than the points need: the barbs reach 5 to each side, while the rectangle allows 10
    // there and runs on to x = 10.
    EXPECT_EQ(arrow.boundingRect(), QRectF(-30, -10, 40, 20));
}

TEST_F(ZOverlayPrimitiveTest, AHandleFollowsTheProvidersRadius)
{
    ZDragHandle handle(mOverlay);
    // The rectangle is centred on the handle's position, from minus the radius with twice the
    // radius as its size; here the radius is 6.
    EXPECT_EQ(handle.rect(), QRectF(-6, -6, 12, 12));
    EXPECT_TRUE(handle.flags() & QGraphicsItem::ItemIgnoresTransformations);
    EXPECT_TRUE(handle.flags() & QGraphicsItem::ItemIsMovable);
    mOverlay->mHandleRadius = 9.0;
    // Assigning the field tells nobody. The announcement makes a handle that already exists take
    // the new radius.
    mOverlay->Announce();
    EXPECT_EQ(handle.rect(), QRectF(-9, -9, 18, 18));
}

TEST_F(ZOverlayPrimitiveTest,
    ARenderedSceneShowsTheHandleColourAtTheHandlesCentresAndIsPicturedForPeopleToLookAt)
{
    mOverlay->mHandleColor = QColor(200, 0, 0);
    mOverlay->mHandleRadius = 10.0;
    TestToolObject tool(mOverlay, OverlayObjectType::AngleTool, 3);
    const QList<QPointF> centres { { 100, 100 }, { 320, 240 }, { 500, 380 } };
    for (int i = 0; i < 3; ++i)
        tool.Handles().at(i)->setPos(centres.at(i));
    auto* arrow = new ZArrowPrimitive(&tool);
    arrow->setPos(300, 100);
    arrow->setPen(QPen(Qt::blue));
    arrow->setBrush(Qt::blue);

    QImage image(640, 480, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        // The inner block ends the painter before the pixels are read. Antialiasing is off because
        // blended edge colours would spoil exact comparisons, and source and target have the same
        // size, so a scene position is also a pixel position.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        mScene.render(&painter, QRectF(0, 0, 640, 480), QRectF(0, 0, 640, 480));
    }
    for (const QPointF& centre : centres)
        EXPECT_EQ(image.pixelColor(centre.toPoint()), QColor(200, 0, 0)) << centre.x();
    // The arrow's position is (300, 100), so this pixel is 10 behind it on the axis, between the
    // notch at -20 and the position itself, and therefore filled.
    EXPECT_EQ(image.pixelColor(290, 100), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(200, 200), QColor(Qt::black));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/OverlayHandles.png");
    // The saved view is not compared with anything; the test fails here when the picture cannot be
    // written.
    ASSERT_TRUE(mView.grab().save(path)) << path.toStdString();
}

TEST_F(ZOverlayPrimitiveTest, AClickInsideATextBeingEditedKeepsTheTextFromBeforeEditing)
{
    UseEnglishNumberTexts();
    auto* text = new ZTextPrimitive(mOverlay);
    text->setPlainText(QStringLiteral("4"));
    text->setPos(100, 100);
    text->setFocus();
    SendKey(Qt::Key_End);
    SendKey(Qt::Key_2, QStringLiteral("2"));
    // The centre of the text is sure to hit it, whatever the font makes of its size.
    const QPointF inside = text->mapToScene(text->boundingRect().center());
    mDown = mLast = inside;
    SendMouse(QEvent::GraphicsSceneMousePress, inside, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::GraphicsSceneMouseRelease, inside, Qt::LeftButton, Qt::NoButton);
    // The click must neither end the editing nor start it again. If it started again, "42" would
    // be remembered and Escape would not get back to "4".
    ASSERT_TRUE(text->hasFocus());
    SendKey(Qt::Key_Escape);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("4"));
}

TEST_F(ZOverlayPrimitiveTest, PressesReachTheCircleAndAnActiveTextButPassThroughAPassiveText)
{
    class PressRecorder : public ZEventHandlerHost
    {
    public:
        void OnPressed(QGraphicsItem* item, QGraphicsSceneMouseEvent&) { mPressed.append(item); }
        QList<QGraphicsItem*> mPressed;
    } presses;
    auto* circle = new ZCirclePrimitive(mOverlay);
    circle->setRect(0, 0, 40, 40);
    circle->setPos(100, 100);
    circle->MousePressed.AddHandler(ZTwoArgDelegate(&presses, &PressRecorder::OnPressed));
    // Made after the circle at the same place, the label lies on top and is offered the press
    // first. With mPassive set it must let the press through for the circle to hear it.
    auto* label = new ZSimpleTextPrimitive(mOverlay);
    label->setText(QStringLiteral("0.25 m"));
    label->setPos(100, 100);
    label->MousePressed.AddHandler(ZTwoArgDelegate(&presses, &PressRecorder::OnPressed));

    const QPointF point(105, 105);
    const struct
    {
        bool passive;
        QGraphicsItem* pressed;
    } cases[] = { { true, circle }, { false, label } };
    for (const auto& c : cases) {
        presses.mPressed.clear();
        label->mPassive = c.passive;
        mDown = mLast = point;
        SendMouse(QEvent::GraphicsSceneMousePress, point, Qt::LeftButton, Qt::LeftButton);
        SendMouse(QEvent::GraphicsSceneMouseRelease, point, Qt::LeftButton, Qt::NoButton);
        // Checked before first(), which must not be called on an empty list.
        ASSERT_FALSE(presses.mPressed.isEmpty()) << c.passive;
        EXPECT_EQ(presses.mPressed.first(), c.pressed) << c.passive;
    }
}

TEST_F(ZOverlayPrimitiveTest, APictureIsOutlinedAndAGroupIsAsLargeAsItsChildren)
{
    auto* group = new ZGroupPrimitive(mOverlay);
    auto* first = new ZRectPrimitive(group);
    first->setRect(10, 10, 20, 20);
    auto* second = new ZRectPrimitive(group);
    second->setRect(50, 40, 10, 10);
    EXPECT_EQ(group->boundingRect(), group->childrenBoundingRect());
    // The two rectangles span x from 10 to 60 and y from 10 to 50 together. The group may be
    // larger than that, since the children's bounds can include their pens.
    EXPECT_TRUE(group->boundingRect().contains(QRectF(10, 10, 50, 40)));
    // Takes the children with it, so that neither rectangle shows in the picture drawn below.
    delete group;

    QPixmap picture(40, 30);
    picture.fill(Qt::white);
    auto* pixmap = new ZPixmapPrimitive(mOverlay, nullptr);
    pixmap->setPixmap(picture);
    pixmap->setPos(200, 200);
    pixmap->BeforePaint.AddHandler(ZTwoArgDelegate(&mRecorder, &Recorder::OnPaint));
    QImage image(640, 480, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // A pen of width 0 is cosmetic in Qt: one pixel wide at any scale.
        painter.setPen(QPen(Qt::green, 0));
        mScene.render(&painter, QRectF(0, 0, 640, 480), QRectF(0, 0, 640, 480));
    }
    EXPECT_EQ(mRecorder.mPaints, 1);
    // The picture covers 40 by 30 pixels from (200, 200), so (220, 215) is its middle.
    EXPECT_EQ(image.pixelColor(220, 215), QColor(Qt::white));
    // The outline, in the painter's pen, lies on the picture's top edge.
    EXPECT_TRUE(
        image.pixelColor(220, 200) == QColor(Qt::green) || image.pixelColor(220, 199) == QColor(Qt::green));
}
