/*
 * The tests drive the digital output panel of one simulated interface from three sides: the
 * hardware outputs, the widgets a user clicks, and events raised on the hub or the experiment
 * control. They then read back levels, modes, page, visibility and undo position. Outputs, panel
 * and undo stack are shared, so a click changes a level and leaves a command whose undo must
 * restore both. An output has to be enabled before its row shows, and a panel has to exist before
 * stored settings can be loaded onto it. Clearing the tool and activating the port again gives a
 * new panel, which several tests use to start over.
 */
#include "tests/CrossPlatform/outputs/DigitalOutputPanelFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataSourceValueMonitor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZSingleValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/ScriptedInterface.h"

#include <QCheckBox>
#include <QDomDocument>
#include <QLabel>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr int OnId = 1;
constexpr int OffId = 0;
// NaN compares unequal to zero, so a plain nonzero test would take it for "on"; the expression
// cases check that it is ignored instead.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

class DigitalOutputPanelTest : public DigitalOutputPanelFixture
{
protected:
    // The row's output on and the row in on mode by its button.
    void SwitchHigh(int index)
    {
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with an output that is
        // still off.
        ASSERT_TRUE(mDigital[index]->SetEnabled(true));
        ModeButton(Row(index), OnId)->click();
    }
    // Raises the change on the singleton that the rows listen to, so they react to the two state
    // numbers alone and no collection has to run. The tests use 0 for idle and 1 and 2 for
    // collecting.
    void RaiseControlState(int oldState, int newState)
    {
        ExperimentControls::ZExperimentControlEventArgs args(
            ZNumberedObjectID(), oldState, newState, 0, 0, false);
        ZExperimentControl::Instance()->StateChanged.Raise(*ZExperimentControl::Instance(), args);
    }
    // Takes the answer from the warning icon and checks on the way that both mode buttons of each
    // row agree with it. A false result therefore also stands for unlocked buttons, and a mismatch
    // fails the test even if the caller gets the value it expects. The interface must already have
    // a panel, as the pointer is used unchecked.
    bool IsMarkedNotReady(Korvel::IInterface* iface) const
    {
        ExpandableWidget* panel = PanelOf(iface);
        const bool warned = !panel->GetButton()->GetStateIcon().isNull();
        if (warned)
            EXPECT_EQ(panel->GetButton()->GetStateIconSize(), QSize(16, 16));
        for (ConfiguredOutputWidget* row : ContentOf(iface)->GetRows()) {
            EXPECT_EQ(ModeButton(row, OnId)->isEnabled(), !warned);
            EXPECT_EQ(ModeButton(row, OffId)->isEnabled(), !warned);
        }
        return warned;
    }
    // The caller supplies the document, so the tree stays in its hands while it uses the returned
    // element. A parse error is only an EXPECT, because ASSERT cannot be used in a function that
    // returns a value; the test then goes on with whatever root there is.
    QDomElement Section(QDomDocument& document, const QString& text)
    {
        EXPECT_TRUE(document.setContent(text)) << qPrintable(text);
        return document.documentElement();
    }
};

TEST_F(DigitalOutputPanelTest, ASwitchedOnOutputShowsThePanelPageWithItsRowAloneAndTheVoltageChoice)
{
    // Page 0 is shown while no digital output is on, page 1 holds the panels.
    EXPECT_EQ(mTool->GetCurrentPage(), 0);
    EXPECT_EQ(
        PanelOf(mUniversal)->GetButton()->text(), mUniversal->GetName() + QStringLiteral(" Digital Outputs"));
    EXPECT_FALSE(IsMarkedNotReady(mUniversal));
    EXPECT_TRUE(Panel()->GetVoltageWidget()->isHidden());

    // Channel 30 is the fourth of the port.
    mDigital[3]->SetName(QStringLiteral("Lamp"));
    ASSERT_TRUE(mDigital[3]->SetEnabled(true));
    EXPECT_EQ(mTool->GetCurrentPage(), 1);
    // isHidden() asks whether the widget itself was hidden, so it works without the window ever
    // being shown. Row and label are separate widgets and must be switched together.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Row(i)->isHidden(), i != 3) << i;
        EXPECT_EQ(Panel()->GetLabels()[size_t(i)]->isHidden(), i != 3) << i;
    }
    EXPECT_EQ(Panel()->GetLabels()[3]->text(), QStringLiteral("Lamp"));
    EXPECT_FALSE(Panel()->GetVoltageWidget()->isHidden());

    // This was the only output on, so the page and the voltage choice go back with it.
    ASSERT_TRUE(mDigital[3]->SetEnabled(false));
    EXPECT_EQ(mTool->GetCurrentPage(), 0);
    EXPECT_TRUE(Row(3)->isHidden());
    EXPECT_TRUE(Panel()->GetVoltageWidget()->isHidden());
}

