// A class's runs recorded by Record Data with a stop after a time typed into Recording Conditions, the
// displays made before the first run: a graph of the sound draws each run and nothing past its end,
// and tables follow each run as it comes, the run's rows under its name, the runs' names a row each,
// for thirty runs and a thirty-first one recorded after Save As and Open; a height per run typed into a
// table of the runs' comments, quickly by keys, while a graph of them shows its statistics.
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"

#include "CrossPlatform/tables/VNDataLegend.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZIndexTable.h"

#include "framework/constants/DataModelIdentifiers.h"

#include <QGraphicsView>
#include <QMenu>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int ClassOfThirty = 30;

class ClassRunsDisplaysRoadTest : public RoadGraphTools<RoadRunsFixture>
{
protected:
    static std::function<bool(const QAction&)> RunParameter(const QString& name)
    {
        return [name](const QAction& action) {
            auto* menu = qobject_cast<QMenu*>(action.parent());
            return action.text() == name && menu && menu->title() == QLatin1String("More Run Parameters");
        };
    }
    template <class Content> QList<Content*> DisplaysOfThePage() const
    {
        QList<Content*> found;
        for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
            if (auto* content = qobject_cast<Content*>(item->GetContentWidget()))
                found << content;
        }
        return found;
    }
    VNDataTable* TableFromThePalette()
    {
        WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::DataTableClass);
        return item ? qobject_cast<VNDataTable*>(item->GetContentWidget()) : nullptr;
    }
    // The sound switched on, the set-up tool closed again and a stop after the seconds typed.
    void PrepareTheClass(const QString& stopAfter)
    {
        Window()->resize(1400, 900);
        Window()->show();
        ASSERT_NO_FATAL_FAILURE(SwitchOnTheSound());
        ASSERT_NO_FATAL_FAILURE(
            CloseThePageTool(HardwareSetupToolIndex, PageToolManager::Instance()->GetHardwareSetupTool()));
        ASSERT_NO_FATAL_FAILURE(TypeAStopAfter(stopAfter));
    }
    // Thirty runs recorded with a stop after the seconds typed.
    void RecordAClassOfThirty(const QString& stopAfter)
    {
        ASSERT_NO_FATAL_FAILURE(PrepareTheClass(stopAfter));
        for (int run = 1; run <= ClassOfThirty; ++run) {
            ASSERT_TRUE(RoadSoundServer().SetToneLevel(0.2 + 0.02 * run))
                << qPrintable(RoadSoundServer().ErrorText());
            ASSERT_TRUE(RecordUntilTheRunEndsItself(10000)) << "run " << run << " went on past its stop";
        }
        ASSERT_EQ(RunsOf(*mSound).size(), ClassOfThirty);
    }
    // A click in the middle of the table's cell, where a person aims.
    void ClickCell(ZDataContentTable& content, int row, int column)
    {
        auto* view = qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent());
        ASSERT_NE(view, nullptr);
        const QPointF at = content.mapToScene(content.ComputeCellRect(row, column).center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(at));
    }
    // The newest run as recorded.
    RecordedRun NewestRun() const { return RecordedRun::Read(*mSound, RunsOf(*mSound).last()->GetID()); }

    // Whether a pixel is of the trace's colour, as a line drawn smooth gives it at its middle.
    static bool IsTraceColour(const QColor& pixel, const QColor& trace)
    {
        return std::abs(pixel.red() - trace.red()) + std::abs(pixel.green() - trace.green())
            + std::abs(pixel.blue() - trace.blue())
            < 60;
    }
    // The graph's pixels of the trace's colour in the columns from first to last of the data area,
    // the legend's box left out.
    static int TracePixels(const QImage& page, const QRect& area, const QRect& legend, int first, int last,
        const QColor& trace, QPoint* firstFound = nullptr)
    {
        int found = 0;
        for (int x = std::max(first, area.left()); x <= std::min(last, area.right()); ++x) {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                if (legend.contains(x, y) || !IsTraceColour(page.pixelColor(x, y), trace))
                    continue;
                if (found++ == 0 && firstFound)
                    *firstFound = QPoint(x, y);
            }
        }
        return found;
    }

    // The graph's run drawn once its rows are in: its colour between its first and last samples'
    // columns, and none right of the last one by more than the line's half width and a pixel of
    // smoothing, the legend's box left out.
    void ExpectNothingPastTheEnd(VNPlotArea& plotArea, const RecordedRun& recorded, int run, const char* when)
    {
        SCOPED_TRACE(when);
        ZRenderSet* renderSet = plotArea.GetRenderSet(0);
        ASSERT_TRUE(renderSet && !renderSet->GetRenderers().isEmpty());
        ZTwoDimensionDataRender* renderer = renderSet->GetRenderers().last();
        ASSERT_EQ(renderer->GetDataToken().GetDataSetID(), recorded.mId) << "the graph shows another run";
        EXPECT_TRUE(SettleUntil([&] {
            return renderer->GetBundle()->GetNumberOfRows() == recorded.mValues.size()
                && !renderer->IsRedrawTimerRunning();
        })) << renderer->GetBundle()->GetNumberOfRows()
            << " rows drawn of " << recorded.mValues.size();
        const QImage page = PagePicture();
        const QRect area = plotArea.GetDataArea()->sceneBoundingRect().toAlignedRect();
        VNDataLegend* legend = plotArea.GetLegend();
        const QRect legendBox = legend && plotArea.IsLegendShown()
            ? legend->sceneBoundingRect().toAlignedRect().adjusted(-2, -2, 2, 2)
            : QRect();
        ZLinearAxis* time = plotArea.GetIndependentAxis();
        const auto column
            = [time](double seconds) { return time->mapToScene(time->ValueToPixel(seconds), 0).x(); };
        const int start = int(std::floor(column(recorded.mTimes.first())));
        const int end = int(std::ceil(column(recorded.mTimes.last())));
        const int reach = int(std::ceil(renderer->GetBasicProperties().mLineThicknessSetting / 2.0)) + 1;
        const QColor trace = renderer->GetBasicProperties().GetRenderColor();
        EXPECT_GT(TracePixels(page, area, legendBox, start, end, trace), 0) << "the run is not drawn";
        QPoint stray;
        const int past = TracePixels(page, area, legendBox, end + reach + 1, area.right(), trace, &stray);
        EXPECT_EQ(past, 0) << "the run ends at " << recorded.mTimes.last() << " s, column " << end
                           << "; a trace pixel at " << stray.x() << "," << stray.y() << ", "
                           << time->PixelToValue(time->mapFromScene(stray).x()) << " s";
        RecordProperty(
            QStringLiteral("run_%1_%2_pixels_past_its_end").arg(run).arg(when).toStdString(), past);
        if (past > 0)
            SaveScreenshot(QStringLiteral("graph-past-the-run-%1-%2").arg(run).arg(when));
    }

    // The column's run, each row as recorded: its name over the column, the table's rows reaching its
    // last one (or the other columns' rows, where those reach further), the first, middle and last
    // rows' texts, and its last row in view, at the foot of the rows shown when they are more than fit.
    void ExpectTheRunInTheColumn(
        VNDataTable& table, int column, const RecordedRun& run, const QString& name, int otherRows = 0)
    {
        ZDataContentTable* content = table.GetContentTable();
        const int last = run.mValues.size() - 1;
        const int rows = std::max(last + 1, otherRows);
        EXPECT_TRUE(SettleUntil([&] { return content->GetUsedRowCount() == rows; }))
            << content->GetUsedRowCount() << " rows for " << last + 1 << " samples";
        EXPECT_EQ(table.GetHeaderTable()->GetRunSelector(column)->GetText(), name);
        for (int row : { 0, last / 2, last })
            EXPECT_TRUE(Shows(content->GetCellText(row, column), run.mValues[row])) << "row " << row + 1;
        EXPECT_TRUE(content->IsCellFullyVisible(last, column)) << "the run's last row is out of view";
        if (content->GetFirstVisibleRow(false) > 0)
            EXPECT_EQ(content->GetLastVisibleRow(false), last) << "rows past the run's end are shown";
        const int shownLast = content->GetLastVisibleRow(false);
        EXPECT_EQ(table.GetIndexTable()->GetCellText(shownLast, 0), QString::number(shownLast + 1));
        if (shownLast <= last)
            EXPECT_TRUE(Shows(content->GetCellText(shownLast, column), run.mValues.value(shownLast)))
                << "the last row in view";
    }
    // The names' column: a row for each run, in its own row's height at least.
    void ExpectEveryRunsName(VNDataTable& table, int column)
    {
        const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
        ZDataContentTable* content = table.GetContentTable();
        QStringList names;
        QStringList shown;
        for (int row = 0; row < runs.size(); ++row) {
            names << runs[row]->GetName();
            shown << content->GetCellText(row, column);
        }
        EXPECT_TRUE(SettleUntil([&] {
            shown.clear();
            for (int row = 0; row < runs.size(); ++row)
                shown << content->GetCellText(row, column);
            return shown == names;
        })) << qPrintable(shown.join(", "));
        EXPECT_EQ(content->GetCellText(runs.size(), column), QString()) << "a row past the runs";
        QStringList squashed;
        for (int row = 0; row < runs.size(); ++row) {
            if (content->GetRowHeight(row) < content->GetDefaultRowHeight())
                squashed << QStringLiteral("%1: %2").arg(row + 1).arg(content->GetRowHeight(row));
        }
        EXPECT_TRUE(squashed.isEmpty()) << "rows lower than " << content->GetDefaultRowHeight() << ": "
                                        << qPrintable(squashed.join(", "));
    }
};

