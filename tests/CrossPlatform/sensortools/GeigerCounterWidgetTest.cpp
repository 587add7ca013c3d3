/*
 * Drives the Geiger counter widget through its controls and compares four results: the stored
 * settings, what is displayed, the undo steps and the commands received by the simulated counter.
 * Most tests connect a counter, make the tool, choose a profile and call Sent once to discard the
 * commands so far. Profile 1 works with the fixed voltage and profile 2 with the sweep from an
 * initial to a final voltage. The last test goes through saving and loading XML instead of the
 * controls.
 */
#include "tests/CrossPlatform/sensortools/GeigerCounterFixture.h"

#include "framework/core/settings/ZSettings.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "hardware/measurements/IMeasurement.h"

#include <QCheckBox>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Both names begin with the model name that SetUp registers for device 1064.
const QString FirstName = QStringLiteral("NimboGM 300-064");
const QString SecondName = QStringLiteral("NimboGM 300-065");

TEST_F(GeigerCounterFixture, FixedVoltageAtPosition39IsStoredUnroundedShownRoundedAndSentWhole)
{
    Counter counter = AddCounter(FirstName);
    GeigerCounterWidget& widget = MakeTool();
    // The tool selects a counter that was connected before it was made.
    ASSERT_EQ(widget.GetSelectedEUID(), counter.mSensor->GetEUID());
    EXPECT_FALSE(mTool->GetWidget()->isHidden());
    ChooseProfile(widget, 1);
    Sent(counter);

    // The profile's default is position 39 already.
    widget.GetScroller(GeigerCounterWidget::FixedVoltage)->GetScrollBar()->setValue(38);
    Sent(counter);
    // A scroll bar signals only a changed value, so the detour over 38 is what makes this call
    // count.
    widget.GetScroller(GeigerCounterWidget::FixedVoltage)->GetScrollBar()->setValue(39);
    // One value appears in three forms: 500.58 is stored, 501 is displayed and 500 is sent.
    EXPECT_DOUBLE_EQ(widget.GetSettings(counter.mSensor->GetEUID()).DCValue, 500.58);
    EXPECT_TRUE(
        widget.GetScroller(GeigerCounterWidget::FixedVoltage)->GetValueLabel()->text().startsWith("501 "));
    // 500 is 0x01f4 and goes low byte first as f4 01. A fixed voltage fills both places of the
    // pair, so it appears twice.
    EXPECT_EQ(Sent(counter), QStringList { "CUSTOM_CMD 01 f4 01 f4 01" });
}

TEST_F(GeigerCounterFixture, ADragAgainstASilentCounterNeitherStallsNorLosesItsLastValue)
{
    Counter counter = AddCounter(FirstName);
    GeigerCounterWidget& widget = MakeTool();
    ChooseProfile(widget, 1);
    Sent(counter);
    // Taken after the profile choice, which is an undo step of its own.
    const int base = UndoStack()->count();
    counter.mDevice->SetSilent(OrvikBLEProtocol::CUSTOM_CMD, true);
    QScrollBar* bar = widget.GetScroller(GeigerCounterWidget::FixedVoltage)->GetScrollBar();
    QElapsedTimer drag;
    drag.start();
    // The bar stands at 39, so the first pass moves it to 0 and all 64 passes change the value.
    for (int p = 0; p <= ScrollBabel::LastPosition; ++p)
        bar->setValue(p);
    // Each unanswered exchange waits a second: 64 of them in turn would hold the drag a minute.
    EXPECT_LT(drag.elapsed(), 1000);
    // The exchange under way waits out its answer; the newest pair goes next and is answered.
    counter.mDevice->SetSilent(OrvikBLEProtocol::CUSTOM_CMD, false);
    // The unanswered exchange has to run out first, so this wait is given ten seconds before Sent
    // applies its own limit.
    ASSERT_TRUE(
        QTest::qWaitFor([&counter] { return !counter.mInterface->IsSendingGeigerVoltages(); }, 10000));
    const QStringList sent = Sent(counter);
    ASSERT_FALSE(sent.isEmpty());
    // Far fewer commands than the 64 changes show that a newer pair replaces one still waiting.
    EXPECT_LE(sent.size(), 3);
    // The last position stands for 697.86 volts, sent as 697, which is 0x02b9 or b9 02.
    EXPECT_EQ(sent.last(), QStringLiteral("CUSTOM_CMD 01 b9 02 b9 02"));
    // The whole drag merges into a single undo step.
    EXPECT_EQ(UndoStack()->count(), base + 1);
}

