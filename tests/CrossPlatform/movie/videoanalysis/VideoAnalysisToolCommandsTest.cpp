/*
 * The tests push undo commands for measurement tools, axes and calibration onto the program's
 * stack, then undo and redo them against a real overlay. A push carries out the command at once,
 * so the results are checked straight after it. A tool that is taken off the overlay is parked
 * rather than destroyed, so that it can come back as the same object. It is destroyed only when
 * the stack drops a command while the tool is parked.
 */
#include "tests/CrossPlatform/movie/videoanalysis/VideoAnalysisFixture.h"

#include "CrossPlatform/movie/CreateMeasurementToolCommand.h"
#include "CrossPlatform/movie/DeleteMeasurementToolCommand.h"
#include "CrossPlatform/movie/ResetAxesCommand.h"
#include "CrossPlatform/movie/SetCalibrationLengthCommand.h"
#include "CrossPlatform/movie/SetCalibrationUnitsCommand.h"
#include "CrossPlatform/movie/SetToolPositionCommand.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayAxesTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayCalibrationTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"

#include <QAction>
#include <QUndoCommand>

#include <memory>

namespace {

// Adds to the fixture a way to create tools through the stack and a record of the tools that are
// destroyed.
class ToolCommandsTest : public VideoAnalysisFixture
{
protected:
    // Pushes the creation of a tool of the kind and answers the tool made, which the overlay makes
    // active (the command itself may be gone after the push).
    IOverlayMeasurementTool* Create(int kind)
    {
        Stack()->Push(
            new CreateMeasurementToolCommand(mOverlay, CreateMeasurementToolCommand::TextOf(kind), kind));
        IOverlayMeasurementTool* tool = mOverlay->GetActiveTool();
        // When nothing was made, the tool active before may still be the active one. The kind is
        // compared so that it is not taken for the new tool, unless it is of the same kind.
        return tool && tool->GetObjectType() == kind ? tool : nullptr;
    }

    // Counts the destruction of the tool.
    void Watch(IOverlayMeasurementTool* tool) { tool->ObjectDeleted.AddHandler(mDeleted.Delegate()); }

    // A command without any effect. Pushing it makes the stack drop the commands that were undone.
    class Other : public QUndoCommand
    {
    };

