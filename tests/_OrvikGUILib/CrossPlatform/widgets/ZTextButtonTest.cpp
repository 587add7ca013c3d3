/*
 * Checks a text button on a graphics scene: its starting look, how opacity maps to colour alpha,
 * when it reports a click, and how its size hint leaves room for an icon. The click test puts the
 * button on a scene and feeds it events through SendTextButtonMouse; the others question the
 * button directly.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The scene hands the event straight to the button, with no hit test, so the button must be in
// that scene. Press and release share one position, and only an explicit leave event stands for
// the pointer going away.
void SendTextButtonMouse(QGraphicsScene& scene, ZTextButton& button, QEvent::Type type, Qt::MouseButton which)
{
    QGraphicsSceneMouseEvent event(type);
    event.setButton(which);
    event.setPos(QPointF(5, 5));
    scene.sendEvent(&button, &event);
}

TEST(ZTextButtonTest, StartsTranslucentLeftAlignedWithAMarginAndAPointingHand)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    ZTextButton button(nullptr, QStringLiteral("Open"), QIcon(pixmap));
    EXPECT_EQ(button.GetText(), QStringLiteral("Open"));
    // An opacity of 65 percent of 255 is 165.75, cut to an alpha of 165.
    EXPECT_EQ(button.GetOpacity(), 65);
    EXPECT_EQ(button.GetColor().alpha(), 165);
    EXPECT_EQ(button.GetHoverColor(), QColor(0, 0, 255, 165));
    EXPECT_EQ(button.GetAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_DOUBLE_EQ(button.GetMargin(), 15);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(button.acceptHoverEvents());
    EXPECT_FALSE(button.GetIcon().isNull());

    // The empty button keeps its text opaque.
    ZTextButton bare;
    EXPECT_EQ(bare.GetColor(), QColor(Qt::black));
    EXPECT_EQ(bare.GetOpacity(), 65);
}

TEST(ZTextButtonTest, OpacityIsClampedAndAppliedToBothColours)
{
    ZTextButton button;
    // Values are clamped to 0 to 100 before they become alpha: 150 is stored as 100 and gives 255,
    // -5 as 0 and gives 0. Half of 255 is 127.5, cut to 127.
    const struct
    {
        int mAsked;
        int mStored;
        int mAlpha;
    } cases[] = { { 150, 100, 255 }, { 100, 100, 255 }, { 50, 50, 127 }, { -5, 0, 0 } };
    for (const auto& c : cases) {
        button.SetOpacity(c.mAsked);
        EXPECT_EQ(button.GetOpacity(), c.mStored) << c.mAsked;
        EXPECT_EQ(button.GetColor().alpha(), c.mAlpha) << c.mAsked;
        EXPECT_EQ(button.GetHoverColor().alpha(), c.mAlpha) << c.mAsked;
    }
    // An unchanged value leaves the colours as they are.
    QColor red(255, 0, 0, 10);
    // The last row left the opacity at 0, so asking for 0 again is no change and red keeps its own
    // alpha of 10.
    button.SetColor(red);
    button.SetOpacity(0);
    EXPECT_EQ(button.GetColor(), red);
}

TEST(ZTextButtonTest, ClicksOnReleaseUnlessThePointerLeftWhilePressed)
{
    QGraphicsScene scene;
    auto* button = new ZTextButton(nullptr, QStringLiteral("Camera"), QIcon());
    scene.addItem(button);
    QSignalSpy clicked(button, &ZTextButton::clicked);

    SendTextButtonMouse(scene, *button, QEvent::GraphicsSceneMousePress, Qt::LeftButton);
    EXPECT_TRUE(button->IsPressed());
    SendTextButtonMouse(scene, *button, QEvent::GraphicsSceneMouseRelease, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(button->IsPressed());

    SendTextButtonMouse(scene, *button, QEvent::GraphicsSceneMousePress, Qt::LeftButton);
    // Leaving while pressed disarms the button, so the release that follows adds no click.
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    scene.sendEvent(button, &leave);
    SendTextButtonMouse(scene, *button, QEvent::GraphicsSceneMouseRelease, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);

    // The count stays at one: the right button never clicks.
    SendTextButtonMouse(scene, *button, QEvent::GraphicsSceneMousePress, Qt::RightButton);
    SendTextButtonMouse(scene, *button, QEvent::GraphicsSceneMouseRelease, Qt::RightButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(ZTextButtonTest, TheSizeHintMakesRoomForASquareIconOfItsHeight)
{
    ZTextButton button(nullptr, QStringLiteral("Open a video"), QIcon());
    ZTextButton plain(nullptr, QStringLiteral("Open a video"), QIcon());
    // The fraction is deliberate: the icon takes the full 30.4, while the hint below counts only
    // 30 for it.
    button.resize(200, 30.4);
    EXPECT_EQ(button.GetIconSize(), QSizeF(30.4, 30.4));
    // Setting the text again drops the hints cached before the resize.
    button.SetText(button.GetText());
    const QSizeF hint = button.effectiveSizeHint(Qt::PreferredSize);
    // The text with its margin, measured on a button of no height.
    plain.resize(0, 0);
    // With no height there is no room for an icon, which leaves the plain text measure to compare
    // with. A minimum height could defeat the resize, hence the assertion on the size.
    plain.SetText(plain.GetText());
    const QSizeF text = plain.effectiveSizeHint(Qt::PreferredSize);
    ASSERT_EQ(plain.size().height(), 0);
    EXPECT_DOUBLE_EQ(hint.width(), text.width() + 30);
    EXPECT_DOUBLE_EQ(hint.height(), std::max(30.0, text.height()));

    button.ApplyAppearance();
    EXPECT_TRUE(button.IsFrameVisible());
    // The button may grow wider than its hint but not taller, and its text stays on one line.
    EXPECT_EQ(button.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(button.sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
    EXPECT_EQ(button.GetTextOption().wrapMode(), QTextOption::NoWrap);
}

} // namespace
