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
    // Each value of the calculation's run against the square of the recorded sample of its row.
    static void ExpectSquaresOf(const RecordedRun& recorded, const QString& calculation)
    {
        ExpectRunOf(recorded, calculation, [](double sample) { return sample * sample; });
    }
    // Each value of the calculation's run against the function of the recorded sample of its row.
    static void ExpectRunOf(
        const RecordedRun& recorded, const QString& calculation, const std::function<double(double)>& of)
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
            ASSERT_NEAR(value.GetValue(), of(recorded.mValues[row]), 1e-12)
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
    ZDataMeasurement* measurement = nullptr;
    ASSERT_NO_FATAL_FAILURE(SoundOnInANewExperiment(measurement));
    const QString name = measurement->GetLongName();
    ASSERT_EQ(name, QStringLiteral("Sound Wave"));
    const RecordedRun recorded = RecordARun(*measurement, 500);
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

// A click into the box under "Enter a calculation." lets one type there: the measurement's name is
// written as it reads, with its space, and the calculation doubles the recorded sound; no calculation
// of its words appears. A name the experiment does not have gets its empty row below, to be defined.
TEST_F(CalculatorSoundRoadTest, ACalculationTypedIntoTheBoxUnderTheRowsTakesTheSpacedNameOfTheSound)
{
    Window()->resize(1400, 900);
    Window()->show();
    ZDataMeasurement* measurement = nullptr;
    ASSERT_NO_FATAL_FAILURE(SoundOnInANewExperiment(measurement));
    ASSERT_EQ(measurement->GetLongName(), QStringLiteral("Sound Wave"));
    const RecordedRun recorded = RecordARun(*measurement, 500);
    ASSERT_GE(recorded.mValues.size(), 500);

    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    auto* box = calculator->findChild<QWidget*>(QStringLiteral("CalcMathML"));
    ASSERT_TRUE(box && box->isVisible()) << "the calculator shows no formula box";
    const int first = calculator->GetRowCount() - 1;
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    TypeAsAKeyboard(QStringLiteral("Dbl = Sound Wave * 2"));
    PressEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !RowText(*calculator, first).isEmpty(); }, 3000))
        << "the typed calculation went nowhere";
    EXPECT_EQ(RowStatus(*calculator, first), QStringLiteral("Calculation of a series of values."))
        << qPrintable(RowText(*calculator, first));
    ExpectRunOf(recorded, QStringLiteral("Dbl"), [](double sample) { return 2 * sample; });
    SaveScreenshot(QStringLiteral("calculator-spaced-name"));

    // The unit's cell, open after Enter, is left for the next row by a click into the box again.
    const int second = calculator->GetRowCount() - 1;
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    TypeAsAKeyboard(QStringLiteral("Half = Loudness / 2"));
    PressEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !RowText(*calculator, second).isEmpty(); }, 3000))
        << qPrintable(RowText(*calculator, first));
    EXPECT_TRUE(RowText(*calculator, first).startsWith(QStringLiteral("Dbl")));
    SaveScreenshot(QStringLiteral("calculator-unknown-name"));
    // The two calculations, the empty one of the unknown name and the row to enter the next in; none of
    // a word of the sound's name.
    EXPECT_EQ(calculator->GetRowCount(), 4);
    EXPECT_TRUE(RowText(*calculator, second + 1).startsWith(QStringLiteral("Loudness")))
        << qPrintable(RowText(*calculator, second + 1));
    for (int row = 0; row < calculator->GetRowCount(); ++row) {
        for (const char* word : { "Sound", "Wave" })
            EXPECT_FALSE(RowText(*calculator, row).startsWith(QLatin1String(word)))
                << qPrintable(RowText(*calculator, row));
    }
}

} // namespace