TEST_F(GeigerCounterFixture, ADragAgainstACounterThatAnswersLateEndsOnItsLastValue)
{
    Counter counter = AddCounter(FirstName);
    GeigerCounterWidget& widget = MakeTool();
    ChooseProfile(widget, 1);
    Sent(counter);
    counter.mDevice->SetAnswerDelay(OrvikBLEProtocol::CUSTOM_CMD, 20);
    QScrollBar* bar = widget.GetScroller(GeigerCounterWidget::FixedVoltage)->GetScrollBar();
    QElapsedTimer drag;
    drag.start();
    for (int p = 0; p <= ScrollBabel::LastPosition; ++p)
        bar->setValue(p);
    // Waiting out each answer in turn would take 64 x 20 ms.
    EXPECT_LT(drag.elapsed(), 64 * 20);
    const QStringList sent = Sent(counter);
    ASSERT_FALSE(sent.isEmpty());
    // How many pairs get through depends on timing, so only the upper bound and the last command
    // are fixed.
    EXPECT_LT(sent.size(), 64);
    EXPECT_EQ(sent.last(), QStringLiteral("CUSTOM_CMD 01 b9 02 b9 02"));
}

TEST_F(GeigerCounterFixture, ChoosingTheSweepWithRecordOnceAsksAndUndoGivesRecordOnceBack)
{
    Counter counter = AddCounter(FirstName);
    GeigerCounterWidget& widget = MakeTool();
    // Record once makes the hub watch this measurement, so the watched id shows whether the option
    // is really in force.
    const QUuid counts = counter.mSensor->FindMeasurement(0)->GetEUID();
    widget.GetRecordOnceBox()->setChecked(true);
    ASSERT_EQ(Hub().GetWatchedMeasurement(), counts);

    // Cancel abandons the choice.
    mAsker.Answer(QStringLiteral("GeigerCounterSweepRecordOnce"), ZAskButton::Cancel);
    ChooseProfile(widget, 2);
    EXPECT_EQ(widget.GetCurrentProfile(), 0);
    // The one step is the tick in the record once box; the cancelled choice adds none.
    EXPECT_EQ(UndoStack()->count(), 1);

    mAsker.Answer(QStringLiteral("GeigerCounterSweepRecordOnce"), ZAskButton::Ok);
    ChooseProfile(widget, 2);
    // The cancelled question counts as well, so a second request proves that the widget asked
    // again.
    EXPECT_EQ(mAsker.RequestsOf(QStringLiteral("GeigerCounterSweepRecordOnce")).size(), 2);
    EXPECT_EQ(widget.GetCurrentProfile(), 2);
    // The sweep excludes record once: the box is cleared and disabled, and the hub stops watching.
    EXPECT_FALSE(widget.GetRecordOnceBox()->isChecked());
    EXPECT_FALSE(widget.GetRecordOnceBox()->isEnabled());
    EXPECT_TRUE(Hub().GetWatchedMeasurement().isNull());
    EXPECT_FALSE(widget.GetStopBox()->isHidden());

    // A single undo restores the profile and record once together, so both changes must belong to
    // one step.
    UndoStack()->undo();
    EXPECT_EQ(widget.GetCurrentProfile(), 0);
    EXPECT_TRUE(widget.GetRecordOnceBox()->isChecked());
    EXPECT_TRUE(widget.GetRecordOnceBox()->isEnabled());
    EXPECT_TRUE(widget.GetSettings(counter.mSensor->GetEUID()).Record1Interval);
    EXPECT_EQ(Hub().GetWatchedMeasurement(), counts);
}

