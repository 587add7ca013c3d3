// Calculations a teacher types while preparing the lesson, before any run: each run recorded after them
// gets its computed run, filled while the run records, and its largest sample; Export Data offers the
// calculation with every run, and a table and a graph of it show the last run's rows. So does a
// worksheet saved then and opened again by a pupil compute its runs, and the lesson's page of four
// displays over the sound and its square.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"
#include "tests/CrossPlatform/app/road/RoadTableStatistics.h"
#include "tests/support/LogCapture.h"

#include "CrossPlatform/journal/DataSelectionWidget.h"
#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The rows a bundle reports as aligned, counted again each time a report covers them.
class AlignedRowsCount : public ZEventHandlerHost
{
public:
    explicit AlignedRowsCount(ZData::IDataBundle& bundle)
        : mBundle(bundle)
    {
        bundle.BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &AlignedRowsCount::OnChanged));
    }
    ~AlignedRowsCount() override
    {
        mBundle.BundleDataChanged.RemoveHandler(ZTwoArgDelegate(this, &AlignedRowsCount::OnChanged));
    }
    int64_t mRows = 0;

private:
    void OnChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
    {
        if (args.mFirstRow >= 0 && args.mLastRow >= args.mFirstRow)
            mRows += args.mLastRow - args.mFirstRow + 1;
    }
    ZData::IDataBundle& mBundle;
};

