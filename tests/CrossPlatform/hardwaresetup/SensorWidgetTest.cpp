/*
 * Drives sensor rows of the hardware setup with clicks, mouse presses and hub events, and reads
 * the outcome from the row's toggle and labels and from the undo stack. A row is built on a sensor
 * of a plugged interface or on one added as unconnected, and it learns of later changes through
 * events raised by mHub, so a test can change the sensor behind the row's back. Answers to menus
 * and questions have to be scripted before the mouse press that opens them. Steps are counted
 * against a number taken after the setup, so only what the test itself pushes matters.
 */
#include "tests/CrossPlatform/hardwaresetup/HardwareRowsFixture.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "CrossPlatform/hardwaresetup/SensorWidget.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/manager/events/StressStrainUsageChangedEventArgs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

class SensorWidgetTest : public HardwareRowsFixture
{
protected:
    // The name label is recognised by having no object name, so the first unnamed label wins and a
    // second unnamed one in the row would make this ambiguous. It gives nullptr when there is
    // none, and the callers use the result unchecked.
    static QLabel* NameLabel(SensorWidget& row)
    {
        for (QLabel* label : row.findChildren<QLabel*>()) {
            if (label->objectName().isEmpty())
                return label;
        }
        return nullptr;
    }
    // The badge is the second of the two labels named like icons.
    static QLabel* Badge(SensorWidget& row)
    {
        const QList<QLabel*> icons = row.findChildren<QLabel*>(QStringLiteral("WirelessSensorIcon"));
        // Any count other than two gives nullptr, so the caller's ASSERT stops the test instead of
        // letting it read the wrong label.
        return icons.size() == 2 ? icons.last() : nullptr;
    }
    // A failed ASSERT in here leaves only this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void StartRecording()
    {
        mControl->GetActiveSettings()->SetCommonSamplingRate(
            SamplingRate(10.0, int32_t(SamplingRate::Hertz)));
        ZNumberedObjectID run;
        ASSERT_TRUE(mControl->RecordNewRun(run));
        // The control must now be in a state that forbids switching, otherwise a disabled toggle
        // in the caller would say nothing about recording.
        ASSERT_FALSE(SensorWidgetBase::IsToggleState(mControl->GetState())) << mControl->GetState();
    }
    // The first sensor is the one that comes into use, the second the one that goes out of it;
    // either may be nullptr when there is none.
    void RaiseStressStrain(Korvel::ISensor* now, Korvel::ISensor* before)
    {
        Korvel::StressStrainUsageChangedEventArgs args(nullptr, true, now, before);
        mHub->OnStressStrainUsageChanged.Raise(*mHub, args);
    }
};

} // namespace

TEST_F(SensorWidgetTest, TheToggleSwitchesTheSensorInOneUndoableStep)
{
    OrvikInterface* rq940 = PlugRQ940({ 1, 2 });
    ASSERT_NE(rq940, nullptr);
    OrvikSensor* sensor = SensorOn(rq940, 2);
    ASSERT_TRUE(sensor->IsOn());
    SensorWidget row(sensor, nullptr);
    QToolButton* toggle = row.GetToggleButton();
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->isChecked());
    ASSERT_TRUE(toggle->isEnabled());
    const int before = Stack()->count();

    // A click flips the checked button and runs the row's handler, so exactly one command must
    // land on the stack and the sensor must follow.
    toggle->click();
    EXPECT_EQ(Stack()->count(), before + 1);
    EXPECT_EQ(TopText(), ZResourceManager::GetString(13101));
    EXPECT_FALSE(sensor->IsOn());
    EXPECT_FALSE(toggle->isChecked());

    // Undo does not touch the row; the toggle can only catch up through the hub's event for the
    // sensor.
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(sensor->IsOn());
    EXPECT_TRUE(toggle->isChecked()) << "the hub's turned-on event checks the toggle";
    ZUndoStack::Instance()->Redo();
    EXPECT_FALSE(sensor->IsOn());
    EXPECT_FALSE(toggle->isChecked());
    // Switching on names the other text; the other sensor's row is not touched.
    SensorWidget other(SensorOn(rq940, 1), nullptr);
    // The redo left the sensor off, so this click switches it on and the step carries text 13100
    // instead of 13101.
    toggle->click();
    EXPECT_EQ(TopText(), ZResourceManager::GetString(13100));
    EXPECT_TRUE(other.GetToggleButton()->isChecked());
}