TEST_F(GeigerCounterFixture, DragsMergePerVoltageAndSensorOnly)
{
    Counter first = AddCounter(FirstName);
    Counter second = AddCounter(SecondName);
    GeigerCounterWidget& widget = MakeTool();
    ChooseProfile(widget, 2);
    const int base = UndoStack()->count();
    QScrollBar* initial = widget.GetScroller(GeigerCounterWidget::InitialVoltage)->GetScrollBar();
    QScrollBar* final = widget.GetScroller(GeigerCounterWidget::FinalVoltage)->GetScrollBar();
    for (int p = 1; p <= 5; ++p)
        initial->setValue(p);
    for (int p = 62; p >= 60; --p)
        final->setValue(p);
    for (int p = 6; p <= 8; ++p)
        initial->setValue(p);
    // The three steps are initial 1 to 5, final 62 to 60 and initial 6 to 8. The last drag cannot
    // join the first because the final voltage's step lies between them.
    EXPECT_EQ(UndoStack()->count(), base + 3);

    // The same voltage of the other sensor is a step of its own.
    widget.OnSensorSelected(second.mSensor->GetEUID());
    widget.GetScroller(GeigerCounterWidget::InitialVoltage)->GetScrollBar()->setValue(20);
    EXPECT_EQ(UndoStack()->count(), base + 4);

    // Undo selects the first sensor again and takes the last drag back to the value before it.
    UndoStack()->undo();
    // The first undo takes back the other counter's change. This one removes the drag from 6 to 8
    // as a whole and lands on 5, where the earlier drag ended, not on 7.
    UndoStack()->undo();
    EXPECT_EQ(widget.GetSelectedEUID(), first.mSensor->GetEUID());
    EXPECT_DOUBLE_EQ(widget.GetSettings(first.mSensor->GetEUID()).InitValue, ScrollBabel::VoltsAt(5));
    // Both counters share the same scroll bars, so the bar must follow the selection back as well.
    EXPECT_EQ(initial->value(), 5);
}

TEST_F(GeigerCounterFixture, TheBeeperSwitchedOnTheCounterUpdatesTheRecordWithoutAnUndoStep)
{
    Counter counter = AddCounter(FirstName);
    GeigerCounterWidget& widget = MakeTool();
    const QUuid euid = counter.mSensor->GetEUID();
    const int base = UndoStack()->count();
    // The order matters: 2 switches the beeper off, 1 switches it on, and 7 must then find it
    // still on. The loop also leaves it on for the user's switch below.
    for (const auto& [code, on] : { std::pair<int, bool> { 2, false }, { 1, true }, { 7, true } }) {
        SCOPED_TRACE(code);
        counter.mDevice->ReportEvent(OrvikBLEProtocol::GMEvent, QByteArray(1, char(code)));
        // The report has to arrive before the interface is polled, and the widget is checked only
        // after both.
        SettleDevices();
        counter.mInterface->PollForConnections();
        EXPECT_EQ(widget.GetBeepsBox()->isChecked(), on);
        EXPECT_EQ(widget.GetSettings(euid).BeepsEnabled, on);
    }
    EXPECT_EQ(UndoStack()->count(), base);

    // The user's switch is a step, and its undo switches the counter back.
    Sent(counter);
    // The box is ticked at this point, so clearing it is a real change and sends a command.
    widget.GetBeepsBox()->setChecked(false);
    UndoStack()->undo();
    EXPECT_TRUE(widget.GetSettings(euid).BeepsEnabled);
    // The order is part of the check: 00 comes from the user's switch and 01 from its undo.
    EXPECT_EQ(Sent(counter), (QStringList { "CUSTOM_CMD 02 00", "CUSTOM_CMD 02 01" }));
}

