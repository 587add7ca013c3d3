/*
 * Pushes each kind of circuit command at a live diagram and compares the whole circuit before and
 * after undo and redo. The fixture closes a battery and lamp loop and simulates it, which gives
 * two yardsticks: a text snapshot of items and connectors, and the current through the lamp.
 * Pushing a command also runs it, and from then on the tests step through the history by hand.
 * Component kinds, engine and simulator are set up before the diagram and put back after it is
 * gone. Destruction may be deferred, so posted deletions are flushed before a test checks what is
 * still alive.
 */
#include "tests/CrossPlatform/circuit/CircuitFixture.h"

#include "CrossPlatform/circuit/CircuitComponentLibrary.h"
#include "CrossPlatform/circuit/Connector.h"
#include "CrossPlatform/circuit/LampGraphicsItem.h"
#include "CrossPlatform/circuit/LinePathItem.h"
#include "CrossPlatform/circuit/SimulatorRegistry.h"
#include "CrossPlatform/circuit/SourceGraphicsItem.h"
#include "CrossPlatform/circuit/SpiceInput.h"
#include "CrossPlatform/circuit/SwitchSPDTGraphicsItem.h"
#include "CrossPlatform/circuit/SwitchSPSTGraphicsItem.h"
#include "CrossPlatform/circuit/UndoComponentItemCreate.h"
#include "CrossPlatform/circuit/UndoComponentItemDelete.h"
#include "CrossPlatform/circuit/UndoComponentItemGroupDelete.h"
#include "CrossPlatform/circuit/UndoComponentItemGroupMove.h"
#include "CrossPlatform/circuit/UndoRotateItem.h"
#include "CrossPlatform/circuit/UndoToggleSwitchComponent.h"
#include "CrossPlatform/circuit/UndoToggleSwitchSPDTComponent.h"
#include "CrossPlatform/circuit/VNCircuitDiagram.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Turns a point into text so that lists of points can be sorted and joined; QPointF(160, 80)
// becomes "(160,80)".
QString Point(const QPointF& p)
{
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

} // namespace

// A real diagram with the program's component kinds and the real engine: a battery on top, a lamp
// below, two wires down the sides.
class CircuitCommandsTest : public CircuitTest
{
protected:
    void SetUp() override
    {
        CircuitTest::SetUp();
        // The program's kinds have to be registered before CreateComponent is asked for one of
        // them. TearDown registers the test kinds again for the tests that follow.
        CircuitComponentLibrary::Instance().RegisterComponents();
        SpiceInput::UseEngine(nullptr);
        SimulatorRegistry::Create();
        mCircuit = new VNCircuitDiagram(nullptr, nullptr);
        mScene.addItem(mCircuit);
        mBattery = Between<SourceGraphicsItem>(CircuitItemSourceType, 0, 80);
        mLamp = Between<LampGraphicsItem>(CircuitItemLampType, 0, 400);
        Wire(QPointF(0, 80), QPointF(0, 400));
        Wire(QPointF(160, 80), QPointF(160, 400));
        // The loop is complete only now, so this run gives LampCurrent its reading before any
        // command is pushed.
        mCircuit->Simulate();
    }
    void TearDown() override
    {
        // The commands hold pointers to the diagram and its items, so the history goes before the
        // diagram does.
        ZUndoStack::Instance()->Clear();
        delete mCircuit;
        // No event loop runs here, so deferred deletions would stay pending. Flushing them now
        // destroys those items while the simulator still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SimulatorRegistry::Destroy();
        SpiceInput::UseEngine(nullptr);
        RegisterTestComponentKinds();
        CircuitTest::TearDown();
    }

