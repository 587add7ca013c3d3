/*
 * Drives the undoable tracking commands against a video overlay and compares the overlay's state
 * after push, undo and redo. A command takes effect when it is pushed, and the stack keeps it
 * afterwards, so undo and redo can bring back the same object or points until Clear drops the
 * command. The automatic tracking tests add a scripted tool that finishes its run at once or is
 * stepped by hand. The last test destroys the overlay while twelve commands made for it are still
 * on the stack.
 */
#include "tests/CrossPlatform/movie/videoanalysis/ScriptedTrackingTool.h"
#include "tests/CrossPlatform/movie/videoanalysis/VideoAnalysisFixture.h"

#include "CrossPlatform/movie/CreateMeasurementToolCommand.h"
#include "CrossPlatform/movie/CreateTrackedObjectCommand.h"
#include "CrossPlatform/movie/DeleteMeasurementToolCommand.h"
#include "CrossPlatform/movie/DeleteTrackedObjectCommand.h"
#include "CrossPlatform/movie/DeleteTrackedPoint.h"
#include "CrossPlatform/movie/DeleteTrackedPoints.h"
#include "CrossPlatform/movie/ResetAxesCommand.h"
#include "CrossPlatform/movie/RunAutoTrackerCommand.h"
#include "CrossPlatform/movie/SetCalibrationLengthCommand.h"
#include "CrossPlatform/movie/SetCalibrationUnitsCommand.h"
#include "CrossPlatform/movie/SetFrameTrackCommand.h"
#include "CrossPlatform/movie/SetToolPositionCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayCalibrationTool.h"

