// Record Data pressed on a fresh start with nothing connected: the program refuses quietly and keeps
// the experiment as it was.
#include "tests/CrossPlatform/app/road/RoadFixture.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/manager/OrvikHardware.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

QVector<int32_t> SensorRuns()
{
    QVector<int32_t> runs;
    ZDataRepository::Instance()->CollectSensorRunNumbers(runs);
    return runs;
}

} // namespace

TEST_F(RoadFixture, RecordDataWithNothingConnectedIsRefusedAndChangesNothing)
{
    QVector<OrvikSensor*> sensors;
    OrvikHardware::Instance()->GetAllSensors(sensors);
    ASSERT_TRUE(sensors.isEmpty());
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    ExperimentControlViewModel* model = bar->GetViewModel();
    ASSERT_NE(model, nullptr);
    ViewModelAction* record = model->GetAction(ExperimentControlViewModel::Record);
    ASSERT_NE(record, nullptr);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_FALSE(control->CanStartRecording());
    const int steps = ZUndoStack::Instance()->ActiveIndex();
    const QVector<int32_t> runs = SensorRuns();

    // Nothing can record: the action is off and unchecked, as the bar's refresh dresses it.
    Window()->show();
    EXPECT_FALSE(record->isEnabled());
    EXPECT_FALSE(record->isChecked());
    QSignalSpy triggered(record, &QAction::triggered);
    QSignalSpy notices(model->GetAction(ExperimentControlViewModel::ErrorNotice), &QAction::triggered);
    QToolButton* button = bar->GetButton(RecordButton);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->defaultAction(), record) << "the press goes to the Record Data button";
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 0);
    EXPECT_TRUE(control->IsIdle());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps);
    EXPECT_EQ(SensorRuns(), runs);
    EXPECT_FALSE(record->isEnabled());
    EXPECT_FALSE(record->isChecked());
    // The controller's error, when it raises one, reaches the asker once, through the bar's notice.
    EXPECT_LE(notices.count(), 1);
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("ControlBarError")).size(), notices.count());
    EXPECT_EQ(mAsker->Requests().size(), notices.count()) << "nothing else asks";
}
