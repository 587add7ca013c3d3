/*
 * Drives the remote-logging dialogs, the interface title and the download controller against
 * simulated loggers, and checks both what the user is shown and what reaches the device. Modal
 * dialogs are answered by handlers queued on the scripted asker, so a handler has to be queued
 * before the step that opens its dialog, and its body runs while that dialog is open. Connections,
 * device traffic and posted work are moved on explicitly, by polling, settling or processing
 * events, and the order of those calls is part of what several tests check. Two observer classes
 * hook hub events for as long as they live, to catch state that can no longer be read once the
 * call under test returns.
 */
#include "tests/CrossPlatform/sensorsetup/RemoteLoggingFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include "hardware/manager/events/HarvestDataProgressEventArgs.h"

#include <algorithm>

namespace {
// The periods and on-states of the sensors as they leave their interface (a disconnection takes them).
class SensorsAtDisconnect : public ZEventHandlerHost
{
public:
    // Records from here until destruction. The hub is kept by reference and used again in the
    // destructor, so it has to outlive this object.
    explicit SensorsAtDisconnect(OrvikHardware& hub)
        : mHub(hub)
    {
        hub.OnSensorRemoved.AddHandler(ZTwoArgDelegate(this, &SensorsAtDisconnect::On));
    }
    ~SensorsAtDisconnect() override
    {
        // A delegate built afresh from the same object and method stands for the one added in the
        // constructor, so no copy of it is kept.
        mHub.OnSensorRemoved.RemoveHandler(ZTwoArgDelegate(this, &SensorsAtDisconnect::On));
    }
    // Both lists grow together, one entry for each OrvikSensor removed, so the same index in both
    // means the same sensor. The order is that of removal.
    QVector<double> mPeriods;
    QVector<bool> mOn;
    // The hub's trigger as "condition level".
    QStringList mTriggers;

private:
    // Copies the values out while the sensor still exists instead of keeping its pointer, which
    // would be of no use after the removal.
    void On(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
    {
        // Noted on each removal, whatever the kind of sensor. The first entry is therefore the
        // trigger as it stood before later removals could change it.
        if (auto* trigger = dynamic_cast<OrvikTriggerState*>(mHub.GetTriggerState())) {
            mTriggers << QStringLiteral("%1 %2").arg(trigger->mTriggerCondition).arg(trigger->mTriggerLevel);
        }
        if (auto* sensor = dynamic_cast<OrvikSensor*>(args.mSensor)) {
            mPeriods << sensor->GetSamplePeriod(true);
            mOn << sensor->IsOn();
        }
    }
    OrvikHardware& mHub;
};

} // namespace

TEST_F(RemoteLogging, TheRateTextIsAFrequencyUpToOneSecondAndAPeriodAbove)
{
    // Up to one second the text is the reciprocal: 0.0001 s gives 1 / 0.0001 = 10000 Hz, shown as
    // 10 kHz, and 1.0 s itself still counts as a frequency. Above that the period is shown in the
    // unit that fits: 60 s is 1 min and 7200 s is 7200 / 3600 = 2 hours.
    const struct
    {
        double mSeconds;
        QString mText;
    } cases[] = {
        { 1.0, QStringLiteral("1 Hz") },
        { 0.0001, QStringLiteral("10 kHz") },
        { 60.0, QStringLiteral("1 min") },
        { 2.0, QStringLiteral("2 s") },
        { 7200.0, QStringLiteral("2 hours") },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatSampleRateText(SamplingRate(c.mSeconds, int32_t(SamplingRate::Seconds))), c.mText)
            << c.mSeconds;
    }
    // A period that is not a number fails every test and shows in days.
    EXPECT_TRUE(FormatSampleRateText(SamplingRate(std::nan(""), int32_t(SamplingRate::Seconds)))
                    .endsWith(QStringLiteral("days")));