namespace {

using TrackingCommandsTest = VideoAnalysisFixture;

// The undone command holds on to its object, so redo must return the same pointer, number and list
// position rather than make a new object. Number 2 counts as released only in between: after redo
// the next free number is 3 again.
TEST_F(TrackingCommandsTest, ANewTrackedObjectKeepsItsNumberThroughUndoAndRedo)
{
    auto* first = new CreateTrackedObjectCommand(mOverlay, ZResourceManager::GetString(12282));
    Stack()->Push(first);
    auto* second = new CreateTrackedObjectCommand(mOverlay, ZResourceManager::GetString(12282));
    Stack()->Push(second);
    IOverlayTrackedObject* object = second->GetTrackedObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(first->GetTrackedObject()->GetId(), 1);
    EXPECT_EQ(object->GetId(), 2);
    EXPECT_EQ(object->GetName(),
        Namespaces::ZNamespaceFactory::Instance().FormatName(
            ZNumberedObjectID(2, QStringLiteral("TrackedObject"))));
    const int place = mOverlay->GetTrackedObjects().indexOf(object);

    Stack()->Undo();
    EXPECT_FALSE(mOverlay->GetTrackedObjects().contains(object));
    EXPECT_TRUE(ZNumberedObjectID(2, QStringLiteral("TrackedObject")).IsReleased());
    Stack()->Redo();
    EXPECT_EQ(second->GetTrackedObject(), object);
    EXPECT_EQ(object->GetId(), 2);
    EXPECT_EQ(mOverlay->GetTrackedObjects().indexOf(object), place);
    EXPECT_EQ(ZNumberedObjectID::NextNumber(QStringLiteral("TrackedObject")), 3);
}

// Undo alone keeps the object for a redo; dropping the command is what ends it. The deletion event
// must come exactly once over both steps, and afterwards number 1 is no longer marked as released
// and the services have no entry for the object.
TEST_F(TrackingCommandsTest, AnUndoneTrackedObjectGoesForGoodWhenItsCommandIsDropped)
{
    auto* command = new CreateTrackedObjectCommand(mOverlay, ZResourceManager::GetString(12282));
    Stack()->Push(command);
    IOverlayTrackedObject* object = command->GetTrackedObject();
    int deleted = 0;
    // The handler is attached before the undo, so a deletion at either step would be counted.
    EventProbe<IOverlayObject*> onDeleted([&](IOverlayObject*) { ++deleted; });
    object->ObjectDeleted.AddHandler(onDeleted.Delegate());
    Stack()->Undo();
    Stack()->Clear();
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(ZNumberedObjectID(1, QStringLiteral("TrackedObject")).IsReleased());
    EXPECT_FALSE(mServices->HasTrackedObjectEntry(object));
}

TEST_F(TrackingCommandsTest, DeletingATrackedObjectBringsItBackActiveWithItsNumber)
{
    auto* create = new CreateTrackedObjectCommand(mOverlay, ZResourceManager::GetString(12282));
    Stack()->Push(create);
    IOverlayTrackedObject* object = create->GetTrackedObject();
    // A second object makes the checks after undo meaningful: merely appending the restored object
    // would put it at index 1, not 0, and it has to become the active one again.
    NewTrackedObject();
    Stack()->Push(new DeleteTrackedObjectCommand(mOverlay, ZResourceManager::GetString(12563), object));
    EXPECT_FALSE(mOverlay->GetTrackedObjects().contains(object));
    Stack()->Undo();
    EXPECT_EQ(mOverlay->GetTrackedObjects().indexOf(object), 0);
    EXPECT_EQ(mOverlay->GetActiveTrackedObject(), object);
    EXPECT_FALSE(ZNumberedObjectID(1, QStringLiteral("TrackedObject")).IsReleased());
}

// Marking a point at frame 0.3 while 0.2 is shown, into an object that has (1, 1) at 0.3 or nothing.
TEST_F(TrackingCommandsTest, MarkingAPointUndoesToTheFramesOldPointWithOrWithoutAdvance)
{
    // All four combinations of advancing or not and of an old point or none.
    const struct
    {
        bool mAdvance;
        bool mHadPoint;
    } cases[] = { { true, false }, { true, true }, { false, false }, { false, true } };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "advance " << each.mAdvance << " had point " << each.mHadPoint);
        IOverlayTrackedObject* object = NewTrackedObject();
        if (each.mHadPoint)
            object->SetTrackPointAt(0.3, 1.0, 1.0);
        mOverlay->SetAutoAdvanceFrames(each.mAdvance);
        // With advance, the shown time moves two frames on from the marked one: 0.3 + 2 * 0.1 =
        // 0.5. Without it, the view stays at 0.2, which is also where undo must return in both
        // cases.
        mOverlay->SetFrameIncrement(2);
        Show(0.2);
        Stack()->Push(new SetFrameTrackCommand(
            mOverlay, ZResourceManager::GetString(12505), object, 0.3, 0.2, 40.0, 50.0));
        EXPECT_EQ(PointAt(object, 0.3), QPointF(40.0, 50.0));
        EXPECT_DOUBLE_EQ(mOverlay->GetCurrentTime(), each.mAdvance ? 0.5 : 0.2);
        Stack()->Undo();
        // PointAt answers (-1, -1) for a frame without a point, so undo has to remove the new
        // point here rather than leave it or write some default.
        EXPECT_EQ(PointAt(object, 0.3), each.mHadPoint ? QPointF(1.0, 1.0) : QPointF(-1.0, -1.0));
        EXPECT_DOUBLE_EQ(mOverlay->GetCurrentTime(), 0.2);
        Stack()->Redo();
        EXPECT_EQ(PointAt(object, 0.3), QPointF(40.0, 50.0));
        // Dropping the command leaves the next case an empty stack and an object of its own.
        Stack()->Clear();
    }
}

