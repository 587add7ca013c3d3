/*
 * Presses keys on a pane that holds an active and an inactive run, then compares the pane's
 * drawing values and the runs' values with what the key should give. The fixture supplies the
 * pane, the runs and the key press. The undo stack is a shared instance, so a test that counts
 * steps either clears it first or measures from its current index. Undo then shows that one step
 * covers the pane and its runs together.
 */
#include "tests/CrossPlatform/graph/GraphPaneWithRuns.h"

#include <functional>

namespace {

using GraphPaneShortcutsTest = GraphPaneWithRuns;

TEST_F(GraphPaneShortcutsTest, EachKeyIsOneUndoStepOverThePaneAndItsRuns)
{
    using Field = std::function<int&(ZDataRenderBasicProperties&)>;
    struct Case
    {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        Field field;
        int before;
        int after;
        // True when the key also changes the inactive run; otherwise that run must keep its own
        // value.
        bool inactiveToo;
    };
    // Each accessor returns a reference, so the same table entry can seed a value and later read
    // it back.
    const Field pointSize = [](ZDataRenderBasicProperties& p) -> int& { return p.mDataPointSize; };
    const Field thickness = [](ZDataRenderBasicProperties& p) -> int& { return p.mLineThicknessSetting; };
    const Field lineStyle = [](ZDataRenderBasicProperties& p) -> int& { return p.mConnectingLineStyle; };
    const Field strategy = [](ZDataRenderBasicProperties& p) -> int& { return p.mColorChoiceStrategy; };
    const Field appearance = [](ZDataRenderBasicProperties& p) -> int& { return p.mDataPointAppearance; };
    // A plain digit gives three times its value, 5 to 15, except that 0 gives 3, while Alt with a
    // digit gives the digit itself. C leaves 9 as it is.
    const Case cases[] = {
        { "0", Qt::Key_0, Qt::NoModifier, pointSize, 6, 3, false },
        { "5", Qt::Key_5, Qt::NoModifier, pointSize, 6, 15, false },
        { "Alt+0", Qt::Key_0, Qt::AltModifier, thickness, 2, 0, false },
        { "Alt+7", Qt::Key_7, Qt::AltModifier, thickness, 2, 7, false },
        { "C at 5", Qt::Key_C, Qt::NoModifier, lineStyle, 5, 0, false },
        { "C at 2", Qt::Key_C, Qt::NoModifier, lineStyle, 2, 3, false },
        { "C at 9", Qt::Key_C, Qt::NoModifier, lineStyle, 9, 9, false },
        { "Q at 0", Qt::Key_Q, Qt::NoModifier, strategy, 0, 1, true },
        { "Q at 1", Qt::Key_Q, Qt::NoModifier, strategy, 1, 2, true },
        { "Q at 2", Qt::Key_Q, Qt::NoModifier, strategy, 2, 0, true },
        { "Plus at 2", Qt::Key_Plus, Qt::NoModifier, appearance, 2, 0, false },
        { "Plus at 0", Qt::Key_Plus, Qt::NoModifier, appearance, 0, 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZUndoStack::Instance()->Clear();
        // Each run keeps a value of its own, so undo must restore each one's.
        c.field(*mPane) = c.before;
        // In the Alt+7 row the pane starts at 2 and the runs at 102 and 202; the key gives 7, 7
        // and 202, and undo brings back 2, 102 and 202.
        c.field(mActive->GetBasicProperties()) = c.before + 100;
        c.field(mInactive->GetBasicProperties()) = c.before + 200;

        Press(c.key, c.modifiers);
        EXPECT_EQ(c.field(*mPane), c.after);
        EXPECT_EQ(c.field(mActive->GetBasicProperties()), c.after);
        EXPECT_EQ(c.field(mInactive->GetBasicProperties()), c.inactiveToo ? c.after : c.before + 200);
        EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1) << "one undo step";

        ZUndoStack::Instance()->Undo();
        EXPECT_EQ(c.field(*mPane), c.before);
        EXPECT_EQ(c.field(mActive->GetBasicProperties()), c.before + 100);
        EXPECT_EQ(c.field(mInactive->GetBasicProperties()), c.before + 200);
    }
}

TEST_F(GraphPaneShortcutsTest, ToggleKeysFlipThePanesValueAndOtherKeysPushNothing)
{
    mPane->mShowDataSymbol = false;
    Press(Qt::Key_S);
    EXPECT_TRUE(mPane->mShowDataSymbol);
    EXPECT_TRUE(mActive->GetBasicProperties().mShowDataSymbol);

    mPane->mShowDependentUncertainty = false;
    mPane->mShowIndependentUncertainty = false;
    Press(Qt::Key_U, Qt::AltModifier);
    Press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(mPane->mShowDependentUncertainty);
    EXPECT_TRUE(mPane->mShowIndependentUncertainty);

    // Earlier presses may already have moved the index, so the check compares with its current
    // value and not with 0.
    const int index = ZUndoStack::Instance()->ActiveIndex();
    Press(Qt::Key_X);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), index);
}

TEST_F(GraphPaneShortcutsTest, ARunDestroyedBeforeUndoLeavesTheStackUsable)
{
    mPane->mDataPointSize = 6;
    Press(Qt::Key_5);
    mPane->GetRenderSet(0)->RemoveAllRenderers();
    // The runs are gone after the removal, so the fixture's pointers to them must not be used
    // again.
    mActive = mInactive = nullptr;
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mPane->mDataPointSize, 6);
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mPane->mDataPointSize, 15);
}

} // namespace
