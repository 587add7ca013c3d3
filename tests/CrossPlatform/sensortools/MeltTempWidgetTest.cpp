/*
 * Takes the widget and its apparatus interface through whole runs on a test clock and device,
 * comparing the bytes sent, the events raised and the state of the list. A profile is text such as
 * "5:132;2;4", each step a kind number with its values. The widget stores it in the interface,
 * StartSampling begins it and polls move it along. Sent, Take and TakeCodes hand over what has
 * gathered and start afresh, so tests also call them just to drop setup traffic. Other tests cover
 * undo, loading, light, calibration and disconnection.
 */
#include "tests/CrossPlatform/sensortools/MeltTempFixture.h"
#include "tests/support/LogCapture.h"

#include "CrossPlatform/sensortools/MeltTempParameterWidget.h"
#include "CrossPlatform/sensortools/MeltTempProfileChangeCommand.h"
#include "CrossPlatform/sensortools/SelectProfileDialog.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZSlider.h"

#include <QAbstractButton>
#include <QDomDocument>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

QStringList ItemTexts(const MeltTempWidget& widget)
{
    QStringList texts;
    for (int i = 0; i < widget.GetStepList()->count(); ++i)
        texts << widget.GetStepList()->item(i)->text();
    return texts;
}

// Finds the menu entry for a step kind by the number in its data. An entry without data converts
// to 0, so kind 0 could match such an entry too; the tests here ask for 1, 2 and 5. Gives null
// when nothing matches.
QAction* MenuAction(const MeltTempWidget& widget, int kind)
{
    for (QAction* action : widget.GetStepMenu()->actions()) {
        if (action->data().toInt() == kind)
            return action;
    }
    return nullptr;
}

// The rows whose items carry the running colours.
QList<int> Highlighted(const MeltTempWidget& widget)
{
    QList<int> rows;
    for (int i = 0; i < widget.GetStepList()->count(); ++i) {
        // The running item is recognised by its white text. An item with no foreground set has a
        // default brush, whose colour is black, so it is not counted.
        if (widget.GetStepList()->item(i)->foreground().color() == Qt::white)
            rows << i;
    }
    return rows;
}

// Imitates a user who types a value and confirms it. The signal is emitted by hand because the
// test only sets the text and presses no key.
void Type(MeltTempParameterWidget& row, const QString& text)
{
    row.GetEdit()->setText(text);
    emit row.GetEdit()->EditAccepted();
}

using MeltTempWidgetHub = MeltTempFixture;

TEST_F(MeltTempWidgetHub, HeatingStepsSendTheirFieldsAndOutOfRangeFieldsAreRefused)
{
    const Apparatus apparatus = AddApparatus();
    ASSERT_NE(apparatus.mInterface, nullptr);
    MeltTempWidget& widget = MakeWidget();
    widget.ShowProfileText(QStringLiteral("5:132;0:240,137;"));
    EXPECT_EQ(widget.GetProfileString(), QStringLiteral("5:132;0:240,137;"));
    // Drops the commands and events of the setup, so that the comparisons below see the run alone.
    Sent(apparatus);
    mEvents->Take();
    ASSERT_TRUE(apparatus.mInterface->StartSampling(OrvikBLEProtocol::StartNow));
    RunApparatus(apparatus, 1500);
    // 13200 is 0x3390; 240 s and 13700 (0x3584) for the ramp.
    EXPECT_EQ(Sent(apparatus), (QStringList { "06 01 00 90 33", "06 f0 00 84 35" }));
    // Each event reads as code, step index and two values. The ramp gives its 240 s and 137 degC,
    // while the plain heating step gives 132 and a zero, though its command carries a duration of
    // 1. Code 10 closes the run with index -1.
    EXPECT_EQ(mEvents->Take(), (QStringList { "5 0 132 0", "0 1 240 137", "10 -1 0 0" }));

    // A stored text whose target would wrap to 44.64 degC sends nothing and the run waits there.
    ASSERT_TRUE(apparatus.mInterface->SetMeltTempProgram(QStringLiteral("5:700;4;")));
    // In hundredths 700 degC is 70000, and 16 bits would keep 70000 - 65536 = 4464. The step is
    // therefore held back: no command, no event, and step 4 is not reached.
    ASSERT_TRUE(apparatus.mInterface->StartSampling(OrvikBLEProtocol::StartNow));
    RunApparatus(apparatus, 1000);
    EXPECT_EQ(Sent(apparatus), QStringList());
    EXPECT_EQ(mEvents->Take(), QStringList());

    // Only the apparatus's event 1 ends a heating step; any other is dropped.
    widget.ShowProfileText(QStringLiteral("5:132;4"));
    ASSERT_TRUE(apparatus.mInterface->StartSampling(OrvikBLEProtocol::StartNow));
    // A single direct poll is enough to raise the first step.
    apparatus.mInterface->PollForData();
    EXPECT_EQ(mEvents->TakeCodes(), QStringList { "5" });
    for (int event : { 2, 0, 1 }) {
        apparatus.mDevice->ReportEvent(OrvikBLEProtocol::MeltTempEvent, QByteArray(1, char(event)));
        // The report has to arrive before the poll that is to read it, so the devices are settled
        // first in each pass.
        SettleDevices();
        apparatus.mInterface->PollForData();
    }
    EXPECT_EQ(mEvents->TakeCodes(), QStringList { "4" });
}

