/*
 * Drives a StartStopConditionWidget through its menus, number edits and slots and checks what
 * arrives at three places: the ZStartStopCondition, the owner panel and the main undo stack. The
 * fixture helpers trigger the same menu actions and key strokes a user would, so a choice becomes
 * an undo command and Undo() and Redo() can walk it back and forth. Calculations and typed data
 * come from the shared repository, whose deletions and restores the widget has to follow. A second
 * fixture builds hardware with a real output, because the commands' hold on an asset can be
 * counted only there.
 */
#include "tests/CrossPlatform/outputs/ExpressionWidgetFixture.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include "CrossPlatform/outputs/IConditionWidgetOwner.h"
#include "CrossPlatform/outputs/StartStopConditionTypeChangedCommand.h"
#include "CrossPlatform/outputs/StartStopConditionWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartStopCondition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "hardware/manager/IHardwareAsset.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IOutput.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The panel side of a condition widget: its automatic-use flag and its output.
class RecordingConditionOwner : public IConditionWidgetOwner
{
public:
    // The name ends up in the command texts, as in "Change Stop Condition of Fan".
    QString GetOwnerName() override { return QStringLiteral("Fan"); }
    bool AllowsConditions() override { return mAllows; }
    bool UsesAuto() override { return mUsesAuto; }
    // The calls are counted besides the value kept, so that a test can tell a call that repeats
    // the current value from no call at all.
    void SetUsesAuto(bool use) override
    {
        mUsesAuto = use;
        ++mAutoCalls;
    }
    // Null unless a fixture sets it: the tests of ConditionWidgetTest run without an output, those
    // of ConditionUseTest with one from a hardware interface.
    Korvel::IOutput* GetOutput() override { return mOutput; }

    bool mAllows = true;
    bool mUsesAuto = false;
    int mAutoCalls = 0;
    Korvel::IOutput* mOutput = nullptr;
};

// Menu entries are found by the data they carry, not by their text: the type and comparison menus
// carry int numbers, the measurement menu carries ids as strings. The first match wins, and
// without one the result is null.
QAction* ActionWithData(QMenu* menu, const QVariant& data)
{
    for (QAction* action : menu->actions()) {
        if (action->data() == data)
            return action;
    }
    return nullptr;
}

// The name is the object name of the row's tool button. The result is null without such a button
// or when it has no menu; ChooseType and ChooseComparison use it directly and so need both to
// exist.
QMenu* MenuOfRow(StartStopConditionWidget& widget, const char* name)
{
    auto* button = widget.findChild<QToolButton*>(QString::fromLatin1(name));
    return button ? button->menu() : nullptr;
}

