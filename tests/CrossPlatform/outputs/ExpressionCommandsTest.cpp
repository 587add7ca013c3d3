/*
 * The tests run the mode, choose, create and modify commands against a RecordingModeWidget, which
 * logs the modes, values and user changes it is given. Commands go through the shared undo stack,
 * so each push acts at once and later undo and redo calls replay it in order. Expressions live in
 * a manager outside the widget, which is why one can outlast the widget that followed it. The
 * later tests leave the stack aside and check how the controls map to modes and when a followed
 * value is handed over.
 */
#include "tests/CrossPlatform/outputs/ExpressionWidgetFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/outputs/ChooseExpressionCommand.h"
#include "CrossPlatform/outputs/CreateNewExpressionCommand.h"
#include "CrossPlatform/outputs/ModifyExpressionCommand.h"
#include "CrossPlatform/outputs/SetOutputModeCommand.h"
#include "CrossPlatform/outputs/UseModeOrExpressionCommand.h"

#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSourceValueMonitor.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Commands outlive their widget on the stack: once it is gone, undo and redo touch nothing.
TEST_F(ExpressionWidgetTest, CommandsOfADestroyedWidgetDoNothing)
{
    auto widget = std::make_unique<RecordingModeWidget>();
    widget->OnCreateNewExpression();
    const QUuid created = widget->FollowedId();
    // Entering a text replaces the expression just created with another one, so the two ids differ
    // and only the second still has a source at the end.
    widget->OnExpressionEntered(QStringLiteral("Switch 1 = 4"));
    const QUuid modified = widget->FollowedId();
    // The buttons are set before the command is pushed, as they would be after a click.
    widget->SetModeButtons(1);
    ZUndoStack::PushOrRun(new SetOutputModeCommand(widget.get(), 0, 1, 0, true));
    // One command each for creating, modifying and setting the mode; the three undos below
    // therefore empty the stack.
    ASSERT_EQ(MainStack()->count(), 3);
    widget.reset();

    Undo();
    Undo();
    Undo();
    EXPECT_NE(Source(modified), nullptr) << "the commands reach nothing of the parameter";
    Redo();
    Redo();
    Redo();
    EXPECT_NE(Source(modified), nullptr);
    EXPECT_EQ(Source(created), nullptr);
    // The stack is a singleton, so commands left on it would carry over into the next test.
    ZUndoStack::Instance()->Clear();
}

// Every undo and redo of a command is one user change less or more for the owner.
TEST_F(ExpressionWidgetTest, RedoAddsAndUndoRemovesAUserChange)
{
    const QUuid a = Enter(QStringLiteral("a = 2"));
    RecordingModeWidget widget;
    widget.SetExpressionState(true, false, false);
    // Switching to the expression state may already have been counted, so counting starts here.
    widget.mChanges = 0;
    ZUndoStack::PushOrRun(new ChooseExpressionCommand(&widget, widget.GetValueMonitor(), a));
    ZUndoStack::PushOrRun(new SetOutputModeCommand(&widget, 3, 1, 5, true));
    // Pushing runs a command, which makes 2 changes. Two undos bring the count to 0, and one redo
    // to 1.
    EXPECT_EQ(widget.mChanges, 2);
    Undo();
    Undo();
    EXPECT_EQ(widget.mChanges, 0);
    Redo();
    EXPECT_EQ(widget.mChanges, 1);
}

// The mode command's texts over the pairs of modes, and its undo with the inverse change.
TEST_F(ExpressionWidgetTest, SetOutputModeCommandTextsAndInverseChanges)
{
    RecordingModeWidget widget;
    widget.mModeName = QStringLiteral("Output 2");
    // mNames asks for the output's name in the text.
    const struct
    {
        int mPrevious;
        int mNew;
        bool mNames;
        // Modes 0 and 5 are off, 1 and 6 are on. If only the automatic part differs, as in 0 to 5,
        // the text speaks of automatic switching and has the name even when mNames is false. If
        // the level differs too, as in 0 to 6, the level decides the text. A mode without a word
        // of its own appears as its number.
        const char* mText;
    } rows[] = {
        { 5, 0, true, "Change Automatic Switching of Output 2" },
        { 0, 5, false, "Change Automatic Switching of Output 2" },
        { 1, 6, true, "Change Automatic Switching of Output 2" },
        { 6, 1, true, "Change Automatic Switching of Output 2" },
        { 0, 1, true, "Set Output 2 to On" },
        { 1, 0, true, "Set Output 2 to Off" },
        { 0, 6, true, "Set Output 2 to On" },
        { 1, 5, false, "Set Output to Off" },
        { 0, 2, false, "Set Output to Auto" },
        { 1, 3, true, "Set Output 2 to 3" },
        { 0, 9, false, "Set Output to 9" },
    };
    for (const auto& row : rows) {
        // The command is never pushed, so only its text is made and the widget stays as it is.
        SetOutputModeCommand command(&widget, row.mPrevious, row.mNew, 0, row.mNames);
        EXPECT_EQ(command.text(), QString::fromUtf8(row.mText)) << row.mPrevious << "->" << row.mNew;
    }

    ZUndoStack::PushOrRun(new SetOutputModeCommand(&widget, 0, 6, 2, true));
    Undo();
    Redo();
    // Each entry is mode/change. Running gives mode 6 with change 2, undo gives mode 0 with the
    // inverse 3, and redo repeats the first.
    EXPECT_EQ(widget.mModes, (QStringList { "6/2", "0/3", "6/2" }));

    // Changes pair up as 0 and 1, 2 and 3, 4 and 5; 6 is its own inverse. Anything else, negative
    // numbers included, gives -1.
    const int inverses[][2]
        = { { 0, 1 }, { 1, 0 }, { 2, 3 }, { 3, 2 }, { 4, 5 }, { 5, 4 }, { 6, 6 }, { 7, -1 }, { -3, -1 } };
    for (const auto& pair : inverses)
        EXPECT_EQ(SetOutputModeCommand::InverseChange(pair[0]), pair[1]) << pair[0];
}

