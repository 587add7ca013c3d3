// A table of a sound run, read as a teacher reads it after the recording and after the file is saved
// and opened again: each column shows all its cells in one format, the time column in the decimals
// that tell one sample from the next.
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"
#include "tests/CrossPlatform/app/road/RoadToolBar.h"

#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "framework/constants/DisplayConstants.h"

#include <QGraphicsView>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

constexpr int TimeColumn = 0;
constexpr int SoundColumn = 1;
constexpr int RowsRead = 200;

class TableColumnFormatRoadTest : public RoadSoundFixture
{
protected:
    // The texts of the column's first rows, as the table draws them.
    static QStringList CellsOf(ZDataContentTable& content, int column, int rows)
    {
        QStringList cells;
        for (int row = 0; row < rows; ++row)
            cells << content.GetCellText(row, column);
        return cells;
    }
    // The time column: every row's time in the decimals given, written independently of the program's
    // formatter. Five resolve a step of 1/rate between 10⁻⁵ and 10⁻⁴ s.
    static void ExpectTimesIn(
        int decimals, const QStringList& cells, const RecordedRun& run, const char* when)
    {
        SCOPED_TRACE(when);
        const double step = run.mTimes.value(1) - run.mTimes.value(0);
        ASSERT_GT(step, 1e-5);
        ASSERT_LT(step, 1e-4);
        for (int row = 0; row < cells.size(); ++row)
            ASSERT_EQ(cells[row], QString::number(run.mTimes[row], 'f', decimals)) << "row " << row;
    }
    // A click in the middle of a content cell, where a person aims.
    void ClickCell(ZDataContentTable& content, int row, int column)
    {
        auto* view = qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent());
        ASSERT_NE(view, nullptr);
        const QPointF at = content.mapToScene(content.ComputeCellRect(row, column).center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(at));
    }
    // The sound column: plain fixed decimals, the same count in every row, each the row's value.
    static void ExpectValuesInOneFixedFormat(
        const QStringList& cells, const RecordedRun& run, const char* when)
    {
        SCOPED_TRACE(when);
        const QRegularExpression fixed(QStringLiteral("^-?[0-9]+\\.([0-9]+)$"));
        int decimals = -1;
        for (int row = 0; row < cells.size(); ++row) {
            const QRegularExpressionMatch match = fixed.match(cells[row]);
            ASSERT_TRUE(match.hasMatch()) << "row " << row << ": " << qPrintable(cells[row]);
            if (decimals < 0)
                decimals = match.captured(1).size();
            ASSERT_EQ(match.captured(1).size(), decimals) << "row " << row << ": " << qPrintable(cells[row]);
            EXPECT_NEAR(cells[row].toDouble(), run.mValues[row], 0.51 * std::pow(10.0, -decimals))
                << "row " << row;
        }
    }
};

TEST_F(TableColumnFormatRoadTest, ASoundRunsTableShowsEachColumnInOneFormatBeforeAndAfterItIsOpenedAgain)
{
    ZDataMeasurement* measurement = nullptr;
    ASSERT_NO_FATAL_FAILURE(SoundOnInANewExperiment(measurement));
    const QString name = measurement->GetLongName();
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->GetHeaderTable(), nullptr);
    ChooseFromTheMenu(table->GetHeaderTable()->GetMeasurementSelector(TimeColumn), QStringLiteral("Time"));
    ChooseFromTheMenu(table->GetHeaderTable()->GetMeasurementSelector(SoundColumn), name);
    const RecordedRun run = RecordARun(*measurement, 2 * RowsRead);
    ASSERT_GE(run.mTimes.size(), RowsRead);

    ZDataContentTable* content = table->GetContentTable();
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(SettleUntil([content] { return content->GetUsedRowCount() >= RowsRead; }));
    const QStringList times = CellsOf(*content, TimeColumn, RowsRead);
    RecordProperty("time_cells_recorded", qPrintable(times.mid(0, 4).join(QLatin1String(" | "))));
    ExpectTimesIn(5, times, run, "recorded");
    ExpectValuesInOneFixedFormat(CellsOf(*content, SoundColumn, RowsRead), run, "recorded");

    const QString saved = mFolder.filePath(QStringLiteral("Sound table.vlm"));
    SaveAsThroughTheFileMenu(saved);
    ASSERT_TRUE(QFile::exists(saved));
    NewThroughTheFileMenu();
    OpenThroughTheFileMenu(saved);
    ZDataMeasurement* reopened = MeasurementNamed(name);
    ASSERT_NE(reopened, nullptr) << "the sound did not come back";
    ASSERT_TRUE(OnlyRunOf(*reopened).IsSameAs(run));
    VNDataTable* tableAgain = nullptr;
    WorkbookItem* itemAgain = nullptr;
    for (WorkbookItem* shown : CurrentPage()->GetContentScene()->GetItems()) {
        if (auto* found = qobject_cast<VNDataTable*>(shown->GetContentWidget())) {
            tableAgain = found;
            itemAgain = shown;
        }
    }
    ASSERT_NE(tableAgain, nullptr) << "the table did not come back";
    ZDataContentTable* contentAgain = tableAgain->GetContentTable();
    ASSERT_NE(contentAgain, nullptr);
    ASSERT_TRUE(SettleUntil([contentAgain] { return contentAgain->GetUsedRowCount() >= RowsRead; }));
    const QStringList timesAgain = CellsOf(*contentAgain, TimeColumn, RowsRead);
    RecordProperty("time_cells_reopened", qPrintable(timesAgain.mid(0, 4).join(QLatin1String(" | "))));
    ExpectTimesIn(5, timesAgain, run, "reopened");
    ExpectValuesInOneFixedFormat(CellsOf(*contentAgain, SoundColumn, RowsRead), run, "reopened");

    // One digit more on the time column, then two fewer: from the five decimals it shows.
    // The first click selects the display, the second the cell; the bar then offers the digits.
    ASSERT_NO_FATAL_FAILURE(ClickCell(*contentAgain, 0, TimeColumn));
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(ClickCell(*contentAgain, 0, TimeColumn));
    ASSERT_TRUE(SettleUntil([itemAgain] {
        QWidget* more = PropertyToolBarButton(*itemAgain, QStringLiteral("IncreasePrecision"));
        return more && more->isEnabled();
    })) << "the tool bar offers no digit more with a time cell selected ";
    ASSERT_NO_FATAL_FAILURE(ClickPropertyToolBarButton(*itemAgain, QStringLiteral("IncreasePrecision")));
    ExpectTimesIn(6, CellsOf(*contentAgain, TimeColumn, RowsRead), run, "one digit more");
    ASSERT_NO_FATAL_FAILURE(ClickPropertyToolBarButton(*itemAgain, QStringLiteral("DecreasePrecision")));
    ASSERT_NO_FATAL_FAILURE(ClickPropertyToolBarButton(*itemAgain, QStringLiteral("DecreasePrecision")));
    ExpectTimesIn(4, CellsOf(*contentAgain, TimeColumn, RowsRead), run, "two digits fewer");
}

} // namespace
