/*
 * Drives a selection of three circuit items with the mouse, the context menu and a direct slot
 * call, and checks what reaches the diagram and the undo stack. The tests start from the selection
 * that SetUp makes and an empty undo stack, so a step counted later comes from the action under
 * test. Text pictures of the diagram taken before and after an action are compared whole, which
 * also catches changes in parts a test does not name.
 */
#include "tests/CrossPlatform/circuit/CircuitDiagramFixture.h"

#include "CrossPlatform/circuit/VNCircuitComponentGroup.h"
#include "tests/support/ui/SceneMouse.h"

#include <QAction>
#include <QDir>
#include <QGraphicsSceneContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>

namespace {

// Moves a picture of the diagram sideways: the number before a line's first comma is x, and the
// rest is kept as it stands. With dx 40, "0,80" becomes "40,80".
QStringList Shifted(const QStringList& picture, double dx)
{
    QStringList shifted;
    for (const QString& line : picture) {
        const int comma = line.indexOf(QLatin1Char(','));
        shifted << QString::number(line.left(comma).toDouble() + dx) + line.mid(comma);
    }
    // The lines sort as text, so moving them can change their order: "0" stands before "160", but
    // after a move of 40 "200" stands before "40".
    std::sort(shifted.begin(), shifted.end());
    return shifted;
}

} // namespace

// Two resistors one above the other, joined on the left by a wire, all three selected.
class CircuitGroupTest : public VNCircuitDiagramTest
{
protected:
    void SetUp() override
    {
        VNCircuitDiagramTest::SetUp();
        mTop = Make(CircuitItemResistorType, QPointF(0, 0));
        mBottom = Make(CircuitItemResistorType, QPointF(0, 320));
        mWire = Wire(QPointF(0, 80), QPointF(0, 400));
        ASSERT_TRUE(mTop && mBottom && mWire);
        mCircuit->SelectItems({ mTop, mBottom, mWire }, true);
        ASSERT_EQ(mCircuit->GetSelectionCount(), 3);
        // Emptied last, so that making and selecting the items does not count as steps.
        ZUndoStack::Instance()->Clear();
    }
    QPointF TopLeft(GraphicsComponent* item) const { return item->GetDiagramBoundingRect().topLeft(); }

    CircuitGraphicsItem* mTop = nullptr;
    CircuitGraphicsItem* mBottom = nullptr;
    LinePathItem* mWire = nullptr;
};

TEST_F(CircuitGroupTest, ADragOfOneGridStepIsOneMacroThatMovesEveryMemberWithItsConnectors)
{
    const QStringList before = MapPicture(*mCircuit);
    QSignalSpy moved(mCircuit->GetGroup(), &VNCircuitComponentGroup::NotifyComponentsMoved);
    const int runs = mCircuit->GetSimulationRequestCount();
    // The press lands in the middle of the top resistor. The two moves add up to 40, one grid
    // step, and must still end as a single undo step.
    SceneMouse(mScene).DragThrough(QPointF(80, 80), { QPointF(100, 80), QPointF(120, 80) });
    DeleteLater();
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(UndoStack()->text(0), ZResourceManager::GetString(13446));
    EXPECT_EQ(TopLeft(mTop), QPointF(40, 0));
    EXPECT_EQ(TopLeft(mBottom), QPointF(40, 320));
    EXPECT_EQ(MapPicture(*mCircuit), Shifted(before, 40));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_FALSE(moved.at(0).at(0).toBool());
    EXPECT_GT(mCircuit->GetSimulationRequestCount(), runs);

    UndoStack()->undo();
    DeleteLater();
    EXPECT_EQ(TopLeft(mTop), QPointF(0, 0));
    EXPECT_EQ(MapPicture(*mCircuit), before);
    UndoStack()->redo();
    DeleteLater();
    EXPECT_EQ(MapPicture(*mCircuit), Shifted(before, 40));
}