TEST_F(DigitalOutputPanelTest, ChoosingAVoltageRaisesExactlyTheHighOutputsAndUndoRestoresTheOldOne)
{
    ASSERT_NO_FATAL_FAILURE(SwitchHigh(1));
    ASSERT_NO_FATAL_FAILURE(SwitchHigh(2));
    // On but low.
    ASSERT_TRUE(mDigital[5]->SetEnabled(true));
    EXPECT_EQ(Panel()->GetVoltageWidget()->GetVoltage(), 3.3);
    EXPECT_EQ(mDigital[1]->GetDCVoltage(), 3.3);
    // Switching an output on does not raise it: its row is still in off mode, so it stands at 0 V.
    EXPECT_EQ(mDigital[5]->GetDCVoltage(), 0.0);
    // Output 7 stays off throughout. Its level is compared with what it was, not with a fixed
    // number.
    const double offLevel = mDigital[7]->GetDCVoltage();

    // The choice changes two outputs but must be one step for the user, so the index may rise by
    // one only.
    const int before = Stack().ActiveIndex();
    // Item 0 is 3.3 V and item 1 is 5 V.
    Choose(Panel(), 1);
    EXPECT_EQ(Stack().ActiveIndex(), before + 1);
    EXPECT_EQ(mDigital[1]->GetDCVoltage(), 5.0);
    EXPECT_EQ(mDigital[2]->GetDCVoltage(), 5.0);
    EXPECT_EQ(mDigital[5]->GetDCVoltage(), 0.0);
    EXPECT_EQ(mDigital[7]->GetDCVoltage(), offLevel);
    EXPECT_EQ(Panel()->GetStoredVoltage(), 5.0);

    // Undo has to put back the combo box as well as the levels; otherwise the next output switched
    // on would take a voltage the others no longer have.
    Stack().Undo();
    EXPECT_EQ(mDigital[1]->GetDCVoltage(), 3.3);
    EXPECT_EQ(mDigital[2]->GetDCVoltage(), 3.3);
    EXPECT_EQ(mDigital[5]->GetDCVoltage(), 0.0);
    EXPECT_EQ(Combo(Panel())->currentIndex(), 0);
    Stack().Redo();
    EXPECT_EQ(mDigital[2]->GetDCVoltage(), 5.0);
    EXPECT_EQ(Combo(Panel())->currentIndex(), 1);

    // The current item once more is a command of its own that keeps the level.
    Choose(Panel(), 1);
    EXPECT_EQ(Stack().ActiveIndex(), before + 2);
    // This undo returns to the voltage found when the item was chosen again, which is 5 V, and not
    // to the 3.3 V from before the first choice.
    Stack().Undo();
    EXPECT_EQ(mDigital[1]->GetDCVoltage(), 5.0);
    EXPECT_EQ(Combo(Panel())->currentIndex(), 1);

    // A later switch-on takes the voltage shown.
    ModeButton(Row(5), OnId)->click();
    EXPECT_EQ(mDigital[5]->GetDCVoltage(), 5.0);
}

