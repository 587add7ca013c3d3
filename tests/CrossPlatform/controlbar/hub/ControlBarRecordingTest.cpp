#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/pages/PageControlBar.h"

#include "framework/core/format/LabelTexts.h"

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

    PageControlBar* mBar = nullptr;
};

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
// controller does; after the stop the clock keeps the last sample's time and the status line empties.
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
    // The clock reads the data timer, which stands at the last sample taken before the refresh.
    EXPECT_EQ(times.join(QLatin1Char(' ')), QStringLiteral("00:00.30 00:00.80 00:01.30"));
    EXPECT_EQ(mBar->GetViewModelAction(ExperimentControlViewModel::TimeText)->text(), clock->text());

    mBar->GetButton(1)->click();
    EXPECT_EQ(status->text(), QString());
    EXPECT_EQ(clock->text(), QStringLiteral("00:01.40"));
}

} // namespace
