/*
 * Drives a plot area with synthetic wheel events and undo commands, and checks the axis ranges and
 * the owner's log that result. SetUp gives two dependent axes and the independent one the range 0
 * to 10, Turn sends a wheel event, and Read captures the three ranges for comparison before and
 * after. The undo stack is a shared instance reached through ZUndoStack::Instance(), so its index
 * carries over between turns within a test. The later tests push commands or request a unit change
 * directly, including with the plot area deleted or the stack destroyed.
 */
#include "tests/support/plot/PlotAreaFixtures.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoPlotAreaUnitOfMeasureChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZUndoRedoBehaviorWhenNewDataSetAdded.h"

#include <QGraphicsSceneWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// One row of the wheel test: the keys held, the owner's mouse mode, the deltas sent in order and
// what they must change.
struct WheelCase
{
    // Becomes part of the test's name, so it must be unique among the rows and hold letters,
    // digits or underscores alone.
    const char* mName;
    Qt::KeyboardModifiers mModifiers;
    int mMouseMode;
    std::vector<int> mDeltas;
    // Applies to the left and the right axis alike, since a turn is expected to zoom both
    // dependent axes or neither.
    bool mDependentChanges;
    bool mIndependentChanges;
    // The stack index expected after all turns, not the number of turns: three merged turns still
    // count as 1.
    int mUndoSteps;
};

// Shared ground for the zoom tests: a plot area with a left, a right and an independent axis of
// equal span, so one factor can be checked against all three.
class PlotAreaZoomTest : public PlotAreaTest
{
protected:
    void SetUp() override
    {
        ZUndoStack::Initialize(true);
        mPlotArea = Make(&mOwner);
        mLeft = mPlotArea->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
        mRight = mPlotArea->AddAxisWithRenderSet(ZPlotArea::RightAxis);
        for (ZLinearAxis* axis : { mLeft, mRight, mPlotArea->GetIndependentAxis() })
            axis->SetRange(0, 10);
    }
    // Deletes the plot area before the base fixture takes down its own parts. A test that has
    // already deleted it must leave the pointer null, which makes this delete harmless.
    void TearDown() override
    {
        delete mPlotArea;
        PlotAreaTest::TearDown();
    }

    // Sends one vertical wheel event straight to the plot area, so the scene does not choose the
    // receiver by position. The position is in the plot area's own coordinates and is mapped to
    // the scene for the second field. A delta of 120 is one notch.
    void Turn(int delta, Qt::KeyboardModifiers modifiers, const QPointF& position = QPointF(200, 150))
    {
        QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
        event.setPos(position);
        event.setScenePos(mPlotArea->mapToScene(position));
        event.setDelta(delta);
        event.setModifiers(modifiers);
        event.setOrientation(Qt::Vertical);
        mScene.sendEvent(mPlotArea, &event);
    }
    using Ranges = std::vector<std::pair<double, double>>;
    // The order is left, right, independent, and the tests index the result by it: 0 and 1 are
    // dependent axes, 2 is the independent one.
    Ranges Read() const
    {
        Ranges ranges;
        for (ZLinearAxis* axis : { mLeft, mRight, mPlotArea->GetIndependentAxis() })
            ranges.emplace_back(axis->GetMinimum(), axis->GetMaximum());
        return ranges;
    }

    ConcretePlotArea* mPlotArea = nullptr;
    ZLinearAxis* mLeft = nullptr;
    ZLinearAxis* mRight = nullptr;
};

class PlotAreaWheelTest : public PlotAreaZoomTest, public ::testing::WithParamInterface<WheelCase>
{
};