TEST_F(DigitalOutputPanelTest, TheWheelLeavesTheVoltageAndAPanelStartsAtItsStoredVoltage)
{
    // A delta of -120 is one notch down, which a combo box would normally take as a move to its
    // next item, here from 3.3 V to 5 V.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    // True stops the event before the combo box sees it. For another widget the filter returns
    // false, so the wheel still works there.
    EXPECT_TRUE(Panel()->GetVoltageWidget()->eventFilter(Combo(Panel()), &wheel));
    EXPECT_FALSE(Panel()->GetVoltageWidget()->eventFilter(Panel(), &wheel));

    // A port whose outputs stand at 5 V shows 5 V when its panel is built, and new outputs go to 5 V.
    mDigital[0]->SetDCVoltage(5.0);
    mTool->ClearOutputRows();
    mUniversal->SetExpansionPortActive(true);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->GetVoltageWidget()->GetVoltage(), 5.0);
    EXPECT_EQ(Panel()->GetStoredVoltage(), 5.0);
    ASSERT_NO_FATAL_FAILURE(SwitchHigh(4));
    EXPECT_EQ(mDigital[4]->GetDCVoltage(), 5.0);
}

TEST_F(DigitalOutputPanelTest, AutomaticRowsFollowCollectionAndLockWhileItRuns)
{
    ASSERT_TRUE(mDigital[0]->SetEnabled(true));
    ConfiguredOutputWidget* row = Row(0);
    // Ticking the box keeps the level chosen by the buttons: off becomes automatic off, and the
    // output stays at 0 V until collection starts.
    row->GetModeWidget()->GetAutoCheckBox()->click();
    EXPECT_EQ(row->GetOutputMode(), ConfiguredOutputWidget::AutoOffMode);
    EXPECT_TRUE(row->IsAutomatic());
    EXPECT_EQ(mDigital[0]->GetDCVoltage(), 0.0);

    // The start raises the output to the panel's voltage and turns the mode from automatic off to
    // automatic on, with the on button following.
    RaiseControlState(0, 1);
    EXPECT_EQ(mDigital[0]->GetDCVoltage(), 3.3);
    EXPECT_EQ(row->GetOutputMode(), ConfiguredOutputWidget::AutoOnMode);
    EXPECT_TRUE(ModeButton(row, OnId)->isChecked());
    // The whole mode widget is locked while collecting, so the user cannot work against the
    // automatic switching.
    EXPECT_FALSE(row->GetModeWidget()->isEnabled());
    // Collecting to collecting changes nothing.
    RaiseControlState(1, 2);
    EXPECT_EQ(row->GetOutputMode(), ConfiguredOutputWidget::AutoOnMode);

    RaiseControlState(2, 0);
    EXPECT_EQ(mDigital[0]->GetDCVoltage(), 0.0);
    EXPECT_EQ(row->GetOutputMode(), ConfiguredOutputWidget::AutoOffMode);
    EXPECT_TRUE(ModeButton(row, OffId)->isChecked());
    EXPECT_TRUE(row->GetModeWidget()->isEnabled());

    // A row not in an automatic mode keeps its level through a recording.
    ASSERT_NO_FATAL_FAILURE(SwitchHigh(1));
    RaiseControlState(0, 1);
    RaiseControlState(1, 0);
    EXPECT_EQ(mDigital[1]->GetDCVoltage(), 3.3);
}

