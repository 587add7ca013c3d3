/*
 * Checks a prompt panel in a graphics scene: how its message, buttons and help are laid out, when
 * it reports accept and cancel, how it slides in and out, and how it reacts to hover and dragging.
 * The prompts hang on a display item of 600 x 400, which gives the slide its position, and report
 * hovering to an owner that counts the calls. Slides run on a simulated clock, while queued
 * signals and layout changes need the event loop to be processed before they can be checked.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptOwner.h"
#include "tests/support/timing/TestClock.h"

#include <QCoreApplication>
#include <QGraphicsGridLayout>
#include <QGraphicsLinearLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class CountingPromptOwner : public ZFloatingPromptOwner
{
public:
    void PromptHoverEntered() override { ++mEntered; }
    void PromptHoverLeft() override { ++mLeft; }
    int mEntered = 0;
    int mLeft = 0;
};

class FloatingPromptTest : public ::testing::Test
{
protected:
    // The scene owns the display item, and a prompt created with the display as its parent is
    // deleted along with it unless it has gone before.
    FloatingPromptTest()
    {
        mDisplay = new QGraphicsRectItem(0, 0, 600, 400);
        mScene.addItem(mDisplay);
    }

    // The grid cell's proxy holding a widget, or null.
    static QGraphicsProxyWidget* CellOf(QGraphicsGridLayout* grid, int row, int column)
    {
        // The cast gives null for an empty cell and also for a cell holding something other than a
        // proxy, such as a nested layout.
        return dynamic_cast<QGraphicsProxyWidget*>(grid->itemAt(row, column));
    }

    TestClock mClock;
    QGraphicsScene mScene;
    QGraphicsRectItem* mDisplay;
    CountingPromptOwner mOwner;
};

TEST_F(FloatingPromptTest, ButtonsFillTheGridByWhetherThereIsACancelText)
{
    ZFloatingPromptGraphicsItem both(mDisplay, &mOwner, QStringLiteral("Keep the data?"),
        QStringLiteral("Keep"), QStringLiteral("Discard"));
    QGraphicsGridLayout* grid = both.GetButtonGrid();
    // With a cancel text, accept takes column 0 and cancel column 1. Without one, as in the second
    // prompt, accept moves to column 1 and the hidden cancel button takes column 0.
    EXPECT_EQ(CellOf(grid, 1, 0)->widget(), both.GetAcceptButton());
    EXPECT_EQ(CellOf(grid, 1, 1)->widget(), both.GetCancelButton());
    qreal left = 0;
    qreal top = 0;
    qreal right = 0;
    qreal bottom = 0;
    grid->getContentsMargins(&left, &top, &right, &bottom);
    // The rectangle merely packs four margins into one comparison; its width and height stand for
    // the right and bottom margins.
    EXPECT_EQ(QRectF(left, top, right, bottom), QRectF(0, 0, 0, 15));
    ASSERT_NE(both.GetMessageLabel(), nullptr);
    EXPECT_EQ(both.GetMessageLabel()->text(), QStringLiteral("Keep the data?"));
    EXPECT_EQ(both.objectName(), QStringLiteral("ZFloatingPromptGraphicsItem"));
    EXPECT_EQ(both.zValue(), 100);

    // An empty message creates no label at all, so GetMessageLabel returns null and callers must
    // check it.
    ZFloatingPromptGraphicsItem single(mDisplay, &mOwner, QString(), QStringLiteral("Done"), QString());
    grid = single.GetButtonGrid();
    EXPECT_EQ(CellOf(grid, 1, 1)->widget(), single.GetAcceptButton());
    QGraphicsProxyWidget* cancel = CellOf(grid, 1, 0);
    EXPECT_EQ(cancel->widget(), single.GetCancelButton());
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_EQ(single.GetMessageLabel(), nullptr);
    grid->getContentsMargins(&left, &top, &right, &bottom);
    EXPECT_EQ(QRectF(left, top, right, bottom), QRectF(7, 7, 7, 7));
    EXPECT_GT(CellOf(grid, 1, 1)->geometry().left(), cancel->geometry().left());
}

TEST_F(FloatingPromptTest, AcceptIsToldOnThePressAndCancelOnTheClickBothQueued)
{
    ZFloatingPromptGraphicsItem prompt(
        mDisplay, &mOwner, QStringLiteral("Finish?"), QStringLiteral("Yes"), QStringLiteral("No"));
    QSignalSpy accepted(&prompt, &ZFloatingPromptGraphicsItem::SignalAcceptClicked);
    QSignalSpy cancelled(&prompt, &ZFloatingPromptGraphicsItem::SignalCancelClicked);
    const QPointF start = prompt.pos();

    QTest::mousePress(prompt.GetAcceptButton(), Qt::LeftButton);
    // The press has been made, but the signal waits in the event queue, so it is counted only
    // after processEvents.
    EXPECT_EQ(accepted.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(accepted.count(), 1);
    QTest::mouseRelease(prompt.GetAcceptButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Still 1: the release that completes the click must not report the accept a second time.
    EXPECT_EQ(accepted.count(), 1);

    QTest::mousePress(prompt.GetCancelButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Cancel works the other way round: nothing on the press, even after the queue has run, and
    // one signal after the release.
    EXPECT_EQ(cancelled.count(), 0);
    QTest::mouseRelease(prompt.GetCancelButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(cancelled.count(), 1);
    // Not animated, the panel stays where it is.
    EXPECT_EQ(prompt.pos(), start);
}

TEST_F(FloatingPromptTest, AnAnimatedPromptSlidesInFromAboveAndOutAgainOnTheDisplaysClock)
{
    // Made with new, since a deferred deletion, such as the last line delivers, must not meet an
    // object on the stack.
    auto* prompt = new ZFloatingPromptGraphicsItem(mDisplay, &mOwner,
        QStringLiteral("Synchronise the movie?"), QStringLiteral("Synchronise"), QStringLiteral("Later"));
    // Hidden first, so that show() further down is a real change and starts the slide with
    // mAnimated already set.
    prompt->hide();
    prompt->mAnimated = true;
    const QPointF rest = prompt->GetRestPosition();
    // The 1 comes from the outline: a QGraphicsRectItem's default pen is 1 wide and enlarges the
    // bounding rectangle from 600 to 601. A prompt 201 wide would rest at x 200. Vertically it
    // rests just above the display's top edge.
    EXPECT_DOUBLE_EQ(rest.x(), (600 + 1 - prompt->preferredWidth()) / 2);
    EXPECT_DOUBLE_EQ(rest.y(), -prompt->preferredHeight());
    EXPECT_EQ(prompt->pos(), rest);

    prompt->show();
    mClock.AdvanceMs(150);
    // Overshooting on its way down.
    EXPECT_GT(prompt->pos().y(), 15);
    // The slide in takes 300 ms. Halfway it has already passed y 15, and it comes back to end
    // there exactly.
    mClock.AdvanceMs(150);
    EXPECT_EQ(prompt->pos(), QPointF(rest.x(), 15));

    QSignalSpy accepted(prompt, &ZFloatingPromptGraphicsItem::SignalAcceptClicked);
    prompt->SlotAcceptButtonClicked();
    // Told at once, before the slide.
    EXPECT_EQ(accepted.count(), 1);
    // Half of the 400 ms slide out. With a height of 85 the way from 15 to -85 has its middle at
    // -35. The prompt stays visible until the slide has ended.
    mClock.AdvanceMs(200);
    EXPECT_TRUE(prompt->isVisible());
    // Halfway, give or take a step of the slide.
    EXPECT_NEAR(prompt->pos().y(), (15 - prompt->size().height()) / 2, 2);
    mClock.AdvanceMs(200);
    EXPECT_DOUBLE_EQ(prompt->pos().y(), -prompt->size().height());
    EXPECT_FALSE(prompt->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FloatingPromptTest, WithoutAParentThereIsNoSlide)
{
    ZFloatingPromptGraphicsItem prompt(
        nullptr, nullptr, QStringLiteral("Alone"), QStringLiteral("OK"), QString());
    prompt.mAnimated = true;
    EXPECT_EQ(prompt.GetRestPosition(), QPointF(0, 0));
    EXPECT_EQ(prompt.pos(), QPointF(0, 0));
    prompt.AnimateIn();
    prompt.SlotCancelButtonClicked();
    // Longer than either slide would take, and no timer may be left armed, so neither AnimateIn
    // nor the cancel started one. The null owner must be tolerated as well.
    mClock.AdvanceMs(500);
    EXPECT_EQ(prompt.pos(), QPointF(0, 0));
    EXPECT_EQ(mClock.ArmedTimerCount(), 0);
}

// With help and no message there is no message label; toggling used to read it all the same.
TEST_F(FloatingPromptTest, HelpUnfoldsItsTextAndFoldsBackToTheFormerHeightAlsoWithoutAMessage)
{
    const QString helpText = QStringLiteral("Drag the point where you expect the curve to go, then accept.");
    for (const QString& message : { QStringLiteral("Predict the motion"), QString() }) {
        SCOPED_TRACE(message.toStdString());
        ZFloatingPromptGraphicsItem prompt(mDisplay, &mOwner, message, QStringLiteral("Done"),
            QStringLiteral("Cancel"), QStringLiteral("?"), helpText);
        ASSERT_NE(prompt.GetHelpButton(), nullptr);
        ASSERT_NE(prompt.GetHelpLabel(), nullptr);
        EXPECT_EQ(prompt.GetButtonGrid()->itemAt(1, 2), prompt.GetHelpButton()->graphicsProxyWidget());
        // Settles the height first, so that the value remembered is the one folding has to restore
        // exactly.
        prompt.AdjustHeight();
        const qreal former = prompt.size().height();
        const qreal width = prompt.size().width();

        prompt.GetHelpButton()->click();
        // Layout changes are posted, so the new size can be read only after the events have been
        // processed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(prompt.GetHelpButton()->isChecked());
        EXPECT_TRUE(prompt.GetHelpLabel()->graphicsProxyWidget()->isVisible());
        EXPECT_GT(prompt.size().height(), former);
        EXPECT_EQ(prompt.size().width(), width);

        prompt.GetHelpButton()->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(prompt.GetHelpLabel()->graphicsProxyWidget()->isVisible());
        // Compared exactly: folding must restore the former height, not merely come near it, or
        // the panel would creep with each toggle.
        EXPECT_EQ(prompt.size().height(), former);
    }
}

TEST_F(FloatingPromptTest, TheOwnerHearsOfHoverAndThePanelCanBeDragged)
{
    auto* prompt = new ZFloatingPromptGraphicsItem(
        mDisplay, &mOwner, QStringLiteral("Move me"), QStringLiteral("OK"), QString());
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    mScene.sendEvent(prompt, &enter);
    EXPECT_TRUE(prompt->IsHovered());
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    mScene.sendEvent(prompt, &leave);
    EXPECT_FALSE(prompt->IsHovered());
    EXPECT_EQ(mOwner.mEntered, 1);
    EXPECT_EQ(mOwner.mLeft, 1);

    const QPointF start = prompt->pos();
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setPos(QPointF(4, 4));
    mScene.sendEvent(prompt, &press);
    // In normal scene delivery an item that ignores the press gets no moves after it, so dragging
    // depends on accepting it.
    EXPECT_TRUE(press.isAccepted());
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setButtons(Qt::LeftButton);
    // Positions are in the prompt's own coordinates, so the panel moves by the distance from the
    // pressed point: (14, 24) - (4, 4) = (10, 20).
    move.setPos(QPointF(14, 24));
    mScene.sendEvent(prompt, &move);
    EXPECT_EQ(prompt->pos(), start + QPointF(10, 20));
}

} // namespace
