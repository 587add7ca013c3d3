/*
 * Runs the palette's mode switch and its number parameter against a tool that records the calls it
 * gets. Both widgets have two states, one with fixed controls and one in which a calculation
 * supplies the value, and both work through undo commands that call the tool back. The tool writes
 * these calls as short strings into one log, so the tests can compare what was called as well as
 * the order. Calculations are removed and restored through the expression manager, while the
 * mementos of deleted ones lie in a manager shared by the whole process.
 */
#include "tests/CrossPlatform/outputs/ExpressionWidgetFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/outputs/IToolPaletteExpressionWidgetOwner.h"
#include "CrossPlatform/outputs/SetOutputModeCommand.h"
#include "CrossPlatform/outputs/ToolPaletteAlternateControls.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionNumPlaceWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A tool widget that owns palette parameters and records what they tell it.
class RecordingTool : public IToolPaletteExpressionWidgetOwner
{
public:
    bool HasUserChanges() const override { return mChanges != 0; }
    void AddUserChange() override { ++mChanges; }
    void RemoveUserChange() override { --mChanges; }
    // Counted because giving back the focus is the one thing an unchanged or cancelled entry does
    // to the tool.
    void FocusFirstControl() override { ++mFocused; }
    int GetOutputMode() const override { return mMode; }
    // The mode is kept besides being logged, since the next click starts from what GetOutputMode
    // returns. The number after the slash is the kind of change.
    void SetOutputMode(int mode, int change, bool) override
    {
        mMode = mode;
        mLog << QStringLiteral("mode %1/%2").arg(mode).arg(change);
    }
    void SetSwitchExpressionUsed(bool on, int change) override
    {
        mLog << QStringLiteral("expression %1/%2").arg(on).arg(change);
    }
    void SetParameterValue(int, double, double) override { }
    void SetSubPanelExpanded(int, bool) override { }
    void ApplyExpressionValue(int parameterId, const ZDataValue& value) override
    {
        mLog << QStringLiteral("value %1: %2").arg(parameterId).arg(value.GetValue());
    }
    // Only the parameter number is logged: the id of a calculation is created at run time and
    // could not be compared with a fixed text.
    void SetExpressionId(int parameterId, const QUuid&) override
    {
        mLog << QStringLiteral("id %1").arg(parameterId);
    }
    void SetExpressionIdAndUpdate(int, const QUuid&, ZExpressionChangedEventArgs&) override { }
    void CheckValueMode(int parameterId, const QUuid&) override
    {
        mLog << QStringLiteral("check %1").arg(parameterId);
    }
    void OnSwitchExpressionValue(ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs&) override { }
    void SetUseFixedValue(int parameterId, bool inUse) override
    {
        mLog << QStringLiteral("fixed %1: %2").arg(parameterId).arg(inUse);
    }
    void OnValueExpressionData(int, ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs&) override
    {
    }
    // Becomes part of the command texts, as in "Set Fan to On".
    QString GetToolTitle() override { return QStringLiteral("Fan"); }

    int mChanges = 0;
    int mFocused = 0;
    int mMode = 0;
    QStringList mLog;
};

using ToolPaletteWidgetTest = ExpressionWidgetTest;