TEST_F(DigitalOutputPanelTest, OnlyValidNumbersOfTheExpressionSwitchTheOutput)
{
    ASSERT_TRUE(mDigital[2]->SetEnabled(true));
    ConfiguredOutputWidget* row = Row(2);
    // mStart is the level set before the value arrives, mLevel the one expected afterwards.
    struct Case
    {
        const char* mName;
        ZDataValue mValue;
        double mStart;
        double mLevel;
    };
    // Zero is low and any other valid number is high, whatever its size or sign: 0.001 and -2 both
    // give 3.3 V. Each of these starts at the opposite level so that the switch shows. NaN runs
    // from both levels, because from low alone "left as it was" would look the same as "switched
    // off".
    const Case cases[] = {
        { "zero", ZDataValue::MakeSet(0.0), 3.3, 0.0 },
        { "small", ZDataValue::MakeSet(0.001), 0.0, 3.3 },
        { "negative", ZDataValue::MakeSet(-2.0), 0.0, 3.3 },
        { "NaN from low", ZDataValue::MakeSet(NaN), 0.0, 0.0 },
        { "NaN from high", ZDataValue::MakeSet(NaN), 3.3, 3.3 },
        { "not a number", ZDataValue::MakeImaginary(1.0), 0.0, 0.0 },
    };
    // Each value arrives by two routes, as a result for parameter 0 and as a change reported by a
    // monitor. The start level is set again in between, or the second check could pass on the work
    // of the first.
    for (const Case& c : cases) {
        mDigital[2]->SetDCVoltage(c.mStart);
        row->ApplyExpressionValue(0, c.mValue);
        EXPECT_EQ(mDigital[2]->GetDCVoltage(), c.mLevel) << c.mName << " as a result";
        mDigital[2]->SetDCVoltage(c.mStart);
        ZDataSourceValueMonitor monitor;
        ZData::ZSingleValueChangedEventArgs args(ZDataValue(), c.mValue);
        row->OnSwitchExpressionValue(monitor, args);
        EXPECT_EQ(mDigital[2]->GetDCVoltage(), c.mLevel) << c.mName << " as a change";
        // The button is checked only where the level moved; an ignored value says nothing about
        // it.
        if (c.mLevel != c.mStart)
            EXPECT_EQ(ModeButton(row, c.mLevel > 0.0 ? OnId : OffId)->isChecked(), true) << c.mName;
    }
    // Other parameters are not the row's.
    mDigital[2]->SetDCVoltage(0.0);
    // The value 1.0 would switch the output on if it came for parameter 0.
    row->ApplyExpressionValue(1, ZDataValue::MakeSet(1.0));
    EXPECT_EQ(mDigital[2]->GetDCVoltage(), 0.0);
    // Expression mode without a value yet is low.
    mDigital[2]->SetDCVoltage(3.3);
    row->SetOutputMode(ConfiguredOutputWidget::ExpressionMode, 0, false);
    EXPECT_EQ(mDigital[2]->GetDCVoltage(), 0.0);
}

TEST_F(DigitalOutputPanelTest, ARowWithoutAnOutputAcceptsEveryModeAndWritesNothing)
{
    const double level = mDigital[0]->GetDCVoltage();
    ConfiguredOutputWidget row(Panel(), nullptr);
    // Starting from 0 shows that the kind is written even when there is no output and the returned
    // id is null.
    int kind = 0;
    EXPECT_TRUE(row.GetOwnerId(kind).isNull());
    EXPECT_EQ(kind, 7);
    int ownKind = 0;
    EXPECT_EQ(Row(0)->GetOwnerId(ownKind), mDigital[0]->GetEUID());
    // Mode 9 belongs to no button, yet the row keeps it as given. Only 5 and 6, the two automatic
    // modes, tick the box.
    for (int mode : { 0, 1, 3, 5, 6, 9 }) {
        row.SetOutputMode(mode, 0, true);
        EXPECT_EQ(row.GetOutputMode(), mode);
        EXPECT_EQ(row.GetModeWidget()->GetAutoCheckBox()->isChecked(), mode == 5 || mode == 6) << mode;
    }
    row.OnExperimentStateChanged(0, 4);
    EXPECT_FALSE(row.GetModeWidget()->isEnabled());
    // State 3 unlocks the row although it is not zero, so locking cannot depend on a plain nonzero
    // test.
    row.OnExperimentStateChanged(4, 3);
    EXPECT_TRUE(row.GetModeWidget()->isEnabled());
    // The first output of the port must not be written in place of the missing one.
    EXPECT_EQ(mDigital[0]->GetDCVoltage(), level);
}

