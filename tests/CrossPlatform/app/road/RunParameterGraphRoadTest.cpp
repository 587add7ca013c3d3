// A class's runs compared by their parameters on a graph: five 2 s runs of the computer's sound input,
// named "Group 1" to "Group 5" in Experiment Data. Once a table shows the runs' numbers, the graph's
// axes list the run parameters too; a run parameter chosen on each axis from More Run Parameters gives
// a point per run where the two meet. The same after Save As and Open.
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

#include <QMenu>

namespace {

class RunParameterGraphRoadTest : public RoadRunsFixture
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
    // The page's one graph.
    VNLineGraph* TheGraph() const
    {
        VNLineGraph* graph = nullptr;
        for (WorkbookItem* item : CurrentPage()->GetContentScene()->GetItems()) {
            if (auto* found = qobject_cast<VNLineGraph*>(item->GetContentWidget()))
                graph = found;
        }
        return graph;
    }
    // The points the graph's curves hold, "x,y" each.
    static QStringList PointsOf(VNPlotArea& plotArea)
    {
        QStringList points;
        for (ZRenderSet* set : plotArea.GetRenderSets()) {
            for (ZTwoDimensionDataRender* renderer : set->GetRenderers()) {
                ZData::IDataBundle2D* bundle = renderer->GetBundle();
                for (int row = 0; bundle && row < bundle->GetNumberOfValidRows(); ++row) {
                    QVariant x;
                    QVariant y;
                    bundle->GetDataAtIndex2D(row, x, y);
                    points << QStringLiteral("%1,%2").arg(x.toDouble()).arg(y.toDouble());
                }
            }
        }
        return points;
    }
    // A point per run at its number on both axes, in the order the runs were recorded: both axes'
    // ranges cover them, and the curve's colour shows where the axes map each point (where the legend
    // leaves it to see).
    void ExpectAPointPerRun(VNPlotArea& plotArea, const char* when)
    {
        SCOPED_TRACE(when);
        QStringList expected;
        for (int run = 1; run <= ClassRunCount; ++run)
            expected << QStringLiteral("%1,%1").arg(run);
        EXPECT_TRUE(SettleUntil([&] { return PointsOf(plotArea) == expected; }))
            << qPrintable(PointsOf(plotArea).join(" "));
        ZLinearAxis* horizontal = plotArea.GetIndependentAxis();
        ZLinearAxis* vertical = plotArea.GetLeftAxes().value(0);
        ASSERT_TRUE(horizontal && vertical);
        for (ZLinearAxis* axis : { horizontal, vertical }) {
            EXPECT_LT(axis->GetMinimum(), 1.0);
            EXPECT_GT(axis->GetMaximum(), double(ClassRunCount));
        }
        ASSERT_FALSE(plotArea.GetRenderSets().isEmpty());
        ASSERT_FALSE(plotArea.GetRenderSets().first()->GetRenderers().isEmpty());
        ZTwoDimensionDataRender* renderer = plotArea.GetRenderSets().first()->GetRenderers().first();
        // Drawn plain, so that the trace takes its own colour on the pixels it passes.
        renderer->GetBasicProperties().mApplyMasterOpacity = false;
        renderer->GetBasicProperties().mAntialiasedDrawing = false;
        renderer->ResetDrawing();
        const QColor trace = renderer->GetBasicProperties().GetRenderColor();
        const QImage shown = PagePicture();
        const VNDataLegend* legend = plotArea.GetLegend();
        const QRectF covered = legend && plotArea.IsLegendShown()
            ? legend->sceneBoundingRect().adjusted(-2, -2, 2, 2)
            : QRectF();
        int seen = 0;
        for (int run = 1; run <= ClassRunCount; ++run) {
            const QPoint at(int(horizontal->mapToScene(horizontal->ValueToPixel(run), 0).x()),
                int(vertical->mapToScene(0, vertical->ValueToPixel(run)).y()));
            if (covered.contains(at))
                continue;
            ++seen;
            EXPECT_TRUE(TraceNear(shown, at, trace)) << "run " << run << " at " << at.x() << "," << at.y()
                                                     << " shows " << qPrintable(shown.pixelColor(at).name());
        }
        EXPECT_GE(seen, 3) << "the legend hides the points";
    }
};

TEST_F(RunParameterGraphRoadTest, TheRunsNumbersOnBothAxesGiveAPointPerRunAlsoAfterSaveAndOpen)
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

    // A table's column lists the runs' numbers from More Run Parameters.
    WorkbookItem* tableItem = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = tableItem ? qobject_cast<VNDataTable*>(tableItem->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr);
    ChooseInTheMenu(
        table->GetHeaderTable()->GetMeasurementSelector(0), RunParameter("Run Number"), "Run Number");
    ZDataContentTable* content = table->GetContentTable();
    QStringList numbers;
    EXPECT_TRUE(SettleUntil([&] {
        numbers.clear();
        for (int row = 0; row < ClassRunCount; ++row)
            numbers << content->GetCellText(row, 0);
        return numbers == QStringList { "1", "2", "3", "4", "5" };
    })) << qPrintable(numbers.join(", "));

    // Now each axis lists the run parameters, and takes the runs' numbers from More Run Parameters.
    const QStringList horizontal = ChooseInTheMenu(
        plotArea->GetIndependentAxis()->GetDataSelector(), RunParameter("Run Number"), "Run Number");
    const QStringList vertical = ChooseInTheMenu(
        plotArea->GetLeftAxes().first()->GetDataSelector(), RunParameter("Run Number"), "Run Number");
    for (const QStringList& menu : { horizontal, vertical }) {
        EXPECT_EQ(menu.count(QStringLiteral("Run Parameters")), 1) << qPrintable(menu.join(", "));
        EXPECT_TRUE(menu.contains(QStringLiteral("More Run Parameters > Run Number")))
            << qPrintable(menu.join(", "));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(*plotArea, "recorded"));
    SaveScreenshot(QStringLiteral("run-parameters-graph"));

    // Saved under a new name, a new experiment, then the file again.
    ASSERT_NO_FATAL_FAILURE(SaveAsANewAndOpenAgain(QStringLiteral("Parameters.vlm")));
    VNLineGraph* reopened = TheGraph();
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened->GetPlotAreas().value(0), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectAPointPerRun(*reopened->GetPlotAreas().value(0), "reopened"));
}

} // namespace