    // Written as the program's language writes numbers, whatever the system's.
    const QLocale system;
    // 1 / 0.4 = 2.5, a frequency with a fraction, so that the decimal sign in the text tells which
    // language wrote it.
    const SamplingRate rate(0.4, int32_t(SamplingRate::Seconds));
    UseProgramLanguage(QStringLiteral("enu"));
    // Qt's default locale is set against the program language on purpose. A text that followed the
    // default locale would read "2,5 Hz" here and fail.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatSampleRateText(rate), QStringLiteral("2.5 Hz"))
        << "the English program on a German system";
    UseProgramLanguage(QStringLiteral("dex"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatSampleRateText(rate), QStringLiteral("2,5 Hz"))
        << "the German program on an English system";
    UseProgramLanguage(QStringLiteral("enu"));
    // The default locale is shared by the whole process, so the one found at the start is put back
    // for the tests that follow.
    QLocale::setDefault(system);
}

TEST_F(RemoteLogging, TheLoggingTimeShowsDaysAndHoursAndMinutesOrSecondsAndNothingForZero)
{
    // 90061 s is 86400 + 3600 + 60 + 1, so one day, one hour and one minute, and the odd second is
    // not shown. Less than a day leaves the days text empty, less than a minute switches to
    // seconds, and those are padded to two digits, as 5 becomes "05 s".
    const struct
    {
        qint64 mSeconds;
        QString mDays;
        QString mTime;
    } cases[] = {
        { 90061, QStringLiteral("1 days"), QStringLiteral("01:01 (hh:mm)") },
        { 3600, QString(), QStringLiteral("01:00 (hh:mm)") },
        { 42, QString(), QStringLiteral("42 s") },
        { 5, QString(), QStringLiteral("05 s") },
    };
    for (const auto& c : cases) {
        const RemoteLoggingConfigDialog::DurationTexts texts
            = RemoteLoggingConfigDialog::FormatDuration(c.mSeconds);
        EXPECT_TRUE(texts.mValid);
        EXPECT_EQ(texts.mDays, c.mDays) << c.mSeconds;
        EXPECT_EQ(texts.mTime, c.mTime) << c.mSeconds;
    }
    // Zero is marked by mValid, not by a text such as "00 s", so callers have to look at the flag
    // first.
    EXPECT_FALSE(RemoteLoggingConfigDialog::FormatDuration(0).mValid);
    // Flags and periods are paired by index. A sensor that is off keeps its place with a period of
    // 0.0 instead of being dropped, so the positions still match the device's sensors.
    EXPECT_EQ(RemoteLoggingConfigDialog::CapacityPeriods({ true, false }, { 0.1, 0.5 }),
        QVector<double>({ 0.1, 0.0 }));
}

TEST_F(RemoteLogging, PeriodsAndOnStatesComeBackOnlyForTheSameSensors)
{
    BLEInterface* iface = ConnectLogger(EmptyLogger);
    ASSERT_NE(iface, nullptr);
    const QVector<OrvikSensor*> sensors = LoggingSensorsOf(iface);
    ASSERT_EQ(sensors.size(), 2);
    // Two ways of remembering are compared: the snapshot holds periods and on-states, the list
    // below holds periods alone. Both are taken before anything is changed.
    const SensorSettingSnapshot snapshot = SensorSettingSnapshot::Take(sensors);
    QList<double> periods;
    SaveSensorSamplePeriods(sensors, periods);
    const double before = sensors[0]->GetSamplePeriod(true);
    sensors[0]->SetSamplePeriod(1.0);
    sensors[1]->SetUserTurnedOn(false);

    // Another number of sensors changes nothing.
    EXPECT_FALSE(SensorSettingSnapshot::Restore({ sensors[0] }, snapshot));
    // One saved period for two sensors. A mismatch must leave even the first sensor alone, so its
    // 1.0 stays.
    RestoreSensorSamplePeriods(sensors, periods.mid(0, 1));
    EXPECT_DOUBLE_EQ(sensors[0]->GetSamplePeriod(true), 1.0);
    EXPECT_FALSE(sensors[1]->IsOn());

    EXPECT_TRUE(SensorSettingSnapshot::Restore(sensors, snapshot));
    EXPECT_DOUBLE_EQ(sensors[0]->GetSamplePeriod(true), before);
    EXPECT_TRUE(sensors[1]->IsOn());
    // The snapshot has already put the period back, so it is changed once more to give the second
    // way something to restore.
    sensors[0]->SetSamplePeriod(1.0);
    RestoreSensorSamplePeriods(sensors, periods);
    EXPECT_DOUBLE_EQ(sensors[0]->GetSamplePeriod(true), before);

    // Names that share a short id are told apart; no name finds nothing.
    EXPECT_EQ(FindLoggingInterfaceByName(GetDeviceDisplayName(iface)), iface);
    EXPECT_EQ(FindLoggingInterfaceByName(QString()), nullptr);
    EXPECT_EQ(FindLoggingInterfaceByName(QStringLiteral("LogPair 30-0054")), nullptr);
}

TEST_F(RemoteLogging, TheEmptyLoggerIsToConfigureAndTheOneHoldingALogToDownloadNeverBoth)
{
    // The rows are there as soon as the dialog is built: it is neither shown nor are any events
    // processed before they are read.
    RemoteLoggingSetupDialog dialog(nullptr);
    EXPECT_EQ(RowNames(*dialog.GetConfigurableList()), QStringList({ EmptyLogger }));
    EXPECT_EQ(RowNames(*dialog.GetDownloadableList()), QStringList({ FullLogger }));
    // isHidden tells whether the label itself was hidden. isVisible would be false for it in any
    // case, because the dialog is not shown.
    EXPECT_TRUE(dialog.GetConfigurableList()->GetEmptyLabel()->isHidden());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Remote Data Logging Setup"));
}

TEST_F(RemoteLogging, ChoosingTheLoggerConnectsItThenConfiguresItAndACancelPutsEverythingBack)
{
    // The count is taken relative to its start, since others may hold a scan already. It goes up
    // by one for the open dialog and must be back when the dialog ends, not only when it is
    // destroyed, which is why it is checked both before and after the reset below.
    const int holdersBefore = Holders();
    auto dialog = std::make_unique<RemoteLoggingSetupDialog>(nullptr);
    dialog->show();
    EXPECT_EQ(Holders(), holdersBefore + 1);
    BleSensorListItem* row = dialog->GetConfigurableList()->FindRow(EmptyLogger);
    ASSERT_NE(row, nullptr);

    QStringList seen;
    Korvel::IInterface* configured = nullptr;
    // Hooked before the click, because the cancel disconnects the device and its sensors can then
    // be read only as they leave.
    SensorsAtDisconnect disconnect(Hub());
    double periodsAtOpen[2] = { 0.0, 0.0 };
    // Plays a user who changes both sensors and then cancels. The periods are noted before they
    // are changed, as these are the values the cancel has to bring back.
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingConfigDialog"), [&](QDialog& shown) {
        auto& config = static_cast<RemoteLoggingConfigDialog&>(shown);
        configured = config.GetInterface();
        seen << QStringLiteral("configure");
        const QVector<OrvikSensor*> sensors = LoggingSensorsOf(configured);
        // The second bound keeps the index inside periodsAtOpen, which has room for two, however
        // many sensors the interface has.
        for (int i = 0; i < sensors.size() && i < 2; ++i) {
            periodsAtOpen[i] = sensors[i]->GetSamplePeriod(true);
            sensors[i]->SetSamplePeriod(2.0);
            sensors[i]->SetUserTurnedOn(false);
        }
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(row, Qt::LeftButton);
    seen << QStringLiteral("clicked");
    PollConnections();
    seen << QStringLiteral("announced");
    // The connection is announced but the configuration dialog has not opened yet: it waits for
    // the event loop, so the choice is still pending at this point.
    EXPECT_EQ(dialog->GetPendingKind(), RemoteLoggingSetupDialog::ConfigurablePending);
    // Opens the configuration dialog and runs the handler above to its end, so everything checked
    // below has happened when this returns.
    QCoreApplication::processEvents();
    // Opened after the hub announced the connection, never from inside the click.
    EXPECT_EQ(seen,
        QStringList({ QStringLiteral("clicked"), QStringLiteral("announced"), QStringLiteral("configure") }));
    ASSERT_NE(configured, nullptr);
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(dialog->GetPendingKind(), RemoteLoggingSetupDialog::NoPending);
    // The dialog connected the device, so the cancel disconnects it, its sensors as they were by then.
    EXPECT_FALSE(configured->IsConnected());
    ASSERT_EQ(disconnect.mPeriods.size(), 2);
    // A period of 2.0 or a sensor that is off here would mean that the device was let go before
    // its settings were put back.
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(disconnect.mPeriods[i], periodsAtOpen[i]);
        EXPECT_TRUE(disconnect.mOn[i]);
    }
    EXPECT_EQ(Holders(), holdersBefore);
    dialog.reset();
    EXPECT_EQ(Holders(), holdersBefore);
}

TEST_F(RemoteLogging, ACommonRateOfTenHertzReachesTheDeviceWhichIsDisconnectedBeforeTheNotice)
{
    BLEInterface* iface = ConnectLogger(EmptyLogger);
    ASSERT_NE(iface, nullptr);
    RemoteLoggingConfigDialog dialog(iface, nullptr);
    // The common rate is on from the start, so the one spin box below sets the period of both
    // sensors.
    EXPECT_TRUE(dialog.GetCommonRateCheckBox()->isChecked());
    EXPECT_TRUE(dialog.GetStartButton()->isEnabled());
    SampleRateSpinBox* spin = dialog.GetRateSpinBox();
    int tenHertz = -1;
    // The spin box counts in indices of its rate list, so the index for 0.1 s is searched for. The
    // tolerance allows for periods that are computed, and -1 stays if no rate fits, which the
    // assertion below stops on.
    for (int i = 0; i < spin->GetRates().size(); ++i) {
        if (std::abs(spin->PeriodAt(i) - 0.1) < 1e-9)
            tenHertz = i;
    }
    ASSERT_GE(tenHertz, 0);
    // Another rate is chosen first because a spin box signals only a change. If it stood at ten
    // hertz already, setting that value would send nothing to the sensors.
    spin->setValue(tenHertz == 0 ? 1 : 0);
    QCoreApplication::processEvents();
    spin->setValue(tenHertz);
    QCoreApplication::processEvents();
    for (OrvikSensor* sensor : LoggingSensorsOf(iface))
        EXPECT_DOUBLE_EQ(sensor->GetSamplePeriod(true), 0.1);
    // The dialog gives these periods in microseconds: 0.1 s is 100000, the same figure that the
    // SET_SAMPLE_PERIOD commands carry.
    EXPECT_EQ(dialog.GetLoggingPeriods(), QVector<double>({ 100000.0, 100000.0 }));

    // Commands sent while connecting and choosing the rate are dropped, so the three counted below
    // belong to the start.
    mEmpty->ClearCommands();
    bool connectedAtNotice = true;
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingStartedNotificationDialog"), [&](QDialog&) {
        // Read inside the handler, since only there is it known whether the device was let go
        // before the notice appeared or after it.
        connectedAtNotice = iface->IsConnected();
        return int(QDialog::Accepted);
    });
    dialog.GetStartButton()->click();
    // The button only ends the dialog with Accepted. The start itself is StartLogging, which is
    // called separately, and the single LOG_START among the commands shows that the click did not
    // send one of its own.
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    ASSERT_TRUE(dialog.StartLogging());
    SettleDevices();
    const QStringList commands
        = CommandsOf(*mEmpty, { QStringLiteral("SET_SAMPLE_PERIOD"), QStringLiteral("LOG_START") });
    // The order matters as well as the number: both periods have to be on the device before
    // LOG_START.
    ASSERT_EQ(commands.size(), 3) << commands.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(commands[0].startsWith(QStringLiteral("SET_SAMPLE_PERIOD ch0 100000us")))
        << commands[0].toStdString();
    EXPECT_TRUE(commands[1].startsWith(QStringLiteral("SET_SAMPLE_PERIOD ch1 100000us")))
        << commands[1].toStdString();
    EXPECT_TRUE(commands[2].startsWith(QStringLiteral("LOG_START"))) << commands[2].toStdString();
    EXPECT_FALSE(connectedAtNotice);
}