class CalculationBeforeTheRunRoadTest : public RoadGraphTools<RoadCalculator<RoadRunsFixture>>
{
protected:
    // The sound switched on in the set-up tool, which is closed again; "Power = [Sound Wave]^2" typed
    // into the calculator, which is left open; the calculator.
    void TypePowerWithTheSoundOn(CalculatorWidget*& calculator)
    {
        Window()->resize(1400, 900);
        Window()->show();
        ASSERT_NO_FATAL_FAILURE(SwitchOnTheSound());
        ASSERT_NO_FATAL_FAILURE(
            CloseThePageTool(HardwareSetupToolIndex, PageToolManager::Instance()->GetHardwareSetupTool()));
        calculator = OpenTheCalculator();
        ASSERT_NE(calculator, nullptr);
        const int row = EnterACalculation(*calculator, QStringLiteral("Power = [Sound Wave]^2"));
        ASSERT_EQ(RowStatus(*calculator, row), QStringLiteral("Calculation of a series of values."))
            << qPrintable(RowText(*calculator, row));
    }
    // The same, the calculator closed too, and a stop after 2 s typed into Recording Conditions.
    void PreparePowerBeforeAnyRun()
    {
        CalculatorWidget* calculator = nullptr;
        ASSERT_NO_FATAL_FAILURE(TypePowerWithTheSoundOn(calculator));
        // A run's largest sample, taken again as each block of the run comes.
        ASSERT_NO_FATAL_FAILURE(TheWindowActiveAgain());
        EnterACalculation(*calculator, QStringLiteral("top = singleMax([Sound Wave])"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return MeasurementNamed(QStringLiteral("top")) != nullptr; }, 3000))
            << "no calculation top";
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
            // The first run after an open starts its sound when the input has opened, up to a second
            // into it.
            ASSERT_GE(recorded.mValues.size(), 2000) << "a run of the sound";
            ZDataSet* squares = power->LookupDataSet(computed[run]->GetID());
            ASSERT_NE(squares, nullptr);
            // The calculation computes on its own thread.
            ASSERT_TRUE(SettleUntil([&] { return int(squares->GetCount()) == recorded.mValues.size(); }))
                << squares->GetCount() << " of " << recorded.mValues.size() << " rows";
            // The run's largest sample, against a loop over it.
            ZDataMeasurement* top = MeasurementNamed(QStringLiteral("top"));
            ASSERT_NE(top, nullptr);
            ZDataSet* largest = top->LookupDataSet(computed[run]->GetID());
            ASSERT_NE(largest, nullptr) << "top has no value for the run";
            const double expected = *std::max_element(recorded.mValues.begin(), recorded.mValues.end());
            ZDataValue shown;
            EXPECT_TRUE(SettleUntil([&] {
                return largest->GetValue(0, shown) == ZData::NoError && shown.GetValue() == expected;
            })) << shown.GetValue()
                << " for " << expected;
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
    // The last run of the sound with each sample squared: what a table and a graph of Power show.
    RecordedRun LastRunSquared()
    {
        RecordedRun squares = RecordedRun::Read(*mSound, RunsOf(*mSound).last()->GetID());
        for (double& value : squares.mValues)
            value *= value;
        return squares;
    }
    // File > Export Data lists Power, ticked, with each run of the sound by its name.
    void ExpectTheExportListOffersPower()
    {
        QStringList runs;
        for (ZData::IDataInfo* run : RunsOf(*mSound))
            runs << run->GetName();
        bool shown = false;
        QStringList measurements;
        QStringList offered;
        bool ticked = false;
        mAsker->AnswerDialog(QStringLiteral("DataExportDialog"), [&](QDialog& dialog) {
            dialog.show();
            shown = QTest::qWaitForWindowExposed(&dialog);
            auto* tree = dialog.findChild<DataSelectionWidget*>();
            for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
                QTreeWidgetItem* row = tree->topLevelItem(i);
                measurements << row->text(0);
                if (!row->text(0).startsWith(QLatin1String("Power")))
                    continue;
                ticked = (row->flags() & Qt::ItemIsEnabled) && row->checkState(0) == Qt::Checked;
                for (int child = 0; child < row->childCount(); ++child) {
                    ticked = ticked && row->child(child)->checkState(0) == Qt::Checked;
                    offered << row->child(child)->text(0);
                }
            }
            dialog.close();
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionExportData")));
        ASSERT_TRUE(shown) << "the export dialog did not come up";
        EXPECT_EQ(offered, runs) << "the list offers " << qPrintable(measurements.join(QStringLiteral(", ")));
        EXPECT_TRUE(ticked) << "Power or one of its runs is not ticked";
    }
    // A table from the palette with Time and Power chosen in its columns' headers: every row of the last
    // run, its time and the square of its sample, in the formats the columns show once their statistics
    // are in.
    void ExpectATableOfPowerShowsTheLastRun()
    {
        WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
        auto* table = item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
        ASSERT_NE(table, nullptr);
        constexpr int TimeColumn = 0;
        constexpr int ValueColumn = 1;
        ChooseFromTheMenu(
            table->GetHeaderTable()->GetMeasurementSelector(TimeColumn), QStringLiteral("Time"));
        ChooseFromTheMenu(
            table->GetHeaderTable()->GetMeasurementSelector(ValueColumn), QStringLiteral("Power"));
        const RecordedRun squares = LastRunSquared();
        ZDataContentTable* content = table->GetContentTable();
        EXPECT_TRUE(SettleUntil(
            [&] {
                return content->GetUsedRowCount() == squares.mValues.size() && TableStatisticsCame(*table);
            },
            10000))
            << content->GetUsedRowCount() << " rows of " << squares.mValues.size();
        ZNumberFormatter time = content->GetColumnShownNumberFormat(TimeColumn);
        ZNumberFormatter power = content->GetColumnShownNumberFormat(ValueColumn);
        QStringList wrong;
        for (int row = 0; row < squares.mValues.size() && wrong.size() < 5; ++row) {
            const QString expected = time.FormatValue(squares.mTimes[row]) + QLatin1Char('|')
                + power.FormatValue(squares.mValues[row]);
            const QString shown = content->GetCellText(row, TimeColumn) + QLatin1Char('|')
                + content->GetCellText(row, ValueColumn);
            if (shown != expected)
                wrong << QStringLiteral("row %1: %2 for %3").arg(row + 1).arg(shown, expected);
        }
        EXPECT_TRUE(wrong.isEmpty()) << qPrintable(wrong.join(QStringLiteral("; ")));
        SaveScreenshot(QStringLiteral("calculation-before-the-run-table"));
    }
    // A graph from the palette with Power chosen on its vertical axis: the last run's trace at its
    // samples near the start, the middle and the end.
    void ExpectAGraphOfPowerDrawsTheLastRun()
    {
        VNPlotArea* plotArea = GraphFromThePaletteOf(QStringLiteral("Power"));
        ASSERT_NE(plotArea, nullptr);
        const RecordedRun squares = LastRunSquared();
        ZRenderSet* renderSet = plotArea->GetRenderSet(0);
        ZTwoDimensionDataRender* last = nullptr;
        for (ZTwoDimensionDataRender* renderer :
            renderSet ? renderSet->GetRenderers() : QList<ZTwoDimensionDataRender*>())
            last = renderer->GetDataToken().GetDataSetID() == squares.mId ? renderer : last;
        ASSERT_NE(last, nullptr) << "the graph draws no run of Power of the last run";
        const QColor trace = last->GetBasicProperties().GetRenderColor();
        int seen = 0;
        EXPECT_EQ(SamplesNotDrawn(
                      *plotArea, squares, RowsClearOfTheLegend(*plotArea, squares), trace, &seen, 10000, 3),
            QStringList());
        SaveScreenshot(QStringLiteral("calculation-before-the-run-graph"));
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
    ASSERT_NO_FATAL_FAILURE(ExpectTheExportListOffersPower());
    ASSERT_NO_FATAL_FAILURE(ExpectATableOfPowerShowsTheLastRun());
    ASSERT_NO_FATAL_FAILURE(ExpectAGraphOfPowerDrawsTheLastRun());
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

// The display of that class a drag from the palette put into the pane; null when none came.
WorkbookItem* NewItemIn(const QList<WorkbookItem*>& before, const QList<WorkbookItem*>& after)
{
    for (WorkbookItem* item : after) {
        if (!before.contains(item) && item->GetContentClassName() != DisplayClassNames::EmptyElementClass)
            return item;
    }
    return nullptr;
}

// Whether a shown number is the value at the precision it is shown with.
bool ShowsAtItsPrecision(const QString& text, double value)
{
    const ShownNumber shown = ReadShownNumber(text);
    return shown.mFound
        && std::abs(shown.mValue - value)
        <= 0.5 * std::pow(10.0, shown.mExponent - shown.mDecimals) * (1 + 1e-9);
}

// The lesson's page as a teacher sets it up before the first run: the sound switched on, Power typed into
// the calculator, Page Layouts' four panes filled from the palette with a graph of the sound, a graph of
// Power, Power's digits and a table of the sound and Power, each chosen in its own menu; then Record Data
// and, a few seconds later, Stop. No statistics pass of the page's displays fails a read while it records or
// at the Stop; Power's run is the square of every sample, the table holds every row of it and shows its last,
// and the digits show Power as the run ended, also once the lesson is saved and opened again after a start.
TEST_F(CalculationBeforeTheRunRoadTest, TheLessonsPageRecordsWithItsCalculationAndNoStatisticsPassFailsARead)
{
    const LogCapture log;
    CalculatorWidget* calculator = nullptr;
    ASSERT_NO_FATAL_FAILURE(TypePowerWithTheSoundOn(calculator));
    ASSERT_NO_FATAL_FAILURE(
        CloseThePageTool(CalculatorToolIndex, PageToolManager::Instance()->GetCalculatorTool()));
    ZDataMeasurement* power = MeasurementNamed(QStringLiteral("Power"));
    ASSERT_NE(power, nullptr);

    ASSERT_NO_FATAL_FAILURE(ChooseTheLayoutOfFourPanes());
    QList<WorkbookItem*> panes = Placeholders();
    ASSERT_EQ(panes.size(), 4);
    std::sort(panes.begin(), panes.end(), [](WorkbookItem* a, WorkbookItem* b) {
        const QRectF ra = a->geometry();
        const QRectF rb = b->geometry();
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    const QString kinds[] = { DisplayClassNames::LineGraphClass, DisplayClassNames::LineGraphClass,
        DisplayClassNames::DataDigitsClass, DisplayClassNames::DataTableClass };
    WorkbookItem* items[4] = {};
    for (int pane = 0; pane < 4; ++pane) {
        const QList<WorkbookItem*> before = Items();
        ASSERT_NO_FATAL_FAILURE(DragFromThePalette(kinds[pane], panes[pane]->geometry().center()));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (items[pane] = NewItemIn(before, Items())) != nullptr; }, 2000))
            << "pane " << pane << " took no display";
    }
    for (int pane : { 0, 1 }) {
        auto* graph = qobject_cast<VNLineGraph*>(items[pane]->GetContentWidget());
        ASSERT_NE(graph, nullptr);
        auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
        ASSERT_NE(vertical, nullptr);
        ChooseFromTheAxisMenu(*vertical, pane == 0 ? mSound->GetLongName() : QStringLiteral("Power"));
    }
    auto* digits = qobject_cast<VNDataDigits*>(items[2]->GetContentWidget());
    ASSERT_NE(digits, nullptr);
    ChooseFromTheMenu(digits->GetMeasurementSelector(), QStringLiteral("Power"));
    auto* table = qobject_cast<VNDataTable*>(items[3]->GetContentWidget());
    ASSERT_NE(table, nullptr);
    // The table's two columns: the sound and its square.
    ChooseFromTheMenu(table->GetHeaderTable()->GetMeasurementSelector(0), mSound->GetLongName());
    ChooseFromTheMenu(table->GetHeaderTable()->GetMeasurementSelector(1), QStringLiteral("Power"));
    ZDataContentTable* cells = table->GetContentTable();
    ASSERT_NE(cells->GetBundle(), nullptr);
    // It goes before the lesson is opened again, with the table's bundle.
    auto aligned = std::make_unique<AlignedRowsCount>(*cells->GetBundle());
    SaveScreenshot(QStringLiteral("lesson-page-before-the-run"));

    QToolButton* record = CurrentPage()->GetControlBar()->GetButton(RecordButton);
    ASSERT_TRUE(record && record->isEnabled());
    QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
    RunOnTheRealClockUntil([] { return false; }, 4000);
    SaveScreenshot(QStringLiteral("lesson-page-while-recording"));
    QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
    ASSERT_TRUE(SettleUntil([control] { return control->IsIdle(); }, 5000)) << "Stop did not end the run";

    const RecordedRun sound = OnlyRunOf(*mSound);
    ASSERT_GE(sound.mValues.size(), 11025) << "the run holds " << sound.mValues.size() << " samples";
    const QList<ZData::IDataInfo*> computed = RunsOf(*power);
    ASSERT_EQ(computed.size(), 1);
    ZDataSet* squares = power->LookupDataSet(computed.first()->GetID());
    ASSERT_NE(squares, nullptr);
    const int rows = sound.mValues.size();
    ASSERT_TRUE(SettleUntil([&] {
        return int(squares->GetCount()) == rows && cells->GetUsedRowCount() == rows;
    })) << squares->GetCount()
        << " squares and " << cells->GetUsedRowCount() << " table rows of " << rows;
    for (int i = 0; i < rows; ++i) {
        ZDataValue value;
        squares->GetValue(uint32_t(i), value);
        ASSERT_DOUBLE_EQ(value.GetValue(), sound.mValues[i] * sound.mValues[i]) << "row " << i;
    }
    // After the Stop the digits show the run's last value, the one of the table's last row, written
    // in the digits' own format.
    const double last = sound.mValues.last() * sound.mValues.last();
    const QString lastShown = digits->GetNumberFormatter().FormatValue(last);
    EXPECT_TRUE(SettleUntil([&] { return digits->GetValueLabel()->GetText() == lastShown; }))
        << qPrintable(digits->GetValueLabel()->GetText()) << " for the last row's " << qPrintable(lastShown)
        << " (" << last << ")";
    EXPECT_TRUE(ShowsAtItsPrecision(cells->GetCellText(rows - 1, 0), sound.mValues.last()))
        << qPrintable(cells->GetCellText(rows - 1, 0)) << " for " << sound.mValues.last();
    EXPECT_TRUE(ShowsAtItsPrecision(cells->GetCellText(rows - 1, 1), last))
        << qPrintable(cells->GetCellText(rows - 1, 1)) << " for " << last;
    SaveScreenshot(QStringLiteral("lesson-page-after-the-stop"));
    // Each block of the run's times aligns its own rows: a row reported again and again would make the
    // table's work grow with the run.
    EXPECT_LE(aligned->mRows, int64_t(rows) + rows / 10)
        << "the table's bundle reported " << aligned->mRows << " rows for " << rows;
    aligned.reset();
    // The sound and Power share the sound's spacing: each column's rows are its own rows in step, which
    // the table keeps as a count, not as a reference a row.
    auto* bundle = dynamic_cast<ZDataBundle*>(cells->GetBundle());
    ASSERT_NE(bundle, nullptr);
    for (int column : { 0, 1 }) {
        ZDataInput* input = bundle->GetInputAt(column);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->GetAlignedCacheBytes(), 0u) << "column " << column << " of " << rows << " rows";
    }
    EXPECT_EQ(log.Count(QStringLiteral("ZDataStatsCalculation::CalculatePass : reading")), 0)
        << qPrintable(log.Lines().filter(QStringLiteral("CalculatePass")).join(QLatin1Char('\n')));

    // A second run, recorded as the first; the digits follow it to its last row.
    QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start the second run";
    RunOnTheRealClockUntil([] { return false; }, 2000);
    QTest::mouseClick(record, Qt::LeftButton, Qt::NoModifier, record->rect().center());
    ASSERT_TRUE(SettleUntil([control] { return control->IsIdle(); }, 5000)) << "Stop did not end the run";
    // The digits' value of a run's last row, the rows read from the sound.
    const auto lastOfTheLastRun = [this](const ZDataDigitsDisplay& shown, int& count) {
        const RecordedRun run = RecordedRun::Read(*mSound, RunsOf(*mSound).last()->GetID());
        count = run.mValues.size();
        return run.mValues.isEmpty()
            ? QString()
            : shown.GetNumberFormatter().FormatValue(run.mValues.last() * run.mValues.last());
    };
    int secondRows = 0;
    const QString secondShown = lastOfTheLastRun(*digits, secondRows);
    ASSERT_GE(secondRows, 11025 / 2) << "the second run holds " << secondRows << " samples";
    EXPECT_TRUE(SettleUntil([&] { return digits->GetValueLabel()->GetText() == secondShown; })) << qPrintable(
        digits->GetValueLabel()->GetText()) << " for the second run's last row's " << qPrintable(secondShown);

    // File > Save, File > Exit, the program started again and the lesson opened by File > Open: the
    // digits show the last run's last value again, read from the opened rows, not their empty dashes.
    const QString soundName = mSound->GetLongName();
    const QString saved = mFolder.filePath(QStringLiteral("Lesson.vlm"));
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), saved);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionSave")));
    ASSERT_TRUE(QTest::qWaitFor([&saved] { return QFile::exists(saved); }, 5000))
        << "File > Save saved nothing";
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionExit")));
    mApp->ShutDown();
    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgain());
    Window()->resize(1400, 900);
    Window()->show();
    OpenThroughTheFileMenu(saved);
    mSound = MeasurementNamed(soundName);
    ASSERT_NE(mSound, nullptr) << "the sound did not come back";
    ASSERT_EQ(RunsOf(*mSound).size(), 2) << "runs of the opened sound";
    VNDataDigits* digitsOpened = nullptr;
    for (WorkbookItem* item : Items()) {
        if (auto* found = qobject_cast<VNDataDigits*>(item->GetContentWidget()))
            digitsOpened = found;
    }
    ASSERT_NE(digitsOpened, nullptr) << "the opened page has no digits";
    int openedRows = 0;
    const QString openedShown = lastOfTheLastRun(*digitsOpened, openedRows);
    EXPECT_EQ(openedRows, secondRows) << "rows of the opened second run";
    EXPECT_EQ(openedShown, secondShown) << "the opened run ends on another value";
    EXPECT_TRUE(SettleUntil([&] { return digitsOpened->GetValueLabel()->GetText() == openedShown; }, 10000))
        << qPrintable(digitsOpened->GetValueLabel()->GetText()) << " for the opened run's last row's "
        << qPrintable(openedShown);
    SaveScreenshot(QStringLiteral("lesson-page-opened-again"));
}

} // namespace
