// A graph of a calculation prepared before the first run, beside a graph of the measurement it is
// computed from: choosing the calculation for the vertical axis gives the time across, as the
// measurement does; while the first run records, the calculation's graph leaves its placeholder range
// for the values counted so far while the sound's keeps its sensor's range, as Autoscale Once keeps
// it; after each run both graphs show the run's values in scales that fit them.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"

#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <QToolButton>

#include <algorithm>

namespace {

class CalculationGraphRoadTest : public RoadCalculator<RoadGraphTools<RoadRunsFixture>>
{
protected:
    VNPlotArea* GraphOf(const std::function<bool(const QAction&)>& takes, const QString& name)
    {
        WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
        auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
        EXPECT_NE(graph, nullptr) << "the palette made no graph";
        VNPlotArea* plotArea = graph ? graph->GetPlotAreas().value(0) : nullptr;
        if (plotArea)
            ChooseInTheMenu(plotArea->GetLeftAxes().value(0)->GetDataSelector(), takes, name);
        return plotArea;
    }
    // The rows of the newest run of the measurement written so far, their lowest and highest value,
    // by a plain loop; false while the run has no row (or the newest run is the one before).
    static bool RowsSoFar(
        ZDataMeasurement& measurement, const QUuid& before, int& count, double& low, double& high)
    {
        const QList<ZData::IDataInfo*> runs = RunsOf(measurement);
        ZDataSet* run = runs.isEmpty() || runs.last()->GetID() == before
            ? nullptr
            : measurement.LookupDataSet(runs.last()->GetID());
        count = run ? int(run->GetCount()) : 0;
        for (int row = 0; row < count; ++row) {
            ZDataValue value;
            run->GetValue(uint32_t(row), value);
            low = row == 0 ? value.GetValue() : std::min(low, value.GetValue());
            high = row == 0 ? value.GetValue() : std::max(high, value.GetValue());
        }
        return count > 0;
    }
    static bool Fits(const ZLinearAxis& axis, double low, double high)
    {
        return axis.GetMinimum() <= low && axis.GetMaximum() >= high
            && high - low >= 0.5 * (axis.GetMaximum() - axis.GetMinimum());
    }
    // Record Data pressed and, while the run records, the calculation's axis read against a loop over
    // its rows written so far until it fits them; the sound's axis meanwhile stands where it stood, or
    // holds the rows that left it. Then the run ends at its stop.
    void RecordWatchingTheCalculation(ZLinearAxis& powerUp, ZLinearAxis& waveUp)
    {
        ZDataMeasurement* power = MeasurementNamed(QStringLiteral("Power"));
        ASSERT_NE(power, nullptr);
        const QUuid powerBefore = RunsOf(*power).isEmpty() ? QUuid() : RunsOf(*power).last()->GetID();
        const QUuid waveBefore = RunsOf(*mSound).isEmpty() ? QUuid() : RunsOf(*mSound).last()->GetID();
        const double waveLowBefore = waveUp.GetMinimum();
        const double waveHighBefore = waveUp.GetMaximum();
        const double powerLowBefore = powerUp.GetMinimum();
        const double powerHighBefore = powerUp.GetMaximum();
        PageControlBar* bar = CurrentPage()->GetControlBar();
        QToolButton* record = bar ? bar->GetButton(RecordButton) : nullptr;
        ASSERT_TRUE(record && record->isEnabled());
        QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
        ZExperimentControl* control = ZExperimentControl::Instance();
        ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
        // A calculation that has values keeps the range its graph showed them in at the next Record,
        // not its own placeholder range, until the new rows leave it.
        if (!powerBefore.isNull()) {
            EXPECT_EQ(powerUp.GetMinimum(), powerLowBefore);
            EXPECT_EQ(powerUp.GetMaximum(), powerHighBefore)
                << "at the Record Power's axis went from " << powerLowBefore << " .. " << powerHighBefore
                << " to " << powerUp.GetMinimum() << " .. " << powerUp.GetMaximum();
        }
        int rows = 0, waveRows = 0;
        double low = 0, high = 0, waveLow = 0, waveHigh = 0;
        const bool fitted = RunOnTheRealClockUntil(
            [&] {
                return control->IsIdle()
                    || (RowsSoFar(*power, powerBefore, rows, low, high) && rows > 2000
                        && Fits(powerUp, low, high));
            },
            10000);
        const bool recording = !control->IsIdle();
        EXPECT_TRUE(fitted && recording)
            << "while recording, Power's axis ran from " << powerUp.GetMinimum() << " to "
            << powerUp.GetMaximum() << " for " << rows << " rows from " << low << " to " << high;
        if (recording) {
            SaveScreenshot(QStringLiteral("calculation-graph-recording"));
            ASSERT_TRUE(RowsSoFar(*mSound, waveBefore, waveRows, waveLow, waveHigh));
            // The rows keep inside the sound's range, which Once keeps until the Stop.
            const bool inside = waveLow >= waveLowBefore && waveHigh <= waveHighBefore;
            EXPECT_TRUE(inside ? waveUp.GetMinimum() == waveLowBefore && waveUp.GetMaximum() == waveHighBefore
                               : waveUp.GetMinimum() <= waveLow && waveUp.GetMaximum() >= waveHigh)
                << "while recording the sound's axis ran from " << waveUp.GetMinimum() << " to "
                << waveUp.GetMaximum() << ", before the run from " << waveLowBefore << " to "
                << waveHighBefore << ", for rows from " << waveLow << " to " << waveHigh;
        }
        EXPECT_TRUE(RunOnTheRealClockUntil([control] { return control->IsIdle(); }, 10000))
            << "the run went on past its stop";
    }
    // The axis shows the values from low to high, and they fill at least half of it: a scale fitted
    // to them, not a band of them in a wider default range.
    static void ExpectFitted(ZLinearAxis& axis, double low, double high, const char* which)
    {
        SCOPED_TRACE(which);
        EXPECT_LE(axis.GetMinimum(), low);
        EXPECT_GE(axis.GetMaximum(), high);
        EXPECT_GE(high - low, 0.5 * (axis.GetMaximum() - axis.GetMinimum()))
            << "the axis runs from " << axis.GetMinimum() << " to " << axis.GetMaximum()
            << " for values from " << low << " to " << high;
    }
};

TEST_F(CalculationGraphRoadTest, AGraphOfACalculationMadeBeforeTheRunTakesTimeAcrossAndFitsEachRun)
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

