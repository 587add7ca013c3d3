#include "tests/CrossPlatform/circuit/CircuitFixture.h"

#include "CrossPlatform/circuit/CircuitComponentInfo.h"
#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"

#include <QDir>
#include <QImage>
#include <QPainter>

using CircuitItemsPictureTest = CircuitTest;

// Every kind on the grid with its picture, label and buttons, drawn to circuit_items.png beside the
// test for a person to look at; the test asserts only that the kinds were made and drawn.
TEST_F(CircuitItemsPictureTest, AllElevenKindsAreDrawnOnTheGrid)
{
    const QList<const CircuitComponentInfo*> kinds = CircuitComponentLibrary::Instance().GetComponents();
    ASSERT_EQ(kinds.size(), 11);
    int index = 0;
    for (const CircuitComponentInfo* info : kinds) {
        const QPointF at((index % 4) * 320 + 40, (index / 4) * 320 + 80);
        CircuitGraphicsItem* item = Create(info->mKind, at);
        ASSERT_NE(item, nullptr) << info->mName.toStdString();
        // Turn some so the vertical pictures and labels show too.
        if (index % 4 == 3)
            item->SlotRotateComponentTriggered();
        ++index;
    }
    mDiagram->SelectItem(mDiagram->Components().first(), true);
    // The turned ones show their buttons again, and all buttons fade in.
    mClock.AdvanceMs(CircuitGraphicsItem::RotateSettleMs);
    mClock.AdvanceMs(ZToolFloatingButtonItem::ShowMs + 50);
    const QRectF area = mScene.itemsBoundingRect().adjusted(-40, -40, 40, 40);
    QImage picture(area.size().toSize(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    mScene.render(&painter, QRectF(), area);
    painter.end();
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("circuit_items.png"));
    ASSERT_TRUE(picture.save(path)) << path.toStdString();
    int inked = 0;
    for (int y = 0; y < picture.height(); y += 4) {
        for (int x = 0; x < picture.width(); x += 4)
            inked += picture.pixel(x, y) != qRgb(255, 255, 255);
    }
    EXPECT_GT(inked, 100);
}
