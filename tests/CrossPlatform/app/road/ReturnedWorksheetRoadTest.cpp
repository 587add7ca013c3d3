// A worksheet handed out and handed back: a graph and a digits display of the sound and a table of a
// calculation made before any run, with a stop after 2 s, saved; opened as a pupil opens it, two runs
// recorded, saved; opened again by the teacher, who records a third. Each display follows the third run
// as it followed the pupil's, and the run is drawn in a style of its own, one for the run in every
// measurement. A second experiment's runs each get a shape and a colour of their own.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadClassFixture.h"

#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"

#include <QColor>

#include <algorithm>
#include <cstdlib>

namespace {

class ReturnedWorksheetRoadTest : public RoadCalculator<RoadClassFixture>
{
protected:
    // The sound switched on, "Power = 0.5*[Sound Wave]^2" typed, a graph and a digits display of the
    // sound and a table of Power from the palette, and a stop after 2 s.
    void PrepareTheWorksheet()
    {
        ASSERT_NO_FATAL_FAILURE(PrepareTheRuns());
        ASSERT_NO_FATAL_FAILURE(
            CloseThePageTool(HardwareSetupToolIndex, PageToolManager::Instance()->GetHardwareSetupTool()));
        const QString row = TypeACalculation(QStringLiteral("Power = 0.5*[Sound Wave]^2"));
        ASSERT_TRUE(row.startsWith(QStringLiteral("Power"))) << qPrintable(row);
        WorkbookItem* item = nullptr;
        ASSERT_NO_FATAL_FAILURE(GraphOfTheSound(item, mPlotArea));
        WorkbookItem* digitsItem = DisplayFromThePalette(DisplayClassNames::DataDigitsClass);
        mDigits = digitsItem ? qobject_cast<VNDataDigits*>(digitsItem->GetContentWidget()) : nullptr;
        ASSERT_NE(mDigits, nullptr) << "the palette made no digits display";
        ChooseFromTheMenu(mDigits->GetMeasurementSelector(), mSound->GetLongName());
        WorkbookItem* tableItem = DisplayFromThePalette(DisplayClassNames::DataTableClass);
        mTable = tableItem ? qobject_cast<VNDataTable*>(tableItem->GetContentWidget()) : nullptr;
        ASSERT_NE(mTable, nullptr) << "the palette made no table";
        ChooseFromTheMenu(mTable->GetHeaderTable()->GetMeasurementSelector(1), QStringLiteral("Power"));
    }
    // The file saved by File > Save As, a new experiment, and the file opened by File > Open; the page's
    // displays as the open brings them back.
    void SaveAndOpenAgain(const QString& name)
    {
        SaveAsThenOpenAgain(name);
        mSound = MeasurementNamed(QStringLiteral("Sound Wave"));
        ASSERT_NE(mSound, nullptr) << "the sound did not come back";
        mPlotArea = nullptr;
        mDigits = nullptr;
        mTable = nullptr;
        for (WorkbookItem* shown : Items()) {
            if (auto* graph = qobject_cast<VNLineGraph*>(shown->GetContentWidget()))
                mPlotArea = graph->GetPlotAreas().value(0);
            if (auto* digits = qobject_cast<VNDataDigits*>(shown->GetContentWidget()))
                mDigits = digits;
            if (auto* table = qobject_cast<VNDataTable*>(shown->GetContentWidget()))
                mTable = table;
        }
        ASSERT_TRUE(mPlotArea && mDigits && mTable) << "a display did not come back";
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }, 2000));
    }
    // Each display on the newest run, once its calculation has every row: the graph's legend names it
    // alone, the digits name it and show its last sample, the table's column of Power is headed by it
    // and shows its last row.
    void ExpectEachDisplayOnTheNewestRun(const char* when)
    {
        SCOPED_TRACE(when);
        ZDataMeasurement* power = MeasurementNamed(QStringLiteral("Power"));
        ASSERT_NE(power, nullptr) << "the calculation did not come back";
        ZData::IDataInfo* newest = RunsOf(*mSound).last();
        const auto computed = [&] {
            ZDataSet* sound = mSound->LookupDataSet(newest->GetID());
            ZDataSet* square = power->LookupDataSet(newest->GetID());
            return sound && square && square->GetCount() == sound->GetCount();
        };
        ASSERT_TRUE(SettleUntil(computed, 10000))
            << "Power is not computed for " << qPrintable(newest->GetName());
        const RecordedRun run = RecordedRun::Read(*mSound, newest->GetID());
        ASSERT_FALSE(run.mValues.isEmpty());
        EXPECT_TRUE(SettleUntil([&] { return LegendRuns(*mPlotArea) == QStringList { newest->GetName() }; }))
            << "the graph shows " << qPrintable(LegendRuns(*mPlotArea).join(", "));
        const QString last = mSound->GetNumberFormatter().FormatValue(run.mValues.last());
        EXPECT_TRUE(SettleUntil([&] {
            return mDigits->GetRunSelector()->GetText() == newest->GetName()
                && mDigits->GetValueLabel()->GetText() == last;
        })) << "the digits show "
            << qPrintable(mDigits->GetRunSelector()->GetText()) << " "
            << qPrintable(mDigits->GetValueLabel()->GetText()) << " for " << qPrintable(newest->GetName())
            << " " << qPrintable(last);
        ZDataHeaderTable* header = mTable->GetHeaderTable();
        ZDataContentTable* content = mTable->GetContentTable();
        const int lastRow = int(run.mValues.size()) - 1;
        EXPECT_TRUE(SettleUntil([&] {
            return header->GetRunSelector(1)->GetText() == newest->GetName()
                && content->GetFirstVisibleRow(false) <= lastRow
                && content->GetLastVisibleRow(true) >= lastRow;
        })) << "the table shows "
            << qPrintable(header->GetRunSelector(1)->GetText()) << " in rows "
            << content->GetFirstVisibleRow(false) + 1 << " to " << content->GetLastVisibleRow(true) + 1
            << " for " << qPrintable(newest->GetName()) << " of " << lastRow + 1 << " rows";
    }

    VNPlotArea* mPlotArea = nullptr;
    VNDataDigits* mDigits = nullptr;
    VNDataTable* mTable = nullptr;
};