// Two paths are covered: a row that exists when the recording starts has to react to the change,
// while one built during it has to ask for the state when it is constructed. Stopping must free
// both.
TEST_F(SensorWidgetTest, WhileRecordingEveryToggleIsDisabledAlsoOnARowBuiltMeanwhile)
{
    OrvikInterface* rq940 = PlugRQ940({ 1, 2 });
    ASSERT_NE(rq940, nullptr);
    SensorWidget first(SensorOn(rq940, 1), nullptr);
    ASSERT_TRUE(first.GetToggleButton()->isEnabled());

    ASSERT_NO_FATAL_FAILURE(StartRecording());
    EXPECT_FALSE(first.GetToggleButton()->isEnabled());
    SensorWidget late(SensorOn(rq940, 2), nullptr);
    EXPECT_FALSE(late.GetToggleButton()->isEnabled());

    mControl->Stop();
    EXPECT_TRUE(first.GetToggleButton()->isEnabled());
    EXPECT_TRUE(late.GetToggleButton()->isEnabled());
}

TEST_F(SensorWidgetTest, TheStatesThatAllowSwitching)
{
    // Only 0 and 3 allow switching. The numbers are the values the control's GetState returns, so
    // renumbering those states breaks this table.
    const struct
    {
        int mState;
        bool mAllowed;
    } cases[] = { { 0, true }, { 1, false }, { 2, false }, { 3, true }, { 4, false } };
    for (const auto& entry : cases)
        EXPECT_EQ(SensorWidgetBase::IsToggleState(entry.mState), entry.mAllowed) << entry.mState;
}

TEST_F(SensorWidgetTest, AnAbsentSensorOffersItsRemovalInOneStepAfterTheQuestion)
{
    OrvikSensor* absent = mHub->AddUnconnectedSensor(Probe);
    ASSERT_NE(absent, nullptr);
    SensorWidget row(absent, nullptr);
    EXPECT_FALSE(NameLabel(row)->isEnabled());
    // Taken after the sensor was added, so only steps from the row's menu count.
    const int before = Stack()->count();

    // Declined: nothing is pushed.
    AnswerMenu(QStringLiteral("AbsentSensorMenu"), true);
    AnswerConfirmation(QDialog::Rejected);
    QTest::mousePress(&row, Qt::RightButton);
    EXPECT_EQ(mMenuEntries, QStringList { ZResourceManager::GetString(10467) });
    EXPECT_EQ(Stack()->count(), before);
    // The menu dismissed: no question at all.
    AnswerMenu(QStringLiteral("AbsentSensorMenu"), false);
    // No answer to a question is scripted here. The total of two questions at the end of the test
    // confirms that the dismissed menu asked nothing.
    QTest::mousePress(&row, Qt::RightButton);
    EXPECT_EQ(Stack()->count(), before);

    AnswerMenu(QStringLiteral("AbsentSensorMenu"), true);
    AnswerConfirmation(QDialog::Accepted);
    QTest::mousePress(&row, Qt::RightButton);
    // This has to be an ASSERT: without the pushed removal, the undo below would take back some
    // other step or none.
    ASSERT_EQ(Stack()->count(), before + 1);
    EXPECT_FALSE(mHub->GetUnconnectedSensors().contains(absent));
    ZUndoStack::Instance()->Undo();
    // The lookup goes by pointer, so the undo must bring back the very same sensor object and not
    // a copy of it.
    EXPECT_TRUE(mHub->GetUnconnectedSensors().contains(absent));
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("ExperimentSetupConfirmDialog")).size(), 2);
}

TEST_F(SensorWidgetTest, AConnectedSensorOffersNoMenuAndALeftClickSelectsItsPorts)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    SensorWidget row(SensorOn(rq940, 1), nullptr);
    QList<Korvel::InterfaceChannelCollection> selected;
    // SensorSelected is overloaded, so qOverload picks the signal that carries the channels. The
    // lambda collects every emission, which lets the test check the number of selections as well
    // as their content.
    QObject::connect(&row,
        qOverload<const Korvel::InterfaceChannelCollection&>(&SensorWidgetBase::SensorSelected),
        [&selected](const Korvel::InterfaceChannelCollection& channels) { selected << channels; });
    // An unscripted menu would fail the test.
    QTest::mousePress(&row, Qt::RightButton);
    EXPECT_TRUE(mAsker->Requests().isEmpty());
    EXPECT_TRUE(selected.isEmpty());
    QTest::mousePress(&row, Qt::LeftButton);
    EXPECT_EQ(selected,
        QList<Korvel::InterfaceChannelCollection>()
            << Korvel::InterfaceChannelCollection { PortOf(rq940, 1) });
}