TEST_F(DigitalOutputPanelTest, ReadinessFollowsTheOwnInterfaceOnly)
{
    EXPECT_FALSE(IsMarkedNotReady(mUniversal));
    // Another interface's comings and goings leave the panel alone.
    auto* other = new ScriptedInterface(3);
    mHub->AppendInterface(other);
    // The event arguments carry only the interface, so one object serves for both disconnecting
    // and connecting.
    Korvel::InterfaceEventArgs otherLink(other);
    mHub->OnInterfaceDisconnected.Raise(*mHub, otherLink);
    EXPECT_FALSE(IsMarkedNotReady(mUniversal));

    Korvel::InterfaceEventArgs link(mUniversal);
    mHub->OnInterfaceDisconnected.Raise(*mHub, link);
    EXPECT_TRUE(IsMarkedNotReady(mUniversal));
    // The panel is flagged now, and a connect of the other interface must not clear it.
    mHub->OnInterfaceConnected.Raise(*mHub, otherLink);
    EXPECT_TRUE(IsMarkedNotReady(mUniversal));
    mHub->OnInterfaceConnected.Raise(*mHub, link);
    EXPECT_FALSE(IsMarkedNotReady(mUniversal));

    // The unit pulled from the rear port.
    mSimulated->SetPortStatus(0);
    mHub->PollForConnections();
    EXPECT_TRUE(IsMarkedNotReady(mUniversal));
    mSimulated->SetPortStatus(UnitBit);
    mHub->PollForConnections();
    EXPECT_FALSE(IsMarkedNotReady(mUniversal));
}

TEST_F(DigitalOutputPanelTest, CollapsingIsUndoneWithoutAFurtherCommand)
{
    ExpandableWidget* panel = PanelOf(mUniversal);
    // The click toggles, so the test needs a known starting state.
    ASSERT_TRUE(panel->GetButton()->IsExpanded());
    const int before = Stack().ActiveIndex();
    panel->GetButton()->click();
    EXPECT_EQ(Stack().ActiveIndex(), before + 1);
    EXPECT_TRUE(Panel()->isHidden());
    EXPECT_FALSE(panel->GetButton()->IsExpanded());
    // Undo sets the button back by code. If that counted as a click it would push a new command:
    // the index would not return to its old value and the redo step would be lost, which the last
    // two checks would show.
    Stack().Undo();
    EXPECT_FALSE(Panel()->isHidden());
    EXPECT_TRUE(panel->GetButton()->IsExpanded());
    EXPECT_TRUE(panel->GetButton()->isChecked());
    EXPECT_EQ(Stack().ActiveIndex(), before);
    EXPECT_TRUE(Stack().CanRedo());
}

TEST_F(DigitalOutputPanelTest, CommandsOfClearedPanelsDoNothing)
{
    // Three commands go on the stack here, in this order: the mode, the voltage and the collapse.
    ASSERT_NO_FATAL_FAILURE(SwitchHigh(1));
    Choose(Panel(), 1);
    PanelOf(mUniversal)->GetButton()->click();
    ASSERT_EQ(mDigital[1]->GetDCVoltage(), 5.0);

    mTool->ClearOutputRows();
    EXPECT_EQ(mTool->GetOutputRowCount(), 0);
    // Expand, voltage, the mode, then forward again: none reaches a deleted panel.
    Stack().Undo();
    Stack().Undo();
    EXPECT_EQ(mDigital[1]->GetDCVoltage(), 5.0);
    Stack().Redo();
    Stack().Redo();
    EXPECT_EQ(mDigital[1]->GetDCVoltage(), 5.0);

    // A new panel starts afresh: expanded, the rows in off mode.
    mUniversal->SetExpansionPortActive(true);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(PanelOf(mUniversal)->GetButton()->IsExpanded());
    // The mode is not worked out from the level: output 1 still stands at 5 V, yet its new row
    // says off.
    EXPECT_EQ(Row(1)->GetOutputMode(), 0);
}

