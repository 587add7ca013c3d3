#include "tests/CrossPlatform/circuit/CircuitFixture.h"

#include "CrossPlatform/circuit/ComponentImageSymbol.h"
#include "CrossPlatform/circuit/VNCircuitComponentEditDialog.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsSvgItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "tests/support/HeldModifiers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/SceneMouse.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include <QAction>
#include <QDialog>
#include <QGraphicsSceneContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <QDomDocument>
#include <QSignalSpy>

namespace {

// Maps the middle through the item's position and rotation, so it must be asked again after the
// item moves.
QPointF Centre(const QGraphicsItem* item)
{
    return item->mapToScene(item->boundingRect().center());
}

// Keeps only what follows the last slash of each object name, in the order of the buttons.
QStringList ButtonNames(const GraphicsComponent* item)
{
    QStringList names;
    for (const ZToolFloatingButtonItem* button : item->GetFloatingButtons()->GetButtons())
        names << button->objectName().section(QLatin1Char('/'), -1);
    return names;
}

} // namespace

using CircuitGraphicsItemTest = CircuitTest;

// The grid step is 40. 95 / 40 = 2.375 gives 80 and 130 / 40 = 3.25 gives 120. The halves 20 and
// -20 go to 40 and -40; adding a half and rounding down would turn -20 into 0. A coordinate that
// is no number becomes 0, so it can't spread into the item's position.
TEST_F(CircuitGraphicsItemTest, SnapRoundsEachCoordinateToTheGridWithHalvesAwayFromZero)
{
    CircuitGraphicsItem* item = Create(CircuitItemInductorType, QPointF());
    const struct
    {
        QPointF mIn;
        QPointF mOut;
    } cases[] = {
        { { 95, 130 }, { 80, 120 } },
        { { 20, 60 }, { 40, 80 } },
        { { -20, -60 }, { -40, -80 } },
        { { 19.99, -19.99 }, { 0, 0 } },
        { { 1e6 + 20, 0 }, { 1e6 + 40, 0 } },
        { { std::nan(""), 10 }, { 0, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(item->SnapToGrid(c.mIn), c.mOut) << c.mIn.x() << "," << c.mIn.y();
}

TEST_F(CircuitGraphicsItemTest, ACreatedItemHasTheSharedGeometryAndSitsOnTheGrid)
{
    CircuitGraphicsItem* item = Create(CircuitItemResistorType, QPointF(95, 130));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->pos(), QPointF(80, 120));
    EXPECT_EQ(item->boundingRect(), QRectF(0, 0, 160, 160));
    // Terminals are given in the item's own coordinates; adding the snapped position (80, 120)
    // gives the diagram's points (80, 200) and (240, 200).
    EXPECT_EQ(item->GetTerminalPoints(), (QVector<QPointF> { { 0, 80 }, { 160, 80 } }));
    EXPECT_EQ(item->GetDiagramTerminalPoints(), (QVector<QPointF> { { 80, 200 }, { 240, 200 } }));
    EXPECT_EQ(item->zValue(), 95);
    // The overlap area is the box drawn in by 15 on each side, 80 + 15 = 95 and 160 - 30 = 130, so
    // components that only touch don't count as overlapping. The outline is the middle half of the
    // height, from 120 + 40 = 160.
    EXPECT_EQ(item->GetOverlapRect(), QRectF(95, 135, 130, 130));
    EXPECT_EQ(item->GetOutlineRect(), QRectF(80, 160, 160, 80));
    EXPECT_EQ(item->type(), QGraphicsItem::UserType + 22);
    EXPECT_TRUE(item->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_TRUE(item->flags() & QGraphicsItem::ItemSendsGeometryChanges);
    EXPECT_EQ(mDiagram->GetLayerElements(CircuitGraphicsItem::LayerKey).size(), 1);
    delete item;
    // The item leaves its diagram's layer when deleted, so the diagram keeps no dangling pointer
    // to it.
    EXPECT_TRUE(mDiagram->GetLayerElements(CircuitGraphicsItem::LayerKey).isEmpty());
}

TEST_F(CircuitGraphicsItemTest, ADragMovesOnTheGridAsOneUndoStepAndUndoPutsItBack)
{
    CircuitGraphicsItem* item = Create(CircuitItemResistorType, QPointF(0, 0));
    SceneMouse mouse(mScene);
    mouse.Drag(Centre(item), Centre(item) + QPointF(93, 47));
    // 93 / 40 = 2.325 and 47 / 40 = 1.175 snap to 80 and 40.
    EXPECT_EQ(item->pos(), QPointF(80, 40));
    EXPECT_FALSE(mDiagram->IsDragMode());
    // However many moves the drag took, it leaves one command, recorded at the release.
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(UndoStack()->text(0), ZResourceManager::GetString(13446));
    // The drag must not leave a click waiting, or the item would be selected once the delay had
    // passed.
    EXPECT_FALSE(item->IsClickPending());
    // The resistor has a value to edit and so a third button; the inductor in the tests below has
    // two.
    EXPECT_EQ(ButtonNames(item), (QStringList { "delete.svg", "rotateComponent.svg", "EditComponent.svg" }));
    EXPECT_GE(mDiagram->mStopCount, 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(item->pos(), QPointF(0, 0));
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(item->pos(), QPointF(80, 40));
}

// Overlap is shown during the drag and settled at the release: the item returns to where it
// started, the colour is reset, and since nothing changed in the end, nothing goes on the undo
// stack.
TEST_F(CircuitGraphicsItemTest, ADragOntoAnotherComponentGoesBackWithoutAnUndoStep)
{
    CircuitGraphicsItem* item = Create(CircuitItemResistorType, QPointF(0, 0));
    CircuitGraphicsItem* other = Create(CircuitItemLampType, QPointF(320, 0));
    const int simulations = mDiagram->mSimulateCount;
    SceneMouse mouse(mScene);
    mouse.Press(Centre(item));
    // 300 / 40 = 7.5 rounds up to 320, right on top of the other component. The second move then
    // points at the item's new centre, which leaves it in place but lets the overlap be noticed.
    mouse.Move(Centre(item) + QPointF(300, 0));
    // Each move judges the place the item had before it.
    mouse.Move(Centre(item));
    EXPECT_TRUE(mDiagram->IsDragMode());
    EXPECT_EQ(item->GetStateColor(), QColor(Qt::red));
    EXPECT_EQ(other->GetStateColor(), QColor(Qt::red));
    mouse.Release(Centre(item));
    EXPECT_EQ(item->pos(), QPointF(0, 0));
    EXPECT_EQ(item->GetStateColor(), QColor(Qt::lightGray));
    EXPECT_EQ(UndoCount(), 0);
    // The circuit is simulated again even though the item is back in its old place.
    EXPECT_GT(mDiagram->mSimulateCount, simulations);
    EXPECT_GE(mDiagram->mReattachCount, 1);
}

TEST_F(CircuitGraphicsItemTest, AShortDragIsAClickAndPositionsSetByCodeAreNotSnapped)
{
    CircuitGraphicsItem* item = Create(CircuitItemInductorType, QPointF(0, 0));
    SceneMouse mouse(mScene);
    // One unit is below the distance at which a drag begins.
    mouse.Drag(Centre(item), Centre(item) + QPointF(1, 1));
    EXPECT_EQ(item->pos(), QPointF(0, 0));
    EXPECT_EQ(UndoCount(), 0);
    // Snapping belongs to the drag. setPos keeps the exact values, so code that needs the grid has
    // to call SnapToGrid first.
    item->setPos(13, 27);
    EXPECT_EQ(item->pos(), QPointF(13, 27));
}

// A click waits for ClickDelayMs so that a double click can still take its place. The clock is
// stopped one millisecond short and then moved by one, which pins down the exact moment.
TEST_F(CircuitGraphicsItemTest, AClickSelectsOnlyAfterTheClickDelay)
{
    CircuitGraphicsItem* first = Create(CircuitItemInductorType, QPointF(0, 0));
    CircuitGraphicsItem* second = Create(CircuitItemMotorType, QPointF(400, 0));
    // New components show their buttons at once, so they are hidden here; the buttons found later
    // must come from the selection.
    first->HideFloatingButtons();
    second->HideFloatingButtons();
    SceneMouse mouse(mScene);
    mouse.Press(Centre(first));
    mouse.Release(Centre(first));
    EXPECT_TRUE(first->IsClickPending());
    mClock.AdvanceMs(CircuitGraphicsItem::ClickDelayMs - 1);
    EXPECT_FALSE(first->IsSelected());
    mClock.AdvanceMs(1);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_EQ(mDiagram->GetSelectedItems(), QList<GraphicsComponent*> { first });
    EXPECT_EQ(ButtonNames(first), (QStringList { "delete.svg", "rotateComponent.svg" }));

    // Without Shift or Control a click makes the item the only one selected.
    mouse.Press(Centre(second));
    mouse.Release(Centre(second));
    mClock.AdvanceMs(CircuitGraphicsItem::ClickDelayMs);
    EXPECT_FALSE(first->IsSelected());
    EXPECT_EQ(mDiagram->GetSelectedItems(), QList<GraphicsComponent*> { second });

    // With Shift it joins the selection, and two selected show no buttons.
    second->HideFloatingButtons();
    // Shift counts as held for as long as this object lives, here to the end of the test.
    HeldModifiers shift(true);
    mouse.Press(Centre(first));
    mouse.Release(Centre(first));
    mClock.AdvanceMs(CircuitGraphicsItem::ClickDelayMs);
    EXPECT_EQ(mDiagram->GetSelectionCount(), 2);
    EXPECT_FALSE(first->GetFloatingButtons()->HasButtons());
}

// The first press and release start a waiting click, which the double click has to cancel. Twice
// the delay passes afterwards, so a timer left running would have selected the item. The dialog is
// rejected, which leaves the value alone.
TEST_F(CircuitGraphicsItemTest, ADoubleClickOpensTheValueDialogAndSelectsNothing)
{
    CircuitGraphicsItem* item = Create(CircuitItemResistorType, QPointF(0, 0));
    ScriptedAsker asker;
    asker.AnswerDialog(QStringLiteral("EditComponentValue"), [](QDialog&) { return QDialog::Rejected; });
    SceneMouse mouse(mScene);
    mouse.Press(Centre(item));
    mouse.Release(Centre(item));
    mouse.DoubleClick(Centre(item));
    mouse.Release(Centre(item));
    mClock.AdvanceMs(CircuitGraphicsItem::ClickDelayMs * 2);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("EditComponentValue")).size(), 1);
    EXPECT_FALSE(item->IsSelected());
    EXPECT_EQ(mDiagram->GetSelectionCount(), 0);
}

TEST_F(CircuitGraphicsItemTest, ThreeQuarterTurnsSave270AndThreeUndosBringItBackTo0)
{
    CircuitGraphicsItem* item = Create(CircuitItemResistorType, QPointF(200, 200));
    const QPointF centre = Centre(item);
    QSignalSpy transforms(item, &CircuitGraphicsItem::NotifyTransformChanged);
    // Each call adds a quarter turn, 90, 180 and then 270, and records a command of its own.
    for (int i = 0; i < 3; ++i)
        item->SlotRotateComponentTriggered();
    EXPECT_EQ(item->GetRotation(), 270);
    EXPECT_FALSE(item->IsHorizontal());
    EXPECT_GE(transforms.count(), 3);
    // The turn is about the middle of the box, so the centre stays while the terminals move from
    // left and right to top and bottom.
    EXPECT_EQ(Centre(item), centre);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("CircuitComponent"));
    item->Save(element);
    EXPECT_EQ(element.attribute(QStringLiteral("CircuitComponentRotation")), QStringLiteral("270"));
    ASSERT_EQ(UndoCount(), 3);
    EXPECT_EQ(UndoStack()->text(0), ZResourceManager::GetString(13432));
    for (int i = 0; i < 3; ++i)
        ZUndoStack::Instance()->Undo();
    EXPECT_EQ(item->GetRotation(), 0);
    EXPECT_TRUE(item->IsHorizontal());
}

// The buttons depend on whether the item lies or stands, so they are taken away at the turn and
// laid out again once RotateSettleMs has passed. They are 44 apart: in the row the second stands
// at (44, -44), in the column at (160, 44).
TEST_F(CircuitGraphicsItemTest, RotatingHidesTheButtonsAndShowsThemInAColumnAfterTheSettleDelay)
{
    CircuitGraphicsItem* item = Create(CircuitItemInductorType, QPointF(0, 0));
    ASSERT_TRUE(item->GetFloatingButtons()->HasButtons());
    // A row above the horizontal box, from its left edge.
    EXPECT_EQ(item->GetFloatingButtons()->GetButtons().at(1)->pos(), QPointF(44, -44));
    item->SlotRotateComponentTriggered();
    EXPECT_FALSE(item->GetFloatingButtons()->HasButtons());
    mClock.AdvanceMs(CircuitGraphicsItem::RotateSettleMs - 1);
    EXPECT_FALSE(item->GetFloatingButtons()->HasButtons());
    mClock.AdvanceMs(1);
    ASSERT_EQ(item->GetFloatingButtons()->GetButtons().size(), 2);
    // A column right of the vertical box, from its top.
    EXPECT_EQ(item->GetFloatingButtons()->GetButtons().at(0)->pos(), QPointF(160, 0));
    EXPECT_EQ(item->GetFloatingButtons()->GetButtons().at(1)->pos(), QPointF(160, 44));
}

TEST_F(CircuitGraphicsItemTest, TheDeleteButtonAndTheMenuCommandsEmitTheirSignals)
{
    CircuitGraphicsItem* item = Create(CircuitItemInductorType, QPointF(0, 0));
    QSignalSpy deletes(item, &GraphicsComponent::NotifyDeleteComponent);
    // Emits the button's own signal instead of clicking, so this checks the connection from button
    // to item and not the mouse handling.
    emit item->GetFloatingButtons()->GetButtons().at(0)->SignalVisualControlElementClicked();
    EXPECT_EQ(deletes.count(), 1);
    // The property menu emits the notify signal of the chosen command.
    emit item->NotifyRotateComponent();
    EXPECT_EQ(item->GetRotation(), 90);
    QString metaData;
    // Calls the method by name, as Qt's meta-object system does; the assertion fails if it is
    // renamed or no longer invokable.
    ASSERT_TRUE(QMetaObject::invokeMethod(item, "GetMetaData", Q_RETURN_ARG(QString, metaData),
        Q_ARG(QString, QStringLiteral("PropRotateComponent"))));
    EXPECT_TRUE(metaData.contains(ZResourceManager::GetString(13430))) << metaData.toStdString();
    ASSERT_TRUE(QMetaObject::invokeMethod(item, "GetMetaData", Q_RETURN_ARG(QString, metaData),
        Q_ARG(QString, QStringLiteral("PropDeleteComponent"))));
    EXPECT_TRUE(metaData.contains(ZResourceManager::GetString(13425))) << metaData.toStdString();
}

TEST_F(CircuitGraphicsItemTest, WhileAnExperimentIsReadNewComponentsShowNoButtons)
{
    TrackingWorkspace workspace;
    // The flag is read when a component is created. Clearing it affects the ones made later, while
    // the first isn't touched.
    workspace.mLoadingExperiment = true;
    CircuitGraphicsItem* item = Create(CircuitItemInductorType, QPointF(0, 0));
    EXPECT_FALSE(item->GetFloatingButtons()->HasButtons());
    workspace.mLoadingExperiment = false;
    CircuitGraphicsItem* later = Create(CircuitItemInductorType, QPointF(400, 0));
    EXPECT_TRUE(later->GetFloatingButtons()->HasButtons());
}

TEST_F(CircuitGraphicsItemTest, ATerminalThatStaysOnAWireIsDroppedOnItOnce)
{
    // A diagram whose wire never leaves the terminal: an unbounded search would never end.
    mDiagram->mWireUnderTerminal = true;
    CircuitGraphicsItem* item = Create(CircuitItemInductorType, QPointF(0, 0));
    LogCapture log;
    item->SlotRotateComponentTriggered();
    // The search ends although the diagram goes on reporting a wire: the turn costs two searches,
    // and the drag below two more, which makes 4.
    EXPECT_EQ(mDiagram->mWireSearchCount, 2);
    EXPECT_TRUE(log.Contains(QStringLiteral("no further drop")));
    SceneMouse mouse(mScene);
    mouse.Drag(Centre(item), Centre(item) + QPointF(200, 0));
    EXPECT_EQ(mDiagram->mWireSearchCount, 4);
}

TEST_F(CircuitGraphicsItemTest, HoverMarksTheConnectorsAndTheNearestSimulatedValueIsTheFirstOfEquals)
{
    CircuitGraphicsItem* item = Create(CircuitItemInductorType, QPointF(0, 0));
    QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
    mScene.sendEvent(item, &enter);
    EXPECT_TRUE(item->IsHovered());
    EXPECT_EQ(mDiagram->mMarkCount, 1);
    QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
    mScene.sendEvent(item, &leave);
    EXPECT_FALSE(item->IsHovered());
    EXPECT_EQ(mDiagram->mUnmarkCount, 1);

    EXPECT_EQ(item->FindNearestSimulatedIndex(1), -1);
    item->SetSimulatedValues({ 0.5, 2, 1.5, 2 });
    // 2, 1.5 and 2 are all 0.25 away from 1.75, and the lowest index wins. With no values, or when
    // asked for something that is no number, the answer is -1, which callers must check before
    // using it as an index.
    EXPECT_EQ(item->FindNearestSimulatedIndex(1.75), 1);
    EXPECT_EQ(item->FindNearestSimulatedIndex(0), 0);
    EXPECT_EQ(item->FindNearestSimulatedIndex(std::nan("")), -1);
}

// The press and release leave a click waiting when the menu opens. The menu has to drop it, or the
// item would be selected after the command had run.
TEST_F(CircuitGraphicsItemTest, TheContextMenuOffersTheItemsCommandsAndCancelsAPendingClick)
{
    CircuitGraphicsItem* item = Create(CircuitItemInductorType, QPointF(0, 0));
    SceneMouse mouse(mScene);
    mouse.Press(Centre(item));
    mouse.Release(Centre(item));
    ASSERT_TRUE(item->IsClickPending());
    ScriptedAsker asker;
    QStringList offered;
    asker.AnswerMenu(QStringLiteral("ZPropertyContextMenu"), [&offered](QMenu& menu) -> QAction* {
        QAction* rotate = nullptr;
        for (QAction* action : menu.actions()) {
            offered << action->text();
            if (action->text() == ZResourceManager::GetString(13430))
                rotate = action;
        }
        // Triggers the action as a user's choice would and then returns it as the chosen one. The
        // count of 1 below shows that the command isn't run a second time for the returned action.
        if (rotate)
            rotate->trigger();
        return rotate;
    });
    QSignalSpy rotations(item, &CircuitGraphicsItem::NotifyRotateComponent);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScenePos(Centre(item));
    mScene.sendEvent(item, &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_FALSE(item->IsClickPending());
    EXPECT_TRUE(offered.contains(ZResourceManager::GetString(13425))) << offered.join(", ").toStdString();
    EXPECT_EQ(rotations.count(), 1) << offered.join(", ").toStdString();
    EXPECT_EQ(item->GetRotation(), 90);
    // Lets the full delay pass, so a click that was only hidden and not cancelled would show.
    mClock.AdvanceMs(CircuitGraphicsItem::ClickDelayMs);
    EXPECT_FALSE(item->IsSelected());
}

TEST_F(CircuitGraphicsItemTest, WhileDraggingEveryComponentShowsItsFrameAndASelectedOneItsSelectionColour)
{
    CircuitGraphicsItem* item = Create(CircuitItemInductorType, QPointF(0, 0));
    // Paints the item alone into an image of its own size, in its own coordinates. Option and
    // widget are null, so paint must not read them.
    const auto drawn = [item]() {
        QImage image(160, 160, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        item->paint(&painter, nullptr, nullptr);
        return image;
    };
    EXPECT_EQ(drawn().pixel(3, 80), qRgb(255, 255, 255));
    mDiagram->SetDragMode(true);
    item->SetOverlapping(true);
    QImage dragged = drawn();
    // The outer half of the frame's line; the fill covers the inner half.
    EXPECT_EQ(dragged.pixel(2, 80), qRgb(0, 0, 0));
    const QColor inside = dragged.pixelColor(80, 80);
    // The overlap colour is mixed with what lies below it, so only a clear lead of red over green
    // is asked for, not an exact value.
    EXPECT_GT(inside.red(), inside.green() + 50) << inside.name().toStdString();
    // Drag mode is switched off first, so the frame's colour below comes from the selection alone.
    mDiagram->SetDragMode(false);
    item->SetSelected(true, false);
    EXPECT_EQ(drawn().pixel(2, 80), qRgb(0xA5, 0xCD, 0xFF));
}

// Puts one command of each kind on the stack, a move, a turn and a new value, and then deletes the
// component they refer to. The commands stay on the stack, so each must find out that its target
// is gone before using it, in undo as well as in redo.
TEST_F(CircuitGraphicsItemTest, CommandsWhoseComponentIsGoneDoNothing)
{
    auto* resistor
        = dynamic_cast<EditableComponentGraphicsItem*>(Create(CircuitItemResistorType, QPointF(0, 0)));
    SceneMouse mouse(mScene);
    mouse.Drag(Centre(resistor), Centre(resistor) + QPointF(200, 0));
    resistor->SlotRotateComponentTriggered();
    ScriptedAsker asker;
    asker.AnswerDialog(QStringLiteral("EditComponentValue"), [](QDialog& dialog) {
        // Stands for typing 220; accepting the dialog with a changed value is what records the
        // third command.
        dynamic_cast<VNCircuitComponentEditDialog&>(dialog).SlotEditTextChanged(QStringLiteral("220"));
        return QDialog::Accepted;
    });
    resistor->SlotEditComponentValue();
    ASSERT_EQ(UndoCount(), 3);
    delete resistor;
    const int simulations = mDiagram->mSimulateCount;
    for (int i = 0; i < 3; ++i)
        ZUndoStack::Instance()->Undo();
    for (int i = 0; i < 3; ++i)
        ZUndoStack::Instance()->Redo();
    // A command without its component must not start a simulation either, since nothing in the
    // circuit has changed.
    EXPECT_EQ(mDiagram->mSimulateCount, simulations);
}