// A graph of the sound with a stop after 2 s: after each Stop, and after Scale every axis, the run is
// drawn up to its last sample and not a pixel of it right of that.
TEST_F(ClassRunsDisplaysRoadTest, AGraphDrawsEachRunUpToItsEndAndNothingPastIt)
{
    ASSERT_NO_FATAL_FAILURE(PrepareTheClass(QStringLiteral("2")));
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(graph, nullptr) << "the palette made no graph";
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    ChooseInTheMenu(plotArea->GetLeftAxes().value(0)->GetDataSelector(), mSound->GetLongName());
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(RoadSoundServer().SetToneLevel(0.25 * run)) << qPrintable(RoadSoundServer().ErrorText());
        ASSERT_TRUE(RecordUntilTheRunEndsItself(10000)) << "the run went on past 2 s";
        const RecordedRun recorded = NewestRun();
        ASSERT_GE(recorded.mValues.size(), 100);
        ASSERT_NO_FATAL_FAILURE(ExpectNothingPastTheEnd(*plotArea, recorded, run, "after_the_stop"));
        ClickToolBar(*item, QStringLiteral("PropAutoScale"));
        ASSERT_NO_FATAL_FAILURE(ExpectNothingPastTheEnd(*plotArea, recorded, run, "scaled"));
    }
    SaveScreenshot(QStringLiteral("graph-each-run-to-its-end"));
}