TEST_F(DigitalOutputPanelTest, EachPanelSavesItsOwnInstanceAndLoadsBackOntoIt)
{
    // A second interface of the same type shows whether settings are kept apart. It gets another
    // automatic row, 6 instead of 2, and keeps 3.3 V, so a mix-up would be visible.
    auto* second = new RQ940Interface(RQ940Interface::RQ940Type);
    mHub->AppendInterface(second);
    second->SetExpansionPortActive(true);
    ASSERT_NE(ContentOf(second), nullptr);
    Row(2)->GetModeWidget()->GetAutoCheckBox()->click();
    Choose(Panel(), 1);
    ContentOf(second)->GetRows()[6]->GetModeWidget()->GetAutoCheckBox()->click();
    // A row in on mode keeps nothing; one with only an expression keeps that.
    ModeButton(Row(5), OnId)->click();
    const QUuid source = QUuid::createUuid();
    // This only stores the id and does not change the mode, which is why UseOutputExpression is
    // expected as FALSE further down.
    Row(4)->SetExpressionId(0, source);

    QDomDocument document;
    QDomElement section = document.createElement(QStringLiteral("PageToolManager"));
    document.appendChild(section);
    mTool->Save(section);
    const QDomNodeList instances = section.elementsByTagName(QStringLiteral("DigitalOutputInstance"));
    // The elements are taken by position below, so a wrong count has to end the test here.
    ASSERT_EQ(instances.size(), 2);
    const QDomElement first = instances.at(0).toElement();
    EXPECT_EQ(first.attribute(QStringLiteral("EUID")), mUniversal->GetEUID().toString());
    EXPECT_EQ(first.attribute(QStringLiteral("DigitalOutputVoltage")), QStringLiteral("5"));
    EXPECT_EQ(first.attribute(QStringLiteral("ExpansionPortName")), PanelOf(mUniversal)->GetButton()->text());
    // Rows are written in ascending order and those with nothing to keep are left out, so row 2
    // comes first and row 4 next.
    const QDomElement info = first.firstChildElement(QStringLiteral("DigitalOutputInfo"));
    EXPECT_EQ(info.attribute(QStringLiteral("DigitalOutputID")), QStringLiteral("2"));
    EXPECT_EQ(info.attribute(QStringLiteral("UseAuto")), QStringLiteral("TRUE"));
    EXPECT_EQ(info.attribute(QStringLiteral("UseOutputExpression")), QStringLiteral("FALSE"));
    // Without an expression the null id is written out in full; the attribute is not dropped.
    EXPECT_EQ(info.attribute(QStringLiteral("ExpressionDataSourceID")), QUuid().toString());
    const QDomElement expression = info.nextSiblingElement();
    EXPECT_EQ(expression.attribute(QStringLiteral("DigitalOutputID")), QStringLiteral("4"));
    EXPECT_EQ(expression.attribute(QStringLiteral("UseAuto")), QStringLiteral("FALSE"));
    EXPECT_EQ(expression.attribute(QStringLiteral("UseOutputExpression")), QStringLiteral("FALSE"));
    EXPECT_EQ(expression.attribute(QStringLiteral("ExpressionDataSourceID")), source.toString());
    // Row 5, which is in on mode, has no entry.
    EXPECT_TRUE(expression.nextSiblingElement().isNull());
    EXPECT_EQ(instances.at(1).toElement().attribute(QStringLiteral("EUID")), second->GetEUID().toString());
    EXPECT_EQ(
        instances.at(1).toElement().attribute(QStringLiteral("DigitalOutputVoltage")), QStringLiteral("3.3"));

    // Load fills panels that exist and does not create them, so both ports must be activated again
    // first.
    mTool->ResetTool();
    mUniversal->SetExpansionPortActive(true);
    second->SetExpansionPortActive(true);
    // An output on at a level of its own keeps it through the load.
    ASSERT_TRUE(mDigital[2]->SetEnabled(true));
    // 2.5 V is neither of the two voltages on offer, so a level written by the load could not go
    // unnoticed.
    mDigital[2]->SetDCVoltage(2.5);
    // Taken after the output was set up, so a difference can only come from the load.
    const auto registers = mSimulated->Registers();
    mTool->Load(section);
    EXPECT_EQ(mDigital[2]->GetDCVoltage(), 2.5);
    EXPECT_EQ(mSimulated->Registers(), registers);
    EXPECT_TRUE(Row(2)->IsAutomatic());
    EXPECT_EQ(Panel()->GetVoltageWidget()->GetVoltage(), 5.0);
    // Just one row per panel is automatic again, which also shows that neither instance was
    // applied to the other panel.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Row(i)->IsAutomatic(), i == 2) << i;
        EXPECT_EQ(ContentOf(second)->GetRows()[size_t(i)]->IsAutomatic(), i == 6) << i;
    }
    EXPECT_EQ(ContentOf(second)->GetVoltageWidget()->GetVoltage(), 3.3);
}