// The mode controls as laid out: off checked, the modes of buttons and box, and which controls each
// state shows.
TEST_F(ExpressionWidgetTest, ModeControlsGiveAndTakeTheModes)
{
    RecordingModeWidget widget;
    QButtonGroup* group = widget.GetModeButtons();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->exclusive());
    EXPECT_EQ(group->checkedId(), 0);
    EXPECT_EQ(group->button(1)->text(), QStringLiteral("On"));
    EXPECT_EQ(group->button(0)->text(), QStringLiteral("Off"));
    EXPECT_FALSE(widget.GetAutoCheckBox()->isChecked());
    EXPECT_EQ(widget.GetMode(), 0);

    // The mode is read from button and box together: button 1 with the box ticked is 6, without it
    // 1. The row for mode 3 depends on the one before it, because the unknown mode leaves button 0
    // checked.
    const struct
    {
        int mMode;
        bool mKnown;
        int mButton;
        bool mAuto;
        int mRead;
    } rows[] = {
        { 1, true, 1, false, 1 },
        { 5, true, 0, true, 5 },
        { 6, true, 1, true, 6 },
        { 0, true, 0, false, 0 },
        // No button has that id; the box still follows the mode.
        { 3, false, 0, false, 0 },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(widget.SetModeButtons(row.mMode), row.mKnown) << row.mMode;
        EXPECT_EQ(group->checkedId(), row.mButton) << row.mMode;
        EXPECT_EQ(widget.GetAutoCheckBox()->isChecked(), row.mAuto) << row.mMode;
        EXPECT_EQ(widget.GetMode(), row.mRead) << row.mMode;
    }

    widget.SetModeButtons(6);
    widget.SetExpressionState(true, false, false);
    // isVisibleTo() tells whether a control would show along with its parent; isVisible() would be
    // false throughout, as the widget is never shown.
    EXPECT_FALSE(group->button(1)->isVisibleTo(&widget));
    EXPECT_FALSE(widget.GetAutoCheckBox()->isVisibleTo(&widget));
    EXPECT_TRUE(widget.GetCalculationEdit()->isVisibleTo(&widget));
    EXPECT_TRUE(widget.GetUseExpressionAction()->isChecked());
    widget.SetExpressionState(false, false, false);
    EXPECT_TRUE(group->button(0)->isVisibleTo(&widget));
    EXPECT_TRUE(widget.GetAutoCheckBox()->isVisibleTo(&widget));
    EXPECT_FALSE(widget.GetCalculationEdit()->isVisibleTo(&widget));
    // Turning the expression on reports mode 3 with change 4. Turning it off reports mode 6 with
    // change 5, so the hidden controls have kept their setting.
    EXPECT_EQ(widget.mModes, (QStringList { "parameter 3/4", "parameter 6/5" }));
}

// A followed expression with a valid value hands it over before any change; others hand nothing.
TEST_F(ExpressionWidgetTest, BindingDeliversAValidValueAtOnce)
{
    // Without this channel the last text would have nothing to refer to. It is registered but has
    // no value yet, so its expression is well formed and still delivers nothing.
    Register(1000, QStringLiteral("Voltage"));
    const struct
    {
        const char* mText;
        const char* mDelivered;
    } rows[] = {
        { "k = 2*3", "value 6" },
        { "k = 0/0", nullptr },
        { "k = [Voltage]*2", nullptr },
    };
    for (const auto& row : rows) {
        const QUuid id = Enter(QString::fromUtf8(row.mText));
        ASSERT_FALSE(id.isNull()) << row.mText;
        // A new widget for each row starts with an empty log, so what it holds comes from this one
        // binding.
        RecordingModeWidget widget;
        widget.SelectExpression(id, nullptr, false);
        EXPECT_EQ(widget.mLog, row.mDelivered ? QStringList { row.mDelivered } : QStringList()) << row.mText;
        ASSERT_NE(widget.GetValueMonitor()->GetSourceMonitor(), nullptr);
        EXPECT_EQ(widget.GetValueMonitor()->SourceId(), id);
        EXPECT_FALSE(widget.GetValueMonitor()->GetSourceMonitor()->IsConnected());
        // Each row defines k, so the old one is removed before the next is entered.
        mManager->RemoveExpression(widget.Followed(), true);
    }
}

} // namespace
