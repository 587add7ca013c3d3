/*
 * Drives a plot pane with two dependent axes through data area drags and checks the origin lock,
 * the scale lock and the undo stack at each stage. Begin may release the locks, a translate moves
 * the axes, and End or Cancelled closes the gesture. Whatever a drag released must come back,
 * either through undo or at once when nothing moved. The last test runs the undo command directly,
 * without the stack.
 */
#include "CrossPlatform/graph/ZRedoUndoDataAreaTranslate.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/plot/RecordingPlotAreaOwner.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A pane with two dependent axes and a recording undo stack.
class DataAreaTranslateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings and the undo stack outlive a single test, so both are reset before the pane is
        // built; the index checks rely on a stack that starts at 0.
        ZSettings().clear();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mPane = std::make_unique<VNPlotArea>(nullptr, &mOwner, nullptr, true);
        mSecond = mPane->CreateLinearAxis(false);
        mPane->InsertAxis(mSecond, ZPlotArea::RightAxis, 0);
    }
    void TearDown() override { ZUndoStack::DestroyInstance(); }

    RecordingPlotAreaOwner mOwner;
    std::unique_ptr<VNPlotArea> mPane;
    ZLinearAxis* mSecond = nullptr;
};

TEST_F(DataAreaTranslateTest, ADragReleasesTheLocksOnlyWhenAnAxisIsLockedForTranslation)
{
    struct Case
    {
        const char* name;
        bool axisLocked;
        bool origin;
        bool scales;
        bool originDuring;
        bool scalesDuring;
    };
    // With an axis locked for translation, both locks read false during the drag. With free axes
    // they keep their values, so the third row expects true throughout.
    const Case cases[] = {
        { "locked axis, origin lock", true, true, false, false, false },
        { "locked axis, both locks", true, true, true, false, false },
        { "free axes", false, true, true, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the index back to 0, since the case before left its own step on the stack.
        ZUndoStack::Instance()->Clear();
        mSecond->SetTranslationLocked(c.axisLocked);
        mPane->SetLockOrigin(c.origin);
        mPane->SetLockScales(c.scales);

        mPane->BeginDataAreaTranslation(nullptr);
        EXPECT_FALSE(ZUndoStack::Instance()->IsInMacro());
        EXPECT_EQ(mPane->IsLockOrigin(), c.originDuring);
        EXPECT_EQ(mPane->IsLockScales(), c.scalesDuring);
        EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 0) << "a press alone records nothing";
        ASSERT_TRUE(mPane->TranslateDataArea(20, false)) << "the drag moved no axis";
        mPane->EndDataAreaTranslation();
        EXPECT_FALSE(ZUndoStack::Instance()->IsInMacro());
        EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1) << "one undo step";

        ZUndoStack::Instance()->Undo();
        EXPECT_EQ(mPane->IsLockOrigin(), c.origin);
        EXPECT_EQ(mPane->IsLockScales(), c.scales);
    }
}

TEST_F(DataAreaTranslateTest, APressThatMovesNothingRecordsNothingAndGivesTheLocksBack)
{
    mSecond->SetTranslationLocked(true);
    mPane->SetLockOrigin(true);
    mPane->SetLockScales(true);
    // The second pass starts from the locks that the first gave back, so a failed restore also
    // shows there.
    for (const bool moveTried : { false, true }) {
        SCOPED_TRACE(moveTried ? "drag that moved nothing" : "click");
        mPane->BeginDataAreaTranslation(nullptr);
        EXPECT_FALSE(mPane->IsLockOrigin());
        if (moveTried)
            mPane->EndDataAreaTranslation();
        else
            mPane->DataAreaTranslationCancelled();
        EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 0);
        EXPECT_TRUE(mPane->IsLockOrigin());
        EXPECT_TRUE(mPane->IsLockScales());
    }
}

TEST_F(DataAreaTranslateTest, UndoLeavesLocksThatWereOffAloneAndAGonePaneIsIgnored)
{
    mSecond->SetTranslationLocked(true);
    mPane->SetLockOrigin(true);
    // Only the origin lock is on when redo runs, so it is the only one the command may restore.
    ZRedoUndoDataAreaTranslate command(mPane.get());
    command.redo();
    // Set meanwhile by other means: undo gives back only what the drag took.
    mPane->SetLockScales(true);
    command.undo();
    EXPECT_TRUE(mPane->IsLockOrigin());
    EXPECT_TRUE(mPane->IsLockScales());

    // The command outlives its pane here, so redo and undo must cope with a destroyed pane as well
    // as with a null one.
    mPane.reset();
    command.redo();
    command.undo();
    ZRedoUndoDataAreaTranslate without(nullptr);
    without.redo();
    without.undo();
}

} // namespace