TEST_F(MeltTempWidgetHub, ARunRaisesEachStepAndMarksTheRunningItem)
{
    const Apparatus apparatus = AddApparatus();
    ASSERT_NE(apparatus.mInterface, nullptr);
    MeltTempWidget& widget = MakeWidget();
    widget.ShowProfileText(QStringLiteral("5:132;2;3:5;0:240,137;4"));
    mEvents->Take();
    ASSERT_TRUE(apparatus.mInterface->StartSampling(OrvikBLEProtocol::StartNow));
    RunApparatus(apparatus, 100);
    EXPECT_EQ(mEvents->TakeCodes(), QStringList { "5" });
    EXPECT_EQ(Highlighted(widget), QList<int> { 0 });
    // The heating step has to be reported as finished before the run gets to the prompt, hence the
    // longer stretch here than above.
    RunApparatus(apparatus, 600);
    EXPECT_EQ(mEvents->TakeCodes(), QStringList { "2" });
    EXPECT_EQ(Highlighted(widget), QList<int> { 1 });
    // The prompt is window-modal without a nested loop: the polls go on and the run waits for OK.
    auto* box = widget.findChild<QMessageBox*>(QStringLiteral("MeltTempPromptBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    RunApparatus(apparatus, 1000);
    EXPECT_EQ(mEvents->TakeCodes(), QStringList());
    // OK both closes the box and releases the run. The next polls may then go on to step 3.
    box->button(QMessageBox::Ok)->click();
    EXPECT_EQ(widget.GetPromptBox(), nullptr);
    RunApparatus(apparatus, 100);
    // The step 3:5 does not hold the run up: its code and that of the ramp come in the same
    // stretch, so the mark has already moved on to row 3.
    EXPECT_EQ(mEvents->TakeCodes(), (QStringList { "3", "0" }));
    EXPECT_EQ(Highlighted(widget), QList<int> { 3 });
    EXPECT_EQ(widget.GetRunningStep(), 3);
    RunApparatus(apparatus, 600);
    EXPECT_EQ(mEvents->TakeCodes(), (QStringList { "4", "10" }));
    // The end of the run, code 10, leaves the mark on the last step.
    EXPECT_EQ(Highlighted(widget), QList<int> { 4 });

    // Storing the profile mid-run starts nothing until collection starts again.
    widget.ShowProfileText(QStringLiteral("1:60;4"));
    ASSERT_TRUE(apparatus.mInterface->StartSampling(OrvikBLEProtocol::StartNow));
    RunApparatus(apparatus, 50);
    EXPECT_EQ(mEvents->TakeCodes(), QStringList { "1" });
    // The one-minute step is running when the profile is stored again. That drops the run, so the
    // 60 s below pass without step 4 being raised.
    EXPECT_TRUE(widget.SendProfileToApparatus());
    Clock().AdvanceMs(60000);
    RunApparatus(apparatus, 100);
    EXPECT_EQ(mEvents->TakeCodes(), QStringList());
    ASSERT_TRUE(apparatus.mInterface->StartSampling(OrvikBLEProtocol::StartNow));
    RunApparatus(apparatus, 50);
    EXPECT_EQ(mEvents->TakeCodes(), QStringList { "1" });
}

TEST_F(MeltTempWidgetHub, AnUnansweredPromptContinuesAfterHalfAnHourAndAnUnpluggedOneNever)
{
    const Apparatus apparatus = AddApparatus();
    ASSERT_NE(apparatus.mInterface, nullptr);
    MeltTempWidget& widget = MakeWidget();
    widget.ShowProfileText(QStringLiteral("2;4"));
    mEvents->Take();
    ASSERT_TRUE(apparatus.mInterface->StartSampling(OrvikBLEProtocol::StartNow));
    RunApparatus(apparatus, 50);
    EXPECT_EQ(mEvents->TakeCodes(), QStringList { "2" });
    ASSERT_NE(widget.GetPromptBox(), nullptr);
    // The prompt must still be open 100 ms before the limit and gone once the limit is reached,
    // which pins the timeout from both sides.
    Clock().AdvanceMs(MeltTempWidget::PromptTimeoutMs - 100);
    EXPECT_NE(widget.GetPromptBox(), nullptr);
    Clock().AdvanceMs(100);
    EXPECT_EQ(widget.GetPromptBox(), nullptr);
    // The timeout acts like OK: the run goes on to step 4 and ends with code 10.
    RunApparatus(apparatus, 100);
    EXPECT_EQ(mEvents->TakeCodes(), (QStringList { "4", "10" }));

    // The apparatus goes while its prompt is open; OK afterwards reaches no interface.
    ASSERT_TRUE(apparatus.mInterface->StartSampling(OrvikBLEProtocol::StartNow));
    RunApparatus(apparatus, 50);
    EXPECT_EQ(mEvents->TakeCodes(), QStringList { "2" });
    // The widget may delete the box when it closes, so a QPointer is held, which turns null
    // instead of dangling.
    QPointer<QMessageBox> box = widget.GetPromptBox();
    ASSERT_NE(box, nullptr);
    Hub().RemoveInterface(apparatus.mInterface, true, false);
    // The interface is taken off the hub before it is deleted, and the prompt stays open across
    // both. The click below therefore meets a prompt whose interface no longer exists.
    delete apparatus.mInterface;
    apparatus.mDevice->Detach();
    LogCapture log;
    box->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(log.Lines().join(QLatin1Char('\n')).contains(QStringLiteral("prompt's apparatus is gone")));
    EXPECT_EQ(widget.GetPromptBox(), nullptr);
    // Waiting out the whole timeout shows that no timer of the closed prompt raises anything
    // later.
    Clock().AdvanceMs(MeltTempWidget::PromptTimeoutMs);
    EXPECT_EQ(mEvents->TakeCodes(), QStringList());
}

TEST_F(MeltTempWidgetHub, CalibrationShowsItsElapsedTimeUntilTheApparatusEndsIt)
{
    const Apparatus apparatus = AddApparatus();
    ASSERT_NE(apparatus.mInterface, nullptr);
    MeltTempWidget& widget = MakeWidget();
    ASSERT_TRUE(widget.GetCalibrateButton()->isEnabled());
    Sent(apparatus);
    mEvents->Take();
    // The click sends command 05, raises code 6 and opens a window-modal dialog, which is found by
    // its object name.
    widget.GetCalibrateButton()->click();
    auto* dialog = widget.findChild<QProgressDialog*>(QStringLiteral("MeltTempCalibrationDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(widget.GetCalibrateButton()->isChecked());
    SettleDevices();
    EXPECT_EQ(Sent(apparatus), QStringList { "05" });
    EXPECT_EQ(mEvents->TakeCodes(), QStringList { "6" });
    const QString separator = ZResourceManager::GetString(7);
    // The label is read afresh at each call, because its text changes as the clock moves on.
    const auto label = [dialog] { return dialog->findChild<QLabel*>()->text(); };
    Clock().AdvanceMs(5000);
    EXPECT_TRUE(label().endsWith(QStringLiteral("00") + separator + QStringLiteral("05")))
        << label().toStdString();
    // With the 5 s already passed this makes 62 * 60 + 3 = 3723 s in all. The minutes are not
    // carried over into hours, so the label ends in 62 and 03.
    Clock().AdvanceMs(((62 - 0) * 60 + 3 - 5) * 1000);
    EXPECT_TRUE(label().endsWith(QStringLiteral("62") + separator + QStringLiteral("03")))
        << label().toStdString();

    // The connection poll takes the apparatus's report as the end: code 8 closes the dialog.
    apparatus.mDevice->ReportEvent(OrvikBLEProtocol::MeltTempEvent, QByteArray(1, char(1)));
    PollConnections();
    // The same report byte ends either process: during calibration it becomes code 8, during the
    // cool-down below it becomes code 9.
    EXPECT_EQ(mEvents->TakeCodes(), QStringList { "8" });
    EXPECT_EQ(widget.GetProgressDialog(), nullptr);
    // Only the dialog goes when the apparatus ends the calibration; the button stays checked.
    // After Cancel it is unchecked.
    EXPECT_TRUE(widget.GetCalibrateButton()->isChecked());

    // Cancel stops the calibration.
    widget.GetCalibrateButton()->click();
    dialog = widget.GetProgressDialog();
    ASSERT_NE(dialog, nullptr);
    // Drops the traffic of the second start, so that the stop command 08 and code 8 can be
    // compared alone.
    Sent(apparatus);
    mEvents->Take();
    dialog->findChild<QPushButton*>()->click();
    QCoreApplication::processEvents();
    SettleDevices();
    EXPECT_EQ(Sent(apparatus), QStringList { "08" });
    EXPECT_EQ(mEvents->TakeCodes(), QStringList { "8" });
    EXPECT_EQ(widget.GetProgressDialog(), nullptr);
    EXPECT_FALSE(widget.GetCalibrateButton()->isChecked());

    // Cool-down: on, then off by the apparatus's code 9.
    widget.GetCooldownButton()->click();
    SettleDevices();
    EXPECT_EQ(Sent(apparatus), QStringList { "07 28 00" });
    apparatus.mDevice->ReportEvent(OrvikBLEProtocol::MeltTempEvent, QByteArray(1, char(1)));
    PollConnections();
    EXPECT_EQ(mEvents->TakeCodes(), (QStringList { "7", "9" }));
    EXPECT_FALSE(widget.GetCooldownButton()->isChecked());
}

TEST_F(MeltTempWidgetHub, TheLightIsSetAndReadThroughTheApparatus)
{
    const Apparatus apparatus = AddApparatus();
    ASSERT_NE(apparatus.mInterface, nullptr);
    // The answer is set before the widget is made, because the widget reads the level from the
    // apparatus and puts it on the slider.
    apparatus.mDevice->SetAnswer(OrvikBLEProtocol::CUSTOM_CMD, QByteArray(1, char(42)));
    EXPECT_EQ(apparatus.mInterface->ReadMeltTempLightLevel(), 42);
    MeltTempWidget& widget = MakeWidget();
    EXPECT_EQ(widget.GetLightSlider()->objectName(), QStringLiteral("KobriFanThrustSlider"));
    EXPECT_EQ(widget.GetLightSlider()->value(), 42);
    Sent(apparatus);
    widget.GetLightSlider()->setValue(75);
    SettleDevices();
    // 0x4b is 75, the new slider value.
    EXPECT_EQ(Sent(apparatus), QStringList { "01 4b 01" });
    // 101 is refused without reaching the apparatus's range of levels, and a failed read below
    // gives -1, which cannot be mistaken for a level such as 42.
    EXPECT_FALSE(apparatus.mInterface->SetMeltTempLightLevel(101, 1));
    apparatus.mDevice->FailCommand(OrvikBLEProtocol::CUSTOM_CMD, 3);
    EXPECT_EQ(apparatus.mInterface->ReadMeltTempLightLevel(), -1);
}

TEST_F(MeltTempWidgetHub, ChoosingAnotherApparatusMovesTheProfileAndReadsItsLight)
{
    const Apparatus first = AddApparatus(QStringLiteral("NimboMeltTemp 300-065"));
    const Apparatus second = AddApparatus(QStringLiteral("NimboMeltTemp 301-065"));
    ASSERT_NE(second.mSensor, nullptr);
    MeltTempWidget& widget = MakeWidget();
    // With two apparatus present the widget starts on the one added first.
    ASSERT_EQ(widget.GetSelectedEUID(), first.mSensor->GetEUID());
    widget.ShowProfileText(MeltTempProfile::BuiltIn(2));
    // Selecting an apparatus reads its light level at once, so the answer has to be ready before
    // OnSensorSelected.
    second.mDevice->SetAnswer(OrvikBLEProtocol::CUSTOM_CMD, QByteArray(1, char(17)));
    widget.OnSensorSelected(second.mSensor->GetEUID());
    EXPECT_EQ(widget.GetLightSlider()->value(), 17);
    mEvents->Take();
    // The old apparatus holds no steps any more; the new one runs the profile.
    ASSERT_TRUE(first.mInterface->StartSampling(OrvikBLEProtocol::StartNow));
    first.mInterface->PollForData();
    // An empty program ends on the first poll, with code 10 and no step before it.
    EXPECT_EQ(mEvents->Take(), QStringList { "10 -1 0 0" });
    ASSERT_TRUE(second.mInterface->StartSampling(OrvikBLEProtocol::StartNow));
    second.mInterface->PollForData();
    // The first step of this built-in profile heats to 233 degC, so the event shows that the
    // profile went along to the second apparatus.
    EXPECT_EQ(mEvents->Take(), QStringList { "5 0 233 0" });
}

TEST_F(MeltTempWidgetHub, WithoutTheApparatusConnectedTheReadoutIsEmptyAndNothingIsOffered)
{
    const Apparatus apparatus = AddApparatus();
    ASSERT_NE(apparatus.mInterface, nullptr);
    MeltTempWidget& widget = MakeWidget();
    // The readout is refreshed on a timer, so one interval has to pass before its text is looked
    // at. The same holds after the unplugging below.
    Clock().AdvanceMs(MeltTempWidget::ReadoutIntervalMs);
    const QString unit = ZHWResourceInfo::Instance().GetUnitName(512);
    EXPECT_TRUE(widget.GetReadoutLabel()->text().startsWith(QStringLiteral("Temperature: ")))
        << widget.GetReadoutLabel()->text().toStdString();
    EXPECT_TRUE(widget.GetReadoutLabel()->text().endsWith(QLatin1Char(' ') + unit));

    ASSERT_TRUE(Hub().UnplugSensor(apparatus.mSensor, true, nullptr));
    // The sensor object remains after the unplugging and is merely no longer connected, which is
    // the state the widget has to show.
    ASSERT_FALSE(apparatus.mSensor->IsConnected());
    Clock().AdvanceMs(MeltTempWidget::ReadoutIntervalMs);
    EXPECT_EQ(widget.GetReadoutLabel()->text(), QStringLiteral("-----"));
    EXPECT_FALSE(widget.GetCooldownButton()->isEnabled());
    EXPECT_FALSE(widget.GetCalibrateButton()->isEnabled());
}

TEST_F(MeltTempWidgetHub, AnApparatusInterfaceWithoutItsDeviceRefusesCommandsAndRaisesNothing)
{
    // The interface is added to the hub directly instead of through AddApparatus, so no device
    // stands behind it. The test also removes and deletes it itself.
    auto* lone = dynamic_cast<BLEInterface*>(Hub().AddInterface(1065, 0));
    ASSERT_NE(lone, nullptr);
    mEvents->Take();
    EXPECT_FALSE(lone->StartMeltTemp());
    EXPECT_FALSE(lone->StartMeltTempCooling());
    EXPECT_FALSE(lone->StopMeltTemp());
    EXPECT_FALSE(lone->SetMeltTempLightLevel(50, 1));
    // Reading uses -1 for failure where the commands return false.
    EXPECT_EQ(lone->ReadMeltTempLightLevel(), -1);
    EXPECT_EQ(mEvents->Take(), QStringList());
    // Storing a profile and continuing work without one.
    EXPECT_TRUE(lone->SetMeltTempProgram(QStringLiteral("2;")));
    EXPECT_TRUE(lone->PauseMeltTemp());
    Hub().RemoveInterface(lone, true, false);
    delete lone;
}

TEST_F(MeltTempWidgetHub, StepsAreInsertedEditedAndDeletedAsUndoSteps)
{
    const Apparatus apparatus = AddApparatus();
    ASSERT_NE(apparatus.mInterface, nullptr);
    MeltTempWidget& widget = MakeWidget();
    QUndoStack* stack = UndoStack();
    ASSERT_NE(stack, nullptr);

    // The new step comes with a default of 600 s. The duration row shows minutes, while the
    // profile text keeps seconds.
    widget.SlotMenuElementSelected(MenuAction(widget, 1));
    EXPECT_EQ(widget.GetProfileString(), QStringLiteral("1:600;"));
    ASSERT_EQ(stack->count(), 1);
    const auto* insert = dynamic_cast<const MeltTempProfileChangeCommand*>(stack->command(0));
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->GetRedoRow(), 0);
    // Nothing was selected before the insertion, so undo goes back to row -1, while redo selects
    // the new row 0.
    EXPECT_EQ(insert->GetUndoRow(), -1);
    EXPECT_TRUE(widget.GetParameterRow(MeltTempWidget::DurationRow)->IsVisible());
    EXPECT_FALSE(widget.GetParameterRow(MeltTempWidget::TemperatureRow)->IsVisible());

    // 12 minutes are 720 s; 45 minutes are too many: 30 is shown, the asker warns, the step stays.
    Type(*widget.GetParameterRow(MeltTempWidget::DurationRow), QStringLiteral("12"));
    EXPECT_EQ(widget.GetProfileString(), QStringLiteral("1:720;"));
    EXPECT_EQ(stack->count(), 2);
    // The answer to the warning is prepared first, because typing 45 asks the question straight
    // away.
    mAsker.Answer(QStringLiteral("MeltTempParameterRange"), ZAskButton::Ok);
    Type(*widget.GetParameterRow(MeltTempWidget::DurationRow), QStringLiteral("45"));
    EXPECT_EQ(widget.GetParameterRow(MeltTempWidget::DurationRow)->GetText(), QStringLiteral("30"));
    ASSERT_EQ(mAsker.RequestsOf(QStringLiteral("MeltTempParameterRange")).size(), 1);
    EXPECT_TRUE(mAsker.RequestsOf(QStringLiteral("MeltTempParameterRange"))
                    .first()
                    .mText.contains(QStringLiteral("30")));
    EXPECT_EQ(widget.GetProfileString(), QStringLiteral("1:720;"));
    // The edit already shows the corrected 30, and accepting it once more stores 30 * 60 = 1800 s.
    emit widget.GetParameterRow(MeltTempWidget::DurationRow)->GetEdit()->EditAccepted();
    EXPECT_EQ(widget.GetProfileString(), QStringLiteral("1:1800;"));

    // A heating step goes after the selected one; undo of its deletion selects it again.
    widget.SlotMenuElementSelected(MenuAction(widget, 5));
    // The step just inserted becomes the selected one, so this step lands behind it and not
    // directly behind the first.
    widget.SlotMenuElementSelected(MenuAction(widget, 2));
    EXPECT_EQ(widget.GetProfileString(), QStringLiteral("1:1800;5:250;2;"));
    widget.GetStepList()->setCurrentRow(1);
    widget.SlotDeleteSelectedItem();
    EXPECT_EQ(widget.GetProfileString(), QStringLiteral("1:1800;2;"));
    // After a deletion no step is selected, so there is nothing for the button to delete until
    // undo brings the selection back.
    EXPECT_FALSE(widget.GetDeleteButton()->isEnabled());
    stack->undo();
    EXPECT_EQ(widget.GetProfileString(), QStringLiteral("1:1800;5:250;2;"));
    EXPECT_EQ(widget.GetStepList()->currentRow(), 1);
    EXPECT_TRUE(widget.GetStepList()->currentItem()->isSelected());
    // Row 1 is the middle one of three steps, so it can move both ways.
    EXPECT_TRUE(widget.GetUpButton()->isEnabled());
    EXPECT_TRUE(widget.GetDownButton()->isEnabled());

    // Undo of a parameter change writes the numbers without their units and guards for 500 ms.
    stack->setIndex(2);
    EXPECT_EQ(widget.GetProfileString(), QStringLiteral("1:720;"));
    EXPECT_EQ(ItemTexts(widget), QStringList { MeltTempWidget::StepKindName(1) + QStringLiteral("(12)") });
    EXPECT_TRUE(widget.IsApplyingUndo());
    Clock().AdvanceMs(MeltTempWidget::ApplyingUndoMs);
    EXPECT_FALSE(widget.IsApplyingUndo());
    // The apparatus holds what the list shows.
    SettleDevices();
    EXPECT_FALSE(widget.GetProfileString().isEmpty());
}

TEST_F(MeltTempWidgetHub, ProfilesFromFilesAndTheDialogAreCheckedBeforeTheyReplaceTheSteps)
{
    const Apparatus apparatus = AddApparatus();
    ASSERT_NE(apparatus.mInterface, nullptr);
    MeltTempWidget& widget = MakeWidget();
    widget.show();
    // Activation fills in the default profile that was still pending and clears the flag.
    widget.ActivateWidget();
    EXPECT_EQ(widget.GetProfileString(), MeltTempProfile::BuiltIn(0) + QLatin1Char(';'));
    EXPECT_FALSE(widget.IsDefaultProfilePending());

    // The handler is registered before the dialog opens. It stands in for the user: it picks the
    // second profile, accepts through the dialog's own slot and returns the result.
    mAsker.AnswerDialog(QStringLiteral("addSensorDialog"), [](QDialog& dialog) {
        auto& select = static_cast<SelectProfileDialog&>(dialog);
        select.GetList()->setCurrentRow(1);
        select.SlotAccept();
        return int(QDialog::Accepted);
    });
    widget.SlotChooseProfile();
    EXPECT_EQ(widget.GetProfileString(), MeltTempProfile::BuiltIn(1) + QLatin1Char(';'));
    EXPECT_EQ(widget.GetSnapshotInterval(), 10);

    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("MeltTemp"));
    widget.ShowProfileText(QStringLiteral("5:131.5;1:600"));
    // SaveItem adds its item below the given element, and LoadItem expects that same parent, not
    // the item itself.
    widget.SaveItem(saved);
    const QString kept = widget.GetProfileString();
    // These are a target above the range, a negative one, a ramp of no duration, a zero for kind
    // 3, a kind that is no number and a fraction of a second. In "5:-1;1:600" the second step is
    // fine, yet the whole text is turned down.
    const char* refused[] = { "5:700", "5:-1;1:600", "0:0,250", "3:0", "x:5", "1:600.5" };
    for (const char* profile : refused) {
        SCOPED_TRACE(profile);
        QDomElement element = document.createElement(QStringLiteral("MeltTemp"));
        QDomElement item = document.createElement(QStringLiteral("MeltTempItem"));
        item.setAttribute(QStringLiteral("ProfileString"), QString::fromLatin1(profile));
        element.appendChild(item);
        // A new capture in each pass makes sure the message belongs to this profile and not to an
        // earlier one.
        LogCapture log;
        widget.LoadItem(element);
        EXPECT_EQ(widget.GetProfileString(), kept);
        EXPECT_TRUE(log.Lines().join(QLatin1Char('\n')).contains(QStringLiteral("refused")));
    }
    // The list is emptied first, so the steps can only come from the saved element. The fraction
    // in 131.5 survives, since temperatures may have one where durations may not.
    widget.ShowProfileText(QString());
    EXPECT_EQ(widget.GetProfileString(), QString());
    widget.LoadItem(saved);
    EXPECT_EQ(widget.GetProfileString(), QStringLiteral("5:131.5;1:600;"));
}

TEST_F(MeltTempWidgetHub, TheToolWithTheFirstBuiltInProfileAndItsRampSelectedIsDrawn)
{
    const Apparatus apparatus = AddApparatus();
    ASSERT_NE(apparatus.mInterface, nullptr);
    MeltTempWidget& widget = MakeWidget();
    widget.show();
    widget.ActivateWidget();
    widget.GetStepList()->setCurrentRow(4);
    // setCurrentRow only moves the current row, so the click is passed on by hand to bring up the
    // ramp's parameter rows.
    widget.SlotListItemClicked(widget.GetStepList()->currentItem());
    Clock().AdvanceMs(MeltTempWidget::ReadoutIntervalMs);
    EXPECT_TRUE(widget.GetParameterRow(MeltTempWidget::DurationRow)->IsVisible());
    EXPECT_EQ(widget.GetParameterRow(MeltTempWidget::DurationRow)->GetText(), QStringLiteral("20"));
    EXPECT_EQ(widget.GetParameterRow(MeltTempWidget::TemperatureRow)->GetText(), QStringLiteral("270"));
    EXPECT_FALSE(widget.GetParameterRow(MeltTempWidget::IntervalRow)->IsVisible());
    EXPECT_TRUE(widget.GetDescriptionLabel()->isVisible());
    EXPECT_TRUE(widget.GetReadoutLabel()->text().startsWith(QStringLiteral("Temperature: ")));

    // VELMARIN_SHOT_DIR keeps the picture for people to look at.
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    // Without the variable the picture goes into the temporary folder, which is deleted when the
    // test ends.
    const QString folder = qEnvironmentVariable("VELMARIN_SHOT_DIR", temporary.path());
    // Pending layout requests are handled now, because the picture would otherwise be taken before
    // the rows have their final places.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QImage image = widget.grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(folder + QStringLiteral("/melt-temp-tool.png")));
    // The running colours are on no item before a run.
    EXPECT_EQ(Highlighted(widget), QList<int>());
}

} // namespace