TEST_F(RemoteLogging, EnablingAnotherSensorShortensTheShownTimeAtOnce)
{
    BLEInterface* iface = ConnectLogger(EmptyLogger);
    ASSERT_NE(iface, nullptr);
    RemoteLoggingConfigDialog dialog(iface, nullptr);
    const qint64 both = dialog.LoggingSeconds();
    ASSERT_GT(both, 0);
    const QString bothText = dialog.GetTimeLabel()->text();
    // The labels come from the device's capacity at once, not the texts the dialog starts with.
    EXPECT_NE(bothText, QStringLiteral("0 (hh:mm)"));

    // The enable box acts on the sensor chosen in the list, so the second one is selected before
    // the click.
    dialog.GetSensorCombo()->setCurrentIndex(1);
    dialog.GetEnableCheckBox()->click();
    EXPECT_FALSE(dialog.IsSensorEnabled(LoggingSensorsOf(iface)[1]));
    const qint64 one = dialog.LoggingSeconds();
    // With one sensor fewer writing, the same memory lasts longer. The time therefore rises here
    // and falls back once the sensor is enabled again below.
    EXPECT_GT(one, both);
    const QString oneText = dialog.GetDaysLabel()->text() + dialog.GetTimeLabel()->text();
    EXPECT_NE(oneText, dialog.GetDaysLabel()->text() + bothText);
    EXPECT_TRUE(dialog.GetSensorCombo()->itemText(1).endsWith(QStringLiteral("Off)")))
        << dialog.GetSensorCombo()->itemText(1).toStdString();

    // Enabling the sensor again must give exactly the first figure and text, so nothing of the
    // step between may stay behind.
    dialog.GetSensorCombo()->setCurrentIndex(1);
    dialog.GetEnableCheckBox()->click();
    EXPECT_EQ(dialog.LoggingSeconds(), both);
    EXPECT_EQ(dialog.GetTimeLabel()->text(), bothText);
}

namespace {
// The dialog on a logger whose second sensor is off on the device and logs at 20 Hz once on; its
// shown time after the second sensor is enabled by a click, against the device's own capacity.
void EnableTheSensorThatIsOff(BLEInterface& iface, bool exclusive)
{
    // The assertions in this helper leave only the helper, not the test that calls it. The device
    // must have exactly two sensors, the first of them on.
    const QVector<OrvikSensor*> sensors = LoggingSensorsOf(&iface);
    ASSERT_EQ(sensors.size(), 2);
    // Set on the device before the dialog is built, so that the dialog starts from a sensor that
    // is off but already has a period of its own.
    sensors[1]->SetUserTurnedOn(false);
    sensors[1]->SetSamplePeriod(0.05);
    ASSERT_FALSE(sensors[1]->IsOn());
    // Makes sure that the device really is of the kind the caller asked for. A catalog edit that
    // did not take effect would show here.
    ASSERT_EQ(iface.IsMutuallyExclusive(), exclusive);
    // Read before the dialog exists, as the dialog's common rate may change the period later.
    const double first = sensors[0]->GetSamplePeriod(true);
    RemoteLoggingConfigDialog dialog(&iface, nullptr);
    dialog.show();
    ASSERT_TRUE(dialog.IsSensorEnabled(sensors[0]));
    ASSERT_FALSE(dialog.IsSensorEnabled(sensors[1]));
    // The sensor that is off counts with a period of 0.0, so the capacity is that of the first
    // sensor alone.
    EXPECT_EQ(dialog.LoggingSeconds(), iface.GetLogCapacity({ first, 0.0 }));
    const auto shown = [&dialog] { return dialog.GetDaysLabel()->text() + dialog.GetTimeLabel()->text(); };
    const QString before = shown();

    // The second sensor chosen as a person does, by the arrow key in the list.
    QTest::keyClick(dialog.GetSensorCombo(), Qt::Key_Down);
    // The key must have moved the choice before the box is clicked, or the click would switch the
    // first sensor.
    ASSERT_EQ(dialog.GetSensorCombo()->currentIndex(), 1);
    ASSERT_FALSE(dialog.GetEnableCheckBox()->isChecked());
    dialog.GetEnableCheckBox()->click();
    ASSERT_TRUE(dialog.IsSensorEnabled(sensors[1]));
    // On a device of exclusive sensors, enabling the second one turns the first one off. Otherwise
    // both log.
    EXPECT_EQ(dialog.IsSensorEnabled(sensors[0]), !exclusive);
    // The common rate may have put the new sensor's rate on the other.
    const qint64 expected = iface.GetLogCapacity(
        { exclusive ? 0.0 : sensors[0]->GetSamplePeriod(true), sensors[1]->GetSamplePeriod(true) });
    ASSERT_GT(expected, 0);
    EXPECT_EQ(dialog.LoggingSeconds(), expected);
    const RemoteLoggingConfigDialog::DurationTexts texts
        = RemoteLoggingConfigDialog::FormatDuration(expected);
    EXPECT_EQ(shown(), texts.mDays + texts.mTime);
    EXPECT_NE(shown(), before);
    // Nothing on at all: no time shown rather than the last one.
    dialog.GetEnableCheckBox()->click();
    // On an exclusive device the first sensor went off when the second was enabled, so one click
    // was enough. Otherwise it is still on and has to be chosen and switched off as well.
    if (!exclusive) {
        QTest::keyClick(dialog.GetSensorCombo(), Qt::Key_Up);
        dialog.GetEnableCheckBox()->click();
    }
    EXPECT_FALSE(dialog.IsSensorEnabled(sensors[0]));
    EXPECT_FALSE(dialog.IsSensorEnabled(sensors[1]));
    EXPECT_EQ(dialog.LoggingSeconds(), 0);
    // Days and time are both cleared, since the text checked is the two labels joined.
    EXPECT_TRUE(shown().isEmpty()) << qPrintable(shown());
}
} // namespace

