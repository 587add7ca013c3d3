/*
 * Checks the undo commands of the tool palettes for parameter values, sub-panels and expand
 * buttons. A value or sub-panel command keeps the id of its tool and looks the tool up through
 * FindTool when it is undone or redone; the subclasses here answer that from gShownTool, and the
 * button command gets its button in the same manner from FindController. Pushing a value or
 * sub-panel command leaves the tool's value alone, because the tool has applied it already, and
 * only counts a user change; later undos and redos write to the tool's log. SetUp gives each test
 * a new undo stack and shows the fixture's own tool.
 */
#include "tests/support/PrintQString.h"
#include "tests/support/calculator/CalculatorLanguage.h"

#include "CrossPlatform/outputs/ExpandCollapseToolButtonControllerCommand.h"
#include "CrossPlatform/outputs/ExpandCollapseToolButtonControllerUndoCmd.h"
#include "CrossPlatform/outputs/IBaseToolPaletteWidget.h"
#include "CrossPlatform/outputs/IToolPaletteWidgetOwner.h"
#include "CrossPlatform/outputs/SetToolPaletteParameterValueCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// A tool-palette tool as its commands find it: an id, a kind and what they set on it.
class RecordingPaletteTool : public QObject, public IToolPaletteWidgetOwner, public IBaseToolPaletteWidget
{
public:
    explicit RecordingPaletteTool(const QUuid& id)
        : mId(id)
    {
    }
    // The kind goes back through the reference. 8 is one of the two kinds that
    // FoundButtonCommand::FindController accepts.
    QUuid GetOwnerId(int& kind) override
    {
        kind = 8;
        return mId;
    }
    bool HasUserChanges() const override { return mChanges != 0; }
    // Goes up when a command is pushed or redone and down when it is undone, so it tells how many
    // steps are in effect.
    void AddUserChange() override { ++mChanges; }
    void RemoveUserChange() override { --mChanges; }
    void FocusFirstControl() override { }
    int GetOutputMode() const override { return 0; }
    void SetOutputMode(int, int, bool) override { }
    void SetSwitchExpressionUsed(bool, int) override { }
    // An entry such as "2: 30 -> 10" reads as parameter 2 going from 30 back to 10.
    void SetParameterValue(int parameter, double previousValue, double newValue) override
    {
        mLog << QStringLiteral("%1: %2 -> %3").arg(parameter).arg(previousValue).arg(newValue);
    }
    void SetSubPanelExpanded(int group, bool expanded) override
    {
        mLog << QStringLiteral("group %1 %2").arg(group).arg(expanded ? "open" : "closed");
    }

    QUuid mId;
    int mChanges = 0;
    QStringList mLog;
};

// Where the commands find their tool: the test's stand-in for the active page's palette.
RecordingPaletteTool* gShownTool = nullptr;

// Finds the shown tool only while its id is the one stored in the command. Otherwise the result is
// null, as on a page that has no such tool.
class FoundValueCommand : public SetToolPaletteParameterValueCommand
{
public:
    using SetToolPaletteParameterValueCommand::SetToolPaletteParameterValueCommand;

protected:
    IToolPaletteWidgetOwner* FindTool() const override
    {
        return gShownTool && gShownTool->mId == GetToolId() ? gShownTool : nullptr;
    }
};

// The same lookup by id, for the command that opens and closes a sub-panel.
class FoundExpandCommand : public ExpandCollapseToolButtonControllerCommand
{
public:
    using ExpandCollapseToolButtonControllerCommand::ExpandCollapseToolButtonControllerCommand;

protected:
    IToolPaletteWidgetOwner* FindTool() const override
    {
        return gShownTool && gShownTool->mId == GetToolId() ? gShownTool : nullptr;
    }
};

class ToolPaletteCommandsTest : public ::testing::Test
{
protected:
    // The language comes first because the tests compare command texts in English. A stack that an
    // earlier test left behind is destroyed before the new one is made.
    void SetUp() override
    {
        CalculatorLanguage::SelectShippedEnglish();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        gShownTool = &mTool;
    }
    // The tool is a member of the fixture and is destroyed after this, so the global pointer must
    // not keep its address.
    void TearDown() override
    {
        gShownTool = nullptr;
        ZUndoStack::DestroyInstance();
    }
    // The stack behind ZUndoStack is found by its object name; the tests need it for the number of
    // steps and the command texts.
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    // The two values and the input type are what the tests vary. The parameter is 2 throughout,
    // which is the number at the start of the log entries.
    void PushValue(double previous, double value, int inputType)
    {
        ZUndoStack::Instance()->Push(new FoundValueCommand(
            &mTool, nullptr, 31, 2, QStringLiteral("Thrust"), previous, value, inputType, true));
    }

    RecordingPaletteTool mTool { QUuid::createUuid() };
};