TEST_F(DigitalOutputPanelTest, StoredInstancesFromFilesLoadSafely)
{
    const QString own = mUniversal->GetEUID().toString();
    // mInstance continues an opened start tag: attributes, the closing bracket, then child
    // elements. The loop adds the end tag. mAutoRow is the one row expected to be automatic, or -1
    // for none.
    struct Case
    {
        const char* mName;
        QString mInstance;
        double mVoltage;
        int mAutoRow;
    };
    // 4.9995 counts as 5 V but 4.99 does not and gives 3.3 V. A missing or malformed EUID means
    // the first panel, while a well-formed one that no panel has means that nothing is loaded. An
    // id of 'x' or no id at all must not end up at row 0, although a failed number conversion in
    // Qt returns 0. The texts 'inf' and 'nan' convert without an error, so they need a check of
    // their own.
    const Case cases[] = {
        { "old file: the first panel",
            "DigitalOutputVoltage='4.9995'><DigitalOutputInfo DigitalOutputID='1' UseAuto='TRUE'/>", 5.0, 1 },
        { "near 5 is not 5", "DigitalOutputVoltage='4.99'>", 3.3, -1 },
        { "own EUID",
            QStringLiteral(
                "EUID='%1' DigitalOutputVoltage='5'><DigitalOutputInfo DigitalOutputID='7' UseAuto='1'/>")
                .arg(own),
            5.0, 7 },
        { "malformed EUID: the first panel", "EUID='nonsense' DigitalOutputVoltage='5'>", 5.0, -1 },
        { "no such panel",
            QStringLiteral(
                "EUID='%1' DigitalOutputVoltage='5'><DigitalOutputInfo DigitalOutputID='1' UseAuto='TRUE'/>")
                .arg(QUuid::createUuid().toString()),
            3.3, -1 },
        { "ids outside the rows",
            "DigitalOutputVoltage='5'><DigitalOutputInfo DigitalOutputID='8' "
            "UseAuto='TRUE'/><DigitalOutputInfo "
            "DigitalOutputID='-1' UseAuto='TRUE'/><DigitalOutputInfo DigitalOutputID='x' "
            "UseAuto='TRUE'/><DigitalOutputInfo UseAuto='TRUE'/>",
            5.0, -1 },
        { "infinite voltage", "DigitalOutputVoltage='inf'>", 3.3, -1 },
        { "not a number", "DigitalOutputVoltage='nan'>", 3.3, -1 },
        { "no voltage", ">", 3.3, -1 },
        { "malformed source",
            "DigitalOutputVoltage='5'><DigitalOutputInfo DigitalOutputID='3' UseOutputExpression='TRUE' "
            "ExpressionDataSourceID='{bad'/>",
            5.0, -1 },
    };
    for (const Case& c : cases) {
        // Each case gets a new panel, or the voltage and modes of the case before could pass for
        // loaded ones.
        mTool->ClearOutputRows();
        mUniversal->SetExpansionPortActive(true);
        QDomDocument document;
        const QDomElement section = Section(document,
            QStringLiteral("<PageToolManager><DigitalOutputInstance ") + c.mInstance
                + QStringLiteral("</DigitalOutputInstance></PageToolManager>"));
        // A copied QDomElement refers to the same node, so this non-const handle still stands for
        // the parsed section.
        QDomElement element = section;
        mTool->Load(element);
        EXPECT_EQ(Panel()->GetVoltageWidget()->GetVoltage(), c.mVoltage) << c.mName;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Row(i)->IsAutomatic(), i == c.mAutoRow) << c.mName << " row " << i;
        // Row 3 is the one with the malformed source: it asks for an expression but must stay in
        // off mode.
        EXPECT_EQ(Row(3)->GetOutputMode(), 0) << c.mName;
    }
}

} // namespace