TEST_F(RemoteLogging, TheShownTimeCountsASensorThatIsOffOnTheDeviceOnceTheDialogEnablesIt)
{
    BLEInterface* iface = ConnectLogger(EmptyLogger);
    ASSERT_NE(iface, nullptr);
    EnableTheSensorThatIsOff(*iface, false);
}

TEST_F(RemoteLogging, OnADeviceOfExclusiveSensorsTheShownTimeIsThatOfTheOneChosen)
{
    QByteArray catalog = CatalogWithLogger();
    // If the text to replace were not found, the catalog would stay as it is and the device would
    // not be exclusive, which the helper's own check on the interface reports.
    catalog.replace(R"(NameTag="LogPair" ListNameTag="LogPair")",
        R"(NameTag="LogPair" ListNameTag="LogPair" MutuallyExclusive="1")");
    QBuffer buffer(&catalog);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // Loaded before the device connects, so that the interface is made from the changed catalog.
    ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
    BLEInterface* iface = ConnectLogger(EmptyLogger);
    ASSERT_NE(iface, nullptr);
    EnableTheSensorThatIsOff(*iface, true);
}

TEST_F(RemoteLogging, AFailedStartNamesTheStepAndTellsTheDeviceToStop)
{
    BLEInterface* iface = ConnectLogger(EmptyLogger);
    ASSERT_NE(iface, nullptr);
    RemoteLoggingConfigDialog dialog(iface, nullptr);
    // Status 1 makes the simulated device refuse LOG_START, while the commands before it still go
    // through.
    mEmpty->FailCommand(OrvikBLEProtocol::LOG_START, 1);
    mEmpty->ClearCommands();
    mAsker->Answer(QStringLiteral("RemoteLoggingStartFailed"), ZAskButton::Ok);
    EXPECT_FALSE(dialog.StartLogging());
    const QList<ScriptedAsker::Request> warnings
        = mAsker->RequestsOf(QStringLiteral("RemoteLoggingStartFailed"));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].mText.contains(QStringLiteral("did not accept")))
        << warnings[0].mText.toStdString();
    // Commands are counted only after the devices have settled, so that a LOG_STOP still on its
    // way is included.
    SettleDevices();
    EXPECT_EQ(CommandsOf(*mEmpty, { QStringLiteral("LOG_STOP") }).size(), 1);
    // A failed start keeps the device connected, unlike a successful one, so the user can try
    // again.
    EXPECT_TRUE(iface->IsConnected());
}

TEST_F(RemoteLogging, AnUnusableStartConditionIsRefusedAndAnInactiveOneClearsTheTrigger)
{
    BLEInterface* iface = ConnectLogger(EmptyLogger);
    ASSERT_NE(iface, nullptr);
    ZStartCondition& start = mControl->GetStartCondition();
    start.SetActive(true);
    start.SetBehavior(4);
    {
        // The inner block ends this dialog before the second one is built on the same interface.
        RemoteLoggingConfigDialog dialog(iface, nullptr);
        mAsker->Answer(QStringLiteral("RemoteLoggingStartFailed"), ZAskButton::Ok);
        mEmpty->ClearCommands();
        EXPECT_FALSE(dialog.StartLogging());
        const QList<ScriptedAsker::Request> refusals
            = mAsker->RequestsOf(QStringLiteral("RemoteLoggingStartFailed"));
        ASSERT_EQ(refusals.size(), 1);
        EXPECT_TRUE(refusals[0].mText.contains(QStringLiteral("measurement")))
            << refusals[0].mText.toStdString();
        SettleDevices();
        // The refusal comes before the device is asked for anything: no LOG_START is sent, whereas
        // a start refused by the device itself has already sent one.
        EXPECT_TRUE(CommandsOf(*mEmpty, { QStringLiteral("LOG_START") }).isEmpty());
        EXPECT_TRUE(iface->IsConnected());
    }

    start.SetActive(false);
    auto* trigger = static_cast<OrvikTriggerState*>(Hub().GetTriggerState());
    OrvikSensor* first = LoggingSensorsOf(iface)[0];
    // An earlier start's trigger must not stay armed.
    trigger->SetTrigger(
        OrvikTriggerState::RisingCondition, first->GetMeasurements(false).value(0), false, 5.0, 0.0, 0.0);
    // Proves that the trigger really was armed, so that finding it empty after the start shows
    // that the start cleared it.
    ASSERT_NE(trigger->mTriggerMeasurement, nullptr);
    RemoteLoggingConfigDialog dialog(iface, nullptr);
    mAsker->AnswerDialog(
        QStringLiteral("RemoteLoggingStartedNotificationDialog"), [](QDialog&) { return 1; });
    ASSERT_TRUE(dialog.StartLogging());
    EXPECT_EQ(trigger->mTriggerMeasurement, nullptr);
    EXPECT_EQ(trigger->mTriggerCondition, 0);
}

TEST_F(RemoteLogging, TheTitleButtonRestoresTheSensorsOnCancelAndLeavesThemWhenClosedFromTheTitle)
{
    BLEInterface* iface = ConnectLogger(EmptyLogger);
    ASSERT_NE(iface, nullptr);
    SetupInterfaceInfo record;
    record.mInterface = iface;
    record.mInterfaceType = iface->GetType();
    record.mFlags = SetupInterfaceInfo::RemoteLoggingFlag;
    // The title gets a pointer to the record. The record is declared first and so is destroyed
    // after the title.
    InterfaceTitleWidget title(&record);
    OrvikSensor* sensor = LoggingSensorsOf(iface)[0];
    const double before = sensor->GetSamplePeriod(true);

    const struct
    {
        int mResult;
        double mPeriodAfter;
    } cases[] = { { 0, before }, { 2, 3.0 } };
    // Both cases change the period to 3.0 while the dialog is open. A reject ends it with 0 and
    // the old period returns; closing it from the title ends it with 2 and 3.0 stays.
    for (const auto& c : cases) {
        // Each case starts from the same period, whatever the one before it left on the sensor.
        sensor->SetSamplePeriod(before);
        mAsker->AnswerDialog(QStringLiteral("RemoteLoggingConfigDialog"), [&](QDialog& shown) {
            sensor->SetSamplePeriod(3.0);
            if (c.mResult == 2)
                title.CloseRemoteLoggingDialog();
            else
                shown.reject();
            return shown.result();
        });
        title.GetRemoteLoggingButton()->click();
        EXPECT_DOUBLE_EQ(sensor->GetSamplePeriod(true), c.mPeriodAfter) << c.mResult;
        EXPECT_TRUE(iface->IsConnected());
    }
}

