/*
 * Makes a coordinates tool on a plotted run, triggers its offset and align slots by name, and
 * reads the resulting shifts back from the data bundle. Creation is asynchronous, so the event
 * loop is run until the tool's point is attached to data; only then do the slots have something to
 * work on. The undo stack is one shared instance, so steps are counted against an index taken just
 * before the action. One test leaves the tool out and runs the offset command directly, to check
 * its units.
 */
#include "tests/CrossPlatform/graphtools/GraphToolsFixture.h"

#include "CrossPlatform/graphtools/OffsetInputDataUndoCommand.h"
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/ui/ZUserAskerScope.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QDeadlineTimer>
#include <QMetaObject>

#include <gtest/gtest.h>

namespace {

class CoordinateToolAlignmentTest : public GraphToolsTest
{
protected:
    VNCoordinateToolManager* MakeToolAt(double x, double y)
    {
        ZData::ZFindNearestPointEventArgs point;
        point.mPointX = x;
        point.mPointY = y;
        mToolOwner->CreateToolFromNearestPoint(2, mPlotArea, point);
        // The first listed tool is taken as the new one, so the owner's list has to be empty
        // before the call. An empty list gives null here, which also skips the wait below.
        auto* tool = qobject_cast<VNCoordinateToolManager*>(mToolOwner->GetTools().value(0));
        const QDeadlineTimer deadline(2000);
        while (tool && !tool->mPrimaryAssociatedWithData && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // A tool that exists but found no data within two seconds is reported as null too, so
        // callers need just one check.
        return tool && tool->mPrimaryAssociatedWithData ? tool : nullptr;
    }
    // The coordinates point on row 25 of run A, (2.5, 6).
    VNCoordinateToolManager* ToolOnRunA()
    {
        VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
        // The expected shifts are worked out from the point (2.5, 6), so a tool that landed on
        // another row or run is turned down here instead of giving confusing offsets later.
        if (!tool || tool->mPrimaryBundle != mRunA->GetBundle() || tool->mPrimaryIndex != 25)
            return nullptr;
        return tool;
    }
    static void Run(VNCoordinateToolManager* tool, const char* slot)
    {
        // A failed assertion returns from this helper only; the calling test carries on. The name
        // is looked up at run time, so a misspelt or renamed slot shows up here and not when
        // compiling.
        ASSERT_TRUE(QMetaObject::invokeMethod(tool, slot)) << slot;
    }
    bool Listed(VNCoordinateToolManager* tool) const { return mToolOwner->GetTools().contains(tool); }
    static double ValueAt(ZData::IDataBundle2D* bundle, int input, int row)
    {
        QVariant value;
        bundle->GetInputValueAtIndex(input, row, value);
        return value.toDouble();
    }
};

TEST_F(CoordinateToolAlignmentTest, AnOffsetToAnAxisOrTheOriginIsOneStepWithTheToolsRemoval)
{
    struct Case
    {
        const char* slot;
        double x;
        double y;
    };
    // Each shift is what takes (2.5, 6) to its target: onto the x axis y must lose 6, onto the y
    // axis x must lose 2.5, and to the origin both.
    const Case cases[] = {
        { "SlotOffsetDataXAxis", 0.0, -6.0 },
        { "SlotOffsetDataYAxis", -2.5, 0.0 },
        { "SlotOffsetDataOrigin", -2.5, -6.0 },
    };
    for (const Case& c : cases) {
        VNCoordinateToolManager* tool = ToolOnRunA();
        ASSERT_NE(tool, nullptr) << c.slot;
        ZData::IDataBundle2D* bundle = tool->mPrimaryBundle;
        ASSERT_TRUE(bundle->CanOffsetInput(0) && bundle->CanOffsetInput(1));
        const int before = UndoIndex();
        Run(tool, c.slot);
        EXPECT_NEAR(bundle->GetInputOffset(0), c.x, 1e-9) << c.slot;
        EXPECT_NEAR(bundle->GetInputOffset(1), c.y, 1e-9) << c.slot;
        EXPECT_NEAR(ValueAt(bundle, 1, 25), 6.0 + c.y, 1e-9) << c.slot;
        // The tool leaves the list but still exists, since the undo below has to put the same
        // object back.
        EXPECT_FALSE(Listed(tool)) << c.slot;
        EXPECT_EQ(UndoIndex(), before + 1) << c.slot;

        ZUndoStack::Instance()->Undo();
        EXPECT_NEAR(bundle->GetInputOffset(0), 0.0, 1e-9) << c.slot;
        EXPECT_NEAR(bundle->GetInputOffset(1), 0.0, 1e-9) << c.slot;
        EXPECT_TRUE(Listed(tool)) << c.slot;
        // The undo listed the tool again. It is taken out before deletion so that the next round
        // finds its own new tool at the front of the list.
        mToolOwner->RemoveTool(tool);
        delete tool;
    }
}

TEST_F(CoordinateToolAlignmentTest, AnOffsetIsGivenAndReadInTheUnitTheInputShows)
{
    constexpr int Metre = 1280;
    constexpr int Kilometre = 1286;
    ZData::IDataBundle2D* bundle = mRunA->GetBundle();
    // The value as the graph draws it, unrounded.
    const auto ShownY = [](ZData::IDataBundle2D* of, int row) {
        ZDataValue x;
        ZDataValue y;
        of->GetRawDataAtIndex2D(row, x, y);
        return y.GetValue();
    };
    auto* inner = dynamic_cast<ZDataBundle*>(bundle);
    ASSERT_NE(inner, nullptr);
    auto* converter = dynamic_cast<ZUnitConverterAdapter*>(
        inner->GetInputAt(1)->FindInChain(ZDataAdapter::TypeUnitConverter, true));
    ASSERT_NE(converter, nullptr);
    // The run holds metres; the input shows them in kilometres.
    converter->SetSourceUnit(Metre);
    // Source and target are both metres at first, which gives an unscaled reading to compare with.
    // A y of 6 then shows as 0.006 once the input is switched to kilometres.
    converter->SetTargetUnit(Metre);
    const double metres = ShownY(bundle, 25);
    ASSERT_EQ(bundle->SetInputUnit(1, Kilometre), 0);
    const double shown = ShownY(bundle, 25);
    ASSERT_NEAR(shown, metres / 1000, 1e-12);

    // The amount is in the shown unit: for a y of 6 m the command gets -0.006, while the run
    // itself must end up with -6. The command runs without the undo stack.
    OffsetInputDataUndoCommand command(1, bundle, -shown);
    command.redo();
    EXPECT_NEAR(ShownY(bundle, 25), 0.0, 1e-12);
    EXPECT_NEAR(bundle->GetInputOffset(1), -shown, 1e-12);
    auto* run = dynamic_cast<ZDataSet*>(bundle->GetInputDataInfo(1));
    ASSERT_NE(run, nullptr);
    EXPECT_NEAR(run->GetDependentOffset(), -metres, 1e-9) << "stored in the run's own unit";
    command.undo();
    EXPECT_NEAR(ShownY(bundle, 25), shown, 1e-12);
    EXPECT_NEAR(run->GetDependentOffset(), 0.0, 1e-9);
}

TEST_F(CoordinateToolAlignmentTest, AligningRunBOntoRunARedoesTheRecordedShift)
{
    VNCoordinateToolManager* tool = ToolOnRunA();
    ASSERT_NE(tool, nullptr);
    ZData::IDataBundle2D* runB = mRunB->GetBundle();
    // The delta point on row 4 of run B, (4, 16).
    tool->mDeltaBundle = runB;
    tool->mDeltaAssociatedWithData = true;
    tool->mDeltaIndex = 4;
    tool->mDeltaX = 4.0;
    tool->mDeltaY = 16.0;
    Run(tool, "SlotAlignDataButtonPressed");
    // The shift is the primary x minus the delta x, 2.5 - 4 = -1.5, and is applied to the delta's
    // run.
    EXPECT_NEAR(runB->GetInputOffset(0), -1.5, 1e-9);
    EXPECT_NEAR(ValueAt(runB, 0, 4), 2.5, 1e-9);
    EXPECT_NEAR(tool->mPrimaryBundle->GetInputOffset(0), 0.0, 1e-9) << "run A stays";
    EXPECT_FALSE(Listed(tool));

    ZUndoStack::Instance()->Undo();
    EXPECT_NEAR(runB->GetInputOffset(0), 0.0, 1e-9);
    // The points move meanwhile; the redo still shifts by the recorded amount.
    tool->mPrimaryX = 9.0;
    ZUndoStack::Instance()->Redo();
    EXPECT_NEAR(runB->GetInputOffset(0), -1.5, 1e-9);
}

TEST_F(CoordinateToolAlignmentTest, NothingIsRecordedWhenTheCorrectionCannotBeMade)
{
    VNCoordinateToolManager* tool = ToolOnRunA();
    ASSERT_NE(tool, nullptr);
    ZData::IDataBundle2D* runA = tool->mPrimaryBundle;
    const int before = UndoIndex();

    // Both points on run A: align does nothing.
    tool->mDeltaBundle = runA;
    tool->mDeltaAssociatedWithData = true;
    tool->mDeltaX = 4.0;
    Run(tool, "SlotAlignDataButtonPressed");
    EXPECT_EQ(UndoIndex(), before);
    EXPECT_TRUE(Listed(tool));

    // A coordinates point on no data: no offset.
    tool->mPrimaryAssociatedWithData = false;
    Run(tool, "SlotOffsetDataXAxis");
    EXPECT_EQ(UndoIndex(), before);
    tool->mPrimaryAssociatedWithData = true;

    // An input whose chain holds an offset adapter cannot be offset: the user hears of it.
    runA->AddInputAdapter(1, new ZAdapterOffset(ZDataAdapter::TypeOffset, 0.0));
    ASSERT_FALSE(runA->CanOffsetInput(1));
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    // The answer is set before the slot runs, because the question is asked while it runs.
    asker.Answer(QStringLiteral("OffsetRefused"), ZAskButton::Ok);
    Run(tool, "SlotOffsetDataXAxis");
    EXPECT_EQ(UndoIndex(), before);
    EXPECT_TRUE(Listed(tool));
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("OffsetRefused")).size(), 1);
    EXPECT_EQ(runA->OffsetInput(1, 1.0), 8) << "the bundle refuses too";
    EXPECT_EQ(runA->OffsetInput(5, 1.0), 6);
}

} // namespace
