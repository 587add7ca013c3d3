// A recording that ends on its own: Recording Conditions on the control bar, a stop on elapsed time
// typed into its dialog, then Record Data with the computer's sound input; the run ends at the time
// typed, within one sample period, with no second click.
#include "tests/CrossPlatform/app/road/RoadPropertyDialog.h"
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int ConditionsButton = 4;
constexpr double StopAfterSeconds = 3.0;

using ConditionsRoadTest = RoadSoundFixture;

TEST_F(ConditionsRoadTest, AStopAfterTypedInRecordingConditionsEndsTheSoundRunAtItsTime)
{
    Window()->show();
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr) << "the hub offered no interface of the computer's own sensors";
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    ASSERT_TRUE(sound->IsOn());
    ZDataMeasurement* measurement = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(measurement, nullptr);

    // The graph comes first, the condition after it.
    VNLineGraph* graph = GraphFromThePalette();
    ASSERT_NE(graph, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    ChooseFromTheAxisMenu(*vertical, measurement->GetLongName());

    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* conditions = bar->GetButton(ConditionsButton);
    ASSERT_TRUE(conditions && conditions->isVisible() && conditions->isEnabled());
    bool typed = false;
    mAsker->AnswerDialog(QStringLiteral("PropertyDialog"), [&](QDialog& dialog) {
        dialog.show();
        QCoreApplication::processEvents();
        ChooseInComboByKeys(EditorOfDialogRow<QComboBox>(
                                dialog, QStringLiteral("Stop Condition"), QStringLiteral("Condition")),
            QStringLiteral("Time"));
        // The row of the time appears once the choice is taken.
        QAbstractSpinBox* delay = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                delay = EditorOfDialogRow<QAbstractSpinBox>(
                    dialog, QStringLiteral("Stop Condition"), QStringLiteral("Stop After"));
                return delay != nullptr;
            },
            2000);
        QLineEdit* field = delay ? delay->findChild<QLineEdit*>() : nullptr;
        EXPECT_NE(field, nullptr) << "no Stop After field after choosing Time";
        if (field) {
            QTest::mouseDClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
            QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QStringLiteral("3"));
            QTest::keyClick(field, Qt::Key_Return);
            typed = true;
        }
        QCoreApplication::processEvents();
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        EXPECT_NE(ok, nullptr);
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(conditions, Qt::LeftButton, Qt::NoModifier, conditions->rect().center());
    ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("PropertyDialog")).size(), 1)
        << "Recording Conditions opened nothing";
    ASSERT_TRUE(typed);

    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_TRUE(record && record->isEnabled());
    QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
    const double period = sound->GetSamplePeriod(true);
    // The run ends by itself: the test only lets time pass, for four times the time typed at most. The
    // program's clock keeps pace with the real one, which the sound comes on.
    QElapsedTimer real;
    real.start();
    qint64 told = 0;
    const bool ended = QTest::qWaitFor(
        [&] {
            const qint64 now = real.elapsed();
            mClock->AdvanceMs(int(now - told));
            told = now;
            QCoreApplication::processEvents();
            return control->IsIdle();
        },
        int(4 * StopAfterSeconds * 1000));
    if (!ended)
        QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
    ASSERT_TRUE(ended) << "the run went on past its stop condition";
    QList<QUuid> runs;
    measurement->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
    ASSERT_EQ(runs.size(), 1);
    const RecordedRun run = RecordedRun::Read(*measurement, runs.first());
    ASSERT_GE(run.mTimes.size(), 2);
    EXPECT_NEAR(run.mTimes.last(), StopAfterSeconds, period + 1e-9)
        << run.mValues.size() << " samples, the last at " << run.mTimes.last() << " s";
    RecordProperty("last_sample_ms", int(std::lround(run.mTimes.last() * 1000)));
}

} // namespace