    // Takes the point where the left terminal should land and places the component 80 above it.
    // For the lamp, y = 400 gives the position (0, 320), and the two wires then meet it at (0,
    // 400) and (160, 400). The result is null if the created item is not of the type asked for.
    template <class Item> Item* Between(int kind, double x, double y)
    {
        return dynamic_cast<Item*>(mCircuit->CreateComponent(kind, QPointF(x, y - 80)));
    }
    // The two points should share an x or a y, since anything not vertical is treated as
    // horizontal. The smaller coordinates go first, so the order of the arguments does not matter.
    LinePathItem* Wire(const QPointF& a, const QPointF& b)
    {
        auto* wire = new LinePathItem(mCircuit, mCircuit);
        wire->SetOrientation(a.x() == b.x() ? LinePathItem::Vertical : LinePathItem::Horizontal);
        wire->SetEnds(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
            QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        return wire;
    }
    // The circuit as lists: each item with its kind, visibility, terminals and connectors; the
    // connectors with their centres; the switches' states.
    QStringList State() const
    {
        QStringList items;
        for (GraphicsComponent* item : mCircuit->GetAllItems()) {
            QStringList connectors;
            for (Connector* connector : mCircuit->GetConnectorsOf(item))
                connectors.append(Point(connector->GetCenter()));
            // Connectors are sorted because their order says nothing about the circuit. Terminals
            // below keep their order, so a component whose ends have changed places gives a
            // different text.
            connectors.sort();
            QStringList terminals;
            for (const QPointF& point : item->GetDiagramTerminalPoints())
                terminals.append(Point(point));
            // Without the switch state in the text, toggling a switch would leave the snapshot
            // unchanged and the command tests could not see it.
            QString state;
            if (auto* toggle = dynamic_cast<SwitchSPSTGraphicsItem*>(item))
                state = toggle->IsClosed() ? QStringLiteral(" closed") : QStringLiteral(" open");
            if (auto* changeover = dynamic_cast<SwitchSPDTGraphicsItem*>(item))
                state = QStringLiteral(" state %1").arg(changeover->GetState());
            items.append(QStringLiteral("%1%2%3 at %4 joined %5")
                             .arg(item->GetComponentType())
                             .arg(item->isVisible() ? QString() : QStringLiteral(" hidden"))
                             .arg(state, terminals.join(' '), connectors.join(' ')));
        }
        // An undo may put an item back at another place in the diagram's list; sorting keeps that
        // from counting as a difference.
        items.sort();
        QStringList connectors;
        // The number of items held at each connector shows whether a restored item was really
        // joined again, not just listed and visible.
        for (Connector* connector : mCircuit->GetAllConnectors())
            connectors.append(QStringLiteral("%1 holds %2")
                                  .arg(Point(connector->GetCenter()))
                                  .arg(mCircuit->GetItemsAt(connector).size()));
        connectors.sort();
        return items + QStringList { QStringLiteral("--") } + connectors;
    }
    // The sign is dropped, so the tests compare only the size of the current.
    double LampCurrent() const { return std::abs(mLamp->GetCurrent()); }

    VNCircuitDiagram* mCircuit = nullptr;
    SourceGraphicsItem* mBattery = nullptr;
    LampGraphicsItem* mLamp = nullptr;
};

TEST_F(CircuitCommandsTest, UndoAndRedoOfEveryCommandKindReturnTheCircuitToTheSameState)
{
    // Both switches stand apart from the loop at x = 640, so operating them leaves the lamp's
    // current alone. The request count checked below is what shows that a simulation was asked
    // for.
    auto* toggle = Between<SwitchSPSTGraphicsItem>(CircuitItemSwitchSPSTType, 640, 80);
    auto* changeover = Between<SwitchSPDTGraphicsItem>(CircuitItemSwitchSPDTType, 640, 400);
    ASSERT_TRUE(toggle && changeover);
    struct Case
    {
        const char* mName;
        // A factory rather than a finished command: the command is built only when its case comes
        // up, from the circuit as it is then, and the stack owns it after the push.
        std::function<QUndoCommand*()> mMake;
    };
    const Case cases[] = {
        { "create",
            [&] {
                return new UndoComponentItemCreate(mCircuit, CircuitItemResistorType, QPointF(320, 720));
            } },
        { "delete", [&] { return new UndoComponentItemDelete(mLamp, mCircuit); } },
        { "group delete",
            [&] {
                return new UndoComponentItemGroupDelete({ mLamp, mBattery }, mCircuit);
            } },
        { "group move",
            [&] {
                // The final false says that no drag has moved the items yet, so the first redo has
                // to do it.
                return new UndoComponentItemGroupMove(
                    { toggle, changeover }, QPointF(0, 0), QPointF(80, 40), mCircuit, false);
            } },
        { "rotate", [&] { return new UndoRotateItem(mLamp, mCircuit); } },
        { "toggle", [&] { return new UndoToggleSwitchComponent(toggle, mCircuit); } },
        { "throw", [&] { return new UndoToggleSwitchSPDTComponent(changeover, false, 2, mCircuit); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const QStringList before = State();
        const double current = LampCurrent();
        const int runs = mCircuit->GetSimulationRequestCount();
        // The push runs the command's first redo, so the state read next is already the changed
        // one.
        ZUndoStack::Instance()->Push(c.mMake());
        const QStringList after = State();
        EXPECT_NE(after, before);
        EXPECT_GT(mCircuit->GetSimulationRequestCount(), runs);
        UndoStack()->undo();
        EXPECT_EQ(State(), before);
        EXPECT_NEAR(LampCurrent(), current, 1e-9);
        // The second round catches a command that gets through its first undo but has lost or
        // spoilt what it needs to repeat it.
        UndoStack()->redo();
        EXPECT_EQ(State(), after);
        UndoStack()->undo();
        EXPECT_EQ(State(), before);
        // The case ends undone, and clearing the history and flushing the deletions removes its
        // leftovers, such as the resistor of an undone create. The next case starts from the same
        // circuit.
        ZUndoStack::Instance()->Clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CircuitCommandsTest, ACreatedComponentComesBackAsTheSameItemAndGoesWithTheHistoryOnlyWhileUndone)
{
    ZUndoStack::Instance()->Push(
        new UndoComponentItemCreate(mCircuit, CircuitItemResistorType, QPointF(320, 720)));
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(UndoStack()->text(0), ZResourceManager::GetString(13445));
    const auto* command = dynamic_cast<const UndoComponentItemCreate*>(UndoStack()->command(0));
    ASSERT_NE(command, nullptr);
    // QPointer becomes null when the object is destroyed, which lets the test ask whether the item
    // still exists without touching freed memory.
    QPointer<GraphicsComponent> created = command->GetItem();
    ASSERT_FALSE(created.isNull());
    const QVector<QPointF> terminals = created->GetDiagramTerminalPoints();
    UndoStack()->undo();
    // Undone means out of the diagram and hidden, but still alive, because a redo has to bring
    // back this very item.
    EXPECT_FALSE(mCircuit->GetAllItems().contains(created.data()));
    EXPECT_FALSE(created->isVisible());
    UndoStack()->redo();
    EXPECT_TRUE(mCircuit->GetAllItems().contains(created.data()));
    EXPECT_EQ(created->GetDiagramTerminalPoints(), terminals);
    // The redo has to join the item up again as well: there must be a connector at each terminal.
    for (const QPointF& point : terminals)
        EXPECT_NE(mCircuit->FindConnectorAt(point), nullptr);

    // Kept while it is in the diagram...
    ZUndoStack::Instance()->Clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(created.isNull());
    // ...deleted with the history while it is undone.
    ZUndoStack::Instance()->Push(
        new UndoComponentItemCreate(mCircuit, CircuitItemResistorType, QPointF(640, 720)));
    // The stack was cleared above, so the new command is at index 0 again.
    QPointer<GraphicsComponent> second
        = dynamic_cast<const UndoComponentItemCreate*>(UndoStack()->command(0))->GetItem();
    ASSERT_FALSE(second.isNull());
    UndoStack()->undo();
    ZUndoStack::Instance()->Clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

TEST_F(CircuitCommandsTest, DeletingTwoComponentsIsOneStepWhoseUndoRestoresTheReading)
{
    const double current = LampCurrent();
    ASSERT_NEAR(current, 0.05, 1e-5);
    const QStringList before = State();
    mCircuit->SelectItems({ mBattery, mLamp }, true);
    ZUndoStack::Instance()->Push(new UndoComponentItemGroupDelete(mCircuit->GetSelectedItems(), mCircuit));
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(UndoStack()->text(0), ZResourceManager::GetString(13429));
    EXPECT_FALSE(mBattery->isVisible());
    EXPECT_FALSE(mLamp->isVisible());
    UndoStack()->undo();
    EXPECT_TRUE(mBattery->isVisible() && mLamp->isVisible());
    // The undo leaves the restored items selected. The selection is then cleared because the
    // snapshot was taken before anything was selected.
    EXPECT_EQ(mCircuit->GetSelectionCount(), 2);
    mCircuit->ClearSelection();
    EXPECT_EQ(State(), before);
    EXPECT_NEAR(LampCurrent(), current, 1e-9);
}

TEST_F(CircuitCommandsTest, TheDeleteButtonOfAComponentIsOneUndoStep)
{
    // Emits the signal by hand, in place of a click on the button. The lamp's pointer stays usable
    // afterwards, since the deleted item is kept for the undo.
    emit mLamp->NotifyDeleteComponent();
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_FALSE(mCircuit->GetAllItems().contains(mLamp));
    UndoStack()->undo();
    EXPECT_TRUE(mCircuit->GetAllItems().contains(mLamp));
    EXPECT_NEAR(LampCurrent(), 0.05, 1e-5);
}

TEST_F(CircuitCommandsTest, AGroupMovePushedAfterItsDragMovesNothingOnItsFirstRedo)
{
    const QPointF lamp = mLamp->pos();
    const QPointF battery = mBattery->pos();
    // The drag has moved both already.
    for (GraphicsComponent* item :
        { static_cast<GraphicsComponent*>(mLamp), static_cast<GraphicsComponent*>(mBattery) }) {
        // Position handling is switched off only around setPos, so the move itself is all that
        // happens before the command is pushed.
        item->SetPositionHandlingSuppressed(true);
        item->setPos(item->pos() + QPointF(40, 0));
        item->SetPositionHandlingSuppressed(false);
    }
    // The final true says that the items are already in place. A lamp dragged from x = 0 to 40 has
    // to stay at 40 on the push, where a second move would take it to 80; the undo then brings it
    // back to 0.
    ZUndoStack::Instance()->Push(
        new UndoComponentItemGroupMove({ mLamp, mBattery }, QPointF(0, 0), QPointF(40, 0), mCircuit, true));
    EXPECT_EQ(mLamp->pos(), lamp + QPointF(40, 0));
    EXPECT_EQ(mBattery->pos(), battery + QPointF(40, 0));
    EXPECT_EQ(UndoStack()->text(0), ZResourceManager::GetString(13447));
    UndoStack()->undo();
    EXPECT_EQ(mLamp->pos(), lamp);
    EXPECT_EQ(mBattery->pos(), battery);
    EXPECT_EQ(mCircuit->GetSelectionCount(), 2);
    mCircuit->ClearSelection();
    // Back on the wires: the loop conducts again.
    mCircuit->Simulate();
    EXPECT_NEAR(LampCurrent(), 0.05, 1e-5);
}

TEST_F(CircuitCommandsTest, CommandsWhoseItemsAreGoneDoNothing)
{
    auto* doomed = Between<SwitchSPSTGraphicsItem>(CircuitItemSwitchSPSTType, 640, 80);
    ASSERT_NE(doomed, nullptr);
    // Three commands in a row refer to the same switch, the last one together with the lamp.
    ZUndoStack::Instance()->Push(new UndoToggleSwitchComponent(doomed, mCircuit));
    ZUndoStack::Instance()->Push(new UndoComponentItemDelete(doomed, mCircuit));
    ZUndoStack::Instance()->Push(new UndoComponentItemGroupDelete({ doomed, mLamp }, mCircuit));
    UndoStack()->undo();
    // The group delete has just been undone, so the lamp is back. The switch is now destroyed
    // outside the history, while all three commands still refer to it.
    mCircuit->RemoveItem(doomed, false);
    delete doomed;
    const QStringList before = State();
    // These two undo the delete and the toggle, whose only item no longer exists, so the circuit
    // must not change.
    UndoStack()->undo();
    UndoStack()->undo();
    EXPECT_EQ(State(), before);
    UndoStack()->redo();
    UndoStack()->redo();
    // The third redo is the group delete. It passes over the destroyed switch and still removes
    // the lamp, the one item of its group that is left.
    UndoStack()->redo();
    EXPECT_FALSE(mLamp->isVisible());
}

TEST_F(CircuitCommandsTest, WithRecordingOffEveryCommandRunsOnceAndLeavesItsItemsAlive)
{
    // With recording off, a pushed command still runs but is not kept, so the count checked below
    // stays at zero.
    ZUndoStack::Initialize(false);
    auto* toggle = Between<SwitchSPSTGraphicsItem>(CircuitItemSwitchSPSTType, 640, 80);
    ASSERT_NE(toggle, nullptr);
    toggle->SlotSwitchStateTriggered();
    EXPECT_TRUE(toggle->IsClosed());
    ZUndoStack::Instance()->Push(
        new UndoComponentItemCreate(mCircuit, CircuitItemResistorType, QPointF(320, 720)));
    emit mLamp->NotifyDeleteComponent();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(UndoCount(), 0);
    // The placed resistor stays: only an undone placement takes its item with it.
    EXPECT_EQ(mCircuit->GetAllItems().size(), 5);
    EXPECT_FALSE(mCircuit->GetAllItems().contains(mLamp));
    // Reading the lamp after the flush relies on it being only hidden and taken out of the
    // diagram, not destroyed together with its unrecorded command.
    EXPECT_FALSE(mLamp->isVisible());
    // The setting is shared by the whole program, so recording is turned on again before TearDown
    // and later tests use the stack.
    ZUndoStack::Initialize(true);
}
