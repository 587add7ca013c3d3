/*
 * Drives an icon element in a graphics scene through its size, presses, visibility, timer and
 * touch input. The mouse test sends hand-made events straight to the element, while the touch test
 * goes through a shown view and so covers the path from the viewport to the click signal. Icons
 * are files written into a temporary folder, and the timer's ticks come from a clock that the test
 * advances itself.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZVisualControlElement.h"
#include "tests/support/LogCapture.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/ShownSceneView.h"
#include "tests/support/ui/SvgFixture.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTouchDevice>
#include <gtest/gtest.h>

namespace {

class VisualControlElementTest : public ::testing::Test
{
protected:
    QString Icon(const char* name, int width, int height)
    {
        return WriteSvgFixture(mFolder.filePath(QLatin1String(name)), width, height);
    }
    // The position is in the element's own coordinates and may lie outside it, since the event is
    // delivered without a hit test. The element has to be in mScene first: a scene does not send
    // events to items that are not its own.
    void Mouse(ZVisualControlElement& element, QEvent::Type type, const QPointF& at)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        event.setPos(at);
        mScene.sendEvent(&element, &event);
    }

    TestClock mClock;
    QTemporaryDir mFolder;
    QGraphicsScene mScene;
};

TEST_F(VisualControlElementTest, TheElementIsAtLeast44SquareWithTheIconCentredInWholePixels)
{
    // Each side is at least 44, and the icon is moved in by half of what is left: (44 - 20) / 2 =
    // 12 and (44 - 30) / 2 = 7. Halves round up, so 21 by 31 leaves 11.5 and 6.5, which become 12
    // and 7. A side longer than 44 leaves nothing, and its offset is 0.
    const struct
    {
        int mWidth;
        int mHeight;
        QSizeF mSize;
        QRectF mIconRect;
    } cases[] = {
        { 20, 30, { 44, 44 }, { 12, 7, 20, 30 } },
        { 60, 30, { 60, 44 }, { 0, 7, 60, 30 } },
        { 21, 31, { 44, 44 }, { 12, 7, 21, 31 } },
        { 50, 70, { 50, 70 }, { 0, 0, 50, 70 } },
    };
    for (const auto& c : cases) {
        ZVisualControlElement element(Icon("icon.svg", c.mWidth, c.mHeight));
        EXPECT_EQ(element.GetElementSize(), c.mSize) << c.mWidth << " x " << c.mHeight;
        EXPECT_EQ(element.effectiveSizeHint(Qt::PreferredSize), c.mSize);
        EXPECT_EQ(element.GetIconRect(), c.mIconRect) << c.mWidth << " x " << c.mHeight;
    }
}

TEST_F(VisualControlElementTest, APressClicksOnlyWhenItEndsInside)
{
    auto* element = new ZVisualControlElement(Icon("deleteTool.svg", 20, 20));
    mScene.addItem(element);
    QSignalSpy clicked(element, &ZVisualControlElement::SignalVisualControlElementClicked);

    Mouse(*element, QEvent::GraphicsSceneMousePress, QPointF(20, 20));
    EXPECT_TRUE(element->IsPressed());
    Mouse(*element, QEvent::GraphicsSceneMouseMove, QPointF(80, 20));
    EXPECT_FALSE(element->IsHovered());
    Mouse(*element, QEvent::GraphicsSceneMouseRelease, QPointF(80, 20));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(element->IsPressed());

    // Leaving the element is not final: the pointer may come back before the release, and the
    // place of the release decides.
    Mouse(*element, QEvent::GraphicsSceneMousePress, QPointF(20, 20));
    Mouse(*element, QEvent::GraphicsSceneMouseMove, QPointF(80, 20));
    Mouse(*element, QEvent::GraphicsSceneMouseMove, QPointF(30, 30));
    EXPECT_TRUE(element->IsHovered());
    Mouse(*element, QEvent::GraphicsSceneMouseRelease, QPointF(30, 30));
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(VisualControlElementTest, AlphaHidesAtZeroAndIconsAndTimersBehave)
{
    LogCapture log;
    const QString first = Icon("first.svg", 20, 20);
    ZVisualControlElement element(first);
    element.SetAlpha(0);
    EXPECT_FALSE(element.isVisible());
    // Goes through Qt's property system. An undeclared name would only store a dynamic property
    // and leave the element hidden, so the next two checks show that the value arrives.
    element.setProperty("Alpha", 0.5);
    EXPECT_TRUE(element.isVisible());
    EXPECT_DOUBLE_EQ(element.GetAlpha(), 0.5);

    EXPECT_FALSE(element.SetIconFile(first));
    EXPECT_TRUE(element.SetIconFile(Icon("second.svg", 20, 20)));
    EXPECT_FALSE(element.SetIconFile(QStringLiteral("/nonexistent/missing.svg")));
    EXPECT_TRUE(log.Contains(QStringLiteral("missing.svg")));

    // Started twice, the timer still tells each tick once.
    QSignalSpy ticks(&element, &ZVisualControlElement::SignalTimerTimout);
    // 1000 / 250 = 4 ticks; a second timer running beside the first would make it 8.
    element.mTimerInterval = 250;
    element.StartTimer();
    element.StartTimer();
    mClock.AdvanceMs(1000);
    EXPECT_EQ(ticks.count(), 4);
    element.StopTimer();
}

TEST_F(VisualControlElementTest, FocusLossIsToldAndTouchTapsClick)
{
    mScene.setSceneRect(0, 0, 100, 100);
    auto* element = new ZVisualControlElement(Icon("badge.svg", 20, 20));
    mScene.addItem(element);
    element->setPos(10, 10);
    element->mGrowOnHover = true;
    QSignalSpy focusOut(element, &ZVisualControlElement::SignalVisualControlElementFocusOut);
    QSignalSpy clicked(element, &ZVisualControlElement::SignalVisualControlElementClicked);
    QEvent activate(QEvent::WindowActivate);
    // An item gets the focus only while its scene is active. No view is shown yet, so the test
    // sends the activation itself.
    QApplication::sendEvent(&mScene, &activate);
    element->setFocus(Qt::MouseFocusReason);
    element->clearFocus();
    EXPECT_EQ(focusOut.count(), 1);

    QGraphicsView view(&mScene);
    ASSERT_TRUE(ShowSceneView(view, 120, 120));
    QTouchDevice* device = QTest::createTouchDevice();
    // Scene (30, 30) is (20, 20) in the element placed at (10, 10), well inside its 44 by 44.
    const QPoint at = view.mapFromScene(QPointF(30, 30));
    // The temporary touch sequence sends its events when it is destroyed at the end of the
    // statement, so the press has arrived before the check below. Press and release share touch
    // point 0, which makes them one tap.
    QTest::touchEvent(view.viewport(), device).press(0, at, view.viewport());
    EXPECT_TRUE(element->IsPressed());
    QTest::touchEvent(view.viewport(), device).release(0, at, view.viewport());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(element->IsPressed());
}

} // namespace
