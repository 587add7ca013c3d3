// A table on a page while a run records: the newest row stays in view, and in manual sampling the row
// the next sample goes to is the one shown.
#include "tests/CrossPlatform/app/road/RoadProbeFixture.h"

#include "CrossPlatform/pages/PageControlBar.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/workbook/ESEntryButtonItem.h"
#include "CrossPlatform/workbook/EntryButtonIds.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZIndexTable.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QApplication>
#include <QGraphicsView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

class TableFollowsRecordingRoadTest : public RoadProbeFixture
{
protected:
    void SetUp() override
    {
        RoadProbeFixture::SetUp();
        if (HasFatalFailure())
            return;
        PlugTheProbe();
    }

    VNDataTable* TableOnThePage() const
    {
        for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
            if (auto* table = qobject_cast<VNDataTable*>(item->GetContentWidget()))
                return table;
        }
        return nullptr;
    }
    QGraphicsView* PageView() const { return qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent()); }
    // A click in the middle of a content cell, where a person aims.
    void ClickCell(ZDataContentTable& content, int row, int column)
    {
        QGraphicsView* view = PageView();
        ASSERT_NE(view, nullptr);
        const QPointF at = content.mapToScene(content.ComputeCellRect(row, column).center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(at));
    }
    // The only recorded run of the measurement, read from its data set.
    static RecordedRun OnlyRunOf(ZDataMeasurement& measurement)
    {
        QList<QUuid> runs;
        measurement.GetDataSetIdsOfGroup(
            runs, ZDataSet::DataGroupRun, ZData::IDataMeasurement::SelectRecorded);
        EXPECT_EQ(runs.size(), 1);
        return runs.isEmpty() ? RecordedRun() : RecordedRun::Read(measurement, runs.first());
    }
    // The rows wholly in view, as the index column numbers them, each with the column's text.
    static QStringList RowsInView(VNDataTable& table, int column)
    {
        ZDataContentTable* content = table.GetContentTable();
        QStringList rows;
        for (int row = content->GetFirstVisibleRow(false);
             row >= 0 && row <= content->GetLastVisibleRow(false); ++row)
            rows << table.GetIndexTable()->GetCellText(row, 0) + QLatin1Char('|')
                    + content->GetCellText(row, column);
        return rows;
    }
    // The same rows as the recorded values print.
    static QStringList RecordedRows(const RecordedRun& run, ZNumberFormatter format, int first, int last)
    {
        QStringList rows;
        for (int row = first; row <= last; ++row)
            rows << QString::number(row + 1) + QLatin1Char('|')
                    + (row < run.mValues.size() ? format.FormatValue(run.mValues[row]) : QString());
        return rows;
    }
    static ZDataMeasurement* RepositoryMeasurement(OrvikMeasurement* measurement)
    {
        return measurement ? dynamic_cast<ZDataMeasurement*>(
                   ZDataRepository::Instance()->GetDataSource(measurement->GetEUID()))
                           : nullptr;
    }
};

// A table made from the palette, the probe's voltage chosen in its header: while Record Data runs the
// rows scroll so that the newest sample stays in view, and after Stop the last rows shown are the run's
// last samples, numbered as they were recorded.
TEST_F(TableFollowsRecordingRoadTest, WhileARunRecordsTheNewestRowStaysInView)
{
    Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    ASSERT_NE(item, nullptr);
    auto* table = qobject_cast<VNDataTable*>(item->GetContentWidget());
    ASSERT_NE(table, nullptr);
    ZDataMeasurement* volts = RepositoryMeasurement(Probe()->GetMeasurements(false).value(0));
    ASSERT_NE(volts, nullptr);
    const int valueColumn = 1;
    ChooseFromTheMenu(table->GetHeaderTable()->GetMeasurementSelector(valueColumn), volts->GetLongName());
    ZDataContentTable* content = table->GetContentTable();
    const int shownRows = content->GetLastVisibleRow(false) - content->GetFirstVisibleRow(false) + 1;
    ASSERT_GE(shownRows, 3);

    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_TRUE(WaitOnTheClock([record] { return record->isEnabled(); })) << "Record Data stays greyed";
    QTest::mouseClick(record, Qt::LeftButton);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
    // Between two of the table's 100 ms refreshes the samples of that time and of one poll may arrive.
    const double periodS = Probe()->GetSamplePeriod(true);
    ASSERT_GT(periodS, 0.0);
    const int allowedLag = int(std::ceil(0.15 / periodS)) + 1;
    int worstLag = 0;
    int looks = 0;
    const bool grown = WaitOnTheClock([&] {
        const int rows = content->GetUsedRowCount();
        if (rows > 2 * shownRows) {
            ++looks;
            worstLag = std::max(worstLag, rows - 1 - content->GetLastVisibleRow(false));
        }
        return rows >= 6 * shownRows;
    });
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(WaitOnTheClock([control] { return control->IsIdle(); })) << "Stop did not stop";
    ASSERT_TRUE(grown) << content->GetUsedRowCount() << " rows arrived";
    EXPECT_GE(looks, 3);
    EXPECT_LE(worstLag, allowedLag) << "rows behind the newest while recording";
    SaveScreenshot(QStringLiteral("table-follows-recording"));

    // After Stop the last rows in view are the run's last samples.
    const RecordedRun run = OnlyRunOf(*volts);
    ASSERT_GE(run.mValues.size(), 6 * shownRows);
    const int last = run.mValues.size() - 1;
    EXPECT_EQ(content->GetLastVisibleRow(false), last);
    ZNumberFormatter format
        = table->GetDataBundle()->GetInputNumberFormatter(content->GetColumnInfo(valueColumn).inputIndex);
    EXPECT_EQ(RowsInView(*table, valueColumn), RecordedRows(run, format, last - shownRows + 1, last));
}