TEST_F(RemoteLogging, ADeviceThatGoesWhileItsTitleSetsUpLoggingIsNotReadAfterwards)
{
    BLEInterface* iface = ConnectLogger(EmptyLogger);
    ASSERT_NE(iface, nullptr);
    SetupInterfaceInfo record;
    record.mInterface = iface;
    record.mInterfaceType = iface->GetType();
    record.mFlags = SetupInterfaceInfo::RemoteLoggingFlag;
    InterfaceTitleWidget title(&record);
    bool closedItself = false;
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingConfigDialog"), [&](QDialog& shown) {
        // A result that neither button gives. A fresh dialog already has the result 0, so only
        // with this mark does a later 0 show that the dialog closed itself.
        shown.setResult(-1);
        LoggingSensorsOf(iface)[0]->SetSamplePeriod(3.0);
        // The device goes, and its objects with it, while the dialog is open.
        iface->Connect(QString());
        // Carries out the pending deletions while the dialog is still open, so that the title
        // finds the device's objects gone when its call returns.
        FlushDeletesOfLogging();
        closedItself = shown.result() == 0;
        // A rejected dialog normally makes the title put the sensors back, as in the test before.
        // With the device gone, that step has to be left out.
        return int(QDialog::Rejected);
    });
    // Has to exist before the click, because the message is written while the click is being
    // handled.
    LogCapture messages;
    QTest::mouseClick(title.GetRemoteLoggingButton(), Qt::LeftButton);
    EXPECT_TRUE(closedItself);
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("RemoteLoggingConfigDialog")).size(), 1);
    // Nothing of the device that went is read or put back: the title says why it stops.
    EXPECT_TRUE(messages.Contains(QStringLiteral("the device left while its logging was set up")))
        << qPrintable(messages.Lines().join(QLatin1Char('\n')));
}

TEST_F(RemoteLogging, TheScanTimeOutClosesTheDialogAndGivesItsRequestBack)
{
    // The found devices expire meanwhile: no sensor may hold one then.
    for (const std::unique_ptr<SimulatedWirelessSensor>& sensor : mSensors)
        sensor->Detach();
    const int holdersBefore = Holders();
    RemoteLoggingSetupDialog dialog(nullptr);
    dialog.show();
    EXPECT_EQ(Holders(), holdersBefore + 1);
    // The clock moves in steps of one second with events processed after each, so the time-out can
    // act as soon as it is due. Counting from 0 up to and including TimeoutMs makes one step more
    // than the whole seconds in it, so the time-out has passed by the end of the loop.
    for (int elapsed = 0; elapsed <= ExperimentSetupBLEScanner::TimeoutMs && dialog.isVisible();
         elapsed += 1000) {
        Clock().AdvanceMs(1000);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Holders(), holdersBefore);
    EXPECT_FALSE(dialog.GetScanRequest().IsHeld());
}

TEST_F(RemoteLogging, TheDialogsAreDrawnWithTheirTexts)
{
    BLEInterface* iface = ConnectLogger(EmptyLogger);
    ASSERT_NE(iface, nullptr);
    RemoteLoggingSetupDialog setup(nullptr);
    RemoteLoggingConfigDialog config(iface, nullptr);
    // Names a folder for pictures of the dialogs. When the variable is not set the text is empty
    // and nothing is written; the checks are the same either way.
    const QString folder = qEnvironmentVariable("VELMARIN_REMOTE_LOGGING_SHOTS");
    // The casts give both dialogs one common type, which the list needs to be walked in a single
    // loop.
    for (QWidget* widget : { static_cast<QWidget*>(&setup), static_cast<QWidget*>(&config) }) {
        widget->show();
        const QImage image = widget->grab().toImage();
        EXPECT_GT(image.width(), 300);
        if (!folder.isEmpty())
            image.save(folder + QLatin1Char('/') + widget->objectName() + QStringLiteral(".png"));
        widget->hide();
    }
    for (QPushButton* button : config.findChildren<QPushButton*>())
        EXPECT_FALSE(button->text().isEmpty());
}

TEST_F(RemoteLogging, AConnectedLoggerOpensDirectlyAndACancelLeavesItConnected)
{
    BLEInterface* iface = ConnectLogger(EmptyLogger);
    ASSERT_NE(iface, nullptr);
    RemoteLoggingSetupDialog dialog(nullptr);
    dialog.show();
    BleSensorListItem* row = dialog.GetConfigurableList()->FindRow(GetDeviceDisplayName(iface));
    ASSERT_NE(row, nullptr);
    // The device was connected before the dialog opened, so the click has no connection to wait
    // for and no poll is needed, only the event loop.
    ASSERT_TRUE(row->IsConnected());
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingConfigDialog"), [](QDialog& shown) {
        shown.reject();
        return shown.result();
    });
    QTest::mouseClick(row, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_FALSE(dialog.isVisible());
    // The dialog did not connect it, so it does not disconnect it.
    EXPECT_TRUE(iface->IsConnected());
}

TEST_F(RemoteLogging, ALoggerThatGoesWhileConfiguredClosesItsDialogAndTheSetUpEndsWithZero)
{
    BLEInterface* iface = ConnectLogger(EmptyLogger);
    ASSERT_NE(iface, nullptr);
    RemoteLoggingSetupDialog dialog(nullptr);
    dialog.show();
    BleSensorListItem* row = dialog.GetConfigurableList()->FindRow(GetDeviceDisplayName(iface));
    ASSERT_NE(row, nullptr);
    bool closedItself = false;
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingConfigDialog"), [&](QDialog& shown) {
        // As 0 is also the result a dialog starts with, the mark makes sure that the 0 read after
        // the disconnection was set by the dialog's closing.
        shown.setResult(-1);
        iface->Connect(QString());
        closedItself = shown.result() == 0;
        // Answers as if Start had been pressed, although the device is already gone. The set-up
        // must still end with 0 and show no notice.
        return 1;
    });
    QTest::mouseClick(row, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(closedItself);
    // Even a start pressed meanwhile starts nothing on a device that went.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_FALSE(iface->IsConnected());
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("RemoteLoggingStartedNotificationDialog")).isEmpty());
}

TEST_F(RemoteLogging, ChoosingTheLoggerWithALogConnectsItAndClosesTheSetUp)
{
    const int holdersBefore = Holders();
    RemoteLoggingSetupDialog dialog(nullptr);
    dialog.show();
    BleSensorListItem* row = dialog.GetDownloadableList()->FindRow(FullLogger);
    ASSERT_NE(row, nullptr);
    // Set up before the click, since the signal comes while events are processed and would
    // otherwise be missed.
    QSignalSpy finished(&dialog, &QDialog::finished);
    QTest::mouseClick(row, Qt::LeftButton);
    // The poll brings the connection about, and the events after it let the dialog react to the
    // announcement and end.
    PollConnections();
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    // Finished even though it hid itself first, so that its owner can let it go.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(dialog.GetPendingKind(), RemoteLoggingSetupDialog::NoPending);
    EXPECT_EQ(Holders(), holdersBefore);
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("RemoteLoggingConfigDialog")).isEmpty());
}