TEST_F(GeigerCounterFixture, WithoutAnInterfaceChangesUpdateRecordsAndControlsAndSendNothing)
{
    Counter counter = AddCounter(FirstName);
    GeigerCounterWidget& widget = MakeTool();
    const QUuid euid = counter.mSensor->GetEUID();
    // A sensor the hub does not know has no interface.
    const QUuid absent = QUuid::createUuid();
    widget.OnSensorSelected(absent);
    // Whatever making the tool and selecting the sensor sent is discarded, so the empty list below
    // covers only the changes.
    Sent(counter);
    ChooseProfile(widget, 1);
    widget.GetScroller(GeigerCounterWidget::FixedVoltage)->GetScrollBar()->setValue(10);
    widget.GetBeepsBox()->setChecked(false);
    EXPECT_EQ(widget.GetSettings(absent).Mode, 1);
    EXPECT_DOUBLE_EQ(widget.GetSettings(absent).DCValue, ScrollBabel::VoltsAt(10));
    EXPECT_FALSE(widget.GetSettings(absent).BeepsEnabled);
    EXPECT_EQ(Sent(counter), QStringList());
    // The connected counter keeps its own record, untouched by changes made under the other id.
    EXPECT_EQ(widget.GetSettings(euid).Mode, 0);
}

TEST_F(GeigerCounterFixture, ThePickerNamesOneOrTwoCountersAndFollowsTheirRemoval)
{
    Counter first = AddCounter(FirstName);
    GeigerCounterWidget& widget = MakeTool();
    // A single counter appears under its plain name; with two, the menu uses the qualified names.
    EXPECT_EQ(widget.GetPickerButton()->text(), first.mSensor->GetName());
    Counter second = AddCounter(SecondName);
    ASSERT_EQ(widget.GetSensorMenu()->actions().size(), 2);
    EXPECT_EQ(widget.GetSensorMenu()->actions().at(0)->text(), first.mSensor->GetQualifiedName());
    EXPECT_EQ(widget.GetSensorMenu()->actions().at(1)->text(), second.mSensor->GetQualifiedName());
    // A newly connected counter does not take over the selection.
    EXPECT_EQ(widget.GetSelectedEUID(), first.mSensor->GetEUID());

    // Removing the counter that is not selected still selects the first remaining one.
    widget.OnSensorSelected(second.mSensor->GetEUID());
    ASSERT_TRUE(Hub().RemoveSensor(first.mSensor, false, nullptr));
    EXPECT_EQ(widget.GetSelectedEUID(), second.mSensor->GetEUID());
    ASSERT_EQ(widget.GetSensorMenu()->actions().size(), 1);

    // With the last counter gone, the tool shows its disabled label, and the menu, the selection
    // and the button text are empty.
    ASSERT_TRUE(Hub().RemoveSensor(second.mSensor, false, nullptr));
    EXPECT_FALSE(mTool->GetDisabledLabel()->isHidden());
    EXPECT_TRUE(widget.GetSensorMenu()->actions().isEmpty());
    EXPECT_TRUE(widget.GetSelectedEUID().isNull());
    EXPECT_TRUE(widget.GetPickerButton()->text().isEmpty());
}

QString Saved(GeigerCounterTool& tool)
{
    QDomDocument document;
    QDomElement section = document.createElement(QStringLiteral("PageToolManager"));
    document.appendChild(section);
    tool.Save(section);
    // An indent of -1 leaves out line breaks and spaces, so the text can be compared exactly.
    return document.toString(-1);
}

void LoadInto(GeigerCounterTool& tool, const QString& items, const QUuid& selected)
{
    QDomDocument document;
    // A failed ASSERT leaves only this function; the calling test carries on. Both arguments are
    // filled in one pass, so a percent sign inside items is not taken for a marker.
    ASSERT_TRUE(
        document.setContent(QStringLiteral("<PageToolManager><GMCounter SelectedEUID='%1'>%2</GMCounter>"
                                           "</PageToolManager>")
                                .arg(selected.toString(), items)));
    QDomElement section = document.documentElement();
    tool.Load(section);
}

