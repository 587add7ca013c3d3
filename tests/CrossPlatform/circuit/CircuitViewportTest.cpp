/*
 * Zoom steps and palette drops are played into a circuit viewport through its slots and hand-built
 * scene events, and the tests read back the zoom factor, the diagram's items and the undo stack.
 * SetUp puts the viewport into the shared scene and takes the diagram from it, so mCircuit is to
 * be used while mViewport lives. Send delivers one drag event, and Drop chains enter, move and
 * drop in the order of a real drag.
 */
#include "tests/CrossPlatform/circuit/CircuitDiagramFixture.h"

#include "CrossPlatform/circuit/UndoComponentItemCreate.h"
#include "CrossPlatform/circuit/VNCircuitDiagramViewport.h"
#include "framework/constants/CircuitSimulationConstants.h"
#include "tests/support/LogCapture.h"

#include <QDataStream>
#include <QGraphicsLayout>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneWheelEvent>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>

#include <memory>

namespace {

// The payload a palette drag carries: the kind as one 32-bit integer.
std::unique_ptr<QMimeData> KindPayload(int kind)
{
    // The drag event holds a plain pointer to the payload, so the caller must keep the returned
    // object until the last event is sent.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(kind);
    auto data = std::make_unique<QMimeData>();
    data->setData(CircuitElementDragFormat, bytes);
    return data;
}

} // namespace

// A viewport of 800 by 600 in the scene, over a diagram with the stand-ins of the component kinds.
class CircuitViewportTest : public CircuitTest
{
protected:
    void SetUp() override
    {
        CircuitTest::SetUp();
        mViewport = new VNCircuitDiagramViewport(nullptr, nullptr);
        mScene.addItem(mViewport);
        mViewport->resize(800, 600);
        // Activating the layout sets the sizes inside the viewport at once; otherwise they would
        // wait for the event loop.
        mViewport->layout()->activate();
        mCircuit = mViewport->GetDiagram();
    }
    void TearDown() override
    {
        // Deleting the item also takes it out of its scene, so this comes before the base fixture
        // is torn down.
        delete mViewport;
        DeleteLater();
        CircuitTest::TearDown();
    }
    // A drag event of the type at the point of the viewport.
    bool Send(QEvent::Type type, const QPointF& at, const QMimeData* data)
    {
        QGraphicsSceneDragDropEvent event(type);
        event.setPos(at);
        event.setScenePos(mViewport->mapToScene(at));
        event.setMimeData(data);
        event.setPossibleActions(Qt::CopyAction);
        event.setProposedAction(Qt::CopyAction);
        // A new QEvent counts as accepted, so without this the result would be true even where no
        // handler took the drag.
        event.setAccepted(false);
        mScene.sendEvent(mViewport, &event);
        return event.isAccepted();
    }
    bool Drop(const QPointF& at, const QMimeData* data)
    {
        // The answers to enter and move are dropped; the result is that of the drop.
        Send(QEvent::GraphicsSceneDragEnter, at, data);
        Send(QEvent::GraphicsSceneDragMove, at, data);
        return Send(QEvent::GraphicsSceneDrop, at, data);
    }

    VNCircuitDiagramViewport* mViewport = nullptr;
    VNCircuitDiagram* mCircuit = nullptr;
};

TEST_F(CircuitViewportTest, FromOneThreeZoomInStepsReachTheUpperLimit)
{
    // A step in multiplies by 1.1. The fourth would give 1.4641, past the limit, so the factor
    // stays at 1.331.
    const double in[] = { 1.1, 1.21, 1.331, 1.331 };
    for (double expected : in) {
        mViewport->SlotZoomIn();
        EXPECT_NEAR(mViewport->GetZoomFactor(), expected, 1e-9);
        EXPECT_NEAR(mCircuit->transform().m11(), expected, 1e-9);
    }
    // A step out multiplies by 0.9 and so does not reverse a step in: 1.331 * 0.9 = 1.1979, not
    // 1.21.
    mViewport->SlotZoomOut();
    EXPECT_NEAR(mViewport->GetZoomFactor(), 1.1979, 1e-9);
}

TEST_F(CircuitViewportTest, FromOneFourZoomOutStepsReachTheLowerLimitAndAWheelWithoutDeltaZoomsOut)
{
    // The fifth step would give 0.59049 and is refused.
    const double out[] = { 0.9, 0.81, 0.729, 0.6561, 0.6561 };
    for (double expected : out) {
        mViewport->SlotZoomOut();
        EXPECT_NEAR(mViewport->GetZoomFactor(), expected, 1e-9);
    }
    mViewport->SlotZoomIn();
    QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
    wheel.setPos(QPointF(100, 100));
    // A delta of zero takes the zoom-out branch: 0.6561 * 1.1 = 0.72171, then * 0.9 = 0.649539,
    // which the lower limit still allows.
    wheel.setDelta(0);
    mScene.sendEvent(mViewport, &wheel);
    EXPECT_NEAR(mViewport->GetZoomFactor(), 0.6561 * 1.1 * 0.9, 1e-9);
    // A small diagram scrolls by half a view either way.
    EXPECT_LE(mViewport->GetScrollRegion().left(), -mViewport->GetContent()->size().width() / 2);
}

TEST_F(CircuitViewportTest, APaletteDropIsOneUndoStepWhoseRedoBringsBackTheSameItem)
{
    const auto payload = KindPayload(CircuitItemResistorType);
    Drop(QPointF(200, 200), payload.get());
    ASSERT_EQ(UndoCount(), 1);
    EXPECT_EQ(UndoStack()->text(0), ZResourceManager::GetString(13445));
    ASSERT_EQ(mCircuit->GetAllItems().size(), 1);
    // The guarded pointer turns null if undo destroys the item, so the comparison after redo fails
    // for a newly created one.
    QPointer<GraphicsComponent> item = mCircuit->GetAllItems().first();
    EXPECT_FALSE(mCircuit->IsDragMode());
    UndoStack()->undo();
    EXPECT_TRUE(mCircuit->GetAllItems().isEmpty());
    UndoStack()->redo();
    ASSERT_EQ(mCircuit->GetAllItems().size(), 1);
    EXPECT_EQ(mCircuit->GetAllItems().first(), item.data());

    // Onto the same place: the component goes to a free place next to it, one more step.
    Drop(QPointF(200, 200), payload.get());
    EXPECT_EQ(UndoCount(), 2);
    ASSERT_EQ(mCircuit->GetAllItems().size(), 2);
    EXPECT_FALSE(mCircuit->AreOverlapping(mCircuit->GetAllItems()));
}

TEST_F(CircuitViewportTest, DragsFromOtherProgramsAndUnreadablePayloadsCreateNothing)
{
    QMimeData text;
    text.setText(QStringLiteral("resistor"));
    EXPECT_FALSE(Send(QEvent::GraphicsSceneDragEnter, QPointF(200, 200), &text));
    EXPECT_FALSE(Send(QEvent::GraphicsSceneDrop, QPointF(200, 200), &text));
    QMimeData empty;
    // The format matches, but one byte is too short for the 32-bit kind, so the reading fails.
    empty.setData(CircuitElementDragFormat, QByteArray("x"));
    LogCapture log;
    EXPECT_FALSE(Send(QEvent::GraphicsSceneDrop, QPointF(200, 200), &empty));
    // A kind the library does not hold: the macro stays empty and the item none.
    const auto unknown = KindPayload(77);
    Drop(QPointF(200, 200), unknown.get());
    EXPECT_TRUE(mCircuit->GetAllItems().isEmpty());
    EXPECT_FALSE(log.Lines().isEmpty());
}
