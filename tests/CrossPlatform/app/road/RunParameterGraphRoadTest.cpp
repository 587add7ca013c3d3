// A class's runs compared by their parameters on a graph: five 2 s runs of the computer's sound input,
// each louder than the last, named "Group 1" to "Group 5" in Experiment Data. A table shows the runs'
// numbers and comments, where the teacher types each run's tone level; the graph's axes then list the
// run parameters too, and the numbers across and the comments up give a point per run where the two
// meet. A comment typed by mistake or cleared comes back out or in by Edit > Undo. The same after Save
// As and Open. Before that, the graph shows each run's peak against its comment while the comments are
// empty, and takes the points as they are typed: its vertical axis leaves the range of the first point
// alone for the peaks of all.
#include "tests/CrossPlatform/app/road/RoadCalculatorFixture.h"
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"
#include "tests/support/QtPrinters.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNDataLegend.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"

#include <QGraphicsView>
#include <QMenu>

#include <algorithm>

namespace {

class RunParameterGraphRoadTest : public RoadCalculator<RoadRunsFixture>
{
protected:
    // The menu entry of a run parameter: "Name" is a trial's and a run's parameter.
    static std::function<bool(const QAction&)> RunParameter(const QString& name)
    {
        return [name](const QAction& action) {
            auto* menu = qobject_cast<QMenu*>(action.parent());
            return action.text() == name && menu && menu->title() == QLatin1String("More Run Parameters");
        };
    }
    // The tone's level of the run (numbered from 1) as the fixture set it, which the teacher notes in
    // the run's comment.
    static double LevelOf(int run) { return 0.2 * run; }
    // The points the graph's curves hold, "x,y" each, the values as numbers; a row without a value
    // (a run without a comment) is no point.
    static QStringList PointsOf(VNPlotArea& plotArea)
    {
        QStringList points;
        for (ZRenderSet* set : plotArea.GetRenderSets()) {
            for (ZTwoDimensionDataRender* renderer : set->GetRenderers()) {
                ZData::IDataBundle2D* bundle = renderer->GetBundle();
                for (int row = 0; bundle && row < bundle->GetNumberOfValidRows(); ++row) {
                    ZDataValue x;
                    ZDataValue y;
                    bundle->GetRawDataAtIndex2D(row, x, y);
                    if (x.IsSet() && y.IsSet())
                        points << QStringLiteral("%1,%2").arg(x.GetValue()).arg(y.GetValue());
                }
            }
        }
        return points;
    }
    // The table's two columns: the runs' numbers and the levels typed as their comments.
    void ExpectTheTable(VNDataTable& table, const char* when)
    {
        SCOPED_TRACE(when);
        ZDataContentTable* content = table.GetContentTable();
        QStringList expected;
        for (int run = 1; run <= ClassRunCount; ++run)
            expected << QStringLiteral("%1|%2").arg(run).arg(QString::number(LevelOf(run)));
        QStringList rows;
        EXPECT_TRUE(SettleUntil([&] {
            rows.clear();
            for (int row = 0; row < ClassRunCount; ++row)
                rows << content->GetCellText(row, 0) + QLatin1Char('|') + content->GetCellText(row, 1);
            return rows == expected;
        })) << qPrintable(rows.join(", "));
    }
    // A point per run at its number across and its level up, in the order the runs were recorded: both
    // axes' ranges cover them, and the curve's colour shows where the axes map each point (where the
    // legend leaves it to see).
    void ExpectAPointPerRun(VNPlotArea& plotArea, const char* when)
    {
        SCOPED_TRACE(when);
        QStringList expected;
        for (int run = 1; run <= ClassRunCount; ++run)
            expected << QStringLiteral("%1,%2").arg(run).arg(LevelOf(run));
        EXPECT_TRUE(SettleUntil([&] { return PointsOf(plotArea) == expected; }))
            << qPrintable(PointsOf(plotArea).join(" "));
        ZLinearAxis* horizontal = plotArea.GetIndependentAxis();
        ZLinearAxis* vertical = plotArea.GetLeftAxes().value(0);
        ASSERT_TRUE(horizontal && vertical);
        EXPECT_LT(horizontal->GetMinimum(), 1.0);
        EXPECT_GT(horizontal->GetMaximum(), double(ClassRunCount));
        EXPECT_LT(vertical->GetMinimum(), LevelOf(1));
        EXPECT_GT(vertical->GetMaximum(), LevelOf(ClassRunCount));
        ASSERT_FALSE(plotArea.GetRenderSets().isEmpty());
        ASSERT_FALSE(plotArea.GetRenderSets().first()->GetRenderers().isEmpty());
        ZTwoDimensionDataRender* renderer = plotArea.GetRenderSets().first()->GetRenderers().first();
        const QColor trace = renderer->GetBasicProperties().GetRenderColor();
        const QImage shown = PagePicture();
        int seen = 0;
        for (int run = 1; run <= ClassRunCount; ++run) {
            const QPoint at(int(horizontal->mapToScene(horizontal->ValueToPixel(run), 0).x()),
                int(vertical->mapToScene(0, vertical->ValueToPixel(LevelOf(run))).y()));
            if (UnderTheLegend(plotArea, at))
                continue;
            ++seen;
            EXPECT_TRUE(TraceNear(shown, at, trace)) << "run " << run << " at " << at.x() << "," << at.y()
                                                     << " shows " << qPrintable(shown.pixelColor(at).name());
        }
        EXPECT_GE(seen, 3) << "the legend hides the points";
    }
    // The graph's axes given peak up and the runs' comments across.
    void ShowThePeaksAgainstTheComments(VNPlotArea& plotArea)
    {
        ChooseInTheMenu(
            plotArea.GetLeftAxes().first()->GetDataSelector(),
            [](const QAction& entry) { return entry.text().startsWith(QStringLiteral("peak")); },
            QStringLiteral("peak"));
        ChooseInTheMenu(plotArea.GetIndependentAxis()->GetDataSelector(), RunParameter("Comment"), "Comment");
    }
    // The peak graph's points at each run's level and its largest sample, by a plain loop, in axes that
    // hold them and are fitted to them: the points span at least half of each.
    void ExpectThePeaks(VNPlotArea& plotArea)
    {
        QStringList expected;
        double lowest = 0.0;
        double highest = 0.0;
        const QList<ZData::IDataInfo*> runs = RunsOf(*mSound);
        ASSERT_EQ(runs.size(), ClassRunCount);
        for (int run = 1; run <= ClassRunCount; ++run) {
            const RecordedRun recorded = RecordedRun::Read(*mSound, runs[run - 1]->GetID());
            ASSERT_FALSE(recorded.mValues.isEmpty());
            const double peak = *std::max_element(recorded.mValues.begin(), recorded.mValues.end());
            expected << QStringLiteral("%1,%2").arg(LevelOf(run)).arg(peak);
            lowest = run == 1 ? peak : std::min(lowest, peak);
            highest = run == 1 ? peak : std::max(highest, peak);
        }
        EXPECT_TRUE(SettleUntil([&] { return PointsOf(plotArea) == expected; }))
            << qPrintable(PointsOf(plotArea).join(" "));
        const auto fitted = [](const ZLinearAxis& axis, double low, double high) {
            return axis.GetMinimum() <= low && axis.GetMaximum() >= high
                && high - low >= 0.5 * (axis.GetMaximum() - axis.GetMinimum());
        };
        ZLinearAxis* vertical = plotArea.GetLeftAxes().value(0);
        ZLinearAxis* horizontal = plotArea.GetIndependentAxis();
        ASSERT_TRUE(vertical && horizontal);
        EXPECT_TRUE(SettleUntil([&] { return fitted(*vertical, lowest, highest); }))
            << "the peaks' axis runs from " << vertical->GetMinimum() << " to " << vertical->GetMaximum()
            << " for peaks from " << lowest << " to " << highest;
        EXPECT_TRUE(SettleUntil([&] { return fitted(*horizontal, LevelOf(1), LevelOf(ClassRunCount)); }))
            << "the comments' axis runs from " << horizontal->GetMinimum() << " to "
            << horizontal->GetMaximum();
    }
    // A click in the middle of the table's cell, where a person aims.
    void ClickCell(ZDataContentTable& content, int row, int column)
    {
        auto* view = qobject_cast<QGraphicsView*>(CurrentPage()->GetPageContent());
        ASSERT_NE(view, nullptr);
        const QPointF at = content.mapToScene(content.ComputeCellRect(row, column).center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(at));
    }
    // The page's one table and one graph.
    template <class Content> Content* TheDisplay() const
    {
        Content* display = nullptr;
        for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
            if (auto* found = qobject_cast<Content*>(item->GetContentWidget()))
                display = found;
        }
        return display;
    }
};