TEST_F(GeigerCounterFixture, SavedCountersLoadWithSoundValues)
{
    Counter first = AddCounter(FirstName);
    Counter second = AddCounter(SecondName);
    GeigerCounterWidget& widget = MakeTool();
    // With the null id selected and the settings cleared, the saved element has no items.
    widget.OnSensorSelected(QUuid());
    mTool->ClearSettings();
    EXPECT_EQ(Saved(*mTool).toStdString(),
        std::string("<PageToolManager><GMCounter SelectedEUID=\"{00000000-0000-0000-0000-000000000000}\"/>"
                    "</PageToolManager>"));

    const QUuid one = first.mSensor->GetEUID();
    const QUuid two = second.mSensor->GetEUID();
    struct Case
    {
        const char* mName;
        QString mAttributes;
        int mMode;
        bool mBeeps;
    };
    // The preference is set to false, the opposite of the attribute in the other cases, so the
    // last result can come only from here.
    ZSettings().setValue(QStringLiteral("GeigerCounterBeepEnabled"), false);
    // A mode outside the profiles or not a number becomes 0, while the other attributes of the
    // item still count.
    const Case cases[] = {
        { "mode 3", "Mode='3' BeepsEnabled='1'", 0, true },
        { "mode -1", "Mode='-1' BeepsEnabled='1'", 0, true },
        { "mode text", "Mode='x' BeepsEnabled='1'", 0, true },
        { "no beeper: the preference", "Mode='1'", 1, false },
    };
    for (const Case& test : cases) {
        LoadInto(*mTool,
            QStringLiteral("<GMCounterItem SensorEUID='%1' %2/>").arg(one.toString(), test.mAttributes),
            QUuid());
        EXPECT_EQ(widget.GetSettings(one).Mode, test.mMode) << test.mName;
        EXPECT_EQ(widget.GetSettings(one).BeepsEnabled, test.mBeeps) << test.mName;
    }
    // The setting is removed so that it does not influence other tests.
    ZSettings().remove(QStringLiteral("GeigerCounterBeepEnabled"));

    // Each counter gets its own pair; a voltage beyond the tube's range goes as the highest one.
    Sent(first);
    Sent(second);
    LoadInto(*mTool,
        QStringLiteral("<GMCounterItem SensorEUID='%1' Mode='1' DCValue='70000'/>"
                       "<GMCounterItem SensorEUID='%2' Mode='2' InitValue='300' FinalValue='nan'/>"
                       "<GMCounterItem SensorEUID='bad' Mode='1'/>")
            .arg(one.toString(), two.toString()),
        one);
    // 70000 is brought down to 697.86 and sent as 697, again b9 02 twice.
    EXPECT_EQ(Sent(first), QStringList { "CUSTOM_CMD 01 b9 02 b9 02" });
    // This counter is not selected and still gets its pair: 300 is 0x012c, sent as 2c 01, and nan
    // becomes 180, sent as b4 00.
    EXPECT_EQ(Sent(second), QStringList { "CUSTOM_CMD 01 2c 01 b4 00" });
    EXPECT_DOUBLE_EQ(widget.GetSettings(one).DCValue, 697.86);
    // The display rounds 697.86 up to 698, although 697 was sent.
    EXPECT_TRUE(
        widget.GetScroller(GeigerCounterWidget::FixedVoltage)->GetValueLabel()->text().startsWith("698 "));
    EXPECT_DOUBLE_EQ(widget.GetSettings(two).FinalValue, 180.0);
    // A QUuid made from the text bad is the null id, and a record under that id is expected.
    EXPECT_TRUE(widget.HasSettings(QUuid()));
}

} // namespace