// Clicks on the mode controls push the mode command from the tool's mode with the click's change.
TEST_F(ToolPaletteWidgetTest, ModeClicksPushTheModeCommands)
{
    RecordingTool tool;
    ToolPaletteExpressionModeWidget widget(&tool, nullptr, QStringLiteral("Switch"), 3, nullptr, false);
    // The ids in the button group are the same as the plain modes: 1 is on and 0 is off.
    QAbstractButton* on = widget.GetModeButtons()->button(1);
    QAbstractButton* off = widget.GetModeButtons()->button(0);
    QCheckBox* automatic = widget.GetAutoCheckBox();

    on->click();
    ASSERT_NE(dynamic_cast<const SetOutputModeCommand*>(Top()), nullptr);
    EXPECT_EQ(Top()->text(), QStringLiteral("Set Fan to On"));
    EXPECT_EQ(tool.mLog, QStringList { "mode 1/0" });
    // Checking the box keeps the switch position, so on becomes automatic on: 1 goes to 6. Off
    // then leads to 5, and clearing the box from there to plain off, 0.
    automatic->click();
    EXPECT_EQ(tool.mLog.last(), QStringLiteral("mode 6/2"));
    EXPECT_EQ(Top()->text(), QStringLiteral("Change Automatic Switching of Fan"));
    off->click();
    EXPECT_EQ(tool.mLog.last(), QStringLiteral("mode 5/1"));
    automatic->click();
    EXPECT_EQ(tool.mLog.last(), QStringLiteral("mode 0/3"));
    on->click();
    EXPECT_EQ(tool.mLog.last(), QStringLiteral("mode 1/0"));
    // Off, then the box, then on passes through the modes 0, 5 and 6. With these three there have
    // been eight clicks, and each one counted as a user change.
    off->click();
    automatic->click();
    on->click();
    EXPECT_EQ(tool.mLog.last(), QStringLiteral("mode 6/0")) << "on with the box checked is automatic on";
    EXPECT_EQ(tool.mChanges, 8);

    tool.mLog.clear();
    Undo();
    // The last command went from 5 to 6. Its undo reports the old mode together with the change
    // that belongs to off, 1, and not the 0 of the click being undone.
    EXPECT_EQ(tool.mLog, QStringList { "mode 5/1" });
    EXPECT_EQ(widget.GetMode(), 5);
    EXPECT_TRUE(widget.IsAutoMode());
}

// An accepted edit without a change pushes nothing and gives the focus back to the tool.
TEST_F(ToolPaletteWidgetTest, UnchangedEntryOnlyReturnsTheFocus)
{
    RecordingTool tool;
    ToolPaletteExpressionModeWidget widget(&tool, nullptr, QStringLiteral("Switch"), 3, nullptr, true);
    // The first argument says that nothing changed, so the text of the entry is not turned into a
    // command.
    widget.SlotSwitchStateExpEntered(false, QStringLiteral("Switch 1 = 2"));
    EXPECT_EQ(MainStack()->count(), 0);
    EXPECT_EQ(tool.mFocused, 1);
    widget.SlotCalculationEditCancelled();
    EXPECT_EQ(tool.mFocused, 2);
    // Entering the expression state is reported to the tool as a switch change of kind 4.
    widget.SlotSwitchStateUI(true);
    EXPECT_TRUE(widget.IsExpressionState());
    EXPECT_EQ(tool.mLog.last(), QStringLiteral("expression 1/4"));
}

// A deleted calculation followed in the expression state leaves a memento; its restore follows it
// again in the expression state. A removal that is no deletion leaves none.
TEST_F(ToolPaletteWidgetTest, DeletedExpressionComesBackThroughTheMemento)
{
    const QUuid a = Enter(QStringLiteral("a = 2"));
    RecordingTool tool;
    ToolPaletteExpressionModeWidget widget(&tool, nullptr, QStringLiteral("Switch"), 3, nullptr, false);
    widget.UseExpression(a, false, true);
    ASSERT_TRUE(widget.IsExpressionState());

    // The second argument marks a real deletion. With false, as at the end of this test, the
    // widget leaves the expression state in the same way but keeps no memento.
    ASSERT_TRUE(mManager->RemoveExpression(mManager->GetDataSourceExpression(a), true));
    EXPECT_FALSE(widget.IsExpressionState());
    ASSERT_EQ(VNExpressionMementoManager::Instance()->GetMementos().size(), 1);
    // A copy, not a reference: the restore below takes the entry off the list, while its scope is
    // still needed for that call.
    const ExpressionMemento memento = VNExpressionMementoManager::Instance()->GetMementos().first();
    EXPECT_EQ(memento.mExpressionId, a);
    EXPECT_TRUE(memento.mWasInExpressionState);

    // The calculator brings the line back for the source.
    mManager->GetParser()->AddDataSourceExpression(a, 1, false);
    // The expression is looked up again by the id of its source, because the object known before
    // the removal is no longer the current one.
    ZCalcParserLib::ICalculationExpressionAccess* back = mManager->GetDataSourceExpression(a);
    ASSERT_NE(back, nullptr);
    // The widget compares the restored expression with its memento. On a match it returns to the
    // expression state, its monitor follows the new object, and the memento is used up.
    mManager->RaiseExpressionRestored(back, memento.mScope);
    EXPECT_TRUE(widget.IsExpressionState());
    EXPECT_EQ(widget.GetValueMonitor()->GetExpression(), back);
    EXPECT_TRUE(VNExpressionMementoManager::Instance()->GetMementos().isEmpty());

    ASSERT_TRUE(mManager->RemoveExpression(back, false));
    EXPECT_FALSE(widget.IsExpressionState());
    EXPECT_TRUE(VNExpressionMementoManager::Instance()->GetMementos().isEmpty());
}