TEST_F(RunParameterGraphRoadTest, TheRunsCommentsAgainstTheirNumbersGiveAPointPerRunAlsoAfterSaveAndOpen)
{
    ASSERT_NO_FATAL_FAILURE(RecordFiveNamedRuns());

    // A graph: while no run parameter is shown as data, its axes offer none.
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(graph, nullptr) << "the palette made no graph";
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_TRUE(plotArea && plotArea->GetIndependentAxis() && !plotArea->GetLeftAxes().isEmpty());
    const QStringList before
        = ChooseInTheMenu(plotArea->GetIndependentAxis()->GetDataSelector(), QStringLiteral("Time (s)"));
    EXPECT_FALSE(before.contains(QStringLiteral("Run Parameters"))) << qPrintable(before.join(", "));

    // A table: the runs' numbers and comments from More Run Parameters, each run's tone level typed
    // into its comment.
    WorkbookItem* tableItem = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = tableItem ? qobject_cast<VNDataTable*>(tableItem->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr);
    ZDataHeaderTable* header = table->GetHeaderTable();
    ChooseInTheMenu(header->GetMeasurementSelector(0), RunParameter("Run Number"), "Run Number");
    ChooseInTheMenu(header->GetMeasurementSelector(1), RunParameter("Comment"), "Comment");
    // Each run's peak, and its graph against the comments while they are empty.
    CalculatorWidget* calculator = OpenTheCalculator();
    ASSERT_NE(calculator, nullptr);
    EnterACalculation(*calculator, QStringLiteral("peak = singleMax([Sound Wave])"));
    ASSERT_NO_FATAL_FAILURE(
        CloseThePageTool(CalculatorToolIndex, PageToolManager::Instance()->GetCalculatorTool()));
    ShowThePeaksAgainstTheComments(*plotArea);
    EXPECT_TRUE(PointsOf(*plotArea).isEmpty()) << qPrintable(PointsOf(*plotArea).join(" "));
    // The keys go to the window that has them.
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }, 2000));
    // A comment typed by mistake into the first run, and Edit > Undo: the run has no comment again.
    ZDataContentTable* content = table->GetContentTable();
    ASSERT_NO_FATAL_FAILURE(ClickCell(*content, 0, 1));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0.7\r"));
    EXPECT_TRUE(SettleUntil([&] { return content->GetCellText(0, 1) == QLatin1String("0.7"); }))
        << qPrintable(content->GetCellText(0, 1));
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionUndo")));
    EXPECT_TRUE(SettleUntil([&] { return content->GetCellText(0, 1).isEmpty(); }))
        << "the undone comment reads " << qPrintable(content->GetCellText(0, 1));
    ASSERT_NO_FATAL_FAILURE(ClickCell(*content, 0, 1));
    // The first level, and its point on the peaks' graph, before the others, as a person sees it come.
    QTest::keyClicks(QApplication::focusWidget(), QString::number(LevelOf(1)) + QLatin1Char('\r'));
    EXPECT_TRUE(SettleUntil([&] { return PointsOf(*plotArea).size() == 1; }))
        << qPrintable(PointsOf(*plotArea).join(" "));
    QString levels;
    for (int run = 2; run <= ClassRunCount; ++run)
        levels += QString::number(LevelOf(run)) + QLatin1Char('\r');
    QTest::keyClicks(QApplication::focusWidget(), levels);
    ASSERT_NO_FATAL_FAILURE(ExpectTheTable(*table, "typed"));
    ASSERT_NO_FATAL_FAILURE(ExpectThePeaks(*plotArea));
    SaveScreenshot(QStringLiteral("run-parameters-peaks"));

    // Now each axis lists the run parameters: the runs' numbers across, their comments up.
    const QStringList horizontal = ChooseInTheMenu(
        plotArea->GetIndependentAxis()->GetDataSelector(), RunParameter("Run Number"), "Run Number");
    const QStringList vertical = ChooseInTheMenu(
        plotArea->GetLeftAxes().first()->GetDataSelector(), RunParameter("Comment"), "Comment");
    for (const QStringList& menu : { horizontal, vertical }) {
        EXPECT_EQ(menu.count(QStringLiteral("Run Parameters")), 1) << qPrintable(menu.join(", "));
        EXPECT_TRUE(menu.contains(QStringLiteral("More Run Parameters > Run Number")))
            << qPrintable(menu.join(", "));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(*plotArea, "recorded"));
    SaveScreenshot(QStringLiteral("run-parameters-graph"));

    // The last run's comment cleared with Delete: its cell is empty and its point goes; Edit > Undo
    // brings both back.
    ASSERT_NO_FATAL_FAILURE(ClickCell(*content, ClassRunCount - 1, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_TRUE(SettleUntil([&] {
        return content->GetCellText(ClassRunCount - 1, 1).isEmpty()
            && PointsOf(*plotArea).size() == ClassRunCount - 1;
    })) << qPrintable(content->GetCellText(ClassRunCount - 1, 1))
        << " | " << qPrintable(PointsOf(*plotArea).join(" "));
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionUndo")));
    ASSERT_NO_FATAL_FAILURE(ExpectTheTable(*table, "the clear undone"));
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(*plotArea, "the clear undone"));

    // Saved under a new name, a new experiment, then the file again.
    ASSERT_NO_FATAL_FAILURE(SaveAsANewAndOpenAgain(QStringLiteral("Parameters.vlm")));
    VNDataTable* tableAgain = TheDisplay<VNDataTable>();
    VNLineGraph* graphAgain = TheDisplay<VNLineGraph>();
    ASSERT_TRUE(tableAgain && graphAgain && graphAgain->GetPlotAreas().value(0));
    ASSERT_NO_FATAL_FAILURE(ExpectTheTable(*tableAgain, "reopened"));
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(*graphAgain->GetPlotAreas().value(0), "reopened"));
}

} // namespace