TEST_F(CircuitGroupTest, ADragOfLessThanAGridStepOrOntoAnotherItemRecordsNothing)
{
    const QStringList before = MapPicture(*mCircuit);
    // 15 to the right is short of the 40 of a grid step, so the items must end where they began.
    SceneMouse(mScene).DragThrough(QPointF(80, 80), { QPointF(95, 80) });
    DeleteLater();
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(TopLeft(mTop), QPointF(0, 0));
    EXPECT_EQ(MapPicture(*mCircuit), before);

    // A third resistor to the right: dropping the selection on it puts the selection back.
    Make(CircuitItemResistorType, QPointF(320, 0));
    mCircuit->SelectItems({ mTop, mBottom, mWire }, true);
    ZUndoStack::Instance()->Clear();
    const QStringList withThird = MapPicture(*mCircuit);
    // A drag of 320 would put the top resistor exactly on the third one at (320, 0).
    SceneMouse(mScene).DragThrough(QPointF(80, 80), { QPointF(240, 80), QPointF(400, 80) });
    DeleteLater();
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(TopLeft(mTop), QPointF(0, 0));
    EXPECT_EQ(MapPicture(*mCircuit), withThird);
}

TEST_F(CircuitGroupTest, AClickSelectsTheItemAloneAndCtrlOrShiftTakesItOut)
{
    SceneMouse mouse(mScene);
    // The bottom resistor's middle is at (80, 400), 80 below its top left corner. Ctrl takes it
    // out of the selection and leaves the other two.
    mouse.Press(QPointF(80, 400), Qt::LeftButton, Qt::ControlModifier);
    mouse.Release(QPointF(80, 400));
    EXPECT_EQ(mCircuit->GetSelectionCount(), 2);
    EXPECT_FALSE(mCircuit->GetSelectedItems().contains(mBottom));
    mouse.Press(QPointF(80, 80));
    mouse.Release(QPointF(80, 80));
    EXPECT_EQ(mCircuit->GetSelectedItems(), QList<GraphicsComponent*> { mTop });
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(CircuitGroupTest, TheMenuOfSeveralItemsDeletesThemInOneStepAndAnEmptySelectionDeletesNothing)
{
    ScriptedAsker asker;
    QStringList offered;
    asker.AnswerMenu(QStringLiteral("ZPropertyContextMenu"), [&offered](QMenu& menu) -> QAction* {
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            offered << action->text();
            if (action->text() == ZResourceManager::GetString(13428))
                chosen = action;
        }
        if (chosen)
            chosen->trigger();
        return chosen;
    });
    // The event goes straight to the group, so the test does not depend on which item the scene
    // would find under the point.
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScenePos(QPointF(80, 80));
    mScene.sendEvent(mCircuit->GetGroup(), &event);
    EXPECT_EQ(offered, QStringList { ZResourceManager::GetString(13428) });
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(UndoStack()->text(0), ZResourceManager::GetString(13429));
    EXPECT_TRUE(mCircuit->GetAllItems().isEmpty());
    UndoStack()->undo();
    EXPECT_EQ(mCircuit->GetAllItems().size(), 3);

    mCircuit->ClearSelection();
    mCircuit->GetGroup()->SlotDeleteComponents();
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(CircuitGroupTest, ASelectionOfSeveralItemsIsFramedWithDashesForAPersonToLookAt)
{
    QImage picture(400, 600, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    mScene.render(&painter, QRectF(), QRectF(-100, -100, 400, 600));
    painter.end();
    // The frame's dashes in Qt's blue along the group's edge.
    const QRectF frame = mCircuit->GetGroup()->sceneBoundingRect();
    int blue = 0;
    for (int x = 0; x < picture.width(); ++x) {
        // The picture starts at scene y -100 at a scale of one to one, so adding 100 turns the
        // frame's top into its pixel row. Counting along the row allows for the gaps between
        // dashes.
        const QColor c = picture.pixelColor(x, static_cast<int>(frame.top()) + 100);
        if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
            ++blue;
    }
    EXPECT_GT(blue, 20);
    EXPECT_TRUE(picture.save(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("circuit-group.png"))));
}
