/*
 * Drives a graphics-scene button with synthetic mouse and touch events and checks which signals
 * follow. A hit counts only on the centred icon, and the button type then decides between clicked,
 * toggled or neither. The mouse tests send events straight to the item through its scene, while
 * the touch test goes through the viewport of a shown view. Where a button has an icon and a size,
 * UpdateIconRect() follows the resize, before the tests rely on the icon's place.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsButton.h"
#include "tests/support/ui/ShownSceneView.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTouchDevice>
#include <gtest/gtest.h>

namespace {

// Presses and releases the left button at a point of the button.
void Click(ZGraphicsButton& button, const QPointF& at)
{
    // The button must already be in a scene, as the events are sent through it. On release
    // buttons() is empty, as in a real click, while button() still names the one that changed.
    for (QEvent::Type type : { QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease }) {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
        event.setPos(at);
        event.setScenePos(button.mapToScene(at));
        button.scene()->sendEvent(&button, &event);
    }
}

TEST(ZGraphicsButtonTest, OnlyHitsOnTheIconCountAndTheTypeDecidesWhatFollows)
{
    // Type 0 clicks, type 1 toggles and type 2 only reports the press. The icon covers 34 to 66 in
    // both directions, so (50, 50) hits and (2, 2) misses.
    const struct
    {
        int mType;
        QPointF mAt;
        int mPressed;
        int mClicked;
        int mToggled;
    } cases[] = {
        { 0, { 50, 50 }, 1, 1, 0 },
        { 0, { 2, 2 }, 0, 0, 0 },
        { 1, { 50, 50 }, 1, 0, 1 },
        { 2, { 50, 50 }, 1, 0, 0 },
    };
    for (const auto& c : cases) {
        QGraphicsScene scene;
        auto* button = new ZGraphicsButton;
        scene.addItem(button);
        QPixmap pixmap(8, 8);
        pixmap.fill(Qt::blue);
        button->SetIcon(QIcon(pixmap));
        // The icon is 32 by 32 although the pixmap is 8 by 8, which puts its corner at (100 - 32)
        // / 2 = 34.
        EXPECT_EQ(button->GetIconSize(), QSizeF(32, 32));
        button->SetButtonType(c.mType);
        button->resize(100, 100);
        button->UpdateIconRect();
        EXPECT_EQ(button->GetIconTopLeft(), QPointF(34, 34));
        QSignalSpy pressed(button, &ZGraphicsButton::pressed);
        QSignalSpy clicked(button, &ZGraphicsButton::clicked);
        QSignalSpy toggled(button, &ZGraphicsButton::toggled);
        Click(*button, c.mAt);
        EXPECT_EQ(pressed.count(), c.mPressed) << c.mType;
        EXPECT_EQ(clicked.count(), c.mClicked) << c.mType;
        EXPECT_EQ(toggled.count(), c.mToggled) << c.mType;
        EXPECT_EQ(button->IsChecked(), c.mToggled == 1) << c.mType;
    }
    ZGraphicsButton bare;
    bare.SetIcon(QIcon());
    EXPECT_EQ(bare.GetIconSize().width(), 0);
}

// A 100 by 100 button with a 32 by 32 icon in its middle.
ZGraphicsButton* AddIconButton(QGraphicsScene& scene, int type)
{
    auto* button = new ZGraphicsButton;
    // The scene takes ownership, so callers must not use the returned button after the scene is
    // gone.
    scene.addItem(button);
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::blue);
    button->SetIcon(QIcon(pixmap));
    button->SetButtonType(type);
    button->resize(100, 100);
    button->UpdateIconRect();
    return button;
}

// The names of a button's signals in the order they came.
struct ButtonSignalOrder
{
    // The lambdas hold this, so the recorder must stay at its address and outlive the clicks it
    // records.
    explicit ButtonSignalOrder(ZGraphicsButton& button)
    {
        QObject::connect(
            &button, &ZGraphicsButton::pressed, [this] { mNames.append(QStringLiteral("pressed")); });
        QObject::connect(
            &button, &ZGraphicsButton::released, [this] { mNames.append(QStringLiteral("released")); });
        // The bool is written as 1 or 0, which gives names such as clicked(0).
        QObject::connect(&button, &ZGraphicsButton::clicked,
            [this](bool checked) { mNames.append(QStringLiteral("clicked(%1)").arg(checked)); });
        QObject::connect(&button, &ZGraphicsButton::toggled,
            [this](bool checked) { mNames.append(QStringLiteral("toggled(%1)").arg(checked)); });
    }
    QStringList mNames;
};

TEST(ZGraphicsButtonTest, ReleasedComesBeforeClickedOrToggled)
{
    QGraphicsScene scene;
    ZGraphicsButton* toggle = AddIconButton(scene, 1);
    ButtonSignalOrder toggleOrder(*toggle);
    Click(*toggle, QPointF(50, 50));
    // The second click switches the state back, so the two toggled signals carry 1 and then 0.
    Click(*toggle, QPointF(50, 50));
    EXPECT_EQ(toggleOrder.mNames,
        QStringList({ "pressed", "released", "toggled(1)", "pressed", "released", "toggled(0)" }));

    ZGraphicsButton* push = AddIconButton(scene, 0);
    ButtonSignalOrder pushOrder(*push);
    Click(*push, QPointF(50, 50));
    // Outside the icon but inside the button: nothing, and the press is left for others.
    Click(*push, QPointF(10, 90));
    EXPECT_EQ(pushOrder.mNames, QStringList({ "pressed", "released", "clicked(0)" }));
    // A new event starts out accepted, so a false isAccepted() shows that the button ignored the
    // press.
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setPos(QPointF(10, 90));
    scene.sendEvent(push, &press);
    EXPECT_FALSE(press.isAccepted());
}

TEST(ZGraphicsButtonTest, WithoutAnIconNothingIsEverHit)
{
    QGraphicsScene scene;
    auto* button = new ZGraphicsButton;
    scene.addItem(button);
    button->resize(100, 100);
    button->SetDisplayMode(0);
    QImage image(100, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    // Painting comes before the clicks, so an icon rectangle wrongly set while painting would show
    // up as a hit.
    button->paint(&painter, nullptr, nullptr);
    painter.end();
    QSignalSpy pressed(button, &ZGraphicsButton::pressed);
    QSignalSpy released(button, &ZGraphicsButton::released);
    Click(*button, QPointF(50, 50));
    EXPECT_EQ(pressed.count() + released.count(), 0);
    EXPECT_EQ(button->GetIconTopLeft(), QPointF());
}

// A finger that wobbles a little still taps; one that travels beyond the start-drag distance drags.
TEST(ZGraphicsButtonTest, ATouchTapClicksUnlessTheTouchTravelledBeyondTheDragDistance)
{
    QGraphicsScene scene;
    scene.setSceneRect(0, 0, 100, 100);
    ZGraphicsButton* button = AddIconButton(scene, 0);
    QGraphicsView view(&scene);
    ASSERT_TRUE(ShowSceneView(view, 120, 120));
    QTouchDevice* device = QTest::createTouchDevice();
    // The moves are built from the platform's own distance. If it is 10, the small moves reach 9
    // and the long one 16; from x = 45 that ends at 61, still on the icon, so it is the travel and
    // not leaving the icon that stops the click.
    const int drag = QApplication::startDragDistance();
    const struct
    {
        const char* mName;
        QVector<int> mMoves;
        int mClicks;
    } cases[] = {
        { "no move", {}, 1 },
        { "small moves", { 2, drag - 1, 1 }, 1 },
        { "beyond the drag distance", { drag + 6 }, 0 },
        { "out and back", { drag + 6, 0 }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        QSignalSpy pressed(button, &ZGraphicsButton::pressed);
        QSignalSpy clicked(button, &ZGraphicsButton::clicked);
        const QPoint start = view.mapFromScene(QPointF(45, 50));
        // Each touchEvent() temporary sends its event when it is destroyed at the end of the
        // statement, so press, moves and release arrive one by one.
        QTest::touchEvent(view.viewport(), device).press(0, start, view.viewport());
        QPoint at = start;
        for (int dx : c.mMoves) {
            at = start + QPoint(dx, 0);
            QTest::touchEvent(view.viewport(), device).move(0, at, view.viewport());
        }
        QTest::touchEvent(view.viewport(), device).release(0, at, view.viewport());
        EXPECT_EQ(pressed.count(), 1);
        // Going out and back ends where it began and still gives no click: the farthest travel
        // counts, not the point of release.
        EXPECT_EQ(clicked.count(), c.mClicks);
    }
}

} // namespace
