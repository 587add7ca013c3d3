#include "CrossPlatform/graphtools/VNBoxControlPointWidget.h"
#include "CrossPlatform/graphtools/VNBoxControlPointWidgetCreator.h"

#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/SceneMouse.h"

#include <QAction>
#include <QBuffer>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A box inside a parent at (10, 20), with a product handle at its bottom right, on the recording
// undo stack.
class ProductBoxHandleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QByteArray table("STR_UNDO_RESIZE_ITEM\t10131\tResize\n");
        QBuffer buffer(&table);
        buffer.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(buffer);
        ZUndoStack::Initialize(true);
        mUndo = ZUndoStack::Instance()->CreateUndoAction(&mActions, QString());
        mParent = new QGraphicsWidget;
        mParent->setPos(10, 20);
        mScene.addItem(mParent);
        mBox = new QGraphicsWidget(mParent);
        mBox->setGeometry(100, 100, 100, 50);
        mHandle = VNBoxControlPointWidgetCreator().Create(mBox, mBox, ControlPointBottomRight, true);
    }
    void TearDown() override
    {
        ZUndoStack::DestroyInstance();
        ZBoxControlPointWidgetCreator::SetInstance(nullptr);
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }
    QPointF Centre() const { return mHandle->mapToScene(22, 22); }
    int Steps() const { return ZUndoStack::Instance()->ActiveIndex(); }

    QObject mActions;
    QAction* mUndo = nullptr;
    QGraphicsScene mScene;
    QGraphicsWidget* mParent = nullptr;
    QGraphicsWidget* mBox = nullptr;
    ZBoxControlPointWidget* mHandle = nullptr;
};

TEST_F(ProductBoxHandleTest, ADragIsOneUndoStepThatUndoAndRedoReplay)
{
    ASSERT_NE(qobject_cast<VNBoxControlPointWidget*>(mHandle), nullptr);
    QSignalSpy resized(mHandle, &ZBoxControlPointWidget::ResizedSignal);
    const int before = Steps();
    SceneMouse(mScene).Drag(Centre(), Centre() + QPointF(30, 20));
    EXPECT_EQ(mBox->geometry(), QRectF(100, 100, 130, 70));
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_TRUE(mUndo->text().endsWith(QStringLiteral("Resize"))) << qPrintable(mUndo->text());
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized.first().first().toRectF(), QRectF(100, 100, 130, 70));

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mBox->geometry(), QRectF(100, 100, 100, 50));
    mBox->hide();
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mBox->geometry(), QRectF(100, 100, 130, 70));
    EXPECT_TRUE(mBox->isVisible());
}

TEST_F(ProductBoxHandleTest, PressesThatLeaveTheBoxAsItWasPushNothing)
{
    QSignalSpy resized(mHandle, &ZBoxControlPointWidget::ResizedSignal);
    const int before = Steps();
    SceneMouse mouse(mScene);
    const QPointF from = Centre();
    mouse.Press(from);
    mouse.Release(from);
    // A drag that ends where it started.
    mouse.Press(from);
    mouse.Move(from + QPointF(30, 30));
    mouse.Move(from);
    mouse.Release(from);
    EXPECT_EQ(Steps(), before);
    EXPECT_EQ(resized.count(), 0);
    EXPECT_EQ(mBox->geometry(), QRectF(100, 100, 100, 50));
    EXPECT_FALSE(mHandle->IsPressed());
}

TEST_F(ProductBoxHandleTest, EveryToolOwnerInstallsOneFreshProductCreator)
{
    ZGraphVisualLayerer layerer;
    auto first = std::make_unique<VNSmartToolOwner>(&layerer);
    ZBoxControlPointWidgetCreator* installed = ZBoxControlPointWidgetCreator::Instance();
    EXPECT_NE(dynamic_cast<VNBoxControlPointWidgetCreator*>(installed), nullptr);
    auto second = std::make_unique<VNSmartToolOwner>(&layerer);
    ZBoxControlPointWidgetCreator* replaced = ZBoxControlPointWidgetCreator::Instance();
    EXPECT_NE(dynamic_cast<VNBoxControlPointWidgetCreator*>(replaced), nullptr);
    std::unique_ptr<ZBoxControlPointWidget> handle(replaced->Create(mBox, mBox, ControlPointTop, true));
    EXPECT_NE(qobject_cast<VNBoxControlPointWidget*>(handle.get()), nullptr);
}

} // namespace
