// A calculation a teacher types while preparing the lesson, before any run: each run recorded after it
// gets its computed run, filled while the run records, and so does a worksheet saved then and opened
// again by a pupil.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"

namespace {

class CalculationBeforeTheRunRoadTest : public RoadCalculator<RoadRunsFixture>
{
protected:
    // The sound switched on in the set-up tool, which is closed again; "Power = [Sound Wave]^2" typed
    // into the calculator, which is closed too; a stop after 2 s typed into Recording Conditions.
    void PreparePowerBeforeAnyRun()
    {
        Window()->resize(1400, 900);
        Window()->show();
        ASSERT_NO_FATAL_FAILURE(SwitchOnTheSound());
        ASSERT_NO_FATAL_FAILURE(
            CloseThePageTool(HardwareSetupToolIndex, PageToolManager::Instance()->GetHardwareSetupTool()));
        CalculatorWidget* calculator = OpenTheCalculator();
        ASSERT_NE(calculator, nullptr);
        const int row = EnterACalculation(*calculator, QStringLiteral("Power = [Sound Wave]^2"));
        ASSERT_EQ(RowStatus(*calculator, row), QStringLiteral("Calculation of a series of values."))
            << qPrintable(RowText(*calculator, row));
        ASSERT_NO_FATAL_FAILURE(
            CloseThePageTool(CalculatorToolIndex, PageToolManager::Instance()->GetCalculatorTool()));
        ASSERT_NO_FATAL_FAILURE(TypeAStopAfter(QStringLiteral("2")));
    }
    // Record Data pressed and the run left to end at its stop time. While it records, the calculation
    // already holds rows of it.
    void RecordARunWatchingPower()
    {
        ZDataMeasurement* power = MeasurementNamed(QStringLiteral("Power"));
        ASSERT_NE(power, nullptr);
        PageControlBar* bar = CurrentPage()->GetControlBar();
        QToolButton* record = bar ? bar->GetButton(RecordButton) : nullptr;
        ASSERT_TRUE(record && record->isEnabled());
        // The computed run shares the id of the run it computes.
        const QUuid before = mSound->GetLastOwnDataSetId();
        const auto rowsOfTheNewRun = [&] {
            const QUuid newest = mSound->GetLastOwnDataSetId();
            ZDataSet* computed = newest != before ? power->LookupDataSet(newest) : nullptr;
            return computed ? int(computed->GetCount()) : 0;
        };
        QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
        ZExperimentControl* control = ZExperimentControl::Instance();
        ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
        EXPECT_TRUE(
            RunOnTheRealClockUntil([&] { return rowsOfTheNewRun() > 0 || control->IsIdle(); }, 10000));
        EXPECT_FALSE(control->IsIdle()) << "the calculation got no row while the run recorded";
        EXPECT_TRUE(RunOnTheRealClockUntil([control] { return control->IsIdle(); }, 10000))
            << "the run went on past its stop";
    }
    // Every run of the sound has its run of Power, of the same number, and each row of it is the
    // square of the sample recorded at that time.
    void ExpectPowerOfEveryRun(int runCount)
    {
        ZDataMeasurement* power = MeasurementNamed(QStringLiteral("Power"));
        ASSERT_NE(power, nullptr);
        const QList<ZData::IDataInfo*> sound = RunsOf(*mSound);
        ASSERT_EQ(sound.size(), runCount);
        const QList<ZData::IDataInfo*> computed = RunsOf(*power);
        ASSERT_EQ(computed.size(), runCount) << "runs of the calculation";
        for (int run = 0; run < runCount; ++run) {
            SCOPED_TRACE(qPrintable(sound[run]->GetName()));
            EXPECT_EQ(computed[run]->GetDataGroupNumber(), sound[run]->GetDataGroupNumber());
            const RecordedRun recorded = RecordedRun::Read(*mSound, sound[run]->GetID());
            ASSERT_GE(recorded.mValues.size(), 11025) << "a 2-s run of the sound";
            ZDataSet* squares = power->LookupDataSet(computed[run]->GetID());
            ASSERT_NE(squares, nullptr);
            // The calculation computes on its own thread.
            ASSERT_TRUE(SettleUntil([&] { return int(squares->GetCount()) == recorded.mValues.size(); }))
                << squares->GetCount() << " of " << recorded.mValues.size() << " rows";
            for (int row = 0; row < recorded.mValues.size(); ++row) {
                ZDataValue time;
                ZDataValue value;
                squares->GetIndependentValue(uint32_t(row), time);
                squares->GetValue(uint32_t(row), value);
                ASSERT_DOUBLE_EQ(time.GetValue(), recorded.mTimes[row]) << "row " << row;
                const double sample = recorded.mValues[row];
                ASSERT_DOUBLE_EQ(value.GetValue(), sample * sample) << "row " << row;
            }
        }
    }
};

TEST_F(CalculationBeforeTheRunRoadTest, TypedBeforeTheFirstRunItComputesEveryRunWhileItRecordsAndWhole)
{
    ASSERT_NO_FATAL_FAILURE(PreparePowerBeforeAnyRun());
    for (int run = 1; run <= 3; ++run) {
        ASSERT_TRUE(RoadSoundServer().SetToneLevel(0.3 * run)) << qPrintable(RoadSoundServer().ErrorText());
        ASSERT_NO_FATAL_FAILURE(RecordARunWatchingPower());
    }
    ASSERT_NO_FATAL_FAILURE(ExpectPowerOfEveryRun(3));
}

// The worksheet saved before its first run and opened again: its calculation computes the runs
// recorded then.
TEST_F(CalculationBeforeTheRunRoadTest, ASheetSavedBeforeItsFirstRunComputesTheRunsOfThePupil)
{
    ASSERT_NO_FATAL_FAILURE(PreparePowerBeforeAnyRun());
    ASSERT_NO_FATAL_FAILURE(SaveAsANewAndOpenAgain(QStringLiteral("Worksheet.vlm")));
    ASSERT_NE(MeasurementNamed(QStringLiteral("Power")), nullptr) << "the calculation did not come back";
    for (int run = 1; run <= 2; ++run)
        ASSERT_NO_FATAL_FAILURE(RecordARunWatchingPower());
    ASSERT_NO_FATAL_FAILURE(ExpectPowerOfEveryRun(2));
}

} // namespace