TEST_P(PlotAreaWheelTest, ZoomsTheChosenAxesInOneUndoStep)
{
    const WheelCase& c = GetParam();
    mOwner.mMouseMode = c.mMouseMode;
    const Ranges before = Read();

    for (int delta : c.mDeltas)
        Turn(delta, c.mModifiers);

    const Ranges after = Read();
    EXPECT_EQ(after[0] != before[0], c.mDependentChanges);
    EXPECT_EQ(after[1] != before[1], c.mDependentChanges);
    EXPECT_EQ(after[2] != before[2], c.mIndependentChanges);
    ZUndoStack* stack = ZUndoStack::Instance();
    // Turns with the same keys merge, so 120, 120, -120 leaves the index at 1. That row ends one
    // notch up, at a span of about 11, so its ranges still differ from the start.
    EXPECT_EQ(stack->ActiveIndex(), c.mUndoSteps);
    if (c.mUndoSteps == 0)
        return;
    stack->Undo();
    // Compared without tolerance: undo must bring back the very same numbers, whereas dividing the
    // factor out again could leave a rounding error.
    EXPECT_EQ(Read(), before);
    stack->Redo();
    EXPECT_EQ(Read(), after);
}

// Control limits the zoom to the dependent axes and Shift to the independent one, while Alt or no
// key zooms both. Mouse modes 1 and 7 hold the axes still, and a zero delta must not leave an
// empty step on the stack.
INSTANTIATE_TEST_SUITE_P(Turns, PlotAreaWheelTest,
    ::testing::Values(WheelCase { "ThreeTurnsAllAxes", Qt::NoModifier, 0, { 120, 120, -120 }, true, true, 1 },
        WheelCase { "ControlOnlyDependent", Qt::ControlModifier, 0, { 120 }, true, false, 1 },
        WheelCase { "ShiftOnlyIndependent", Qt::ShiftModifier, 0, { -120, -120 }, false, true, 1 },
        WheelCase { "AltAboutTheCentre", Qt::AltModifier, 0, { 120 }, true, true, 1 },
        WheelCase { "ToolModeHoldsTheAxes", Qt::NoModifier, 1, { 120, -120 }, false, false, 0 },
        WheelCase { "MoveModeHoldsTheAxes", Qt::NoModifier, 7, { 120 }, false, false, 0 },
        WheelCase { "ZeroDeltaIsIgnored", Qt::NoModifier, 0, { 0 }, false, false, 0 },
        WheelCase { "SmallestPositiveDelta", Qt::NoModifier, 0, { 1 }, true, true, 1 },
        WheelCase { "SmallestNegativeDelta", Qt::NoModifier, 0, { -1 }, true, true, 1 }),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(PlotAreaZoomTest, SmallDeltasZoomTheirShareOfANotch)
{
    // Twelve touchpad steps of 10 equal one notch of 120.
    for (int step = 0; step < 12; ++step)
        Turn(10, Qt::NoModifier);
    const Ranges steps = Read();
    // The twelve steps merged into one, so a single undo returns to 0 to 10 and the full notch
    // starts from the same ranges.
    ZUndoStack::Instance()->Undo();
    Turn(120, Qt::NoModifier);
    const Ranges notch = Read();
    for (size_t axis = 0; axis < notch.size(); ++axis) {
        SCOPED_TRACE(axis);
        // Each small step multiplies the span by 1.1 to the power 10/120. Twelve of them give 1.1
        // up to rounding, hence the tolerance.
        EXPECT_NEAR(steps[axis].first, notch[axis].first, 1e-9);
        EXPECT_NEAR(steps[axis].second, notch[axis].second, 1e-9);
    }
    // A full notch keeps its factor of 1.1 on every axis's span.
    for (const auto& [minimum, maximum] : notch)
        EXPECT_NEAR(maximum - minimum, 11.0, 1e-9);

    // Zooming the other way is not merged with the step before it when other keys are held.
    Turn(120, Qt::ControlModifier);
    // The notch is step 1 after the undo, so an index of 2 shows that the Control turn got a step
    // of its own.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 2);
}

// The span after the turns, against 10 before, and where the value under the pointer stays.
TEST_F(PlotAreaZoomTest, DeltasZoomByTheirShareOfANotchAboutThePointer)
{
    const struct
    {
        const char* mName;
        std::vector<int> mDeltas;
        // Expected new span divided by the old one, which is 1.1 to the power of the summed deltas
        // over 120: 60 and 60 give 1.1, 120 and -120 give 1.
        double mFactor;
    } cases[] = { { "NotchUp", { 120 }, 1.1 }, { "NotchDown", { -120 }, 1 / 1.1 },
        { "TwoHalfNotches", { 60, 60 }, 1.1 }, { "UpAndDown", { 120, -120 }, 1.0 },
        { "SmallestUp", { 1 }, std::pow(1.1, 1 / 120.0) },
        { "SmallestDown", { -1 }, std::pow(1.1, -1 / 120.0) }, { "Nothing", { 0 }, 1.0 } };
    const QPointF pointer(150, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        for (ZLinearAxis* axis : { mLeft, mRight, mPlotArea->GetIndependentAxis() })
            axis->SetRange(0, 10);
        // The pointer is given in plot area coordinates, but the axis converts pixels counted from
        // the data area's corner, so that corner is subtracted first.
        const QPointF inData = pointer - mPlotArea->GetDataArea()->geometry().topLeft();
        const double underPointer = mLeft->PixelToValue(int(inData.y()));
        for (int delta : c.mDeltas)
            Turn(delta, Qt::NoModifier, pointer);
        for (const auto& [minimum, maximum] : Read())
            EXPECT_NEAR(maximum - minimum, 10.0 * c.mFactor, 1e-9);
        // Pixels are whole numbers, so the value under the pointer may drift by up to what one
        // pixel spans at the new scale.
        EXPECT_NEAR(mLeft->PixelToValue(int(inData.y())), underPointer, mLeft->PixelsToValueSpan(1));
        // The next case resets the ranges with SetRange, behind the stack's back. Clearing it
        // keeps that case's turns from merging with a step recorded here.
        ZUndoStack::Instance()->Clear();
    }
}

// Bad wheel input: the largest deltas a device may send, and axes whose range a damaged file left
// without numbers.
TEST_F(PlotAreaZoomTest, ExtremeDeltasAndDamagedRangesCrashNothing)
{
    // By the share rule 32767 is about 273 notches, a factor near 2e11. The range must stay finite
    // and keep its minimum below its maximum in both directions.
    for (int delta : { 32767, -32767 }) {
        Turn(delta, Qt::NoModifier);
        for (const auto& [minimum, maximum] : Read()) {
            EXPECT_TRUE(std::isfinite(minimum) && std::isfinite(maximum)) << delta;
            EXPECT_LT(minimum, maximum);
        }
        for (ZLinearAxis* axis : { mLeft, mRight, mPlotArea->GetIndependentAxis() })
            axis->SetRange(0, 10);
    }
    // Starts from the axis's real state and replaces just the two limits, so the other scale
    // values stay as they were.
    ZLinearScaleValues::Snapshot damaged = mLeft->GetScaleValues().GetSnapshot();
    damaged.mMinimum = std::numeric_limits<double>::quiet_NaN();
    damaged.mMaximum = std::numeric_limits<double>::quiet_NaN();
    mLeft->SetScaleValueState(damaged);
    Turn(120, Qt::NoModifier);
    Turn(-120, Qt::ControlModifier);
    ZUndoStack::Instance()->Undo();
    // The Control turn was a separate step, so the undo takes back that one and leaves the first
    // notch in place. The right axis is read because the left one holds NaN, which never compares
    // equal.
    EXPECT_EQ(Read()[1].second - Read()[1].first, 10.0 * 1.1);
}

TEST_F(PlotAreaZoomTest, CommandsDoNothingOnceThePlotAreaIsGone)
{
    Turn(120, Qt::NoModifier);
    // Pushing a command also carries it out, which is why the new value 2 can be read back below.
    // The last argument, 0, is the value undo returns to.
    ZUndoStack::Instance()->Push(new ZUndoRedoBehaviorWhenNewDataSetAdded(mPlotArea, 2, 0));
    ZUndoStack::Instance()->Push(
        new ZRedoUndoPlotAreaUnitOfMeasureChange(mPlotArea, 5, QStringLiteral("ms")));
    EXPECT_EQ(mPlotArea->GetBehaviorWhenNewDataSetAdded(), 2);
    // The member is set to null before the object is deleted, so TearDown does not delete it a
    // second time.
    delete std::exchange(mPlotArea, nullptr);
    // Cleared after the deletion, so any entry found at the end must come from the undo and redo
    // calls.
    mOwner.mLog.clear();
    ZUndoStack* stack = ZUndoStack::Instance();
    // Three steps are on the stack: the zoom, the behaviour change and the unit change. Both loops
    // pass through all of them.
    for (int step = 0; step < 3; ++step)
        stack->Undo();
    for (int step = 0; step < 3; ++step)
        stack->Redo();
    EXPECT_TRUE(mOwner.mLog.isEmpty());
}

TEST_F(PlotAreaZoomTest, UnitChangeUndoRestoresTheRangeExactly)
{
    ZLinearAxis* independent = mPlotArea->GetIndependentAxis();
    independent->SetRange(0.1, 7.3);
    // Read back from the axis instead of reusing the literals, so the later exact comparison is
    // against what the axis really holds.
    const double minimum = independent->GetMinimum();
    const double maximum = independent->GetMaximum();
    // A conversion there and back that does not come home exactly.
    mPlotArea->mConvertUnit = [](int from, int to, ZLinearAxis* axis) {
        // From unit 0 to 5 the range is divided by 3, and any other change multiplies it by
        // 3.0000001. Undoing by conversion alone would turn 7.3 into about 7.30000024, so the
        // exact checks below require the old range itself to be restored.
        const double factor = from == 0 && to == 5 ? 1.0 / 3.0 : 3.0000001;
        axis->SetRange(axis->GetMinimum() * factor, axis->GetMaximum() * factor);
    };
    mOwner.mLog.clear();

    mPlotArea->UserRequestUnitChange(5, QStringLiteral("ms"));
    EXPECT_EQ(mPlotArea->GetIndependentUnit(), 5);
    EXPECT_NE(independent->GetMaximum(), maximum);
    ZUndoStack::Instance()->Undo();

    EXPECT_EQ(mPlotArea->GetIndependentUnit(), 0);
    EXPECT_EQ(independent->GetMinimum(), minimum);
    EXPECT_EQ(independent->GetMaximum(), maximum);
    // The change and its undo each report the unit first and the grids after it, so the log shows
    // order as well as number of calls.
    EXPECT_EQ(mOwner.mLog,
        (QStringList { QStringLiteral("unit 5"), QStringLiteral("grids"), QStringLiteral("unit 0"),
            QStringLiteral("grids") }));
}

// Without an undo stack the change is made for good (it dereferenced the missing stack before).
TEST_F(PlotAreaZoomTest, UnitChangeWithoutUndoStackIsFinal)
{
    ZUndoStack::DestroyInstance();
    mOwner.mLog.clear();
    mPlotArea->UserRequestUnitChange(5, QStringLiteral("ms"));
    EXPECT_EQ(mPlotArea->GetIndependentUnit(), 5);
    // The same two entries as for a change made with a stack: the owner is told either way.
    EXPECT_EQ(mOwner.mLog, (QStringList { QStringLiteral("unit 5"), QStringLiteral("grids") }));
    // Puts back an instance like the one SetUp made, so the teardown begins from the same state as
    // in the other tests.
    ZUndoStack::Initialize(true);
}

TEST_F(PlotAreaZoomTest, BehaviourWhenNewDataSetAddedIsUndoable)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    // The value to return to is read before the push, since the push itself already switches the
    // plot area to 2.
    stack->Push(
        new ZUndoRedoBehaviorWhenNewDataSetAdded(mPlotArea, 2, mPlotArea->GetBehaviorWhenNewDataSetAdded()));
    EXPECT_EQ(mPlotArea->GetBehaviorWhenNewDataSetAdded(), 2);
    stack->Undo();
    EXPECT_EQ(mPlotArea->GetBehaviorWhenNewDataSetAdded(), 0);
    stack->Redo();
    EXPECT_EQ(mPlotArea->GetBehaviorWhenNewDataSetAdded(), 2);
}

} // namespace