TEST_F(TrackingCommandsTest, DeletedPointsReturnToTheirObjectWhicheverIsActive)
{
    IOverlayTrackedObject* first = NewTrackedObject();
    first->SetTrackPointAt(0.1, 10.0, 20.0);
    first->SetTrackPointAt(0.2, 11.0, 21.0);
    // The command is given a time but no object, so it works on the active one, which is still the
    // first. It must remember that object, because the second is created before the undo.
    Stack()->Push(new DeleteTrackedPoint(mOverlay, ZResourceManager::GetString(12733), 0.1));
    EXPECT_EQ(PointAt(first, 0.1), QPointF(-1.0, -1.0));
    IOverlayTrackedObject* second = NewTrackedObject();
    Stack()->Undo();
    EXPECT_TRUE(Near(PointAt(first, 0.1), QPointF(10.0, 20.0)));
    EXPECT_FALSE(second->HasTrackPoints());

    mOverlay->SetActiveTrackedObject(first);
    Stack()->Push(new DeleteTrackedPoints(mOverlay, ZResourceManager::GetString(12735)));
    EXPECT_FALSE(first->HasTrackPoints());
    // The active object is switched between push and undo, so a command that looked up the active
    // object again would fill the wrong one.
    mOverlay->SetActiveTrackedObject(second);
    Stack()->Undo();
    EXPECT_TRUE(Near(PointAt(first, 0.1), QPointF(10.0, 20.0)));
    EXPECT_TRUE(Near(PointAt(first, 0.2), QPointF(11.0, 21.0)));
    EXPECT_FALSE(second->HasTrackPoints());
}

// Sets up one tracked object and a scripted tool, and notes the tool's handle positions before any
// run so that tests can check that undo restores them.
class AutoTrackingTest : public VideoAnalysisFixture
{
protected:
    AutoTrackingTest()
    {
        mObject = NewTrackedObject();
        mTool = new ScriptedTrackingTool(mOverlay);
        mHandles = mTool->GetHandlePositions();
    }

    // Pushing the command starts the run. Unless mStepwise was set beforehand, the run is over
    // when this returns. The stack keeps the command, so the returned pointer is good only until
    // the stack drops it.
    RunAutoTrackerCommand* Run()
    {
        auto* command = new RunAutoTrackerCommand(mOverlay, ZResourceManager::GetString(12936), mTool);
        Stack()->Push(command);
        return command;
    }

    IOverlayTrackedObject* mObject = nullptr;
    ScriptedTrackingTool* mTool = nullptr;
    QVector<QPointF> mHandles;
};

TEST_F(AutoTrackingTest, UndoGivesTheRunsFramesTheirOldPointsAndRedoPutsTheRunBack)
{
    // The frame times as the run steps through them.
    QList<double> times = { 0.0 };
    while (times.size() < 10)
        times << mOverlay->StepTime(times.last(), 1);
    // Old points on some frames only, the last one included, so that undo must both restore points
    // and remove them.
    const QList<int> marked = { 1, 4, 9 };
    for (int frame : marked)
        mObject->SetTrackPointAt(times[frame], frame, frame);
    Run();
    ASSERT_FALSE(mTool->IsRunning());
    for (int frame = 0; frame < 10; ++frame)
        ASSERT_EQ(PointAt(mObject, times[frame]), ScriptedTrackingTool::PositionOf(frame)) << frame;
    const QVector<QPointF> after = mTool->GetHandlePositions();
    // If the run left the handles where they were, the later handle checks would prove nothing.
    ASSERT_NE(after, mHandles);
    EXPECT_DOUBLE_EQ(mOverlay->GetCurrentTime(), times.last());

    Stack()->Undo();
    for (int frame = 0; frame < 10; ++frame) {
        // Frame 4 gets (4, 4) back, while frame 5, which had no point, must be empty again.
        const QPointF old = marked.contains(frame) ? QPointF(frame, frame) : QPointF(-1, -1);
        EXPECT_EQ(PointAt(mObject, times[frame]), old) << frame;
    }
    EXPECT_DOUBLE_EQ(mOverlay->GetCurrentTime(), 0.0);
    EXPECT_EQ(mTool->GetHandlePositions(), mHandles);

    Stack()->Redo();
    // Still one start: redo puts back the recorded points, time and handles without tracking a
    // second time.
    EXPECT_EQ(mTool->mStarts, 1);
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_EQ(PointAt(mObject, times[frame]), ScriptedTrackingTool::PositionOf(frame)) << frame;
    EXPECT_DOUBLE_EQ(mOverlay->GetCurrentTime(), times.last());
    EXPECT_EQ(mTool->GetHandlePositions(), after);
}