TEST_F(RemoteLogging, ALevelStartWithoutAUsableLevelIsRefusedAndAGoodOneArmsTheDevicesTrigger)
{
    // A repository is made only if there is none, and only that one is destroyed at the end, so
    // one that exists already is left in place.
    const bool ownRepository = ZDataRepository::Instance() == nullptr;
    if (ownRepository)
        ZDataRepository::CreateInstance();
    BLEInterface* iface = ConnectLogger(EmptyLogger);
    ASSERT_NE(iface, nullptr);
    OrvikMeasurement* counts = LoggingSensorsOf(iface)[0]->FindMeasurementById(0);
    ASSERT_NE(counts, nullptr);
    ZStartCondition& start = mControl->GetStartCondition();
    start.SetActive(true);
    start.SetBehavior(OrvikTriggerState::RisingCondition);
    start.SetDataSourceId(counts->GetEUID());
    // A quantity without a value and one that is not a number are both refused, with a text that
    // names the level. The good case comes last because a successful start disconnects the device,
    // and the refused ones need it connected.
    const struct
    {
        ZPhysicalQuantity mThreshold;
        bool mStarts;
    } cases[] = {
        { ZPhysicalQuantity(), false },
        { ZPhysicalQuantity(std::nan(""), 0), false },
        { ZPhysicalQuantity(2.5, 0), true },
    };
    // A successful start lets the device go, and the trigger's measurement with it, so what was
    // armed is read from the removal event.
    SensorsAtDisconnect removed(Hub());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mThreshold.GetValue());
        start.SetThreshold(c.mThreshold);
        RemoteLoggingConfigDialog dialog(iface, nullptr);
        if (c.mStarts)
            mAsker->AnswerDialog(
                QStringLiteral("RemoteLoggingStartedNotificationDialog"), [](QDialog&) { return 1; });
        else
            mAsker->Answer(QStringLiteral("RemoteLoggingStartFailed"), ZAskButton::Ok);
        EXPECT_EQ(dialog.StartLogging(), c.mStarts);
        if (!c.mStarts) {
            EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("RemoteLoggingStartFailed"))
                            .last()
                            .mText.contains(QStringLiteral("level")));
        }
    }
    // As the device went off the air (its sensors, and with them the trigger measurement, go first).
    ASSERT_FALSE(removed.mTriggers.isEmpty());
    // The text is the condition, then the level: the rising condition prints as 2, the threshold
    // as 2.5. The first removal is used, as the trigger is still whole then.
    EXPECT_EQ(removed.mTriggers.first(), QStringLiteral("2 2.5"));
    start.SetActive(false);
    if (ownRepository)
        ZDataRepository::DestroyInstance();
}

TEST_F(RemoteLogging, TheStartDelayAndTheStopLevelGoWithEveryStartsTrigger)
{
    const bool ownRepository = ZDataRepository::Instance() == nullptr;
    if (ownRepository)
        ZDataRepository::CreateInstance();
    BLEInterface* iface = ConnectLogger(EmptyLogger);
    ASSERT_NE(iface, nullptr);
    OrvikMeasurement* counts = LoggingSensorsOf(iface)[0]->FindMeasurementById(0);
    ASSERT_NE(counts, nullptr);
    ZStartCondition& start = mControl->GetStartCondition();
    ZStopCondition& stop = mControl->GetStopCondition();
    start.SetBehavior(OrvikTriggerState::RisingCondition);
    start.SetDataSourceId(counts->GetEUID());
    start.SetThreshold(ZPhysicalQuantity(2.5, 0));
    stop.SetThreshold(ZPhysicalQuantity(7.5, 0));
    // 1500 in unit 257 reaches the trigger as 1.5, and a duration without a value as 0. The stop
    // level 7.5 goes along only while the stop condition is active; otherwise the trigger gets
    // 10000. In the last case the start is inactive, so its delay of 3 is ignored and 0 is
    // written.
    const struct
    {
        bool mStartActive;
        ZDuration mDelay;
        bool mStopActive;
        double mExpectedDelay;
        double mExpectedStopLevel;
    } cases[] = {
        { true, ZDuration(1500.0, 257), false, 1.5, 10000.0 },
        { true, ZDuration(), true, 0.0, 7.5 },
        // An inactive start leaves no delay of an earlier one behind.
        { false, ZDuration(3.0, 256), false, 0.0, 10000.0 },
    };
    // The device refuses the start itself, so that it stays connected; the trigger went before.
    mEmpty->FailCommand(OrvikBLEProtocol::LOG_START, 1);
    auto* trigger = static_cast<OrvikTriggerState*>(Hub().GetTriggerState());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mExpectedDelay);
        start.SetActive(c.mStartActive);
        start.SetDelay(c.mDelay);
        stop.SetActive(c.mStopActive);
        // 99 is expected by none of the cases, so a match below shows that this start wrote both
        // values, including the defaults.
        trigger->SetDelay(99.0);
        trigger->SetStopLevel(99.0);
        RemoteLoggingConfigDialog dialog(iface, nullptr);
        mAsker->Answer(QStringLiteral("RemoteLoggingStartFailed"), ZAskButton::Ok);
        EXPECT_FALSE(dialog.StartLogging());
        EXPECT_DOUBLE_EQ(trigger->mDelay, c.mExpectedDelay);
        EXPECT_DOUBLE_EQ(trigger->mStopLevel, c.mExpectedStopLevel);
        // Lets the traffic of the refused start finish before the next case opens a dialog on the
        // same device.
        SettleDevices();
    }
    // Status 0 lifts the refusal that was set before the loop.
    mEmpty->FailCommand(OrvikBLEProtocol::LOG_START, 0);
    start.SetActive(false);
    start.SetDelay(ZDuration());
    stop.SetActive(false);
    if (ownRepository)
        ZDataRepository::DestroyInstance();
}

// The conditions button shows the experiment's start and stop conditions, restricted to the device, in
// the workspace's property dialog over the configuration dialog; a start without a behaviour becomes a
// rising edge.
TEST_F(RemoteLogging, TheConditionsButtonShowsBothConditionsForTheDeviceAndDropsThemAfter)
{
    QByteArray catalog = CatalogWithLogger();
    // Marks the measurement as one the device can trigger on. The catalog has to be loaded before
    // the device connects for this to count.
    catalog.replace(R"(MeasType="Voltage" UnitType="V" Visible="1"/>)",
        R"(MeasType="Voltage" UnitType="V" Visible="1" SupportsTrigger="1"/>)");
    QBuffer buffer(&catalog);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
    BLEInterface* iface = ConnectLogger(EmptyLogger);
    ASSERT_NE(iface, nullptr);
    // The device triggers itself only at fast rates.
    for (OrvikSensor* sensor : LoggingSensorsOf(iface))
        sensor->SetSamplePeriod(0.01);
    ZStartCondition& start = mControl->GetStartCondition();
    // Behaviour 0 stands for a start without one. Pressing the button has to turn it into the
    // rising condition.
    start.SetBehavior(0);
    TrackingWorkspace workspace;
    // The test's workspace is a local object, so the previous one is kept and made current again
    // before this one goes out of scope.
    IWorkspace* previous = GetCurrentWorkspace();
    SetCurrentWorkspace(&workspace);
    {
        RemoteLoggingConfigDialog dialog(iface, nullptr);
        QPushButton* button = dialog.GetConditionsButton();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);

        ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
        const TrackingWorkspace::PropertyDialogCall& call = workspace.mPropertyDialogs.first();
        // The configuration dialog is handed over as the widget, so the property dialog opens over
        // it.
        EXPECT_EQ(call.mWidget, &dialog);
        EXPECT_EQ(call.mClasses,
            (QStringList {
                QStringLiteral("StartConditionsQAdapter"), QStringLiteral("StopConditionsQAdapter") }));
        EXPECT_EQ(start.GetBehavior(), OrvikTriggerState::RisingCondition);
        // A QPointer turns null when its object is deleted, so this shows that both adapters are
        // gone, without touching them.
        for (const QPointer<QObject>& adapter : call.mObjects)
            EXPECT_TRUE(adapter.isNull()) << "the adapters go with the property dialog";
    }
    SetCurrentWorkspace(previous);
    start.SetBehavior(0);
}

