#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/pages/PageControlBar.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"

#include <QImage>
#include <QMovie>
#include <QUndoStack>

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

namespace {

// A workbook page's control bar over the controller recording from a 10 Hz probe on the hub.
class ControlBarRecordingTest : public HubRecordingFixture, protected WorkbookHarness
{
protected:
    void SetUp() override
    {
        HubRecordingFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(Start());
        mBar = Book().GetPage(0)->GetControlBar();
        ASSERT_NE(mBar, nullptr);
    }
    void TearDown() override
    {
        Stop();
        HubRecordingFixture::TearDown();
    }

    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static QString TopText()
    {
        QUndoStack* stack = MainStack();
        return stack != nullptr && stack->count() > 0 ? stack->command(stack->count() - 1)->text()
                                                      : QString();
    }
    ViewModelAction* Action(int id) const { return mBar->GetViewModelAction(id); }

    PageControlBar* mBar = nullptr;
};

// Record from the bar for 1.5 s and stop: one undo step for the run; undo takes the run away and redo
// brings run 1 back with the symbol its data took.
TEST_F(ControlBarRecordingTest, ControlBarScenario)
{
    using VM = ExperimentControlViewModel;
    MarkStart();
    Action(VM::Record)->trigger();
    Run(1500);
    EXPECT_EQ(Action(VM::Record)->text(), ZResourceManager::GetString(12138));
    EXPECT_EQ(Action(VM::StatusText)->text(), ZResourceManager::GetString(10042));
    EXPECT_FALSE(Action(VM::DeleteLastRun)->isEnabled());
    // For looking only: the bar while it records.
    const QImage picture = mBar->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    if (qEnvironmentVariableIsSet("VELMARIN_PICTURES"))
        picture.save(qEnvironmentVariable("VELMARIN_PICTURES") + QStringLiteral("/ControlBarRecording.png"));

    Action(VM::Record)->trigger();
    ASSERT_TRUE(mControl->IsIdle());
    EXPECT_EQ(TopText(), ZResourceManager::GetString(12222).arg(1));
    EXPECT_TRUE(Action(VM::DeleteLastRun)->isEnabled());
    // The time the run ended at: its 15th sample, 1.4 s after its first.
    EXPECT_EQ(Action(VM::TimeText)->text(), QStringLiteral("00:01.40"));
    ZDataSet* data = VoltsOfRun(1);
    ASSERT_NE(data, nullptr);
    const ZDataSymbol symbol = data->GetSymbol();

    Undo();
    EXPECT_TRUE(mControl->GetRunNumbers().isEmpty());
    EXPECT_FALSE(Action(VM::DeleteLastRun)->isEnabled());
    Redo();
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int>({ 1 }));
    ASSERT_NE(VoltsOfRun(1), nullptr);
    EXPECT_TRUE(VoltsOfRun(1)->GetSymbol() == symbol);
    EXPECT_EQ(SamplesOfRun(1), QStringLiteral("run 1: 15 samples"));
}

// Fast monitoring and its stop are one undo step; redo does not monitor again.
TEST_F(ControlBarRecordingTest, MonitoringIsOneUndoStepThatRedoDoesNotRestart)
{
    using VM = ExperimentControlViewModel;
    mControl->GetActiveSettings()->SetRecordingMode(ExperimentControls::FastMonitor);
    MarkStart();
    Action(VM::Record)->trigger();
    ASSERT_EQ(mControl->GetState(), int(ExperimentControls::Monitoring));
    EXPECT_EQ(Action(VM::StatusText)->text(), ZResourceManager::GetString(10044));
    Run(500);
    Action(VM::Record)->trigger();
    ASSERT_TRUE(mControl->IsIdle());
    const int steps = MainStack()->count();
    EXPECT_EQ(TopText(), ZResourceManager::GetString(12223));

    Undo();
    Redo();
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_EQ(MainStack()->count(), steps);
    EXPECT_EQ(TopText(), ZResourceManager::GetString(12223));
    EXPECT_TRUE(mControl->GetRunNumbers().isEmpty());
    mControl->GetActiveSettings()->SetRecordingMode(ExperimentControls::Continuous);
}

// While the wireless clocks are set the record and sampling controls wait and the button turns the
// busy animation; the hub's notice that they are done ends both.
TEST_F(ControlBarRecordingTest, TimeSynchronisationSpinsTheButtonUntilTheHubIsDone)
{
    using VM = ExperimentControlViewModel;
    ExperimentControlViewModel* model = mBar->GetViewModel();
    auto* movie = model->findChild<QMovie*>();
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->fileName().endsWith(QStringLiteral("wait.gif")));
    Action(VM::BLETimesync)->trigger();
    EXPECT_EQ(movie->state(), QMovie::Running);
    EXPECT_FALSE(Action(VM::Record)->isEnabled());
    EXPECT_FALSE(Action(VM::SamplingMode)->isEnabled());
    // The connection poll sees that no clock is being set any more.
    mHub->PollForConnections();
    EXPECT_EQ(movie->state(), QMovie::NotRunning);
    EXPECT_TRUE(Action(VM::Record)->isEnabled());
    EXPECT_TRUE(Action(VM::SamplingMode)->isEnabled());
    EXPECT_FALSE(Action(VM::BLETimesync)->isChecked());
}