    // The objects are gone or going when they are listed here, so the entries serve for counting
    // and comparing addresses only.
    QList<IOverlayObject*> mDeletedObjects;
    EventProbe<IOverlayObject*> mDeleted { [this](IOverlayObject* object) { mDeletedObjects << object; } };
};

// Follows one ruler through undo, redo, a new push and a clear, with an angle tool created after
// it.
TEST_F(ToolCommandsTest, ACreatedRulerComesBackAtItsPlaceAndGoesOnlyWhenParked)
{
    IOverlayMeasurementTool* active = mOverlay->GetActiveTool();
    IOverlayMeasurementTool* ruler = Create(OverlayObjectType::DistanceTool);
    ASSERT_NE(ruler, nullptr);
    Watch(ruler);
    EXPECT_EQ(mOverlay->GetActiveTool(), ruler);
    EXPECT_EQ(ruler->GetGraphicsItem()->toolTip(), ZResourceManager::GetString(12409));
    // The place in the list is kept, because redo must put the ruler back there and not merely
    // somewhere on the overlay.
    const int place = mOverlay->GetToolObjects().indexOf(ruler);
    IOverlayMeasurementTool* later = Create(OverlayObjectType::AngleTool);

    // The first undo takes away the angle tool and the second the ruler, which leaves the tool
    // active before both.
    Stack()->Undo();
    Stack()->Undo();
    EXPECT_FALSE(mOverlay->GetToolObjects().contains(ruler));
    EXPECT_EQ(mOverlay->GetActiveTool(), active);
    // One redo brings back the ruler alone, while the creation of the angle tool stays undone.
    Stack()->Redo();
    EXPECT_EQ(mOverlay->GetToolObjects().indexOf(ruler), place);
    EXPECT_EQ(mOverlay->GetActiveTool(), ruler);
    EXPECT_TRUE(mDeletedObjects.isEmpty());

    // Pushing after an undo drops the undone creation of the angle tool, which goes with it; the
    // ruler, on show, stays through the push and a clear.
    IOverlayObject* angle = later;
    later->ObjectDeleted.AddHandler(mDeleted.Delegate());
    Stack()->Push(new Other());
    // The pointer was converted to the base type while the tool was alive. By now it is only an
    // address to compare.
    EXPECT_EQ(mDeletedObjects, QList<IOverlayObject*>({ angle }));
    // Clearing drops the ruler's creation command too, but the ruler is on the overlay and does
    // not belong to the command at that moment.
    Stack()->Clear();
    EXPECT_TRUE(mOverlay->GetToolObjects().contains(ruler));
    EXPECT_EQ(mDeletedObjects.size(), 1);
}

TEST_F(ToolCommandsTest, WithRecordingOffTheCreatedToolStays)
{
    // The push still carries out the command, but there is no undo entry to hold the tool. It must
    // stay on the overlay all the same.
    Stack()->mRecordingEnabled = false;
    IOverlayMeasurementTool* circle = Create(OverlayObjectType::RadiusTool);
    // Switched back before the assertion, which would leave the test at once if it failed.
    Stack()->mRecordingEnabled = true;
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(mOverlay->GetToolObjects().contains(circle));
}

TEST_F(ToolCommandsTest, TheCommandTextsFollowTheKindAndShowInTheUndoEntry)
{
    const QList<QPair<int, int>> texts
        = { { OverlayObjectType::DistanceTool, 12578 }, { OverlayObjectType::AngleTool, 12580 },
              { OverlayObjectType::RadiusTool, 12579 }, { OverlayObjectType::AnnotationTool, 12555 } };
    for (const auto& text : texts)
        EXPECT_EQ(CreateMeasurementToolCommand::TextOf(text.first), ZResourceManager::GetString(text.second));
    // A kind without a text of its own gets the placeholder.
    EXPECT_EQ(CreateMeasurementToolCommand::TextOf(OverlayObjectType::LocationTool), QStringLiteral("***"));

    std::unique_ptr<QObject> menu = std::make_unique<QObject>();
    // The action is made before the push, so it has to follow the stack as that changes.
    QAction* undo = Stack()->CreateUndoAction(menu.get(), QStringLiteral("Undo"));
    Create(OverlayObjectType::DistanceTool);
    EXPECT_TRUE(undo->text().contains(ZResourceManager::GetString(12578))) << undo->text().toStdString();
    EXPECT_TRUE(undo->isEnabled());
}

TEST_F(ToolCommandsTest, AKindTheOverlayCannotMakeLeavesACommandThatOnlyRestoresTheActiveTool)
{
    IOverlayMeasurementTool* active = mOverlay->GetActiveTool();
    auto* command
        = new CreateMeasurementToolCommand(mOverlay, QStringLiteral("***"), OverlayObjectType::Experiment);
    const int tools = mOverlay->GetToolObjects().size();
    Stack()->Push(command);
    // The stack is recording and keeps the command for the undo below, so it can still be asked
    // for its tool.
    EXPECT_EQ(command->GetTool(), nullptr);
    // Without this the old tool would still be active and the undo could not show that it restores
    // it.
    mOverlay->SetActiveTool(nullptr);
    Stack()->Undo();
    EXPECT_EQ(mOverlay->GetActiveTool(), active);
    EXPECT_EQ(mOverlay->GetToolObjects().size(), tools);
}

// Each creation, deletion and undo asks the registered adapter for one full refresh.
TEST_F(ToolCommandsTest, DeletingAToolParksItAndRefreshesThePanel)
{
    RefreshCounter adapter;
    mServices->SetOverlayPropertyAdapter(mOverlay, &adapter);
    IOverlayMeasurementTool* ruler = Create(OverlayObjectType::DistanceTool);
    EXPECT_EQ(adapter.mRefreshes, 1);
    const int place = mOverlay->GetToolObjects().indexOf(ruler);
    Watch(ruler);
    Stack()->Push(new DeleteMeasurementToolCommand(mOverlay, ZResourceManager::GetString(12557), ruler));
    EXPECT_FALSE(mOverlay->GetToolObjects().contains(ruler));
    Stack()->Undo();
    EXPECT_EQ(mOverlay->GetToolObjects().indexOf(ruler), place);
    // One for the creation, one for the deletion and one for its undo make 3.
    EXPECT_EQ(adapter.mRefreshes, 3);
    Stack()->Redo();
    // Once the deletion can no longer be undone the tool goes for good.
    Stack()->Clear();
    // The creation and the deletion both refer to the ruler, yet it must be destroyed just once.
    EXPECT_EQ(mDeletedObjects.size(), 1);
    EXPECT_FALSE(mServices->HasToolEntry(ruler));
    // The adapter is a local of this test, so its entry goes before the services could be left
    // with a pointer to it.
    mServices->RemoveOverlayPropertyAdapter(mOverlay, &adapter);
}

TEST_F(ToolCommandsTest, MovingAToolAndResettingTheAxesUndoToTheOldHandles)
{
    IOverlayMeasurementTool* ruler = Create(OverlayObjectType::DistanceTool);
    IOverlayMeasurementTool* before = mOverlay->GetActiveTool();
    const QVector<QPointF> oldPoints = ruler->GetHandlePositions();
    // Two points, one for each handle of the ruler.
    const QVector<QPointF> newPoints = { QPointF(100, 120), QPointF(200, 220) };
    // With no active tool, the push has to activate the ruler, and the undo has to bring back the
    // state of having none.
    mOverlay->SetActiveTool(nullptr);
    Stack()->Push(new SetToolPositionCommand(
        mOverlay, ZResourceManager::GetString(12504), ruler, oldPoints, newPoints));
    EXPECT_EQ(ruler->GetHandlePositions(), newPoints);
    EXPECT_EQ(mOverlay->GetActiveTool(), ruler);
    Stack()->Undo();
    EXPECT_EQ(ruler->GetHandlePositions(), oldPoints);
    EXPECT_EQ(mOverlay->GetActiveTool(), nullptr);
    EXPECT_NE(before, nullptr);

    IOverlayMeasurementTool* axes = mOverlay->GetAxesTool();
    ASSERT_NE(axes, nullptr);
    const QVector<QPointF> moved = { QPointF(150, 350), QPointF(300, 350) };
    axes->SetHandlePositions(moved);
    // Read back rather than taken from the points set, as the axes may place their handles
    // differently.
    const QVector<QPointF> placed = axes->GetHandlePositions();
    // The command is given no positions, so it has to remember the old ones itself for the undo.
    Stack()->Push(new ResetAxesCommand(mOverlay, ZResourceManager::GetString(12466), axes));
    EXPECT_NE(axes->GetHandlePositions(), placed);
    Stack()->Undo();
    EXPECT_EQ(axes->GetHandlePositions(), placed);
}

TEST_F(ToolCommandsTest, CalibrationLengthAndUnitsGoBackAndForth)
{
    auto* calibration = dynamic_cast<IOverlayCalibrationTool*>(mOverlay->GetCalibrationTool());
    ASSERT_NE(calibration, nullptr);
    // Sets the length that the command is given as its old value, so the undo has a known result.
    calibration->SetLength(1.0);
    Stack()->Push(
        new SetCalibrationLengthCommand(mOverlay, ZResourceManager::GetString(12615), calibration, 1.0, 2.5));
    EXPECT_DOUBLE_EQ(calibration->GetLength(), 2.5);
    Stack()->Undo();
    EXPECT_DOUBLE_EQ(calibration->GetLength(), 1.0);

    const int units = calibration->GetUnits();
    const QList<int> choices = mOverlay->GetCalibrationDataUnitChoices();
    // Without any choices the unit stays the same, and the steps below still run but change
    // nothing.
    const int other = choices.isEmpty() ? units : choices.last();
    Stack()->Push(new SetCalibrationUnitsCommand(
        mOverlay, ZResourceManager::GetString(12613), calibration, units, other));
    // The redo is compared with the unit that the first run really gave, not with the one asked
    // for.
    const int redone = calibration->GetUnits();
    Stack()->Undo();
    EXPECT_EQ(calibration->GetUnits(), units);
    Stack()->Redo();
    EXPECT_EQ(calibration->GetUnits(), redone);
}

} // namespace