TEST_F(RemoteLogging, TheRateSpinBoxOffersOnlyPositivePeriodsOfAtMostAnHour)
{
    SampleRateSpinBox box;
    const auto seconds = [](double value) { return SamplingRate(value, int32_t(SamplingRate::Seconds)); };
    // Of seven rates two are left, in the order given: 0.0 and -1.0 are not positive, 7200 is over
    // an hour, NaN meets neither limit and the default rate has no usable period. The limit
    // itself, 3600 s, is still allowed.
    box.SetRates({ seconds(0.0), seconds(-1.0), seconds(7200.0), seconds(std::nan("")), seconds(0.5),
        seconds(3600.0), SamplingRate() });
    ASSERT_EQ(box.GetRates().size(), 2);
    EXPECT_DOUBLE_EQ(box.PeriodAt(0), 0.5);
    EXPECT_DOUBLE_EQ(box.PeriodAt(1), 3600.0);
    // An index past the end gives NaN instead of reading outside the list.
    EXPECT_TRUE(std::isnan(box.PeriodAt(2)));
    EXPECT_EQ(box.maximum(), 1);
    box.setValue(1);
    // The box's value is an index, not a period: 1 picks the second rate, 3600 s, and that is
    // shown as one hour.
    EXPECT_EQ(box.text(), QStringLiteral("1 hours"));
    // No sensor, nothing to offer.
    box.SetSensor(nullptr);
    EXPECT_TRUE(box.GetRates().isEmpty());
}

TEST_F(RemoteLogging, ASecondDevicesQueryWaitsAndIsAskedAboutAfterTheFirst)
{
    BLEInterface* first = ConnectLogger(FullLogger);
    BLEInterface* second = ConnectLogger(EmptyLogger);
    ASSERT_TRUE(first && second);
    RemoteDataController controller(nullptr);
    controller.SubscribeHardwareEvents();

    // The hub gets its answer at once: connect, but do not harvest yet. The user is asked later,
    // when the events are delivered.
    const auto answer = QueryLoggedData(*mHub, first);
    EXPECT_TRUE(answer.mConnect);
    EXPECT_FALSE(answer.mHarvest);
    EXPECT_EQ(controller.GetState(), RemoteDataController::QueryPending);
    const auto other = QueryLoggedData(*mHub, second);
    EXPECT_TRUE(other.mConnect);
    EXPECT_FALSE(other.mHarvest);
    // The first device stays the one asked about.
    EXPECT_EQ(controller.GetPendingDeviceName(), GetDeviceDisplayName(first));
    EXPECT_EQ(controller.GetWaitingDevices(), QStringList { GetDeviceDisplayName(second) });

    QStringList asked;
    // Result 0 leaves the log on the device; other tests here answer 1 to download and 2 to erase.
    // The pending name is noted while the dialog is open, so it tells which device the question
    // was about.
    const auto leave = [&asked, &controller](QDialog&) {
        asked << controller.GetPendingDeviceName();
        return 0;
    };
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingImportWarningDialog"), leave);
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingImportWarningDialog"), leave);
    // Delivered twice, so that the question about the waiting device, which comes up once the
    // first one is answered, gets its turn.
    DeliverHarvestEvents(controller);
    DeliverHarvestEvents(controller);
    EXPECT_EQ(asked, (QStringList { GetDeviceDisplayName(first), GetDeviceDisplayName(second) }));
    EXPECT_EQ(controller.GetState(), RemoteDataController::Idle);
    EXPECT_TRUE(controller.GetWaitingDevices().isEmpty());
    FlushDeletesOfLogging();
}

TEST_F(RemoteLogging, ADeviceLeavingWhileAskedIsNeitherHarvestedNorErased)
{
    BLEInterface* iface = ConnectLogger(FullLogger);
    ASSERT_TRUE(iface);
    RemoteDataController controller(nullptr);
    controller.SubscribeHardwareEvents();
    QueryLoggedData(*mHub, iface);
    bool closed = false;
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingImportWarningDialog"), [&](QDialog& dialog) {
        // Shown here by the handler, so that its vanishing can be observed two lines on.
        dialog.show();
        Korvel::InterfaceEventArgs gone(iface);
        // The event is raised by hand, so the controller learns that the device left while the
        // interface object still exists for the rest of the test.
        mHub->OnInterfaceDisconnected.Raise(*mHub, gone);
        closed = !dialog.isVisible();
        // The user had pressed Download: nothing may follow for a device that is gone.
        return 1;
    });
    DeliverHarvestEvents(controller);
    EXPECT_TRUE(closed);
    // The answer was Download, but no destination is asked for, and below no run appears.
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("RemoteLoggingDestinationDialog")).isEmpty());
    EXPECT_EQ(controller.GetState(), RemoteDataController::Idle);
    EXPECT_TRUE(mControl->GetRuns().isEmpty());
    FlushDeletesOfLogging();
}

TEST_F(RemoteLogging, AFailingEraseSaysTheDataAreStillOnTheDevice)
{
    BLEInterface* iface = ConnectLogger(FullLogger);
    ASSERT_TRUE(iface);
    // The device refuses to erase its memory, so the data are still there after the user chose to
    // erase them.
    mFull->FailCommand(OrvikBLEProtocol::DELETE_NVR, 1);
    RemoteDataController controller(nullptr);
    controller.SubscribeHardwareEvents();
    QueryLoggedData(*mHub, iface);
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingImportWarningDialog"), [](QDialog&) { return 2; });
    mAsker->Answer(QStringLiteral("LoggedDataKept"), ZAskButton::Ok);
    DeliverHarvestEvents(controller);
    const auto kept = mAsker->RequestsOf(QStringLiteral("LoggedDataKept"));
    ASSERT_EQ(kept.size(), 1);
    // The message must name the device, as more than one logger can be waiting to be asked about.
    EXPECT_TRUE(kept.first().mText.contains(FullLogger));
    EXPECT_EQ(controller.GetState(), RemoteDataController::Idle);
    FlushDeletesOfLogging();
}