TEST_F(SensorWidgetTest, NamesArePlainTextWithThePortOnlyWhereTheInterfaceNumbersThem)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    OrvikSensor* onPort = SensorOn(rq940, 1);
    OrvikSensor* absent = mHub->AddUnconnectedSensor(Probe);
    ASSERT_NE(absent, nullptr);
    SensorWidget portRow(onPort, nullptr);
    SensorWidget absentRow(absent, nullptr);
    EXPECT_EQ(NameLabel(portRow)->text(), onPort->GetNameWithPort());
    // Guards the comparison above it: if both names were equal, the label would not show whether
    // the port was included.
    EXPECT_NE(onPort->GetNameWithPort(), onPort->GetName());
    EXPECT_EQ(NameLabel(absentRow)->text(), absent->GetName());

    // With automatic format detection the first name would be drawn as an image. The second,
    // 10,000 letters long, shows that the label keeps the full text without shortening it.
    const QString names[] = { QStringLiteral("<img src=x>"), QString(10000, QLatin1Char('W')) };
    for (const QString& name : names) {
        absent->SetName(name);
        EXPECT_EQ(NameLabel(absentRow)->text(), name);
        EXPECT_EQ(NameLabel(absentRow)->textFormat(), Qt::PlainText);
    }
    onPort->SetName(QStringLiteral("<b>renamed</b>"));
    // Only the beginning is compared, because the port is still part of the text after the new
    // name.
    EXPECT_TRUE(NameLabel(portRow)->text().startsWith(QStringLiteral("<b>renamed</b>")));
    EXPECT_EQ(NameLabel(portRow)->textFormat(), Qt::PlainText);
    // The long name is still set at this point, so its size hint is capped at 800 by 100 to keep
    // the saved picture small.
    absentRow.resize(absentRow.sizeHint().boundedTo(QSize(800, 100)));
    absent->SetName(QStringLiteral("<img src=x>"));
    SaveShot(absentRow, QStringLiteral("sensor_row_markup.png"));
}

TEST_F(SensorWidgetTest, TheBadgeFollowsTheStressStrainApparatusAndTheLabelsTheConnection)
{
    OrvikInterface* rq940 = PlugRQ940({ 1, 2 });
    ASSERT_NE(rq940, nullptr);
    OrvikSensor* sensor = SensorOn(rq940, 1);
    SensorWidget row(sensor, nullptr);
    row.show();
    QLabel* badge = Badge(row);
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isHidden());
    RaiseStressStrain(sensor, nullptr);
    EXPECT_FALSE(badge->isHidden());
    RaiseStressStrain(SensorOn(rq940, 2), nullptr);
    EXPECT_FALSE(badge->isHidden()) << "another sensor's event changes nothing";
    // The previous sensor is tested first.
    RaiseStressStrain(sensor, sensor);
    // The badge was showing until now. With the same sensor in both places the loss is matched
    // first, so the event hides it instead of leaving it on.
    EXPECT_TRUE(badge->isHidden());

    // Both events are raised by hand while the sensor stays plugged in, so the label has to follow
    // the event itself.
    Korvel::SensorEventArgs args(sensor);
    mHub->OnSensorDisconnected.Raise(*mHub, args);
    EXPECT_FALSE(NameLabel(row)->isEnabled());
    mHub->OnSensorConnected.Raise(*mHub, args);
    EXPECT_TRUE(NameLabel(row)->isEnabled());
}

TEST_F(SensorWidgetTest, PropertiesOpenTheWorkspaceDialogWithTheSensorAdapter)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    SensorWidget row(SensorOn(rq940, 1), nullptr);
    // Without a workspace nothing happens.
    row.SlotSensorProperties();
    // Constructing the workspace is enough for the row to find it; nothing is handed to the row.
    TrackingWorkspace workspace;
    row.SlotSensorProperties();
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    EXPECT_EQ(workspace.mPropertyDialogs.first().mWidget, &row);
    EXPECT_EQ(workspace.mPropertyDialogs.first().mObjects.size(), 1);
}

TEST_F(SensorWidgetTest, TheColourTintsTheRowUntilItLosesTheFocus)
{
    OrvikSensor* absent = mHub->AddUnconnectedSensor(Probe);
    ASSERT_NE(absent, nullptr);
    SensorWidget row(absent, nullptr);
    EXPECT_EQ(row.objectName(), QStringLiteral("SensorInfoWidget"));
    EXPECT_TRUE(row.styleSheet().isEmpty());
    // setProperty returns true only for a property declared in the class. An undeclared name would
    // be stored as a dynamic property and return false, so this also proves that Color is
    // declared.
    ASSERT_TRUE(row.setProperty("Color", QColor(12, 34, 56)));
    EXPECT_EQ(row.property("Color").value<QColor>(), QColor(12, 34, 56));
    EXPECT_TRUE(row.styleSheet().contains(QStringLiteral("stop:1.0 rgb(12, 34, 56)")))
        << row.styleSheet().toStdString();
    // The event is sent directly because the row was never shown and holds no focus. sendEvent
    // delivers it before returning, so the style can be checked at once.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&row, &out);
    EXPECT_TRUE(row.styleSheet().contains(QStringLiteral("background-color: white")));
}