    // The calculation's entry names it, whatever unit it shows beside its name.
    VNPlotArea* power
        = GraphOf([](const QAction& action) { return action.text().startsWith(QLatin1String("Power")); },
            QStringLiteral("Power"));
    const QString sound = mSound->GetLongName();
    VNPlotArea* wave = GraphOf([sound](const QAction& action) { return action.text() == sound; }, sound);
    ASSERT_TRUE(power && wave);
    ZLinearAxis* powerUp = power->GetLeftAxes().value(0);
    ZLinearAxis* waveUp = wave->GetLeftAxes().value(0);
    EXPECT_EQ(powerUp->GetDataSelector()->GetText().left(5), QStringLiteral("Power"));
    EXPECT_EQ(wave->GetIndependentAxis()->GetDataSelector()->GetText(), QStringLiteral("Time (s)"));
    EXPECT_EQ(power->GetIndependentAxis()->GetDataSelector()->GetText(),
        wave->GetIndependentAxis()->GetDataSelector()->GetText())
        << "the calculation's graph has no time across";

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(RoadSoundServer().SetToneLevel(0.4 * run)) << qPrintable(RoadSoundServer().ErrorText());
        ASSERT_NO_FATAL_FAILURE(RecordWatchingTheCalculation(*powerUp, *waveUp));
        const RecordedRun recorded = RecordedRun::Read(*mSound, RunsOf(*mSound).last()->GetID());
        ASSERT_GE(recorded.mValues.size(), 11025);
        double lowest = recorded.mValues.first();
        double highest = lowest;
        double highestSquare = 0.0;
        double lowestSquare = lowest * lowest;
        for (double value : recorded.mValues) {
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
            highestSquare = std::max(highestSquare, value * value);
            lowestSquare = std::min(lowestSquare, value * value);
        }
        // The scales follow once the run's figures are in, after its Stop.
        const auto fits = [](ZLinearAxis& axis, double low, double high) {
            return axis.GetMinimum() <= low && axis.GetMaximum() >= high
                && high - low >= 0.5 * (axis.GetMaximum() - axis.GetMinimum());
        };
        // The time axes too: kept from the run before, the vertical ones may fit before the Stop's fit came.
        EXPECT_TRUE(SettleUntil(
            [&] {
                return fits(*powerUp, lowestSquare, highestSquare) && fits(*waveUp, lowest, highest)
                    && fits(*power->GetIndependentAxis(), recorded.mTimes.first(), recorded.mTimes.last())
                    && fits(*wave->GetIndependentAxis(), recorded.mTimes.first(), recorded.mTimes.last());
            },
            5000));
        ExpectFitted(*powerUp, lowestSquare, highestSquare, "the calculation's graph");
        ExpectFitted(*waveUp, lowest, highest, "the measurement's graph");
        for (VNPlotArea* plotArea : { power, wave })
            ExpectFitted(
                *plotArea->GetIndependentAxis(), recorded.mTimes.first(), recorded.mTimes.last(), "time");
        RecordProperty(QStringLiteral("run_%1_power_axis_top").arg(run).toStdString(),
            QString::number(powerUp->GetMaximum()).toStdString());
        RecordProperty(QStringLiteral("run_%1_highest_power").arg(run).toStdString(),
            QString::number(highestSquare).toStdString());
    }
    SaveScreenshot(QStringLiteral("calculation-graph-fitted"));

    // Saved and opened again, as a recovery copy is opened: each graph shows the range it had, not the
    // calculation's or the sensor's own range.
    const std::pair<double, double> powerRange { powerUp->GetMinimum(), powerUp->GetMaximum() };
    const std::pair<double, double> waveRange { waveUp->GetMinimum(), waveUp->GetMaximum() };
    SaveAsThenOpenAgain(QStringLiteral("calculation graph.vlm"));
    const auto opened = [this](const QString& name) -> ZLinearAxis* {
        for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
            auto* graph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
            ZLinearAxis* axis = graph && !graph->GetPlotAreas().isEmpty()
                ? graph->GetPlotAreas().first()->GetLeftAxes().value(0)
                : nullptr;
            if (axis && axis->GetDataSelector() && axis->GetDataSelector()->GetText().startsWith(name))
                return axis;
        }
        return nullptr;
    };
    ZLinearAxis* powerOpened = nullptr;
    ZLinearAxis* waveOpened = nullptr;
    ASSERT_TRUE(SettleUntil([&] {
        powerOpened = opened(QStringLiteral("Power"));
        waveOpened = opened(sound);
        return powerOpened && waveOpened;
    })) << "the opened page has not both graphs";
    // Once the opened experiment has computed its calculation again.
    const auto keeps = [](ZLinearAxis& axis, const std::pair<double, double>& range) {
        const double step = (range.second - range.first) / 100.0;
        return std::abs(axis.GetMinimum() - range.first) <= step
            && std::abs(axis.GetMaximum() - range.second) <= step;
    };
    EXPECT_TRUE(SettleUntil(
        [] {
            ZDataMeasurement* computed = MeasurementNamed(QStringLiteral("Power"));
            ZDataSet* run = computed ? computed->GetDataSet(computed->GetLastOwnDataSetId()) : nullptr;
            return run && run->GetCount() >= 11025;
        },
        5000))
        << "the opened experiment did not compute its calculation";
    EXPECT_TRUE(keeps(*powerOpened, powerRange))
        << "opened, the calculation's graph shows " << powerOpened->GetMinimum() << " .. "
        << powerOpened->GetMaximum() << " for " << powerRange.first << " .. " << powerRange.second;
    EXPECT_TRUE(keeps(*waveOpened, waveRange))
        << "opened, the measurement's graph shows " << waveOpened->GetMinimum() << " .. "
        << waveOpened->GetMaximum();
}

} // namespace