// The owner is a member of the fixture, so it outlives the widgets that the test bodies create on
// their stack with a pointer to it.
class ConditionWidgetTest : public ExpressionWidgetTest
{
protected:
    void ChooseType(StartStopConditionWidget& widget, int type)
    {
        ActionWithData(MenuOfRow(widget, "ConditionTypeButton"), type)->trigger();
    }
    void ChooseMeasurement(StartStopConditionWidget& widget, const QUuid& id)
    {
        QMenu* menu = widget.GetMeasurementMenu();
        // No menu is really opened here. Emitting the signal by name stands for the opening, so
        // that entries which are filled in at that moment exist before the search below.
        QMetaObject::invokeMethod(menu, "aboutToShow");
        QAction* action = ActionWithData(menu, id.toString());
        // A failed assertion leaves only this helper, not the calling test, which goes on with its
        // own expectations. The number of entries in the message tells an empty menu from one that
        // lacks just this id.
        ASSERT_NE(action, nullptr) << "the menu lists " << menu->actions().size() << " entries";
        action->trigger();
    }
    void ChooseComparison(StartStopConditionWidget& widget, int comparison)
    {
        ActionWithData(MenuOfRow(widget, "ConditionComparisonButton"), comparison)->trigger();
    }
    // keyClicks sends one key per character, so the edit reports a change after each of them. The
    // tests that count undo steps depend on this; setting the whole text at once would not show
    // the steps in between.
    static void Type(ZNumberEdit* edit, const QString& text)
    {
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    // Puts the visibility of rows 0 to 4 into one string, a digit per row: type, measurement,
    // comparison, value, delay. "11110" is thus a complete measurement condition with the delay
    // row hidden, and "10001" a time condition.
    static QString Rows(const StartStopConditionWidget& widget)
    {
        QString rows;
        for (int row = 0; row <= 4; ++row)
            rows += widget.IsRowShown(row) ? QLatin1Char('1') : QLatin1Char('0');
        return rows;
    }

    RecordingConditionOwner mOwner;
};

// Type 0 shows the type row alone, type 1 adds the measurement rows and type 2 the delay row. Type
// 1 by itself is not yet a condition: HoldsCondition turns true only with a chosen measurement.
TEST_F(ConditionWidgetTest, RowsFollowTheTypeAndTheChosenMeasurement)
{
    // Entered before the widget is used, so that the measurement menu has a calculation to offer.
    const QUuid a = Enter(QStringLiteral("a = 2"));
    StartStopConditionWidget widget(true, false, &mOwner, nullptr);
    EXPECT_EQ(widget.GetConditionType(), 0);
    EXPECT_EQ(Rows(widget), QStringLiteral("10000"));
    EXPECT_FALSE(widget.HoldsCondition());

    ChooseType(widget, 1);
    EXPECT_EQ(Rows(widget), QStringLiteral("11000")) << "no comparison nor value before a measurement";
    EXPECT_FALSE(widget.HoldsCondition());
    EXPECT_EQ(widget.GetButtonText(1), QStringLiteral("None"));
    ChooseMeasurement(widget, a);
    EXPECT_EQ(Rows(widget), QStringLiteral("11110"));
    EXPECT_TRUE(widget.HoldsCondition());
    EXPECT_FALSE(widget.GetButtonText(1).isEmpty());

    // The measurement rows go although a measurement is still chosen: here the type decides, not
    // what was picked before.
    ChooseType(widget, 2);
    EXPECT_EQ(Rows(widget), QStringLiteral("10001"));
    EXPECT_TRUE(widget.IsTimeCondition());
    ChooseType(widget, 0);
    EXPECT_EQ(Rows(widget), QStringLiteral("10000"));
}

// The four keys pass through the texts "1", "12", "12." and "12.5", which read as 1, 12, 12 and
// 12.5. The third key pushes a step of its own even though the value stays at 12.
TEST_F(ConditionWidgetTest, EveryTypedCharacterOfTheDelayIsItsOwnUndoStep)
{
    // The first argument makes this a widget for the stop condition, which is why the command text
    // below says "Stop".
    StartStopConditionWidget widget(false, false, &mOwner, nullptr);
    ChooseType(widget, 2);
    // Counted after the type was chosen, so that the type command is left out. Clearing the edit
    // adds no step either: the count below grows by the four keys alone.
    const int before = MainStack()->count();
    widget.GetTimeEdit()->clear();
    Type(widget.GetTimeEdit(), QStringLiteral("12.5"));
    ASSERT_EQ(MainStack()->count(), before + 4);
    EXPECT_DOUBLE_EQ(widget.GetTimeValue(), 12.5);
    EXPECT_EQ(widget.GetTimeEdit()->text(), QStringLiteral("12.5")) << "the push leaves the text as typed";
    EXPECT_EQ(Top()->id(), 81);
    EXPECT_EQ(Top()->text(), QStringLiteral("Change Stop Condition of Fan"));

    // The steps are undone from the last key backwards: "12." and "12" both read as 12, then "1"
    // is left.
    for (double expected : { 12.0, 12.0, 1.0 }) {
        Undo();
        EXPECT_DOUBLE_EQ(widget.GetTimeValue(), expected);
    }
    // The fourth undo takes back the first key and ends at the 0 from before the typing; one redo
    // brings back only that key.
    Undo();
    EXPECT_DOUBLE_EQ(widget.GetTimeValue(), 0.0);
    Redo();
    EXPECT_DOUBLE_EQ(widget.GetTimeValue(), 1.0);
}

// Longer delays would overflow the millisecond timers that run them.
TEST_F(ConditionWidgetTest, ATypedDelayIsHeldAtOneDay)
{
    StartStopConditionWidget widget(true, false, &mOwner, nullptr);
    ChooseType(widget, 2);
    // The slot gets the text directly, as if 1e300 had been typed. SetTimeValue below is the
    // second way in, and it is checked on the edit itself, so the limit has to hold for both.
    QMetaObject::invokeMethod(&widget, "SlotOnTimeValueEdited", Q_ARG(QString, QStringLiteral("1e300")));
    EXPECT_DOUBLE_EQ(widget.GetTimeValue(), StartStopConditionWidget::LargestTime);
    widget.SetTimeValue(1e9);
    EXPECT_DOUBLE_EQ(widget.GetTimeEdit()->GetLineEditValue(), StartStopConditionWidget::LargestTime);
}

// One condition object goes back and forth through WriteToCondition and ReadFromCondition. The
// type decides what is written: type 0 clears the active flag alone, type 2 replaces the source by
// the repository's timer.
TEST_F(ConditionWidgetTest, WritesAndReadsConditions)
{
    // A condition takes measurements only.
    const QUuid a = mRepository->CreateUserEnteredData(QStringLiteral("Typed"), 0, 0, 0).GetEUID();
    StartStopConditionWidget widget(true, false, &mOwner, nullptr);
    // The condition is filled with values that differ from one another, so that the write with
    // type 0 can be seen to leave the source, behaviour and threshold as they were.
    ZStartStopCondition condition(true);
    condition.SetDataSourceId(a);
    condition.SetBehavior(4);
    condition.SetThreshold(ZPhysicalQuantity(3.5, 0));
    condition.SetActive(true);
    widget.WriteToCondition(condition);
    EXPECT_FALSE(condition.GetActive()) << "type 0 only deactivates";
    EXPECT_EQ(condition.GetDataSourceId(), a);
    EXPECT_EQ(condition.GetBehavior(), 4);
    EXPECT_DOUBLE_EQ(condition.GetThreshold().GetValue(), 3.5);

    // The spy starts before the reading: taking over a condition must not be announced as a change
    // made in the widget.
    QSignalSpy changed(&widget, &StartStopConditionWidget::ConditionChanged);
    // The write above switched the condition off; it has to be active again to be read as a
    // measurement condition of type 1.
    condition.SetActive(true);
    widget.ReadFromCondition(condition);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(widget.GetConditionType(), 1);
    EXPECT_EQ(widget.GetMeasurement(), a);
    EXPECT_EQ(widget.GetButtonText(2), QStringLiteral("Is Above"));
    EXPECT_DOUBLE_EQ(widget.GetMeasurementValue(), 3.5);

    // The behaviour stored in the condition, the comparison number the widget makes of it, and the
    // text its button then shows.
    struct Case
    {
        int behaviour;
        int comparison;
        QString text;
    };
    // Behaviour 0 is read as comparison 2, "Rises Above". 1 and 6 keep their numbers but leave the
    // button without text, and 5 is "Is Below". The threshold of 3.5 survives each reading.
    for (const Case& c : { Case { 0, 2, QStringLiteral("Rises Above") }, Case { 1, 1, QString() },
             Case { 6, 6, QString() }, Case { 5, 5, QStringLiteral("Is Below") } }) {
        condition.SetBehavior(c.behaviour);
        widget.ReadFromCondition(condition);
        EXPECT_EQ(widget.GetComparison(), c.comparison) << c.behaviour;
        EXPECT_EQ(widget.GetButtonText(2), c.text) << c.behaviour;
        EXPECT_DOUBLE_EQ(widget.GetMeasurementValue(), 3.5) << c.behaviour;
    }

    // A delay is stored as a condition on the repository's timer. The widget still holds
    // comparison 5 from the last case, yet behaviour 2 is written with the delay of 2.0 as
    // threshold, and reading that back gives a time condition again.
    const QUuid timer = mRepository->GetTimer()->GetEUID();
    ChooseType(widget, 2);
    widget.SetTimeValue(2.0);
    widget.WriteToCondition(condition);
    EXPECT_TRUE(condition.GetActive());
    EXPECT_EQ(condition.GetDataSourceId(), timer);
    EXPECT_EQ(condition.GetBehavior(), 2);
    EXPECT_DOUBLE_EQ(condition.GetThreshold().GetValue(), 2.0);
    widget.ReadFromCondition(condition);
    EXPECT_TRUE(widget.IsTimeCondition());
    EXPECT_DOUBLE_EQ(widget.GetTimeValue(), 2.0);
}

// When a followed calculation is deleted, the widget drops it but keeps a memento with its
// comparison and value. The mementos act as a stack: only the one added last can be restored, and
// restoring removes it.
TEST_F(ConditionWidgetTest, ADeletedCalculationIsForgottenAndComesBackWithItsUndo)
{
    const QUuid a = Enter(QStringLiteral("a = 2"));
    const QUuid b = Enter(QStringLiteral("b = 3"));
    StartStopConditionWidget widget(true, false, &mOwner, nullptr);
    ChooseType(widget, 1);
    ChooseMeasurement(widget, a);
    // Comparison 3 with 7.25 here and 5 with -1.0 for b differ on purpose, so that the restores
    // below show which memento was used.
    ChooseComparison(widget, 3);
    widget.SetMeasurementValue(7.25);

    ASSERT_TRUE(mRepository->DeleteDataSource(a, true));
    // Without its measurement the widget is back to the state right after choosing type 1: "None"
    // on the button and no comparison or value row.
    EXPECT_TRUE(widget.GetMeasurement().isNull());
    EXPECT_EQ(widget.GetButtonText(1), QStringLiteral("None"));
    EXPECT_EQ(Rows(widget), QStringLiteral("11000"));
    ChooseMeasurement(widget, b);
    ChooseComparison(widget, 5);
    widget.SetMeasurementValue(-1.0);
    ASSERT_TRUE(mRepository->DeleteDataSource(b, true));
    ASSERT_EQ(widget.GetMementos().GetMementos().size(), 2u);

    // Only the newest memento is compared: a out of turn restores nothing.
    ASSERT_TRUE(mRepository->UndeleteDataSource(a));
    EXPECT_TRUE(widget.GetMeasurement().isNull());
    // Deleted again so that it can come back in its turn. The widget does not follow a at this
    // point, so no third memento is made: two restores are enough to empty the list at the end.
    ASSERT_TRUE(mRepository->DeleteDataSource(a, true));

    ASSERT_TRUE(mRepository->UndeleteDataSource(b));
    EXPECT_EQ(widget.GetMeasurement(), b);
    EXPECT_EQ(widget.GetComparison(), 5);
    EXPECT_DOUBLE_EQ(widget.GetMeasurementValue(), -1.0);
    // The memento of a is the newest now. Its restore takes the widget over from b, although b
    // exists and was being followed.
    ASSERT_TRUE(mRepository->UndeleteDataSource(a));
    EXPECT_EQ(widget.GetMeasurement(), a);
    EXPECT_EQ(widget.GetComparison(), 3);
    EXPECT_DOUBLE_EQ(widget.GetMeasurementValue(), 7.25);
    EXPECT_EQ(Rows(widget), QStringLiteral("11110"));
    EXPECT_TRUE(widget.GetMementos().GetMementos().empty());
}

// The counterpart to the calculations: a source made by CreateUserEnteredData keeps its id in the
// widget after its deletion, and no memento is needed to get it back.
TEST_F(ConditionWidgetTest, AMeasuredSourcesDeletionLeavesTheChoice)
{
    const QUuid typed = mRepository->CreateUserEnteredData(QStringLiteral("Typed"), 0, 0, 0).GetEUID();
    ASSERT_FALSE(typed.isNull());
    StartStopConditionWidget widget(true, false, &mOwner, nullptr);
    ChooseType(widget, 1);
    widget.SetMeasurement(typed);
    ASSERT_TRUE(mRepository->DeleteDataSource(typed, true));
    EXPECT_EQ(widget.GetMeasurement(), typed);
    EXPECT_TRUE(widget.GetMementos().GetMementos().empty());
}

// One command carries both the type and the panel's automatic flag, so a single undo or redo moves
// the two together.
TEST_F(ConditionWidgetTest, AConditionTypeSwitchesThePanelToAutomaticUse)
{
    StartStopConditionWidget widget(true, false, &mOwner, nullptr);
    ChooseType(widget, 1);
    EXPECT_TRUE(mOwner.mUsesAuto);
    EXPECT_EQ(Top()->id(), StartStopConditionTypeChangedCommand::CommandId);
    Undo();
    EXPECT_EQ(widget.GetConditionType(), 0);
    EXPECT_FALSE(mOwner.mUsesAuto);
    Redo();
    EXPECT_EQ(widget.GetConditionType(), 1);
    EXPECT_TRUE(mOwner.mUsesAuto);

    // Neither type 0 nor a panel that already uses auto, nor one without conditions, touches the flag.
    const int calls = mOwner.mAutoCalls;
    // Type 0 leaves the flag on. Type 2 then finds it on already, so its command does not set it,
    // and undoing that command must not clear it either.
    ChooseType(widget, 0);
    ChooseType(widget, 2);
    Undo();
    // Now the flag is off and would be set by type 1, but the owner allows no conditions, so the
    // number of calls stays the same.
    mOwner.mUsesAuto = false;
    mOwner.mAllows = false;
    ChooseType(widget, 1);
    EXPECT_EQ(mOwner.mAutoCalls, calls);
}

// Typing "45" gives the values 4 and 45 in two commands. Both have id 80 and still do not merge,
// so one undo ends at 4 and not at the value before the typing.
TEST_F(ConditionWidgetTest, TwoValueEditsStaySeparateSteps)
{
    const QUuid a = Enter(QStringLiteral("a = 2"));
    StartStopConditionWidget widget(true, false, &mOwner, nullptr);
    ChooseType(widget, 1);
    ChooseMeasurement(widget, a);
    const int before = MainStack()->count();
    Type(widget.GetValueEdit(), QStringLiteral("45"));
    ASSERT_EQ(MainStack()->count(), before + 2);
    EXPECT_EQ(MainStack()->command(before)->id(), 80);
    EXPECT_EQ(Top()->id(), 80);
    Undo();
    EXPECT_DOUBLE_EQ(widget.GetMeasurementValue(), 4.0);
    // The undo also rewrites the text of the edit, not just the value behind it.
    EXPECT_EQ(widget.GetValueEdit()->text(), QStringLiteral("4"));
}

// A command refers to its output's hardware asset while it exists.
class ConditionUseTest : public StarterCatalogFixture
{
protected:
    // The order matters: the base fixture first, then the hardware and its interface, from which
    // the output is taken, and the undo stack last.
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before anything is built on top of it.
        if (HasFatalFailure())
            return;
        OrvikHardware& hub = CreateHardware();
        auto* iface = new RQ940Interface(RQ940Interface::RQ940Type);
        hub.AppendInterface(iface);
        // An interface without outputs ends the set-up here, since first() needs a list that is
        // not empty.
        ASSERT_FALSE(iface->GetOutputs().isEmpty());
        mOwner.mOutput = iface->GetOutputs().first();
        ASSERT_NE(mOwner.mOutput->GetAsset(), nullptr);
        ZUndoStack::Initialize(true);
    }
    // The stack goes first, while the output is still there: its commands may hold uses of the
    // output's asset.
    void TearDown() override
    {
        ZUndoStack::DestroyInstance();
        StarterCatalogFixture::TearDown();
    }
    // Needs the output and its asset, both of which SetUp has checked.
    int Uses() const { return mOwner.mOutput->GetAsset()->GetUseCount(); }

    RecordingConditionOwner mOwner;
};

TEST_F(ConditionUseTest, ACommandHoldsAUseOfTheOutput)
{
    StartStopConditionWidget widget(true, false, &mOwner, nullptr);
    // Taken with the widget already in place, so that uses of its own would not be mistaken for
    // those of the command.
    const int before = Uses();
    widget.findChild<QToolButton*>(QStringLiteral("ConditionTypeButton"))->menu()->actions().at(2)->trigger();
    // How many uses a command takes is left open, but clearing the stack, which deletes the
    // commands, must bring the count back to exactly where it was.
    EXPECT_GE(Uses(), before + 1);
    ZUndoStack::Instance()->Clear();
    EXPECT_EQ(Uses(), before);
}

} // namespace