// Two tables made before the first run, one of the sound and the runs' names, one of the sound alone:
// after each of thirty runs the sound's columns show that run's rows under its name, ending in view at
// its last row, and the names' column a row per run. Saved and opened again, a thirty-first run comes
// into the tables the same way, and the thirty names above it keep their rows' height.
TEST_F(ClassRunsDisplaysRoadTest, TablesFollowEachRunOfAClassAndARunRecordedAfterReopening)
{
    ASSERT_NO_FATAL_FAILURE(PrepareTheClass(QStringLiteral("0.3")));
    const QString sound = mSound->GetLongName();
    VNDataTable* withNames = TableFromThePalette();
    VNDataTable* alone = TableFromThePalette();
    ASSERT_TRUE(withNames && alone);
    ChooseInTheMenu(withNames->GetHeaderTable()->GetMeasurementSelector(0), sound);
    ChooseInTheMenu(withNames->GetHeaderTable()->GetMeasurementSelector(1), RunParameter("Name"), "Name");
    ChooseInTheMenu(alone->GetHeaderTable()->GetMeasurementSelector(0), sound);
    EXPECT_EQ(withNames->GetHeaderTable()->GetRunSelector(0)->GetText(), QStringLiteral("No Data"));

    for (int run = 1; run <= ClassOfThirty; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(RoadSoundServer().SetToneLevel(0.2 + 0.02 * run))
            << qPrintable(RoadSoundServer().ErrorText());
        ASSERT_TRUE(RecordUntilTheRunEndsItself(10000)) << "the run went on past its stop";
        const RecordedRun recorded = NewestRun();
        const QString name = RunsOf(*mSound).last()->GetName();
        ASSERT_EQ(name, QStringLiteral("Run %1").arg(run));
        ASSERT_NO_FATAL_FAILURE(ExpectTheRunInTheColumn(*withNames, 0, recorded, name, run));
        ASSERT_NO_FATAL_FAILURE(ExpectTheRunInTheColumn(*alone, 0, recorded, name));
        ASSERT_NO_FATAL_FAILURE(ExpectEveryRunsName(*withNames, 1));
    }
    SaveScreenshot(QStringLiteral("tables-thirty-runs"));

    ASSERT_NO_FATAL_FAILURE(SaveAsANewAndOpenAgain(QStringLiteral("ClassOfThirty.vlm")));
    const QList<VNDataTable*> tables = DisplaysOfThePage<VNDataTable>();
    ASSERT_EQ(tables.size(), 2);
    const bool namesFirst = tables[0]->GetHeaderTable()->GetMeasurementSelector(1)->GetText() == "Name";
    withNames = tables[namesFirst ? 0 : 1];
    alone = tables[namesFirst ? 1 : 0];
    ASSERT_NO_FATAL_FAILURE(ExpectEveryRunsName(*withNames, 1));
    ASSERT_TRUE(RecordUntilTheRunEndsItself(10000)) << "the run went on past its stop";
    ASSERT_EQ(RunsOf(*mSound).size(), ClassOfThirty + 1);
    const RecordedRun recorded = NewestRun();
    const QString name = RunsOf(*mSound).last()->GetName();
    EXPECT_EQ(name, QStringLiteral("Run 31"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheRunInTheColumn(*withNames, 0, recorded, name, ClassOfThirty + 1));
    ASSERT_NO_FATAL_FAILURE(ExpectTheRunInTheColumn(*alone, 0, recorded, name));
    ASSERT_NO_FATAL_FAILURE(ExpectEveryRunsName(*withNames, 1));
    SaveScreenshot(QStringLiteral("tables-thirty-first-run"));
}

// Thirty runs, a table of the runs' numbers and comments and a graph of the comments against the
// numbers with its statistics shown. The teacher types a height per run into the comments' cells, one
// after the other with Enter between, while each value starts the graph's statistics again: every
// height arrives in its run's comment and cell, shown as typed, and the statistics are those of the
// thirty heights.
TEST_F(ClassRunsDisplaysRoadTest, HeightsTypedQuicklyIntoTheCommentsArriveWhileTheGraphsStatisticsRun)
{
    ASSERT_NO_FATAL_FAILURE(RecordAClassOfThirty(QStringLiteral("0.3")));
    VNDataTable* table = TableFromThePalette();
    ASSERT_NE(table, nullptr);
    ChooseInTheMenu(
        table->GetHeaderTable()->GetMeasurementSelector(0), RunParameter("Run Number"), "Run Number");
    ChooseInTheMenu(table->GetHeaderTable()->GetMeasurementSelector(1), RunParameter("Comment"), "Comment");
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(graph, nullptr) << "the palette made no graph";
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_TRUE(plotArea && plotArea->GetIndependentAxis() && !plotArea->GetLeftAxes().isEmpty());
    ChooseInTheMenu(
        plotArea->GetIndependentAxis()->GetDataSelector(), RunParameter("Run Number"), "Run Number");
    ChooseInTheMenu(plotArea->GetLeftAxes().first()->GetDataSelector(), RunParameter("Comment"), "Comment");
    ASSERT_NO_FATAL_FAILURE(ShowTheStatisticsTable(*item));

    // Heights of 0.5 m·k/30 to the millimetre, as a teacher writes them: "0.017", "0.05", "0.1".
    QStringList typed;
    QVector<double> heights;
    for (int run = 1; run <= ClassOfThirty; ++run) {
        heights << std::round(500.0 * run / ClassOfThirty) / 1000.0;
        typed << QString::number(heights.last());
    }
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }, 2000));
    ZDataContentTable* content = table->GetContentTable();
    ASSERT_NO_FATAL_FAILURE(ClickCell(*content, 0, 1));
    QTest::keyClicks(QApplication::focusWidget(), typed.join(QLatin1Char('\r')) + QLatin1Char('\r'));

    // Every height in its run's comment.
    ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
    ASSERT_NE(parameters, nullptr);
    const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
    QStringList comments;
    for (ZData::IDataInfo* run : runs) {
        QVariant comment;
        parameters->GetRunParameterValue(
            comment, run->GetDataGroupNumber(), BuiltInParameterIds[RunCommentParameter]);
        comments << QString::number(comment.toDouble());
    }
    EXPECT_EQ(comments, typed);
    // Each cell shows its comment as it was typed.
    QStringList expected;
    for (int run = 0; run < ClassOfThirty; ++run)
        expected << QStringLiteral("%1|%2").arg(run + 1).arg(typed[run]);
    QStringList rows;
    EXPECT_TRUE(SettleUntil([&] {
        rows.clear();
        for (int row = 0; row < ClassOfThirty; ++row)
            rows << content->GetCellText(row, 0) + QLatin1Char('|') + content->GetCellText(row, 1);
        return rows == expected;
    })) << qPrintable(rows.join(", "));
    // The statistics of the thirty heights, against a plain loop over them.
    RangeFigures figures;
    figures.mCount = ClassOfThirty;
    figures.mMinimum = *std::min_element(heights.begin(), heights.end());
    figures.mMaximum = *std::max_element(heights.begin(), heights.end());
    double sum = 0;
    for (const double height : qAsConst(heights))
        sum += height;
    figures.mMean = sum / ClassOfThirty;
    ASSERT_NO_FATAL_FAILURE(ExpectTheStatistics(figures, "typed"));
    SaveScreenshot(QStringLiteral("class-heights-typed"));
}

} // namespace