TEST_F(ControlBarRecordingTest, TheRecordButtonRecordsRunOneAndStopsItAfterTwoSeconds)
{
    ViewModelAction* record = mBar->GetViewModelAction(ExperimentControlViewModel::Record);
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->isChecked());
    QToolButton* button = mBar->GetButton(1);
    ASSERT_EQ(button->defaultAction(), record);

    MarkStart();
    button->click();
    EXPECT_TRUE(record->isChecked());
    EXPECT_EQ(mControl->GetCurrentRun().GetNumber(), 1);
    EXPECT_TRUE(mBar->GetViewModel()->IsRefreshTimerActive());

    // While collecting, each 100 ms step shows the new time on the clock.
    ViewModelAction* clock = mBar->GetViewModelAction(ExperimentControlViewModel::TimeText);
    QSignalSpy told(clock, &ViewModelAction::signalTextChanged);
    for (int step = 0; step < 20; ++step) {
        Run(100);
        EXPECT_EQ(told.count(), step + 1) << "after " << (step + 1) * 100 << " ms";
    }

    button->click();
    EXPECT_FALSE(record->isChecked());
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_EQ(SamplesOfRun(1), QStringLiteral("run 1: 20 samples"));
    // The next step stops the clock, which shows the time once more on its way out.
    Run(100);
    EXPECT_FALSE(mBar->GetViewModel()->IsRefreshTimerActive());
}

TEST_F(ControlBarRecordingTest, TheRecordActionFollowsAControllerStartedElsewhere)
{
    ViewModelAction* record = mBar->GetViewModelAction(ExperimentControlViewModel::Record);
    ZNumberedObjectID run;
    MarkStart();
    ASSERT_TRUE(mControl->RecordNewRun(run));
    EXPECT_TRUE(record->isChecked());
    Run(500);
    mControl->Stop();
    EXPECT_FALSE(record->isChecked());
    // The delete-runs menu now offers the run.
    QMenu* menu = mBar->GetDeleteRunsMenu();
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 3);
    auto* entry = qobject_cast<ViewModelAction*>(menu->actions().at(2));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetTag().toInt(), run.GetNumber());
}

// A new name of the target sensor shows on the selector at once, as plain text however long or
// marked up; another sensor's new name changes nothing.
TEST_F(ControlBarRecordingTest, ARenamedTargetSensorShowsOnTheSelectorAtOnce)
{
    ViewModelAction* target = mBar->GetViewModelAction(ExperimentControlViewModel::SamplingRateTarget);
    const QString common = target->text();
    mProbe->SetName(QStringLiteral("not the target"));
    EXPECT_EQ(target->text(), common);

    target->setTag(mProbe->GetEUID().toString());
    const QString names[] = { QStringLiteral("Voltage <b>probe</b>"), QString(10000, QLatin1Char('v')) };
    for (const QString& name : names) {
        mProbe->SetName(name);
        EXPECT_EQ(target->text(), name);
        EXPECT_EQ(mBar->GetButton(7)->text(), name);
    }
}

TEST_F(ControlBarRecordingTest, WithTwoSensorsOfOneKindTheTargetsNewNameCarriesItsChannel)
{
    OrvikSensor* twin = mInterface->PlaceSensor(SamplingCatalog::SlowSensor, 1);
    ASSERT_NE(twin, nullptr);
    twin->Announce();
    ASSERT_TRUE(mHub->IsSensorTypeRepeated(mProbe->GetSensorID()));
    ViewModelAction* target = mBar->GetViewModelAction(ExperimentControlViewModel::SamplingRateTarget);
    target->setTag(mProbe->GetEUID().toString());

    mProbe->SetName(QStringLiteral("Left"));
    ASSERT_FALSE(mProbe->GetChannelText().isEmpty());
    EXPECT_EQ(
        target->text(), JoinValueAndUnit(QStringLiteral("Left"), mProbe->GetChannelText(), false, false));
    EXPECT_TRUE(target->text().contains(mProbe->GetChannelText()));
}

// The clock shows the recording's elapsed time on each 100 ms refresh and its status line says what the
// controller does; after the stop the clock shows the last sample's time and the status line empties.
TEST_F(ControlBarRecordingTest, TheClockCountsTheRecordingAndItsStatusLineFollowsTheController)
{
    auto* status = mBar->findChild<QLabel*>(QStringLiteral("TimeStatusLabel"));
    auto* clock = mBar->findChild<QLabel*>(QStringLiteral("TimeLabel"));
    ASSERT_NE(status, nullptr);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(status->text(), QString());

    MarkStart();
    mBar->GetButton(1)->click();
    EXPECT_EQ(status->text(), QStringLiteral("Recording"));
    QStringList times;
    for (int step = 0; step < 3; ++step) {
        Run(500);
        times << clock->text();
    }
    // While recording the clock runs on the program's clock from the run's start, whatever the samples
    // lag behind it (the data timer stands at the last sample taken before the refresh, 0.2 s behind).
    EXPECT_EQ(times.join(QLatin1Char(' ')), QStringLiteral("00:00.50 00:01.00 00:01.50"));
    EXPECT_EQ(mBar->GetViewModelAction(ExperimentControlViewModel::TimeText)->text(), clock->text());

    mBar->GetButton(1)->click();
    EXPECT_EQ(status->text(), QString());
    EXPECT_EQ(clock->text(), QStringLiteral("00:01.40"));
}

} // namespace