TEST_F(RemoteLogging, DownloadingIntoTheOpenExperimentMakesOneUndoableRun)
{
    // Both channels have a period of 62500 microseconds, that is 1 / 0.0625 = 16 Hz, and four
    // counts each. They belong in one run, not in one per channel.
    WirelessLogBuilder log;
    log.Version(1).StartTime(1798761600000).Period(0, 62500).Period(1, 62500);
    log.Samples(0, WirelessLogBuilder::Words({ 1, 2, 3, 4 }));
    log.Samples(1, WirelessLogBuilder::Words({ 5, 6, 7, 8 }));
    log.Block(3, QByteArray(1, '\0'));
    mFull->SetLogMemory(log.Bytes(), 128);
    BLEInterface* iface = ConnectLogger(FullLogger);
    ASSERT_TRUE(iface);
    RemoteDataController controller(nullptr);
    controller.SubscribeHardwareEvents();
    QueryLoggedData(*mHub, iface);
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingImportWarningDialog"), [](QDialog&) { return 1; });
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingDestinationDialog"), [](QDialog&) { return 1; });
    mAsker->Answer(QStringLiteral("LoggedDataHarvested"), ZAskButton::Ok);
    // The stack has to exist before the harvest, which puts its step for the new run on it.
    ZUndoStack::Initialize(true);
    ZUndoStack& stack = *ZUndoStack::Instance();
    const int before = stack.ActiveIndex();
    HarvestPercents percents(*mHub);
    DeliverHarvestEvents(controller);

    const QMap<int, ZNumberedObjectID> runs = mControl->GetRuns();
    ASSERT_EQ(runs.size(), 1);
    // The progress of the download: a start without a value, then from 0 to 100 and never back.
    ASSERT_GE(percents.mPercents.size(), 3);
    EXPECT_EQ(percents.mPercents.first(), -1);
    // Leaves out the leading -1, which announces the start and carries no percentage, so that only
    // real progress is checked for its order.
    const QList<int> shown = percents.mPercents.mid(1);
    EXPECT_EQ(shown.first(), 0);
    EXPECT_EQ(shown.last(), 100);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << shown.size() << " steps";
    const int number = runs.firstKey();
    const auto told = mAsker->RequestsOf(QStringLiteral("LoggedDataHarvested"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().mText.contains(ZResourceManager::GetString(10164).arg(number)));
    // The whole download is one step on the stack, so a single undo takes the run away and a
    // single redo brings it back.
    ASSERT_EQ(stack.ActiveIndex(), before + 1);
    EXPECT_EQ(mControl->GetRuns().size(), 1) << "the push made no second run";
    stack.Undo();
    EXPECT_TRUE(mControl->GetRuns().isEmpty());
    stack.Redo();
    // The run returns under its old number, the one the user was told in the message.
    EXPECT_EQ(mControl->GetRuns().keys(), QList<int> { number });
    EXPECT_EQ(controller.GetState(), RemoteDataController::Idle);
    FlushDeletesOfLogging();
    ZUndoStack::DestroyInstance();
}

namespace {
// Presses the progress dialog's Cancel at the first step past the start, before the controller sees it.
class CancelAtFirstStep : public ZEventHandlerHost
{
public:
    // Listens to the hub for its whole life, so the hub and the workspace both have to outlive it.
    CancelAtFirstStep(OrvikHardware& hub, TrackingWorkspace& workspace)
        : mHub(hub)
        , mWorkspace(workspace)
    {
        hub.OnHarvestDataProgress.AddHandler(ZTwoArgDelegate(this, &CancelAtFirstStep::On));
    }
    ~CancelAtFirstStep() override
    {
        mHub.OnHarvestDataProgress.RemoveHandler(ZTwoArgDelegate(this, &CancelAtFirstStep::On));
    }
    QList<int> mPercents;

private:
    void On(Korvel::IKorvel&, Korvel::HarvestDataProgressEventArgs& args)
    {
        mPercents << args.mPercent;
        // The start is announced with -1 and passes without a cancel. From 0 on the dialog is
        // cancelled, if the tracker has one at that moment.
        if (args.mPercent >= 0 && mWorkspace.Tracker().Dialog())
            mWorkspace.Tracker().Dialog()->cancel();
    }
    OrvikHardware& mHub;
    TrackingWorkspace& mWorkspace;
};
} // namespace

TEST_F(RemoteLogging, CancellingTheDownloadLeavesNoRunAndDisconnects)
{
    WirelessLogBuilder log;
    log.Version(1).StartTime(1798761600000).Period(0, 62500).Period(1, 62500);
    for (int i = 0; i < 20; ++i)
        log.Samples(0, WirelessLogBuilder::Words({ i, i + 1, i + 2, i + 3 }));
    // Filler before the end block makes the download longer than the samples alone would, so it is
    // still under way when the cancel comes.
    log.PadTo(6000);
    log.Block(3, QByteArray(1, '\0'));
    mFull->SetLogMemory(log.Bytes(), 128);
    BLEInterface* iface = ConnectLogger(FullLogger);
    ASSERT_TRUE(iface);
    TrackingWorkspace workspace;
    IWorkspace* previous = GetCurrentWorkspace();
    // The progress dialog that the canceller looks for belongs to this workspace's tracker, so the
    // workspace is made current before the harvest and put back straight after it.
    SetCurrentWorkspace(&workspace);
    RemoteDataController controller(nullptr);
    controller.SubscribeHardwareEvents();
    CancelAtFirstStep cancel(*mHub, workspace);
    QueryLoggedData(*mHub, iface);
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingImportWarningDialog"), [](QDialog&) { return 1; });
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingDestinationDialog"), [](QDialog&) { return 1; });
    mAsker->Answer(QStringLiteral("LoggedDataNotHarvested"), ZAskButton::Ok);
    // The runs are compared by number with those from before, so that a run made and left behind
    // by the cancelled harvest would show.
    const QList<int> runsBefore = mControl->GetRuns().keys();
    DeliverHarvestEvents(controller);
    SetCurrentWorkspace(previous);

    // At least the start and the step at which Cancel was pressed.
    ASSERT_GE(cancel.mPercents.size(), 2);
    EXPECT_EQ(cancel.mPercents.first(), -1);
    const auto warned = mAsker->RequestsOf(QStringLiteral("LoggedDataNotHarvested"));
    ASSERT_EQ(warned.size(), 1);
    EXPECT_EQ(warned.first().mTitle, ZResourceManager::GetString(13058));
    EXPECT_EQ(warned.first().mText,
        ZResourceManager::GetString(13059) + QLatin1Char(' ') + ZResourceManager::GetString(13060));
    EXPECT_EQ(mControl->GetRuns().keys(), runsBefore);
    EXPECT_EQ(workspace.Tracker().Dialog(), nullptr);
    // After a cancelled download the driver is gone, whereas a download that ran to its end lets
    // the device stay.
    EXPECT_EQ(iface->GetBleDriver(), nullptr) << "the device is let go";
    EXPECT_EQ(controller.GetState(), RemoteDataController::Idle);
    FlushDeletesOfLogging();
}

TEST_F(RemoteLogging, AStartedLoggerThatIsLetGoConnectsAgainWithItsSensors)
{
    BLEInterface* iface = ConnectLogger(EmptyLogger);
    ASSERT_NE(iface, nullptr);
    {
        // The dialog lives only in this block, so it is gone before the device connects again.
        RemoteLoggingConfigDialog dialog(iface, nullptr);
        mAsker->AnswerDialog(QStringLiteral("RemoteLoggingStartedNotificationDialog"),
            [](QDialog&) { return int(QDialog::Accepted); });
        dialog.GetStartButton()->click();
        ASSERT_TRUE(dialog.StartLogging());
    }
    PollConnections();
    Run(200);
    // The start has let the device go, and it must stay away until it is asked for again.
    EXPECT_FALSE(iface->IsConnected());

    // The same device again, while it logs: the hub's polls take it back with both sensors.
    ASSERT_TRUE(iface->ConnectToHardware(EmptyLogger));
    PollConnections();
    Run(500);
    EXPECT_TRUE(iface->IsConnected());
    // Both sensors must be on again, not only the connection be up.
    EXPECT_TRUE(SensorOn(iface, 0) && SensorOn(iface, 1));
    FlushDeletesOfLogging();
}
