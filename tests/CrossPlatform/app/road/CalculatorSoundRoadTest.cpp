// Calculations on the measurement of the computer's sound input, written as a person writes them.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <QToolButton>

namespace {

class CalculatorSoundRoadTest : public RoadCalculator<RoadSoundFixture>
{
protected:
    // The test clock drives the hub's polls and the bundles' timers while real time passes for the sound.
    bool SettleUntil(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        return QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                QCoreApplication::processEvents();
                return done();
            },
            timeoutMs);
    }
    // A short run of the sound recorded by Record Data and Stop on the control bar; its samples.
    RecordedRun RecordAShortRun(ZDataMeasurement& measurement)
    {
        PageControlBar* bar = CurrentPage()->GetControlBar();
        QToolButton* record = bar ? bar->GetButton(RecordButton) : nullptr;
        EXPECT_NE(record, nullptr);
        if (!record)
            return {};
        EXPECT_TRUE(record->isEnabled()) << "Record Data is off with the sound sensor on";
        QTest::mouseClick(record, Qt::LeftButton);
        ZExperimentControl* control = ZExperimentControl::Instance();
        EXPECT_FALSE(control->IsIdle()) << "Record Data did not start";
        const bool recorded = SettleUntil([&] { return SamplesOf(&measurement) >= 500; }, 10000);
        QTest::mouseClick(record, Qt::LeftButton);
        EXPECT_TRUE(SettleUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
        EXPECT_TRUE(recorded) << SamplesOf(&measurement) << " samples arrived";
        QList<QUuid> runs;
        measurement.GetDataSetIdsOfGroup(
            runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        EXPECT_EQ(runs.size(), 1);
        return runs.size() == 1 ? RecordedRun::Read(measurement, runs.first()) : RecordedRun();
    }
    // Each value of the calculation's run against the square of the recorded sample of its row.
    static void ExpectSquaresOf(const RecordedRun& recorded, const QString& calculation)
    {
        ZDataMeasurement* squares = MeasurementNamed(calculation);
        ASSERT_NE(squares, nullptr) << "no measurement " << qPrintable(calculation);
        QList<QUuid> runs;
        squares->GetDataSetIdsOfGroup(runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        ASSERT_EQ(runs.size(), 1);
        ZDataSet* run = squares->LookupDataSet(runs.first());
        ASSERT_NE(run, nullptr);
        // The calculation computes its run on its own thread.
        ASSERT_TRUE(QTest::qWaitFor([&] { return int(run->GetCount()) >= recorded.mValues.size(); }, 3000))
            << run->GetCount() << " of " << recorded.mValues.size() << " rows";
        for (int row = 0; row < recorded.mValues.size(); ++row) {
            ZDataValue value;
            run->GetValue(uint32_t(row), value);
            ASSERT_NEAR(value.GetValue(), recorded.mValues[row] * recorded.mValues[row], 1e-12)
                << qPrintable(calculation) << " row " << row;
        }
    }
};

// The sound measurement chosen from the list a typed bracket opens, and written by its shown name in
// quotes: each is the microphone's measurement, and its square computes on the recorded run. No stray
// calculation of the quoted name is made, and a misspelt name is named in the message.
TEST_F(CalculatorSoundRoadTest, TheSoundChosenFromTheListOrWrittenInQuotesComputesItsSquare)
{
    Window()->resize(1400, 900);
    Window()->show();
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionNewExperiment")));
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    ZDataMeasurement* measurement = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(measurement, nullptr);
    const QString name = measurement->GetLongName();
    ASSERT_EQ(name, QStringLiteral("Sound Wave"));
    // The set-up tool closed by its palette button again.
    PageToolPalette* tools = CurrentPage()->GetToolPalette();
    QTest::mouseClick(tools->GetButton(tools->PositionOfToolIndex(HardwareSetupToolIndex)), Qt::LeftButton);
    HardwareSetupTool* setUpTool = PageToolManager::Instance()->GetHardwareSetupTool();
    ASSERT_TRUE(SettleUntil([setUpTool] { return !setUpTool->isVisible(); }))
        << "the set-up tool stayed open";
    const RecordedRun recorded = RecordAShortRun(*measurement);
    ASSERT_GE(recorded.mValues.size(), 500);

    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    const int first = calculator->GetRowCount() - 1;
    ClickIntoCell(*calculator, first, 0);
    TypeAsAKeyboard(QStringLiteral("Sq = ["));
    auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(list, nullptr) << "the bracket opened no list";
    ASSERT_NE(ClickShownMenuEntry(
                  *list, [&](const QAction& entry) { return entry.text() == name; }, list->pos()),
        nullptr)
        << "the list offers no " << qPrintable(name);
    TypeAsAKeyboard(QStringLiteral("^2"));
    PressEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !RowText(*calculator, first).isEmpty(); }, 3000));
    EXPECT_EQ(RowStatus(*calculator, first), QStringLiteral("Calculation of a series of values."))
        << qPrintable(RowText(*calculator, first));
    ExpectSquaresOf(recorded, QStringLiteral("Sq"));

    const int second = EnterACalculation(*calculator, QStringLiteral("Sr = \"Sound Wave\"^2"));
    EXPECT_EQ(RowStatus(*calculator, second), QStringLiteral("Calculation of a series of values."))
        << qPrintable(RowText(*calculator, second));
    ExpectSquaresOf(recorded, QStringLiteral("Sr"));
    // A name the experiment does not have: the message names it and says how to write one.
    const int third = EnterACalculation(*calculator, QStringLiteral("Sw = [Sound Wav]^2"));
    EXPECT_EQ(RowStatus(*calculator, third),
        QStringLiteral("[Sound Wav] is not a measurement of the experiment. Choose one from the list that [ "
                       "opens, or write its name as the list shows it, in square brackets."))
        << qPrintable(RowText(*calculator, third));
    // The three calculations and the entry row: no calculation named after the measurement.
    EXPECT_EQ(calculator->GetRowCount(), 4);
    for (int row = 0; row < calculator->GetRowCount(); ++row)
        EXPECT_FALSE(RowText(*calculator, row).startsWith(name)) << qPrintable(RowText(*calculator, row));
}

} // namespace