// The number parameter: its edit, label and chooser in a row; typed numbers reach the tool only when
// they are numbers inside the range; the expression state swaps the edit for the calculator edit.
TEST_F(ToolPaletteWidgetTest, NumberParameterReadsTypedValuesAndSwapsItsControls)
{
    RecordingTool tool;
    ToolPaletteExpressionNumPlaceWidget widget(&tool, nullptr, QStringLiteral("Switch"), 2, nullptr);
    // The range is 0 to 100 and the start value 50, which the edit shows at once. The widget is
    // passed twice because it is both the parameter and the place for its controls.
    ToolPaletteExpressionNumPlaceWidget::SetUpControls(&widget, &widget, 4, QStringLiteral("%"), true, 0.0,
        100.0, 50.0, QString(), QString(), nullptr, nullptr);
    ToolPaletteAlternateControls* controls = widget.GetAlternateControls();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->GetLabel()->objectName(), QStringLiteral("GenericToolPaletteToolButton"));
    EXPECT_EQ(controls->GetNumberEdit()->GetLineEditValue(), 50.0);
    QSignalSpy values(controls, &ToolPaletteAlternateControls::ValueChanged);
    // Only "25" gets through: "abc" and the empty text are no numbers, 150 lies above the range
    // and -1 below it. The slot is called directly, once for each text, so one signal must come
    // from five calls.
    for (const char* text : { "25", "abc", "150", "-1", "" })
        controls->SlotNumberEditTextEdited(QString::fromUtf8(text));
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values.at(0).at(0).toDouble(), 25.0);
    EXPECT_EQ(values.at(0).at(1).toInt(), 0);
    // A value set from the program reaches the edit as well, not just typed ones.
    widget.SetFixedValue(75.0);
    EXPECT_EQ(controls->GetNumberEdit()->GetLineEditValue(), 75.0);

    // Number edit and label make way for the calculation edit, and the tool hears that parameter 2
    // no longer uses its fixed value.
    widget.SlotSwitchStateUI(true);
    EXPECT_FALSE(controls->GetNumberEdit()->isVisibleTo(&widget));
    EXPECT_FALSE(controls->GetLabel()->isVisibleTo(&widget));
    EXPECT_TRUE(widget.GetCalculationEdit()->isVisibleTo(&widget));
    EXPECT_TRUE(tool.mLog.contains(QStringLiteral("fixed 2: 0")));
    // Cleared so that the comparison after the undo sees the calls of the undo alone, in their
    // order.
    tool.mLog.clear();
    Undo();
    EXPECT_TRUE(controls->GetNumberEdit()->isVisibleTo(&widget));
    // The calculation that entering made goes with the undo: the tool hears of it.
    EXPECT_EQ(tool.mLog, (QStringList { "fixed 2: 1", "check 2" }));
}

} // namespace