TEST_F(ReturnedWorksheetRoadTest, EveryDisplayFollowsTheTeachersRunInAStyleOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(PrepareTheWorksheet());
    ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain(QStringLiteral("Worksheet.vlm")));
    for (int run = 1; run <= 2; ++run)
        ASSERT_TRUE(RecordUntilTheRunEndsItself(10000))
            << "the pupil's run " << run << " went on past its stop";
    ASSERT_NO_FATAL_FAILURE(ExpectEachDisplayOnTheNewestRun("the pupil's runs"));
    ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain(QStringLiteral("Worksheet handed in.vlm")));
    ASSERT_TRUE(RecordUntilTheRunEndsItself(10000)) << "the teacher's run went on past its stop";
    ASSERT_EQ(RunsOf(*mSound).size(), 3);
    ASSERT_NO_FATAL_FAILURE(ExpectEachDisplayOnTheNewestRun("the teacher's run"));
    SaveScreenshot(QStringLiteral("returned-worksheet-teachers-run"));

    // The teacher's run is drawn in a symbol no other run has, the same for the sound and for Power.
    ZDataMeasurement* power = MeasurementNamed(QStringLiteral("Power"));
    ASSERT_NE(power, nullptr);
    const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
    const ZDataSymbol newest = runs.last()->GetSymbol();
    for (ZData::IDataInfo* run : runs) {
        ZDataSet* square = power->LookupDataSet(run->GetID());
        ASSERT_NE(square, nullptr) << "Power has no " << qPrintable(run->GetName());
        EXPECT_TRUE(square->GetSymbol() == run->GetSymbol())
            << qPrintable(run->GetName()) << " is drawn in two symbols";
        if (run != runs.last())
            EXPECT_FALSE(run->GetSymbol() == newest)
                << qPrintable(run->GetName()) << " has the new run's symbol";
    }
}

// A second experiment (File > New after the first) with the worksheet's calculation and displays, and
// five runs recorded into it: each run is drawn in a shape and a colour of its own.
TEST_F(ReturnedWorksheetRoadTest, ASecondExperimentsRunsEachHaveAShapeAndAColourOfTheirOwn)
{
    NewThroughTheFileMenu();
    ASSERT_NO_FATAL_FAILURE(PrepareTheWorksheet());
    ASSERT_NO_FATAL_FAILURE(TypeAStopAfter(QStringLiteral("1")));
    for (int run = 1; run <= ClassRunCount; ++run)
        ASSERT_TRUE(RecordUntilTheRunEndsItself(10000)) << "run " << run << " went on past its stop";
    ASSERT_EQ(RunsOf(*mSound).size(), ClassRunCount);
    QSet<int> shapes;
    QList<QColor> colours;
    QStringList symbols;
    for (ZData::IDataInfo* run : RunsOf(*mSound)) {
        const ZDataSymbol symbol = run->GetSymbol();
        shapes << symbol.GetShape();
        colours << QColor::fromRgb(symbol.GetColor());
        symbols << QStringLiteral("%1 %2").arg(symbol.GetShape()).arg(symbol.GetColor(), 8, 16);
    }
    EXPECT_EQ(shapes.size(), ClassRunCount) << qPrintable(symbols.join(", "));
    // Two colours a person tells apart differ by a quarter of the scale in some primary.
    for (int one = 0; one < colours.size(); ++one)
        for (int other = one + 1; other < colours.size(); ++other)
            EXPECT_GE(std::max({ std::abs(colours[one].red() - colours[other].red()),
                          std::abs(colours[one].green() - colours[other].green()),
                          std::abs(colours[one].blue() - colours[other].blue()) }),
                64)
                << "runs " << one + 1 << " and " << other + 1 << ": " << qPrintable(symbols.join(", "));
}

} // namespace