// Dragged values (input type 5) of one parameter are one step back to the value before the first.
TEST_F(ToolPaletteCommandsTest, DraggedValuesMergeIntoOneStep)
{
    // The merged command keeps the first previous value and the last new one: 10 to 20 and 20 to
    // 30 become 10 to 30. That is why the undo logs "30 -> 10" and 20 no longer appears.
    PushValue(10.0, 20.0, 5);
    PushValue(20.0, 30.0, 5);
    ASSERT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(MainStack()->command(0)->text(), QStringLiteral("Change Thrust"));
    EXPECT_TRUE(mTool.mLog.isEmpty()) << "the tool applied the values as it pushed them";
    // The merged push must not count a second change, or the single undo could not bring the
    // counter back to 0.
    EXPECT_EQ(mTool.mChanges, 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mTool.mLog, QStringList { "2: 30 -> 10" });
    EXPECT_EQ(mTool.mChanges, 0);
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mTool.mLog.last(), QStringLiteral("2: 10 -> 30"));

    // A typed value followed by a dragged one stays two steps.
    ZUndoStack::Instance()->Clear();
    PushValue(30.0, 40.0, 0);
    PushValue(40.0, 50.0, 5);
    EXPECT_EQ(MainStack()->count(), 2);
}

// The command finds its tool again by id: a reopened panel takes the undo, a page without it nothing.
TEST_F(ToolPaletteCommandsTest, CommandsFindTheirToolAgainByItsId)
{
    PushValue(1.0, 2.0, 0);
    // A different object with the same id, as when a panel is closed and opened again. The log of
    // the first tool stays empty because the command does not hold on to that object.
    RecordingPaletteTool reopened(mTool.mId);
    gShownTool = &reopened;
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(reopened.mLog, QStringList { "2: 2 -> 1" });
    EXPECT_TRUE(mTool.mLog.isEmpty());

    // No shown tool has the command's id now, so the lookup gives null and both redo and undo
    // leave the log and the counter alone.
    RecordingPaletteTool elsewhere(QUuid::createUuid());
    gShownTool = &elsewhere;
    ZUndoStack::Instance()->Redo();
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(elsewhere.mLog.isEmpty());
    EXPECT_EQ(elsewhere.mChanges, 0);
}

// The command was made to open group 3: the push logs nothing, the undo closes the group and the
// redo opens it. The counter goes 1, 0, 1 on the way.
TEST_F(ToolPaletteCommandsTest, ExpandCommandSetsTheGroupOnLaterRedosAndUndos)
{
    ZUndoStack::Instance()->Push(
        new FoundExpandCommand(&mTool, nullptr, QStringLiteral("Show Settings"), 3, true));
    EXPECT_EQ(MainStack()->command(0)->id(), 74);
    EXPECT_TRUE(mTool.mLog.isEmpty());
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(mTool.mLog, (QStringList { "group 3 closed", "group 3 open" }));
    EXPECT_EQ(mTool.mChanges, 1);
}

// The expand button command shows the controlled widget and sets the button without its signal; an
// owner without a tool id, or a kind the palette does not know, finds nothing.
class FoundButtonCommand : public ExpandCollapseToolButtonControllerUndoCmd
{
public:
    FoundButtonCommand(QObject* owner, bool expanded, ZToolButtonController* button)
        : ExpandCollapseToolButtonControllerUndoCmd(owner, QStringLiteral("Expand"), expanded)
        , mButton(button)
    {
    }

protected:
    // The condition covers both kinds: the button is returned for 8 or 12 and null for another
    // kind.
    ZToolButtonController* FindController() const override
    {
        return GetToolKind() == 8 || GetToolKind() == 12 ? mButton : nullptr;
    }

private:
    ZToolButtonController* mButton;
};

TEST_F(ToolPaletteCommandsTest, ExpandButtonCommandSetsTheButtonQuietly)
{
    QWidget panel;
    // A child of the panel, so that isVisibleTo can tell its state although the panel itself is
    // not shown on screen.
    QWidget controlled(&panel);
    ZToolButtonController button(&controlled, false, &panel);
    controlled.hide();
    QSignalSpy toggled(&button, &QAbstractButton::toggled);
    FoundButtonCommand command(&mTool, true, &button);
    EXPECT_EQ(command.GetToolId(), mTool.mId);
    // The command is run directly and not through the stack. Unlike the pushed commands above, it
    // acts on its first redo.
    command.redo();
    EXPECT_TRUE(button.IsExpanded());
    EXPECT_TRUE(controlled.isVisibleTo(&panel));
    command.undo();
    EXPECT_FALSE(button.IsExpanded());
    EXPECT_FALSE(controlled.isVisibleTo(&panel));
    EXPECT_TRUE(toggled.isEmpty());

    // A plain QObject does not implement the owner interface, so the command gets a null id and no
    // known kind; its redo finds no button and changes nothing.
    QObject stranger;
    FoundButtonCommand orphan(&stranger, true, &button);
    EXPECT_TRUE(orphan.GetToolId().isNull());
    orphan.redo();
    EXPECT_FALSE(button.IsExpanded());
}

} // namespace
