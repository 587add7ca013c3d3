/*
 * Mouse gestures, undo commands and menu events are played into a circuit diagram, and the tests
 * compare the wires and the map of connectors that result. Draw sends a whole drag and then moves
 * the pointer away, so that a hovered connector does not blur the picture; MapPicture then lists
 * the points with the kinds joined there. Wires made with Wire() leave the undo stack empty, while
 * drawn ones add steps, so UndoCount counts the gestures under test. Positions snap to a grid of
 * 40 units, and most expected values follow from that rounding.
 */
#include "tests/CrossPlatform/circuit/CircuitDiagramFixture.h"

#include "CrossPlatform/circuit/UndoDropComponentOnLine.h"
#include "CrossPlatform/circuit/UndoInsertConnectorItemCreate.h"
#include "CrossPlatform/circuit/UndoLineItemDelete.h"
#include "CrossPlatform/circuit/UndoLinePathItemCreate.h"
#include "CrossPlatform/circuit/UndoLinePathResize.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/SceneMouse.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QDir>
#include <QGraphicsRectItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <functional>
#include <memory>

namespace {

// Kinds paired at a connector, sorted, so that the order the map keeps does not matter.
QStringList KindsAt(VNCircuitDiagram& diagram, const QPointF& point)
{
    // With a reach of 0 the connector must lie exactly at the point; where there is none, the list
    // is empty. The sort compares text, so "12" comes before "2".
    QStringList kinds;
    if (Connector* connector = diagram.FindNearestConnector(point, 0)) {
        for (GraphicsComponent* item : diagram.GetItemsAt(connector))
            kinds << QString::number(item->GetComponentType());
    }
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

} // namespace

// Adds pointer gestures and a view of the wire items to the diagram fixture. The list from
// WireItems can be longer than WireCount, because it goes by the diagram's child items and not by
// what the circuit holds.
class CircuitWiringTest : public VNCircuitDiagramTest
{
protected:
    // A drag of the pointer through the points, the first being the press.
    void Draw(const std::vector<QPointF>& points)
    {
        // At least two points are needed: the first is pressed and the rest are passed in turn,
        // the last being the place of release.
        SceneMouse mouse(mScene);
        mouse.DragThrough(points.front(), std::vector<QPointF>(points.begin() + 1, points.end()));
        PointerAway();
        DeleteLater();
    }
    // The pointer left where it was released marks the connector under it.
    void PointerAway()
    {
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        // This spot is clear of the items placed by the tests here, and with no button down the
        // move cannot continue a drag.
        move.setScenePos(QPointF(-4000, -4000));
        move.setButtons(Qt::NoButton);
        QApplication::sendEvent(&mScene, &move);
    }
    // Every wire item of the diagram, in the circuit or not.
    QList<LinePathItem*> WireItems() const
    {
        // The type check comes first because the cast itself checks nothing and the diagram has
        // children of other kinds.
        QList<LinePathItem*> wires;
        for (QGraphicsItem* child : mCircuit->childItems()) {
            if (child->type() == LinePathItem::Type)
                wires.append(static_cast<LinePathItem*>(child));
        }
        return wires;
    }
};

TEST_F(CircuitWiringTest, ABatteryAResistorAndTwoDrawnWiresMeetAtFourConnectorsWithoutCircles)
{
    // A component placed at (x, y) has its terminals at (x, y + 80) and (x + 160, y + 80): here
    // (0, 80) and (160, 80), and for the resistor (0, 400) and (160, 400).
    Make(CircuitItemSourceType, QPointF(0, 0));
    Make(CircuitItemResistorType, QPointF(0, 320));
    Draw({ QPointF(0, 80), QPointF(0, 120), QPointF(0, 240), QPointF(0, 400) });
    Draw({ QPointF(160, 80), QPointF(160, 120), QPointF(160, 300), QPointF(160, 400) });
    EXPECT_EQ(WireCount(), 2);
    EXPECT_EQ(UndoCount(), 2);
    // Two items meet at each point, so no circle is shown. After both undos the terminals stand
    // alone and are marked.
    EXPECT_EQ(
        MapPicture(*mCircuit), (QStringList { "0,400:1+12", "0,80:2+12", "160,400:1+12", "160,80:2+12" }));
    EXPECT_GE(mCircuit->GetSimulationRequestCount(), 2);
    UndoStack()->undo();
    UndoStack()->undo();
    DeleteLater();
    EXPECT_EQ(WireCount(), 0);
    EXPECT_EQ(MapPicture(*mCircuit),
        (QStringList { "0,400:1 marked", "0,80:2 marked", "160,400:1 marked", "160,80:2 marked" }));
}

TEST_F(CircuitWiringTest, DraggingTheResistorAwayLeavesTheWireEndsMarkedAndSnapsTheMove)
{
    Make(CircuitItemSourceType, QPointF(0, 0));
    CircuitGraphicsItem* resistor = Make(CircuitItemResistorType, QPointF(0, 320));
    Wire(QPointF(0, 80), QPointF(0, 400));
    Wire(QPointF(160, 80), QPointF(160, 400));
    SceneMouse mouse(mScene);
    // The pointer goes from (80, 400) to (230, 515), a shift of (150, 115). That puts the resistor
    // at (150, 435), which snaps to (160, 440).
    mouse.DragThrough(QPointF(80, 400), { QPointF(150, 450), QPointF(230, 515) });
    PointerAway();
    DeleteLater();
    EXPECT_EQ(resistor->pos(), QPointF(160, 440));
    // The wires keep their ends at (0, 400) and (160, 400) while the terminals move to (160, 520)
    // and (320, 520), so four points now have a single item and a mark.
    EXPECT_EQ(MapPicture(*mCircuit),
        (QStringList { "0,400:12 marked", "0,80:2+12", "160,400:12 marked", "160,520:1 marked", "160,80:2+12",
            "320,520:1 marked" }));
}

TEST_F(CircuitWiringTest, ADragDecidesItsAxisBeyondTwentyUnitsAndGrowsInGridStepsFlippingPastItsStart)
{
    Wire(QPointF(400, 0), QPointF(400, 200));
    SceneMouse mouse(mScene);
    mouse.Press(QPointF(400, 200));
    // At 15 units on both axes the direction is still open and there is no new wire. The next move
    // is 25 across and 10 down, which makes the wire horizontal.
    mouse.Move(QPointF(415, 215));
    EXPECT_EQ(WireCount(), 1);
    mouse.Move(QPointF(425, 210));
    ASSERT_EQ(WireItems().size(), 2);
    LinePathItem* drawn = nullptr;
    // The wire already there is vertical, so the orientation is enough to tell the drawn one
    // apart.
    for (LinePathItem* wire : WireItems()) {
        if (wire->GetOrientation() == LinePathItem::Horizontal)
            drawn = wire;
    }
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetSegment(), QLineF(400, 200, 440, 200));
    struct Step
    {
        double mX;
        QLineF mSegment;
        bool mFlipped;
    };
    // The end snaps to the nearest multiple of 40: 450 gives 440, 535 gives 520, 330 gives 320 and
    // 505 gives 520. The segment keeps its smaller x first, so passing the start at 400 swaps the
    // ends and sets the flipped flag. The pointer's y of 205 has no effect.
    const Step steps[] = {
        { 450, QLineF(400, 200, 440, 200), false },
        { 535, QLineF(400, 200, 520, 200), false },
        { 330, QLineF(320, 200, 400, 200), true },
        { 505, QLineF(400, 200, 520, 200), false },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mX);
        mouse.Move(QPointF(step.mX, 205));
        EXPECT_EQ(drawn->GetSegment(), step.mSegment);
        EXPECT_EQ(drawn->IsFlipped(), step.mFlipped);
    }
    mouse.Release(QPointF(505, 205));
    PointerAway();
    DeleteLater();
    EXPECT_EQ(WireCount(), 2);
    EXPECT_EQ(KindsAt(*mCircuit, QPointF(400, 200)), (QStringList { "12", "12" }));
    EXPECT_EQ(KindsAt(*mCircuit, QPointF(520, 200)), QStringList { "12" });
}