TEST_F(AutoTrackingTest, UndoDuringARunStopsItAndRedoPutsBackWhatItTracked)
{
    // This has to be set before Run, or the run would finish inside the push and leave nothing to
    // interrupt.
    mTool->mStepwise = true;
    Run();
    mTool->Step();
    mTool->Step();
    ASSERT_TRUE(mTool->IsRunning());
    const QVector<QPointF> stopped = mTool->GetHandlePositions();
    // The start and two steps cover three frames. The third time is read from the overlay now,
    // because undo moves the current time.
    const QList<double> times = { 0.0, mOverlay->StepTime(0.0, 1), mOverlay->GetCurrentTime() };

    Stack()->Undo();
    EXPECT_EQ(mTool->mStops, QList<int>({ 3 }));
    EXPECT_FALSE(mTool->IsRunning());
    EXPECT_FALSE(mObject->HasTrackPoints());
    EXPECT_EQ(mTool->GetHandlePositions(), mHandles);

    // Steps after the end are no longer the command's.
    mTool->Step();
    Stack()->Redo();
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(PointAt(mObject, times[frame]), ScriptedTrackingTool::PositionOf(frame)) << frame;
    EXPECT_EQ(mTool->GetHandlePositions(), stopped);
    EXPECT_EQ(mTool->mStarts, 1);
}

// Every command made, then its tool, tracked object and overlay destroyed: undo and redo find nothing.
TEST_F(AutoTrackingTest, CommandsDoNothingOnceTheirObjectsAreGone)
{
    // This point at 0.0 outlives the deletion of the one at 0.1, so DeleteTrackedPoints still has
    // something to remove.
    mObject->SetTrackPointAt(0.0, 5.0, 5.0);
    Stack()->Push(new SetFrameTrackCommand(mOverlay, QStringLiteral("mark"), mObject, 0.1, 0.0, 1.0, 2.0));
    Stack()->Push(new DeleteTrackedPoint(mOverlay, QStringLiteral("point"), 0.1));
    Stack()->Push(new DeleteTrackedPoints(mOverlay, QStringLiteral("points")));
    Run();
    auto* createObject = new CreateTrackedObjectCommand(mOverlay, QStringLiteral("object"));
    Stack()->Push(createObject);
    IOverlayTrackedObject* created = createObject->GetTrackedObject();
    auto* createTool = new CreateMeasurementToolCommand(
        mOverlay, QStringLiteral("ruler"), OverlayObjectType::DistanceTool);
    Stack()->Push(createTool);
    IOverlayMeasurementTool* ruler = createTool->GetTool();
    // The ruler and the created object are used here while they are alive; the two delete commands
    // that follow then take them out of the overlay.
    Stack()->Push(new SetToolPositionCommand(mOverlay, QStringLiteral("move"), ruler,
        ruler->GetHandlePositions(), { QPointF(1, 1), QPointF(2, 2) }));
    Stack()->Push(new DeleteMeasurementToolCommand(mOverlay, QStringLiteral("delete tool"), ruler));
    Stack()->Push(new DeleteTrackedObjectCommand(mOverlay, QStringLiteral("delete object"), created));
    Stack()->Push(new ResetAxesCommand(mOverlay, QStringLiteral("axes"), mOverlay->GetAxesTool()));
    auto* calibration = dynamic_cast<IOverlayCalibrationTool*>(mOverlay->GetCalibrationTool());
    Stack()->Push(new SetCalibrationLengthCommand(mOverlay, QStringLiteral("length"), calibration, 1.0, 2.0));
    Stack()->Push(new SetCalibrationUnitsCommand(mOverlay, QStringLiteral("units"), calibration, 0, 1));

    mOverlay->RemoveTool(mTool, false);
    mOverlay->RemoveTrackedObject(mObject, false);
    DeleteVideoOverlay(mOverlay);
    // Cleared so that nothing later reaches the destroyed overlay through this member.
    mOverlay = nullptr;
    // Twelve is the number of commands pushed above, counting the one from Run, so both loops pass
    // through the whole stack. A new push needs both counts raised.
    for (int i = 0; i < 12; ++i)
        Stack()->Undo();
    for (int i = 0; i < 12; ++i)
        Stack()->Redo();
    // Clearing also runs the commands' destructors with the overlay already gone.
    Stack()->Clear();
    EXPECT_FALSE(Stack()->CanUndo());
}

} // namespace
