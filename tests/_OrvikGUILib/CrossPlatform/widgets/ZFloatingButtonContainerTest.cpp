#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IFloatingButtonOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsWidget>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Makes two buttons on its item at every ShowButtons and counts the removals.
class TwoButtonOwner : public IFloatingButtonOwner
{
public:
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override
    {
        ++mCreateCalls;
        if (container->HasButtons())
            return;
        container->AddButton(QStringLiteral("delete.svg"), mItem, QPointF(10, 20), true);
        container->AddButton(QStringLiteral("options.svg"), mItem, QPointF(10, 64), false);
    }
    void OnFloatingButtonsRemoved() override { ++mRemovedCalls; }

    QGraphicsObject* mItem = nullptr;
    int mCreateCalls = 0;
    int mRemovedCalls = 0;
};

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

    static void DeleteDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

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
    EXPECT_EQ(first->flags(), QGraphicsItem::ItemIsFocusable);
    EXPECT_EQ(first->boundingRect(), QRectF(0, 0, 44, 44));

    first->hide();
    first->mKeepVisible = true;
    mContainer.GetButtons()[1]->SetAlpha(0.1);
    mContainer.ShowButtons();
    EXPECT_EQ(mOwner.mCreateCalls, 2);
    EXPECT_EQ(mContainer.GetButtons().size(), 2);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(mContainer.IsAnyButtonKept());
    EXPECT_DOUBLE_EQ(mContainer.GetButtons()[1]->GetAlpha(), 1.0);
}

TEST_F(FloatingButtonContainerTest, FocusElsewhereRemovesAllAtOnceButFocusOnAButtonKeepsThem)
{
    mContainer.ShowButtons();
    QPointer<ZToolFloatingButtonItem> first = mContainer.GetButtons()[0];
    QSignalSpy aboutToGo(first.data(), &ZToolFloatingButtonItem::AboutToBeDeleted);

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
        ZFloatingButtonContainer container(&mOwner);
        container.ShowButtons();
        button = container.GetButtons()[0];
    }
    EXPECT_EQ(mOwner.mRemovedCalls, 0);
    DeleteDeferred();
    EXPECT_TRUE(button.isNull());

    mContainer.ShowButtons();
    mContainer.Clear();
    mContainer.Clear();
    EXPECT_EQ(mOwner.mRemovedCalls, 1);
    EXPECT_FALSE(mContainer.HasButtons());
}

TEST_F(FloatingButtonContainerTest, WithoutOwnerShowingDoesNothing)
{
    ZFloatingButtonContainer ownerless(nullptr);
    ownerless.ShowButtons();
    EXPECT_FALSE(ownerless.HasButtons());
    ownerless.AddButton(QStringLiteral("a.svg"), mItem, QPointF(), false);
    ownerless.Clear();
    EXPECT_FALSE(ownerless.HasButtons());
}

TEST_F(FloatingButtonContainerTest, ColumnsAndPlacementsStepByTheButtonSize)
{
    mContainer.ShowButtons();
    EXPECT_EQ(mContainer.ArrangeButtonsInColumn(QPointF(5, 7)), 2);
    EXPECT_EQ(mContainer.GetButtons()[1]->pos(), QPointF(5, 51));

    struct Placement
    {
        int placement;
        QPointF expected;
    };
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
        button->setPos(1, 2);
        button->mPlacement = c.placement;
        button->PlaceAroundRect(rect);
        EXPECT_EQ(button->pos(), c.expected);
    }
    button->setPos(1, 2);
    button->mPlacement = 2;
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
    FloatingButtonItemTest()
    {
        mScene.addItem(mButton);
        mButton->setPos(0, 0);
    }

    QGraphicsScene mScene;
    ZToolFloatingButtonItem* mButton = new ZToolFloatingButtonItem(QString(), QPointF(), nullptr);
};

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
    mButton->SetCircleBackground(true);
    auto discAlpha = [this] {
        QImage image(44, 44, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        mButton->paint(&painter, nullptr, nullptr);
        painter.end();
        return qAlpha(image.pixel(22, 22));
    };
    const int enabled = discAlpha();
    ASSERT_GT(enabled, 100);
    mButton->setEnabled(false);
    EXPECT_NEAR(discAlpha(), enabled / 2, 2);
    mButton->SetAlpha(0.5);
    EXPECT_NEAR(discAlpha(), enabled / 4, 2);
}

} // namespace