TEST_F(CircuitWiringTest, AWireOfNoLengthIsDroppedWithoutAnUndoEntry)
{
    Wire(QPointF(400, 0), QPointF(400, 200));
    // The last x of 410 snaps back to 400, where the drag began, so the length is zero. WireItems
    // shows that the item itself is gone too, not just out of the circuit.
    Draw({ QPointF(400, 200), QPointF(445, 200), QPointF(410, 200) });
    EXPECT_EQ(WireCount(), 1);
    EXPECT_EQ(WireItems().size(), 1);
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(CircuitWiringTest, AWireDrawnAcrossAPerpendicularWireMakesAJunctionAndOneUndoTakesItAllBack)
{
    Make(CircuitItemSourceType, QPointF(0, 120));
    Wire(QPointF(400, 0), QPointF(400, 400));
    DeleteLater();
    const QStringList before = MapPicture(*mCircuit);
    // The new wire runs from the source's terminal at (160, 200) to (640, 200) and crosses the old
    // one at (400, 200). Both are cut there, which turns two wires into four with four ends at the
    // crossing.
    Draw({ QPointF(160, 200), QPointF(200, 200), QPointF(400, 200), QPointF(640, 200) });
    EXPECT_EQ(WireCount(), 4);
    EXPECT_EQ(KindsAt(*mCircuit, QPointF(400, 200)), (QStringList { "12", "12", "12", "12" }));
    EXPECT_EQ(UndoCount(), 1);
    // The wire, its two junctions and the run that rebuilds the animation, last.
    const QUndoCommand* macro = UndoStack()->command(0);
    // Qt redoes the children of a macro in order and undoes them in reverse, so on redo the last
    // child runs when both junctions are in place.
    ASSERT_EQ(macro->childCount(), 4);
    EXPECT_EQ(macro->child(0)->text(), ZResourceManager::GetString(13448));
    EXPECT_EQ(macro->child(3)->text(), ZResourceManager::GetString(13448));
    const QStringList drawn = MapPicture(*mCircuit);

    UndoStack()->undo();
    DeleteLater();
    EXPECT_EQ(MapPicture(*mCircuit), before);
    EXPECT_EQ(WireCount(), 1);
    UndoStack()->redo();
    DeleteLater();
    EXPECT_EQ(MapPicture(*mCircuit), drawn);
    EXPECT_EQ(WireCount(), 4);
}

TEST_F(CircuitWiringTest, AWireDrawnAcrossTwoWiresJoinsBothAtTheirCrossings)
{
    Make(CircuitItemSourceType, QPointF(0, 120));
    Wire(QPointF(400, 0), QPointF(400, 400));
    Wire(QPointF(600, 0), QPointF(600, 400));
    Draw({ QPointF(160, 200), QPointF(200, 200), QPointF(800, 200) });
    // The two upright wires become four pieces and the drawn one becomes three, cut at 400 and
    // 600.
    EXPECT_EQ(WireCount(), 7);
    EXPECT_EQ(KindsAt(*mCircuit, QPointF(400, 200)), (QStringList { "12", "12", "12", "12" }));
    EXPECT_EQ(KindsAt(*mCircuit, QPointF(600, 200)), (QStringList { "12", "12", "12", "12" }));
    double drawnLength = 0;
    for (LinePathItem* wire : mCircuit->GetAllWires()) {
        EXPECT_EQ(mCircuit->GetConnectorsOf(wire).size(), 2) << wire->GetSegment().x1();
        if (wire->GetOrientation() == LinePathItem::Horizontal)
            drawnLength += wire->GetLength();
    }
    // The pieces lie end to end, none over another.
    EXPECT_EQ(drawnLength, 640);
}

TEST_F(CircuitWiringTest, AWireOverAParallelWireIsRefusedNewOrResized)
{
    Make(CircuitItemSourceType, QPointF(0, 520));
    Wire(QPointF(400, 600), QPointF(800, 600));
    LinePathItem* shortWire = Wire(QPointF(0, 800), QPointF(240, 800));
    Wire(QPointF(400, 800), QPointF(800, 800));
    DeleteLater();
    const QStringList before = MapPicture(*mCircuit);

    // This wire would share the stretch from 400 to 560 with the one already at that height. The
    // count of items shows that the refused wire does not stay behind as a child of the diagram.
    Draw({ QPointF(160, 600), QPointF(200, 600), QPointF(320, 600), QPointF(560, 600) });
    EXPECT_EQ(WireCount(), 3);
    EXPECT_EQ(WireItems().size(), 3);

    // A drag that starts at a wire's end and follows its axis resizes that wire instead of
    // starting another. Here it would cover 400 to 560 of its neighbour, so the old length comes
    // back.
    Draw({ QPointF(240, 800), QPointF(280, 800), QPointF(560, 800) });
    EXPECT_EQ(shortWire->GetSegment(), QLineF(0, 800, 240, 800));
    EXPECT_EQ(MapPicture(*mCircuit), before);
    EXPECT_EQ(UndoCount(), 0);

    // End to end is no overlap.
    Draw({ QPointF(240, 800), QPointF(280, 800), QPointF(400, 800) });
    EXPECT_EQ(shortWire->GetSegment(), QLineF(0, 800, 400, 800));
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(CircuitWiringTest, ResizingAWireOntoItsOtherEndDeletesItInTheSameStep)
{
    Make(CircuitItemSourceType, QPointF(0, 0));
    LinePathItem* wire = Wire(QPointF(160, 80), QPointF(400, 80));
    // The free end is pulled back to the terminal at (160, 80), which leaves no length.
    Draw({ QPointF(400, 80), QPointF(360, 80), QPointF(160, 80) });
    EXPECT_EQ(WireCount(), 0);
    // The item is hidden but still alive, which lets undo bring back the same wire and keeps this
    // pointer usable.
    EXPECT_FALSE(wire->isVisible());
    EXPECT_EQ(UndoCount(), 1);
    UndoStack()->undo();
    DeleteLater();
    EXPECT_EQ(WireCount(), 1);
    EXPECT_EQ(wire->GetSegment(), QLineF(160, 80, 400, 80));
    EXPECT_EQ(KindsAt(*mCircuit, QPointF(160, 80)), (QStringList { "12", "2" }));
}

TEST_F(CircuitWiringTest, AnInsertedConnectorSplitsTheWireAndUndoJoinsItAgain)
{
    LinePathItem* wire = Wire(QPointF(0, 80), QPointF(400, 80));
    DeleteLater();
    const QStringList before = MapPicture(*mCircuit);
    // The anchor need not be on the grid or on the wire: (205, 83) snaps to (200, 80).
    wire->SetButtonAnchor(QPointF(205, 83));
    LogCapture log;
    wire->SlotInsertNewConnector();
    DeleteLater();
    EXPECT_FALSE(log.Contains(QStringLiteral("mismatched points")));
    EXPECT_EQ(WireCount(), 2);
    // The existing item keeps the first part, and a second wire takes the part from 200 to 400.
    EXPECT_EQ(wire->GetSegment(), QLineF(0, 80, 200, 80));
    EXPECT_EQ(MapPicture(*mCircuit), (QStringList { "0,80:12 marked", "200,80:12+12", "400,80:12 marked" }));
    UndoStack()->undo();
    DeleteLater();
    EXPECT_EQ(MapPicture(*mCircuit), before);
    EXPECT_EQ(wire->GetSegment(), QLineF(0, 80, 400, 80));
    UndoStack()->redo();
    DeleteLater();
    EXPECT_EQ(WireCount(), 2);
    EXPECT_EQ(KindsAt(*mCircuit, QPointF(200, 80)), (QStringList { "12", "12" }));

    // A point off the wire's axis is still inserted, with a line about it.
    LogCapture offAxis;
    ZUndoStack::Instance()->Push(new UndoInsertConnectorItemCreate(wire, QPointF(120, 120), mCircuit));
    EXPECT_TRUE(offAxis.Contains(QStringLiteral("mismatched points")));
}

TEST_F(CircuitWiringTest, AComponentDroppedOnAWireSplitsItAndADeletedWireComesBackWithUndo)
{
    LinePathItem* wire = Wire(QPointF(240, 0), QPointF(240, 800));
    CircuitGraphicsItem* resistor = Make(CircuitItemResistorType, QPointF(400, 0));
    SceneMouse mouse(mScene);
    // The resistor is held at its middle and shifted by (-160, 320), from (400, 0) to (240, 320).
    // Its left terminal then lies at (240, 400), inside the wire, which is cut there.
    mouse.DragThrough(QPointF(480, 80), { QPointF(400, 200), QPointF(320, 400) });
    PointerAway();
    DeleteLater();
    EXPECT_EQ(resistor->pos(), QPointF(240, 320));
    EXPECT_EQ(WireCount(), 2);
    EXPECT_EQ(KindsAt(*mCircuit, QPointF(240, 400)), (QStringList { "1", "12", "12" }));
    EXPECT_EQ(wire->GetSegment(), QLineF(240, 0, 240, 400));

    const int steps = UndoCount();
    // The signal is emitted directly, without a button or menu, and the deletion still goes onto
    // the undo stack as one step.
    emit wire->NotifyDeleteComponent();
    DeleteLater();
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(WireCount(), 1);
    EXPECT_FALSE(wire->isVisible());
    // The deleted wire was the upper half, so the resistor and the lower half remain joined here.
    EXPECT_EQ(KindsAt(*mCircuit, QPointF(240, 400)), (QStringList { "1", "12" }));
    UndoStack()->undo();
    DeleteLater();
    EXPECT_EQ(WireCount(), 2);
    EXPECT_EQ(KindsAt(*mCircuit, QPointF(240, 400)), (QStringList { "1", "12", "12" }));
    // Undoing the drop joins the halves again.
    UndoStack()->undo();
    DeleteLater();
    EXPECT_EQ(WireCount(), 1);
    EXPECT_EQ(wire->GetSegment(), QLineF(240, 0, 240, 800));
}

TEST_F(CircuitWiringTest, WireQueriesFindEndsInsideCrossingsAndNearestConnectors)
{
    LinePathItem* horizontal = Wire(QPointF(0, 200), QPointF(400, 200));
    LinePathItem* vertical = Wire(QPointF(200, 0), QPointF(200, 400));
    LinePathItem* touching = Wire(QPointF(400, 0), QPointF(400, 200));
    Make(CircuitItemResistorType, QPointF(40, 120));
    // The upright wire passes through the inside of the horizontal one and counts as crossing. The
    // third wire meets it just at the end (400, 200) and does not.
    EXPECT_EQ(mCircuit->GetCrossingLines(horizontal), QVector<LinePathItem*> { vertical });
    EXPECT_EQ(mCircuit->GetCrossingLines(touching), QVector<LinePathItem*> {});
    QVector<QPointF> points = mCircuit->GetConnectorPointsOnLine(horizontal);
    std::sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    // These are the resistor's terminals. The wire's own ends at 0 and 400 are left out, and the
    // order is not fixed, hence the sort.
    EXPECT_EQ(points, (QVector<QPointF> { QPointF(40, 200), QPointF(200, 200) }));

    QPointF point;
    int index = -1;
    auto* dropped = Make(CircuitItemLampType, QPointF(120, 120));
    // The lamp's terminals, (120, 200) and (280, 200), both lie inside the wire; the first one is
    // reported, with its index 0.
    EXPECT_EQ(mCircuit->FindLineUnderTerminal(dropped, point, index), horizontal);
    EXPECT_EQ(point, QPointF(120, 200));
    EXPECT_EQ(index, 0);
    // An end on a wire's end is not inside it.
    LinePathItem* atEnd = Wire(QPointF(400, 200), QPointF(400, 320));
    // The index is reset so that the check below shows it is left untouched when no wire is found.
    index = -1;
    EXPECT_EQ(mCircuit->FindLineUnderTerminal(atEnd, point, index), nullptr);
    EXPECT_EQ(index, -1);

    // The connector at (400, 0) is closer to the asked point, but it belongs to another wire. The
    // search keeps to the connectors of the given one.
    EXPECT_EQ(mCircuit->FindConnectorOfLineNear(horizontal, QPointF(380, 0)), At(QPointF(400, 200)));
    // The lamp is no wire, so there is no answer for it.
    EXPECT_EQ(mCircuit->FindConnectorOfLineNear(dropped, QPointF(0, 0)), nullptr);
}

TEST_F(CircuitWiringTest, ASquareLoopWithAJunctionIsDrawnToAPicture)
{
    Make(CircuitItemSourceType, QPointF(0, 0));
    // Upright, the lamp has its terminals one above the other, at (400, 80) and (400, 240), where
    // the top and right wires end.
    MakeUpright(CircuitItemLampType, QPointF(320, 80));
    Draw({ QPointF(160, 80), QPointF(200, 80), QPointF(400, 80) });
    Draw({ QPointF(0, 80), QPointF(0, 120), QPointF(0, 400) });
    Draw({ QPointF(0, 400), QPointF(40, 400), QPointF(400, 400) });
    Draw({ QPointF(400, 400), QPointF(400, 360), QPointF(400, 240) });
    LinePathItem* top = nullptr;
    // Draw returns no item, so the top wire is looked up by its segment.
    for (LinePathItem* wire : mCircuit->GetAllWires()) {
        if (wire->GetSegment() == QLineF(160, 80, 400, 80))
            top = wire;
    }
    ASSERT_NE(top, nullptr);
    top->SetButtonAnchor(QPointF(200, 80));
    top->SlotInsertNewConnector();
    // The cross wire starts at the inserted connector and ends inside the bottom wire, which is
    // split there. Three wires therefore meet at both of its ends.
    Draw({ QPointF(200, 80), QPointF(200, 120), QPointF(200, 400) });
    EXPECT_EQ(KindsAt(*mCircuit, QPointF(200, 400)), (QStringList { "12", "12", "12" }));
    EXPECT_EQ(KindsAt(*mCircuit, QPointF(200, 80)), (QStringList { "12", "12", "12" }));

    // The frame lives on the stack, and a graphics item deletes its children when it is destroyed.
    // The diagram must therefore be taken out of it again before the test ends.
    QGraphicsRectItem frame(QRectF(-40, -40, 520, 520));
    frame.setPen(Qt::NoPen);
    mScene.addItem(&frame);
    mCircuit->setParentItem(&frame);
    QImage picture(520, 520, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Source and picture have the same size, so a scene point lands on the pixel 40 further right
    // and down.
    mScene.render(&painter, QRectF(), QRectF(-40, -40, 520, 520));
    // Painting has to be finished before the picture is saved and its pixels are read.
    painter.end();
    mCircuit->setParentItem(nullptr);
    mScene.removeItem(&frame);
    EXPECT_TRUE(picture.save(QDir::current().absoluteFilePath(QStringLiteral("circuit_wires.png"))));
    // The wires are drawn in their dark colour.
    EXPECT_EQ(picture.pixelColor(40 + 300, 40 + 400), QColor(QStringLiteral("#404040")));
}

TEST_F(CircuitWiringTest, AWireDraggedByItsBodyTakesItsEndsAlongSplitsTheWireItLandsOnAndUndoesInOneStep)
{
    LinePathItem* vertical = Wire(QPointF(600, 0), QPointF(600, 400));
    LinePathItem* moved = Wire(QPointF(0, 600), QPointF(240, 600));
    DeleteLater();
    const QStringList before = MapPicture(*mCircuit);
    // The press is at the middle of the wire, so the whole wire moves and keeps its length. The
    // shift of (355, -395) takes its left end to (355, 205), snapped to (360, 200), and its right
    // end to (600, 200) on the upright wire.
    Draw({ QPointF(120, 600), QPointF(300, 400), QPointF(475, 205) });
    EXPECT_EQ(moved->GetSegment(), QLineF(360, 200, 600, 200));
    EXPECT_EQ(vertical->GetSegment(), QLineF(600, 0, 600, 200));
    EXPECT_EQ(KindsAt(*mCircuit, QPointF(600, 200)), (QStringList { "12", "12", "12" }));
    // The old end leaves no connector behind.
    EXPECT_EQ(At(QPointF(0, 600)), nullptr);
    EXPECT_EQ(UndoCount(), 1);
    UndoStack()->undo();
    DeleteLater();
    EXPECT_EQ(moved->GetSegment(), QLineF(0, 600, 240, 600));
    EXPECT_EQ(MapPicture(*mCircuit), before);
}

TEST_F(CircuitWiringTest, AClickSelectsAWireWithItsButtonsAndAJointShowsItsCircleOnlyUnderThePointer)
{
    LinePathItem* wire = Wire(QPointF(0, 200), QPointF(400, 200));
    Wire(QPointF(400, 200), QPointF(800, 200));
    DeleteLater();
    // A move of one unit is too short to count as a drag, so the wire is selected and no undo step
    // is made.
    Draw({ QPointF(200, 200), QPointF(201, 200) });
    EXPECT_TRUE(wire->IsSelected());
    EXPECT_EQ(mCircuit->GetSelectedItems(), QList<GraphicsComponent*> { wire });
    EXPECT_EQ(wire->GetFloatingButtons()->GetButtons().size(), 2);
    EXPECT_EQ(UndoCount(), 0);

    Connector* joint = At(QPointF(400, 200));
    ASSERT_NE(joint, nullptr);
    EXPECT_FALSE(joint->IsMarked());
    EXPECT_TRUE(At(QPointF(0, 200))->IsMarked());
    // The joint has two wires and so no circle of its own; hovering shows one for as long as the
    // pointer is there. The free end at (0, 200) is marked without it.
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    mScene.sendEvent(joint, &enter);
    EXPECT_TRUE(joint->IsMarked());
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    mScene.sendEvent(joint, &leave);
    EXPECT_FALSE(joint->IsMarked());
}

TEST_F(CircuitWiringTest, WireCommandsWhoseWireIsGoneDoNothing)
{
    // The commands have different constructors, so each is wrapped to be built from a wire alone
    // and run through the same loop.
    const std::function<QUndoCommand*(LinePathItem*)> makers[] = {
        [this](
            LinePathItem* wire) { return new UndoLinePathItemCreate(wire, QPointF(), QPointF(), mCircuit); },
        [this](LinePathItem* wire) { return new UndoLinePathResize(wire, QLineF(0, 0, 0, 80), mCircuit); },
        [this](LinePathItem* wire) { return new UndoLineItemDelete(mCircuit, wire); },
        [this](
            LinePathItem* wire) { return new UndoInsertConnectorItemCreate(wire, QPointF(0, 40), mCircuit); },
        [this](LinePathItem* wire) {
            return new UndoDropComponentOnLine(wire, QPointF(0, 40), nullptr, true, mCircuit);
        },
    };
    // This wire stays untouched throughout, so a command that changed something else would show up
    // in the picture.
    Wire(QPointF(400, 0), QPointF(400, 400));
    DeleteLater();
    const QStringList before = MapPicture(*mCircuit);
    for (const auto& make : makers) {
        LinePathItem* wire = Wire(QPointF(0, 0), QPointF(0, 400));
        // The command is built while the wire is alive and owned here rather than by the undo
        // stack. The wire is then taken out of the diagram and deleted, so redo and undo meet a
        // target that no longer exists.
        std::unique_ptr<QUndoCommand> command(make(wire));
        mCircuit->RemoveItem(wire, false);
        delete wire;
        DeleteLater();
        command->redo();
        command->undo();
        command->redo();
        DeleteLater();
        EXPECT_EQ(MapPicture(*mCircuit), before);
        EXPECT_EQ(WireCount(), 1);
    }
}

TEST_F(CircuitWiringTest, TheWiresMenuOffersInsertAndDeleteAndInsertsAtTheClickedGridPoint)
{
    LinePathItem* wire = Wire(QPointF(0, 200), QPointF(400, 200));
    ScriptedAsker asker;
    QStringList offered;
    // The answer is set up before the event is sent. It notes the texts of the menu's actions,
    // which the checks below print on failure, and picks the insert action if there is one.
    asker.AnswerMenu(QStringLiteral("ZPropertyContextMenu"), [&offered](QMenu& menu) -> QAction* {
        QAction* insert = nullptr;
        for (QAction* action : menu.actions()) {
            offered << action->text();
            if (action->text() == ZResourceManager::GetString(13439))
                insert = action;
        }
        if (insert)
            insert->trigger();
        return insert;
    });
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    // The click at (155, 203) is off the grid and off the wire; the cut is made at the nearest
    // grid point, (160, 200).
    event.setScenePos(QPointF(155, 203));
    event.setPos(wire->mapFromScene(QPointF(155, 203)));
    mScene.sendEvent(wire, &event);
    DeleteLater();
    EXPECT_TRUE(event.isAccepted());
    EXPECT_TRUE(offered.contains(ZResourceManager::GetString(13435))) << offered.join(", ").toStdString();
    EXPECT_EQ(wire->GetSegment(), QLineF(0, 200, 160, 200)) << offered.join(", ").toStdString();
    EXPECT_EQ(KindsAt(*mCircuit, QPointF(160, 200)), (QStringList { "12", "12" }));
}

TEST_F(CircuitWiringTest, ADragEndingFarOutsideTheDrawnAreaMakesAWireThereThatUndoTakesAway)
{
    Wire(QPointF(400, 0), QPointF(400, 200));
    // The release at y 215 does not tilt the wire, which stays at 200. The far end, -30000, is
    // itself a multiple of 40 and is kept without being clipped.
    Draw({ QPointF(400, 200), QPointF(360, 200), QPointF(-1000, 200), QPointF(-30000, 215) });
    ASSERT_EQ(WireCount(), 2);
    EXPECT_EQ(mCircuit->GetAllWires().last()->GetSegment(), QLineF(-30000, 200, 400, 200));
    UndoStack()->undo();
    DeleteLater();
    EXPECT_EQ(WireCount(), 1);
    EXPECT_EQ(KindsAt(*mCircuit, QPointF(400, 200)), QStringList { "12" });
}