// Manual sampling from the start screen: after Record Data the table's current cell is the row the next
// sample goes to, framed with its live value; each sample kept with Keep Sample or with Enter in the
// table moves the table on to the next row, past the rows first shown.
TEST_F(TableFollowsRecordingRoadTest, InManualSamplingTheTableFollowsTheRowBeingEntered)
{
    ASSERT_NO_FATAL_FAILURE(ClickEntryButton(EntryButtonID::ManualSampling));
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(WaitOnTheClock([bar] { return bar->isVisible(); }));
    VNDataTable* table = TableOnThePage();
    ASSERT_NE(table, nullptr) << "the set-up placed no table";
    ZDataContentTable* content = table->GetContentTable();
    ZData::IDataBundlenD* bundle = table->GetDataBundle();
    ZDataMeasurement* volts = RepositoryMeasurement(Probe()->GetMeasurements(false).value(0));
    ASSERT_NE(volts, nullptr);
    // The set-up's columns: x, then the probe once it is connected.
    const int valueColumn = 1;
    ASSERT_TRUE(WaitOnTheClock([&] {
        return bundle->GetInputToken(content->GetColumnInfo(valueColumn).inputIndex).GetEUID()
            == volts->GetEUID();
    })) << "the table did not take the probe";
    const int shownRows = content->GetLastVisibleRow(false) - content->GetFirstVisibleRow(false) + 1;
    const int samples = shownRows + 4;

    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_TRUE(WaitOnTheClock([record] { return record->isEnabled(); })) << "Record Data stays greyed";
    QTest::mouseClick(record, Qt::LeftButton);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_FALSE(control->IsIdle()) << "Record Data did not start";
    ASSERT_TRUE(WaitOnTheClock([&] { return content->IsActiveTargetCell(0, valueColumn); }))
        << "the first row is not framed as the one the sample goes to";
    EXPECT_EQ(content->GetCurrentCell().row, 0);
    QToolButton* keep = bar->GetButton(0);
    ASSERT_TRUE(keep && keep->isVisible()) << "no Keep Sample button";

    for (int row = 0; row < samples; ++row) {
        ASSERT_TRUE(content->IsCellFullyVisible(row, valueColumn)) << "row " << row + 1 << " is out of view";
        ASSERT_TRUE(content->IsActiveTargetCell(row, valueColumn)) << "row " << row + 1;
        EXPECT_EQ(table->GetIndexTable()->GetCellText(row, 0), QString::number(row + 1));
        // The framed cell shows the probe's live value before it is kept.
        ASSERT_TRUE(WaitOnTheClock([&] { return !content->GetCellText(row, valueColumn).isEmpty(); }))
            << "row " << row + 1 << " shows no live value";
        // Every other sample by Enter on the framed cell, the others by the button.
        if (row % 2 == 0) {
            QTest::mouseClick(keep, Qt::LeftButton);
        } else {
            ClickCell(*content, row, valueColumn);
            QTest::keyClick(PageView()->viewport(), Qt::Key_Return);
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(control->GetActiveManualTargets().value(0).GetRowIndex(), row + 1) << "sample " << row + 1;
    }
    ASSERT_TRUE(content->IsCellFullyVisible(samples, valueColumn));
    EXPECT_TRUE(content->IsActiveTargetCell(samples, valueColumn));
    EXPECT_GT(content->GetFirstVisibleRow(false), 0) << "the table stayed on its first rows";
    SaveScreenshot(QStringLiteral("table-follows-manual-sampling"));
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(WaitOnTheClock([control] { return control->IsIdle(); })) << "Stop did not stop";

    // The run holds one sample per keep, and the table lists them in the rows they were kept into.
    const RecordedRun run = OnlyRunOf(*volts);
    ASSERT_EQ(run.mValues.size(), samples);
    ZNumberFormatter format = bundle->GetInputNumberFormatter(content->GetColumnInfo(valueColumn).inputIndex);
    for (int row = 0; row < samples; ++row)
        EXPECT_EQ(content->GetCellText(row, valueColumn), format.FormatValue(run.mValues[row]))
            << "row " << row + 1;
    EXPECT_TRUE(content->GetCellText(samples, valueColumn).isEmpty());
}

} // namespace
