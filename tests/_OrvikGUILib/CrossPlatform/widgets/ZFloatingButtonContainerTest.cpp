/*
 * Drives a container of floating buttons through fading in, fading out, hover, focus, clicks and
 * placement, on a simulated clock and with hand-made scene events. ShowButtons makes the container
 * ask its owner, and the owner adds buttons to an item of the scene; the tests then advance the
 * clock or send events and read the button list, the alphas and the owner's counters. Removed
 * buttons leave the list at once but are deleted by a posted event, so deferred deletions must be
 * delivered before a pointer is expected to be null. A smaller fixture near the end checks one
 * button without a container.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IFloatingButtonOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/ShownSceneView.h"
#include "tests/support/ui/SvgFixture.h"

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Makes two buttons on its item at every ShowButtons and counts the removals.
class TwoButtonOwner : public IFloatingButtonOwner
{
public:
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override
    {
        // Counted before the early return, so a second showing gives 2 calls while the list still
        // holds the same two buttons.
        ++mCreateCalls;
        if (container->HasButtons())
            return;
        // The second button sits 44 below the first (20 + 44 = 64), which is exactly one button
        // height, so the two touch without overlapping.
        container->AddButton(QStringLiteral("delete.svg"), mItem, QPointF(10, 20), true);
        container->AddButton(QStringLiteral("options.svg"), mItem, QPointF(10, 64), false);
    }
    void OnFloatingButtonsRemoved() override { ++mRemovedCalls; }

    // Must be set before the first ShowButtons, since the new buttons become children of this
    // item; the fixture's constructor does it.
    QGraphicsObject* mItem = nullptr;
    int mCreateCalls = 0;
    int mRemovedCalls = 0;
};

// Two focusable items share the scene: mItem carries the buttons, and mOther is where the focus
// goes when it has to leave both the buttons and their item.
class FloatingButtonContainerTest : public ::testing::Test
{
protected:
    FloatingButtonContainerTest()
    {
        mItem = new QGraphicsWidget;
        mItem->setFlag(QGraphicsItem::ItemIsFocusable);
        mScene.addItem(mItem);
        mOther = new QGraphicsWidget;
        mOther->setFlag(QGraphicsItem::ItemIsFocusable);
        mScene.addItem(mOther);
        mOwner.mItem = mItem;
        // Focus changes are only reported in an active scene.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&mScene, &activate);
    }
    // No button may outlive the clock its timers run on.
    ~FloatingButtonContainerTest() override
    {
        // Clear alone is not enough here: the button objects live on until their deferred deletion
        // is delivered, so the flush has to follow while mClock still exists.
        mContainer.Clear();
        DeleteDeferred();
    }

    // A null receiver means every object with such an event pending. The type is named explicitly
    // because a plain processEvents outside a running event loop leaves deferred deletions
    // waiting.
    static void DeleteDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Gives null instead of asserting when the index is out of range. Indexes shift as buttons go:
    // once the first has faded away, Button(0) is the former second one.
    ZToolFloatingButtonItem* Button(int index) const { return mContainer.GetButtons().value(index); }
    // Sends the enter event straight to the button, past the scene's own hit testing. The point
    // (20, 20) lies inside the 44 x 44 button. No leave event follows, so the button stays hovered
    // until something else ends it.
    void Hover(ZToolFloatingButtonItem* button)
    {
        QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
        enter.setPos(QPointF(20, 20));
        mScene.sendEvent(button, &enter);
    }

    // The order of these members matters: they are destroyed from the bottom up, so the container
    // goes before the owner it points to and before the scene, and the clock goes last.
    TestClock mClock;
    QGraphicsScene mScene;
    QGraphicsWidget* mItem;
    QGraphicsWidget* mOther;
    TwoButtonOwner mOwner;
    ZFloatingButtonContainer mContainer { &mOwner };
};

TEST_F(FloatingButtonContainerTest, ShowingAsksTheOwnerEachTimeAndShowsTheListedButtonsAgain)
{
    mContainer.ShowButtons();
    ASSERT_EQ(mContainer.GetButtons().size(), 2);
    ZToolFloatingButtonItem* first = mContainer.GetButtons()[0];
    EXPECT_EQ(first->parentItem(), mItem);
    EXPECT_EQ(first->pos(), QPointF(10, 20));
    EXPECT_EQ(first->objectName(), QStringLiteral("delete.svg"));
    EXPECT_TRUE(first->HasCircleBackground());
    EXPECT_FALSE(mContainer.GetButtons()[1]->HasCircleBackground());
    // Compared as a whole, so a further flag on the button, such as movable or selectable, fails
    // the test too.
    EXPECT_EQ(first->flags(), QGraphicsItem::ItemIsFocusable);
    EXPECT_EQ(first->boundingRect(), QRectF(0, 0, 44, 44));

    // They fade in over 100 ms.
    EXPECT_DOUBLE_EQ(first->GetAlpha(), 0.0);
    // Half of the 100 ms fade-in gives an alpha of about 0.5; the tolerance leaves room for the
    // steps in which the fade advances.
    mClock.AdvanceMs(50);
    EXPECT_NEAR(first->GetAlpha(), 0.5, 0.05);
    mClock.AdvanceMs(50);
    EXPECT_DOUBLE_EQ(first->GetAlpha(), 1.0);

    // Three states the next showing has to undo: a hidden button, a kept button and a button that
    // is almost transparent.
    first->hide();
    first->mKeepVisible = true;
    mContainer.GetButtons()[1]->SetAlpha(0.1);
    mContainer.ShowButtons();
    EXPECT_EQ(mOwner.mCreateCalls, 2);
    EXPECT_EQ(mContainer.GetButtons().size(), 2);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(mContainer.IsAnyButtonKept());
    mClock.AdvanceMs(100);
    EXPECT_DOUBLE_EQ(mContainer.GetButtons()[1]->GetAlpha(), 1.0);
}

TEST_F(FloatingButtonContainerTest, WithoutHoverTheButtonsFadeTwoSecondsAfterShowingAndGo)
{
    mItem->setFocus(Qt::MouseFocusReason);
    mContainer.ShowButtons();
    QPointer<ZToolFloatingButtonItem> first = Button(0);
    QSignalSpy aboutToGo(first.data(), &ZToolFloatingButtonItem::AboutToBeDeleted);
    EXPECT_FALSE(mContainer.IsAnyFadeTimerIdle());

    // One millisecond short of the 2000 ms delay, so both buttons must still be fully opaque.
    mClock.AdvanceMs(1999);
    EXPECT_DOUBLE_EQ(first->GetAlpha(), 1.0);
    // 1999 + 201 = 2200 ms, which is 200 ms into a fade of 400 ms, hence an alpha near 0.5. The
    // delay timers have fired by now and are idle, but the owner hears nothing before a fade has
    // finished.
    mClock.AdvanceMs(201);
    EXPECT_NEAR(first->GetAlpha(), 0.5, 0.05);
    EXPECT_NEAR(Button(1)->GetAlpha(), 0.5, 0.05);
    EXPECT_TRUE(mContainer.IsAnyFadeTimerIdle());
    EXPECT_EQ(mOwner.mRemovedCalls, 0);

    // Reaches 2400 ms, the end of both fades. The buttons have left the list, yet the first object
    // is only gone after the flush below.
    mClock.AdvanceMs(200);
    EXPECT_FALSE(mContainer.HasButtons());
    EXPECT_EQ(aboutToGo.count(), 1);
    // Told after each finished fade.
    EXPECT_EQ(mOwner.mRemovedCalls, 2);
    DeleteDeferred();
    EXPECT_TRUE(first.isNull());

    // With the last one gone the container no longer listens to the focus.
    mOther->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(mOwner.mRemovedCalls, 2);
}

TEST_F(FloatingButtonContainerTest, TheMouseOnAButtonKeepsAllUnlessAnotherIsKeptThenTheRestFades)
{
    mContainer.ShowButtons();
    Hover(Button(0));
    ASSERT_TRUE(mContainer.IsAnyButtonHovered());
    EXPECT_DOUBLE_EQ(Button(0)->GetScale(), 1.1);
    // Well past the 2400 ms at which both would be gone without the hover, so the hover on one
    // button holds the other as well.
    mClock.AdvanceMs(5000);
    ASSERT_EQ(mContainer.GetButtons().size(), 2);
    EXPECT_DOUBLE_EQ(Button(0)->GetAlpha(), 1.0);
    EXPECT_DOUBLE_EQ(Button(1)->GetAlpha(), 1.0);

    // Kept visible, the second button stays; the hovered first fades all the same.
    ZToolFloatingButtonItem* kept = Button(1);
    // A kept button changes the rule: hovering no longer protects the others. After 2000 ms of
    // delay and 400 ms of fade just the kept one is left, and it has moved up to index 0.
    kept->mKeepVisible = true;
    kept->StartFadeTimer();
    mClock.AdvanceMs(2000 + 400);
    ASSERT_EQ(mContainer.GetButtons().size(), 1);
    EXPECT_EQ(Button(0), kept);
    EXPECT_DOUBLE_EQ(kept->GetAlpha(), 1.0);
    EXPECT_EQ(mOwner.mRemovedCalls, 1);

    // While one is kept the focus listening goes on.
    mOther->setFocus(Qt::MouseFocusReason);
    // Keeping protects a button from fading but not from the focus moving elsewhere, so the kept
    // one goes now and the owner is told a second time.
    EXPECT_FALSE(mContainer.HasButtons());
    EXPECT_EQ(mOwner.mRemovedCalls, 2);
}

// A person who takes longer than the delay to reach the buttons meets them fading: the one reached
// brings the whole set back, and it goes two seconds after the pointer left it.
TEST_F(FloatingButtonContainerTest, TheMouseReachingAButtonWhileTheyFadeBringsThemAllBack)
{
    mContainer.ShowButtons();
    // 200 ms into the 400 ms fade, so both buttons are half transparent when the pointer arrives.
    mClock.AdvanceMs(2200);
    ASSERT_NEAR(Button(0)->GetAlpha(), 0.5, 0.05);
    Hover(Button(1));
    // The fade had 200 ms to go; after 5000 ms the buttons would be long gone if the hover had not
    // stopped it and restored the alpha of both.
    mClock.AdvanceMs(5000);
    ASSERT_EQ(mContainer.GetButtons().size(), 2) << "the buttons went under the pointer";
    EXPECT_DOUBLE_EQ(Button(0)->GetAlpha(), 1.0);
    EXPECT_DOUBLE_EQ(Button(1)->GetAlpha(), 1.0);
    EXPECT_EQ(mOwner.mRemovedCalls, 0);

    // The pointer moves off: the button holding the hover's grab sees it go.
    QGraphicsSceneMouseEvent away(QEvent::GraphicsSceneMouseMove);
    // In the button's own coordinates, so (-10, -10) lies outside its 44 x 44 area and ends the
    // hover.
    away.setPos(QPointF(-10, -10));
    mScene.sendEvent(Button(1), &away);
    EXPECT_FALSE(mContainer.IsAnyButtonHovered());
    // The delay starts afresh when the pointer leaves: after 1999 ms both are still there, and
    // 1999 + 401 = 2400 ms covers the 2000 ms delay and the 400 ms fade.
    mClock.AdvanceMs(1999);
    EXPECT_EQ(mContainer.GetButtons().size(), 2);
    mClock.AdvanceMs(401);
    EXPECT_FALSE(mContainer.HasButtons());

    // While a button is kept, one reached in the fade goes with the rest.
    mContainer.ShowButtons();
    // Set after ShowButtons, because showing resets the flag.
    Button(0)->mKeepVisible = true;
    mClock.AdvanceMs(2200);
    // Again at half alpha, but this time the hover does not rescue the button, as another one is
    // kept; the remaining 200 ms of its fade fit easily into the next 1000 ms.
    Hover(Button(1));
    mClock.AdvanceMs(1000);
    ASSERT_EQ(mContainer.GetButtons().size(), 1);
    EXPECT_TRUE(Button(0)->mKeepVisible);
}

TEST_F(FloatingButtonContainerTest, AButtonNearlyInvisibleIsNotFadedAgain)
{
    mContainer.ShowButtons();
    // Lets the 100 ms fade-in finish first, so that it cannot overwrite the alpha set next.
    mClock.AdvanceMs(100);
    Button(1)->SetAlpha(0.2);
    // 100 + 1900 = 2000 ms of delay, then 400 ms for the fade. The opaque button fades and goes,
    // while the one at 0.2 starts no fade and therefore stays in the list with its alpha
    // unchanged.
    mClock.AdvanceMs(1900 + 400);
    ASSERT_EQ(mContainer.GetButtons().size(), 1);
    EXPECT_DOUBLE_EQ(Button(0)->GetAlpha(), 0.2);
    EXPECT_EQ(Button(0)->objectName(), QStringLiteral("options.svg"));
}

TEST_F(FloatingButtonContainerTest, ShowingAgainWhileFadingKeepsTheButtons)
{
    mContainer.ShowButtons();
    // Showing again comes at 2200 ms, in the middle of the fade. Left running, that fade would
    // remove the buttons 200 ms later, well within the 1000 ms that follow.
    mClock.AdvanceMs(2200);
    mContainer.ShowButtons();
    mClock.AdvanceMs(1000);
    ASSERT_EQ(mContainer.GetButtons().size(), 2);
    EXPECT_DOUBLE_EQ(Button(0)->GetAlpha(), 1.0);
}

// Collects the rectangles of a widget's paint events.
class PaintedAreas : public QObject
{
public:
    // Returns false so that the viewport still receives the event and paints as usual; the filter
    // just records.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            mRects.append(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
    QVector<QRect> mRects;
};

// Fading repaints the buttons, not the scene around them.
TEST_F(FloatingButtonContainerTest, FadesRepaintOnlyTheButtons)
{
    // A fixed scene rectangle of the view's size keeps the scene from growing with its items,
    // which could shift or scroll the view during the measurement.
    mScene.setSceneRect(0, 0, 400, 400);
    QGraphicsView view(&mScene);
    ASSERT_TRUE(ShowSceneView(view, 400, 400));
    mContainer.ShowButtons();
    mClock.AdvanceMs(2000);
    // Delivers the repaints still pending from showing the buttons, so that they are not counted
    // as part of the fade.
    QCoreApplication::processEvents();
    QRect buttons;
    // The union has no gap between the buttons: in the scene they cover y 20 to 64 and 64 to 108.
    for (ZToolFloatingButtonItem* button : mContainer.GetButtons())
        buttons |= view.mapFromScene(button->sceneBoundingRect()).boundingRect();
    PaintedAreas painted;
    // The filter goes on the viewport because a QGraphicsView receives its paint events there.
    view.viewport()->installEventFilter(&painted);
    // 100 ms into the 400 ms fade, so the alpha has changed and repaints are due.
    mClock.AdvanceMs(100);
    QCoreApplication::processEvents();
    view.viewport()->removeEventFilter(&painted);
    ASSERT_FALSE(painted.mRects.isEmpty());
    // The view widens each update by a little for antialiasing.
    for (const QRect& rect : painted.mRects)
        EXPECT_TRUE(buttons.adjusted(-3, -3, 3, 3).contains(rect)) << rect.width() << " x " << rect.height();
}

TEST_F(FloatingButtonContainerTest, AClickOnAButtonKeepsThemAndAClickIntoEmptySceneRemovesAll)
{
    // Gives the scene a focus item, so that the later press into empty scene has a focus to take
    // away; losing it is what removes the buttons.
    mItem->setFocus(Qt::MouseFocusReason);
    mContainer.ShowButtons();
    // Sends press and release to the scene instead of to an item, so the scene's own rules for
    // mouse grabbing and focus decide who receives them.
    auto press = [this](const QPointF& at) {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        event.setScenePos(at);
        QCoreApplication::sendEvent(&mScene, &event);
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setButton(Qt::LeftButton);
        release.setScenePos(at);
        QCoreApplication::sendEvent(&mScene, &release);
    };
    // The mouse coming onto the button grabs it, so the press goes to the button alone.
    QSignalSpy clicked(Button(0), &ZToolFloatingButtonItem::SignalVisualControlElementClicked);
    press(Button(0)->sceneBoundingRect().center());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(mScene.mouseGrabberItem(), Button(0));
    EXPECT_EQ(mContainer.GetButtons().size(), 2);

    QGraphicsSceneMouseEvent away(QEvent::GraphicsSceneMouseMove);
    away.setScenePos(QPointF(900, 900));
    away.setPos(Button(0)->mapFromScene(QPointF(900, 900)));
    // Leaving the button gives up its grab. Without that, the next press would go to the button as
    // grabber, however far away the pointer is.
    QCoreApplication::sendEvent(&mScene, &away);
    EXPECT_EQ(mScene.mouseGrabberItem(), nullptr);
    EXPECT_FALSE(Button(0)->IsHovered());
    press(QPointF(900, 900));
    EXPECT_EQ(mScene.focusItem(), nullptr);
    EXPECT_FALSE(mContainer.HasButtons());
    // Removing all at once tells the owner once for the whole set, unlike fading, which tells it
    // after each button.
    EXPECT_EQ(mOwner.mRemovedCalls, 1);
}

// Counts the presses that reach it.
class PressCountingRect : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    int mPresses = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        ++mPresses;
        // Accepting stops the press here; an ignored one would be offered to the items beneath.
        event->accept();
    }
};

// A press and release at a point without a move before them, as a tap or a test gives them.
void ClickWithoutMove(QGraphicsScene& scene, const QPointF& at)
{
    for (QEvent::Type type : { QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease }) {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(Qt::LeftButton);
        // Qt reports the buttons still held after the event, so a release of the only pressed
        // button carries none.
        event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
        event.setScenePos(at);
        QCoreApplication::sendEvent(&scene, &event);
    }
}

// The grab a button takes on hover must not make it the target of clicks elsewhere: not after it was
// removed, and not when the pointer left it without a move event.
TEST_F(FloatingButtonContainerTest, AHoverGrabNeverTurnsAClickElsewhereIntoAButtonClick)
{
    // Covers 300 to 340 in both directions, far from the buttons, so a click at (320, 320) can
    // only reach a button through a grab.
    auto* target = new PressCountingRect(0, 0, 40, 40);
    target->setPos(300, 300);
    mScene.addItem(target);
    const QPointF onTarget(320, 320);

    struct Case
    {
        const char* mName;
        bool mClearFirst;
    };
    for (const Case& c : { Case { "button still shown", false }, Case { "buttons removed", true } }) {
        SCOPED_TRACE(c.mName);
        target->mPresses = 0;
        mContainer.ShowButtons();
        ZToolFloatingButtonItem* button = Button(0);
        ClickWithoutMove(mScene, button->sceneBoundingRect().center());
        ASSERT_EQ(mScene.mouseGrabberItem(), button) << "the hover after the release grabs";
        // Created after the first click, so that click is not counted.
        QSignalSpy clicked(button, &ZToolFloatingButtonItem::SignalVisualControlElementClicked);
        if (c.mClearFirst) {
            // The button has left the list and is hidden, but the pointer stays valid for the
            // checks below because its deletion is only posted.
            mContainer.Clear();
            EXPECT_EQ(mScene.mouseGrabberItem(), nullptr);
            EXPECT_FALSE(button->isVisible());
        }
        ClickWithoutMove(mScene, onTarget);
        EXPECT_EQ(clicked.count(), 0);
        EXPECT_EQ(target->mPresses, 1) << "the press reaches the item under the pointer";
        EXPECT_NE(mScene.mouseGrabberItem(), button);
        // Leaves the container empty, so the next case makes new buttons. In the second case the
        // list is empty already and the call changes nothing.
        mContainer.Clear();
        DeleteDeferred();
    }
}

TEST_F(FloatingButtonContainerTest, ACheckableButtonShowsItsCheckedPictureExactlyWhileChecked)
{
    QTemporaryDir folder;
    const QString on = WriteSvgFixture(folder.filePath(QStringLiteral("on.svg")), 24, 24, "#ff0000");
    const QString off = WriteSvgFixture(folder.filePath(QStringLiteral("off.svg")), 24, 24, "#0000ff");
    ZToolFloatingButtonItem* button = mContainer.AddCheckableButton(on, off, mItem, QPointF(0, 0), false);
    EXPECT_EQ(button->objectName(), on);
    EXPECT_TRUE(button->property("Checkable").toBool());
    // Paints the button into an image of its own size and reads the middle pixel, which shows the
    // colour of the picture in use: red for checked, blue for unchecked. Option and widget are
    // null, so painting must do without both.
    auto centre = [button] {
        QImage image(44, 44, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        button->paint(&painter, nullptr, nullptr);
        painter.end();
        return QColor(image.pixel(22, 22));
    };
    EXPECT_EQ(centre(), QColor(Qt::blue));
    // The state is switched on through the Qt property and off through the setter, so both ways
    // must change the picture.
    button->setProperty("Checked", true);
    EXPECT_TRUE(button->IsChecked());
    EXPECT_EQ(centre(), QColor(Qt::red));
    button->SetChecked(false);
    EXPECT_EQ(centre(), QColor(Qt::blue));
}

TEST_F(FloatingButtonContainerTest, FocusElsewhereRemovesAllAtOnceButFocusOnAButtonKeepsThem)
{
    mContainer.ShowButtons();
    QPointer<ZToolFloatingButtonItem> first = mContainer.GetButtons()[0];
    QSignalSpy aboutToGo(first.data(), &ZToolFloatingButtonItem::AboutToBeDeleted);

    // A focus change too, but onto one of the container's own buttons, which must not count as the
    // focus going elsewhere.
    first->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(mContainer.GetButtons().size(), 2);
    EXPECT_EQ(mOwner.mRemovedCalls, 0);

    mOther->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(mContainer.HasButtons());
    EXPECT_EQ(mOwner.mRemovedCalls, 1);
    EXPECT_EQ(aboutToGo.count(), 1);
    DeleteDeferred();
    EXPECT_TRUE(first.isNull());

    // The focus listening ended with the buttons.
    mItem->setFocus(Qt::MouseFocusReason);
    mScene.setFocusItem(nullptr);
    EXPECT_EQ(mOwner.mRemovedCalls, 1);
}

TEST_F(FloatingButtonContainerTest, ClearTellsTheOwnerButTheDestructorDoesNot)
{
    QPointer<ZToolFloatingButtonItem> button;
    {
        // The inner scope destroys the container while its buttons are shown. They must still be
        // deleted, but without a call to the owner.
        ZFloatingButtonContainer container(&mOwner);
        container.ShowButtons();
        button = container.GetButtons()[0];
    }
    EXPECT_EQ(mOwner.mRemovedCalls, 0);
    DeleteDeferred();
    EXPECT_TRUE(button.isNull());

    mContainer.ShowButtons();
    mContainer.Clear();
    // The second Clear finds an empty list and must not tell the owner again, so the count stays
    // at 1.
    mContainer.Clear();
    EXPECT_EQ(mOwner.mRemovedCalls, 1);
    EXPECT_FALSE(mContainer.HasButtons());
}

TEST_F(FloatingButtonContainerTest, WithoutOwnerShowingDoesNothing)
{
    ZFloatingButtonContainer ownerless(nullptr);
    ownerless.ShowButtons();
    EXPECT_FALSE(ownerless.HasButtons());
    // Adding works without an owner; the following Clear then has a button to remove and nobody to
    // tell.
    ownerless.AddButton(QStringLiteral("a.svg"), mItem, QPointF(), false);
    ownerless.Clear();
    EXPECT_FALSE(ownerless.HasButtons());
}

TEST_F(FloatingButtonContainerTest, ColumnsAndPlacementsStepByTheButtonSize)
{
    mContainer.ShowButtons();
    // Returns the number of buttons arranged. The second one comes 44 below the first: 7 + 44 =
    // 51.
    EXPECT_EQ(mContainer.ArrangeButtonsInColumn(QPointF(5, 7)), 2);
    EXPECT_EQ(mContainer.GetButtons()[1]->pos(), QPointF(5, 51));

    struct Placement
    {
        int placement;
        QPointF expected;
    };
    // Spans x 100 to 150 and y 200 to 230. Placements 1 and 2 put the button left and right of it
    // with a gap of 5, at x 51 and 155; 3 and 4 put it on top at y 156, 5 in from the left edge or
    // 5 out past the right edge. The values 0 and 9 leave it where it was.
    const QRectF rect(100, 200, 50, 30);
    const Placement cases[] = {
        { 1, { 100 - 5 - 44, 197 } },
        { 2, { 150 + 5, 197 } },
        { 3, { 105, 200 - 44 } },
        { 4, { 150 + 5 - 44, 200 - 44 } },
        { 0, { 1, 2 } },
        { 9, { 1, 2 } },
    };
    ZToolFloatingButtonItem* button = mContainer.GetButtons()[0];
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.placement);
        // Starts each case from the same spot, so a placement that moves nothing shows up as (1,
        // 2).
        button->setPos(1, 2);
        button->mPlacement = c.placement;
        button->PlaceAroundRect(rect);
        EXPECT_EQ(button->pos(), c.expected);
    }
    button->setPos(1, 2);
    button->mPlacement = 2;
    // A kept button is not moved although its placement would put it at (155, 197). The returned
    // count is 2 all the same.
    button->mKeepVisible = true;
    mContainer.mAnchorWidget = mOther;
    mOther->setGeometry(rect);
    mContainer.GetButtons()[1]->mPlacement = 2;
    EXPECT_EQ(mContainer.PositionButtons(), 2);
    EXPECT_EQ(button->pos(), QPointF(1, 2));
    EXPECT_EQ(mContainer.GetButtons()[1]->pos(), QPointF(155, 197));
}

class FloatingButtonItemTest : public ::testing::Test
{
protected:
    // Declared before the button, so the log is already being captured when the button is
    // constructed and reports that its picture cannot be read.
    LogCapture mLog;
    FloatingButtonItemTest()
    {
        // The scene takes ownership of the button here and deletes it in the end.
        mScene.addItem(mButton);
        mButton->setPos(0, 0);
    }

    QGraphicsScene mScene;
    ZToolFloatingButtonItem* mButton = new ZToolFloatingButtonItem(QString(), QPointF(), nullptr);
};

// No press is sent before the release: a left release alone makes the click, even at (300, 300),
// far outside the button.
TEST_F(FloatingButtonItemTest, LeftReleasesInsideOrOutsideClickOtherButtonsDoNot)
{
    QSignalSpy clicked(mButton, &ZToolFloatingButtonItem::SignalVisualControlElementClicked);
    struct Case
    {
        Qt::MouseButton button;
        QPointF at;
        int clicks;
    };
    const Case cases[] = {
        { Qt::LeftButton, { 20, 20 }, 1 },
        { Qt::LeftButton, { 300, 300 }, 1 },
        { Qt::RightButton, { 20, 20 }, 0 },
    };
    for (const Case& c : cases) {
        clicked.clear();
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setButton(c.button);
        release.setPos(c.at);
        mScene.sendEvent(mButton, &release);
        EXPECT_EQ(clicked.count(), c.clicks) << c.button << " at " << c.at.x();
    }
}

// Alpha of the painted disc's centre, enabled and disabled.
TEST_F(FloatingButtonItemTest, ADisabledButtonPaintsAtHalfItsAlpha)
{
    // Its picture could not be read: it draws the disc alone.
    EXPECT_TRUE(mLog.Contains(QStringLiteral("cannot read the picture")));
    mButton->SetCircleBackground(true);
    // The image starts fully transparent, so the alpha of its middle pixel comes from the button's
    // painting alone.
    auto discAlpha = [this] {
        QImage image(44, 44, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        mButton->paint(&painter, nullptr, nullptr);
        painter.end();
        return qAlpha(image.pixel(22, 22));
    };
    const int enabled = discAlpha();
    // Guards the comparisons below: if nothing were painted, 0 would pass as half of 0.
    ASSERT_GT(enabled, 100);
    mButton->setEnabled(false);
    EXPECT_NEAR(discAlpha(), enabled / 2, 2);
    // The two factors multiply: 0.5 for being disabled and 0.5 for the alpha leave a quarter, so
    // 200 would become 50.
    mButton->SetAlpha(0.5);
    EXPECT_NEAR(discAlpha(), enabled / 4, 2);
}

} // namespace
