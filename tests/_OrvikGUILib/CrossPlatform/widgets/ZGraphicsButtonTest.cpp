#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsButton.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Presses and releases the left button at a point of the button.
void Click(ZGraphicsButton& button, const QPointF& at)
{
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

} // namespace
