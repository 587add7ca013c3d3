// A class's runs compared on one graph as a teacher does it: five 2 s runs of the computer's sound
// input, named "Group 1" to "Group 5" in Experiment Data. The graph's tools follow the runs it shows
// (its data-set list's Select All and back to one run), the run brought to the front by its legend
// entry gets Σ's figures with its name beside them, and the digits name the run they show. The same
// after Save As and Open.
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadRunsFixture.h"
#include "tests/support/QtPrinters.h"

#include "CrossPlatform/meters/VNDataDigits.h"
#include "CrossPlatform/tables/VNDataLegend.h"
#include "CrossPlatform/tables/VNDataLegendContent.h"
#include "CrossPlatform/tables/VNDataLegendIndexTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCell.h"

#include <algorithm>
#include <cmath>

namespace {

class RunComparisonGraphRoadTest : public RoadGraphTools<RoadRunsFixture>
{
protected:
    // The four tools of the graph's tool bar whose state follows the runs shown, by their names.
    QStringList ToolStates(WorkbookItem& item)
    {
        QStringList states;
        for (const char* name :
            { "PropCreateSelection", "Statistics", "SmoothingSlider", "PropCreatePredictionTool" }) {
            QWidget* button = ToolBarButton(item, QString::fromLatin1(name));
            states << QStringLiteral("%1 %2").arg(QString::fromLatin1(name),
                !button ? QStringLiteral("missing")
                        : (button->isEnabled() ? QStringLiteral("on") : QStringLiteral("greyed")));
        }
        return states;
    }
    // Selection, statistics and smoothing as one series makes them (greyed for several); the prediction
    // tool greyed on a graph against time.
    static QStringList ToolsFor(bool oneSeries)
    {
        const QString state = oneSeries ? QStringLiteral("on") : QStringLiteral("greyed");
        return { QStringLiteral("PropCreateSelection ") + state, QStringLiteral("Statistics ") + state,
            QStringLiteral("SmoothingSlider ") + state, QStringLiteral("PropCreatePredictionTool greyed") };
    }
    // The runs the graph shows and takes its tools from (numbered from 0, in their order).
    QList<int> RunsInFront(VNPlotArea& plotArea) const
    {
        QList<QUuid> runs;
        for (ZData::IDataInfo* run : RunsOf(*mSound))
            runs << run->GetID();
        QList<int> inFront;
        for (ZRenderSet* set : plotArea.GetRenderSets()) {
            QList<ZTwoDimensionDataRender*> active;
            set->GetActiveRenderers(active);
            for (ZTwoDimensionDataRender* renderer : qAsConst(active)) {
                if (renderer->GetBasicProperties().mShowRenderer)
                    inFront << int(runs.indexOf(renderer->GetDataToken().GetDataSetID()));
            }
        }
        std::sort(inFront.begin(), inFront.end());
        return inFront;
    }
    // The runs in front, and the four tools as they make them, once the bar is built again (a later
    // turn after a change of the display).
    void ExpectInFront(WorkbookItem& item, VNPlotArea& plotArea, const QList<int>& runs, const char* when)
    {
        SCOPED_TRACE(when);
        const QStringList tools = ToolsFor(runs.size() == 1);
        EXPECT_TRUE(
            SettleUntil([&] { return RunsInFront(plotArea) == runs && ToolStates(item) == tools; }, 2000));
        EXPECT_EQ(RunsInFront(plotArea), runs);
        EXPECT_EQ(ToolStates(item), tools);
    }
    // An entry of the graph's data-set list ticked, or unticked, by its name.
    void ChooseInTheDataSetList(WorkbookItem& item, const QString& entry, bool untick = false)
    {
        TickListEntry(
            item, QStringLiteral("AvailableDataSets"), entry,
            [entry](const QAction& action) { return action.text() == entry; }, untick);
    }
    // The run's legend entry clicked where it shows: it comes to the front.
    void ClickTheLegendEntry(VNPlotArea& plotArea, const QString& run)
    {
        VNDataLegend* legend = plotArea.GetLegend();
        ASSERT_TRUE(legend && plotArea.IsLegendShown()) << "the graph shows no legend";
        VNDataLegendContent* content = legend->GetContent();
        int row = -1;
        for (int r = 0; r < legend->GetRowCount(); ++r) {
            if (legend->GetIndexTable() && legend->GetIndexTable()->GetCellText(r, 0) == run)
                row = r;
        }
        ASSERT_GE(row, 0) << "the legend lists no " << qPrintable(run);
        const QRectF cell = content->GetCellRect(ZTableSupport::Cell(row, 0));
        const QPoint at = PageView()->mapFromScene(content->mapToScene(cell.center()));
        QTest::mouseClick(PageView()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // The names of the runs the legend lists.
    static QStringList LegendRuns(VNPlotArea& plotArea)
    {
        QStringList runs;
        VNDataLegend* legend = plotArea.GetLegend();
        for (int r = 0; legend && legend->GetIndexTable() && r < legend->GetRowCount(); ++r)
            runs << legend->GetIndexTable()->GetCellText(r, 0);
        return runs;
    }
    // The shown statistics boxes as "label: figure" texts.
    QStringList StatisticsBoxes() const
    {
        QStringList texts;
        for (ZSmartToolBox* box : ShownBoxesWhere([](const QStringList& shown) {
                 return shown.size() == 1
                     && (shown.first().startsWith(QStringLiteral("Mean"))
                         || shown.first().startsWith(QStringLiteral("Maximum")));
             }))
            texts << ShownTexts(*box).first();
        texts.sort();
        return texts;
    }
    // Σ's boxes of the run: its mean and maximum with its name beside them, against a plain loop over
    // its samples; and no box of another run.
    void ExpectTheStatisticsOf(int run, const char* when)
    {
        SCOPED_TRACE(when);
        double sum = 0;
        double highest = mRuns[run].mValues.first();
        for (double value : mRuns[run].mValues) {
            sum += value;
            highest = std::max(highest, value);
        }
        const double mean = sum / mRuns[run].mValues.size();
        const QString name = GroupName(run);
        QStringList boxes;
        EXPECT_TRUE(SettleUntil([&] {
            boxes = StatisticsBoxes();
            return boxes.size() == 2;
        })) << qPrintable(boxes.join(" | "));
        ASSERT_EQ(boxes.size(), 2) << qPrintable(boxes.join(" | "));
        const QString maximumLabel = QStringLiteral("Maximum (%1): ").arg(name);
        const QString meanLabel = QStringLiteral("Mean (%1): ").arg(name);
        ASSERT_TRUE(boxes[0].startsWith(maximumLabel)) << qPrintable(boxes[0]);
        ASSERT_TRUE(boxes[1].startsWith(meanLabel)) << qPrintable(boxes[1]);
        EXPECT_TRUE(Shows(boxes[0].mid(maximumLabel.size()), highest));
        EXPECT_TRUE(Shows(boxes[1].mid(meanLabel.size()), mean));
        RecordProperty(QStringLiteral("%1_mean_shown").arg(when).toStdString(), boxes[1].toStdString());
        RecordProperty(QStringLiteral("%1_maximum_shown").arg(when).toStdString(), boxes[0].toStdString());
    }
    // Σ on the tool bar, and its list's Maximum, for the run in front, which has none yet: the list
    // follows the run in front once the bar has heard of it.
    void ShowTheStatistics(WorkbookItem& item)
    {
        const auto maximumTicked = [&] {
            auto* list
                = qobject_cast<ZCheckListWithStateButton*>(ToolBarButton(item, QStringLiteral("Statistics")));
            const ZCheckListWithStateType value = list ? list->GetValue() : ZCheckListWithStateType();
            return !list || value.mChecks.value(int(value.mNames.indexOf(QStringLiteral("Maximum"))), false);
        };
        EXPECT_TRUE(SettleUntil([&] { return !maximumTicked(); }, 2000)) << "Σ's list is another run's";
        TickListEntry(item, QStringLiteral("Statistics"), QStringLiteral("Maximum"),
            [](const QAction& action) { return action.text() == QLatin1String("Maximum"); });
        if (StatisticsBoxes().isEmpty())
            ClickToolBar(item, QStringLiteral("Statistics"));
    }
    // The digits on the run: its run button names it, and the number is its last sample.
    void ExpectTheDigitsOn(VNDataDigits& digits, int run, const char* when)
    {
        SCOPED_TRACE(when);
        ZData::IDataBundle* shown = digits.GetDataBundle();
        ASSERT_NE(shown, nullptr);
        const QString last = shown->GetInputNumberFormatter(0).FormatValue(mRuns[run].mValues.last());
        EXPECT_TRUE(SettleUntil([&] { return digits.GetValueLabel()->GetText() == last; }))
            << qPrintable(digits.GetValueLabel()->GetText()) << " for " << qPrintable(last);
        EXPECT_EQ(digits.GetMeasurementSelector()->GetText(), mSound->GetLongName());
        EXPECT_EQ(digits.GetRunSelector()->GetText(), GroupName(run));
        EXPECT_TRUE(digits.GetRunSelector()->isVisible()) << "the digits do not show which run";
    }
};

TEST_F(RunComparisonGraphRoadTest, TheToolsAndStatisticsFollowTheRunsShownAndInFrontAlsoAfterSaveAndOpen)
{
    ASSERT_NO_FATAL_FAILURE(RecordFiveNamedRuns());
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    auto* graph = item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
    ASSERT_NE(graph, nullptr) << "the palette made no graph";
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    ExpectEachGroupOnce(
        ChooseInTheMenu(plotArea->GetLeftAxes().value(0)->GetDataSelector(), mSound->GetLongName()),
        "the graph's axis menu");

    // The latest run alone: the tools are its own.
    const QList<int> all { 0, 1, 2, 3, 4 };
    ExpectInFront(*item, *plotArea, { 4 }, "the latest run");
    // Every run: one series no more.
    ChooseInTheDataSetList(*item, QStringLiteral("Select All"));
    EXPECT_EQ(LegendRuns(*plotArea), (QStringList { "Group 1", "Group 2", "Group 3", "Group 4", "Group 5" }));
    ExpectInFront(*item, *plotArea, all, "all five");
    // Back to one run, chosen again in the same list.
    ChooseInTheDataSetList(*item, QStringLiteral("Select All"), true);
    ChooseInTheDataSetList(*item, GroupName(2));
    ExpectInFront(*item, *plotArea, { 2 }, "Group 3 alone");
    SaveScreenshot(QStringLiteral("graph-one-run-again"));

    // All five again; Group 3 brought to the front by its legend entry takes the tools and Σ.
    ChooseInTheDataSetList(*item, QStringLiteral("Select All"));
    ExpectInFront(*item, *plotArea, all, "all five again");
    ASSERT_NO_FATAL_FAILURE(ClickTheLegendEntry(*plotArea, GroupName(2)));
    ExpectInFront(*item, *plotArea, { 2 }, "Group 3 in front");
    ASSERT_NO_FATAL_FAILURE(ShowTheStatistics(*item));
    ASSERT_NO_FATAL_FAILURE(ExpectTheStatisticsOf(2, "group_3_in_front"));
    SaveScreenshot(QStringLiteral("graph-statistics-group-3"));
    // Group 1 to the front: Group 3's figures go with it, and Σ gives Group 1's.
    ASSERT_NO_FATAL_FAILURE(ClickTheLegendEntry(*plotArea, GroupName(0)));
    ExpectInFront(*item, *plotArea, { 0 }, "Group 1 in front");
    EXPECT_TRUE(StatisticsBoxes().isEmpty()) << qPrintable(StatisticsBoxes().join(" | "));
    ASSERT_NO_FATAL_FAILURE(ShowTheStatistics(*item));
    ASSERT_NO_FATAL_FAILURE(ExpectTheStatisticsOf(0, "group_1_in_front"));

    // The digits on Group 3, chosen by their run button.
    auto* digits = qobject_cast<VNDataDigits*>(
        DisplayFromThePalette(DisplayClassNames::DataDigitsClass)->GetContentWidget());
    ASSERT_NE(digits, nullptr);
    ChooseInTheMenu(digits->GetMeasurementSelector(), mSound->GetLongName());
    ASSERT_NO_FATAL_FAILURE(ExpectTheDigitsOn(*digits, 4, "latest run"));
    EXPECT_EQ(ChooseInTheMenu(digits->GetRunSelector(), GroupName(2)),
        (QStringList { "No Data", "Edit", "Group 1", "Group 2", "Group 3", "Group 4", "Group 5" }));
    ASSERT_NO_FATAL_FAILURE(ExpectTheDigitsOn(*digits, 2, "Group 3"));
    SaveScreenshot(QStringLiteral("graph-and-digits"));

    // Saved, a new experiment, the file again: the graph and the digits come back with the runs.
    ASSERT_NO_FATAL_FAILURE(SaveAsANewAndOpenAgain(QStringLiteral("ClassGraph.vlm")));
    item = nullptr;
    graph = SampleGraph(&item);
    ASSERT_TRUE(graph && item) << "the graph did not come back";
    plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    digits = nullptr;
    for (WorkbookItem* made : CurrentPage()->GetContentScene()->GetItems()) {
        if (auto* found = qobject_cast<VNDataDigits*>(made->GetContentWidget()))
            digits = found;
    }
    ASSERT_NE(digits, nullptr) << "the digits did not come back";
    ASSERT_NO_FATAL_FAILURE(ExpectTheDigitsOn(*digits, 2, "reopened"));
    // The window takes its keys and clicks again once the open's progress has gone; the graph is
    // chosen by a click on its frame, which brings its tool bar.
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Window(); }, 2000));
    const QPointF frame = FrameOf(*item);
    ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
    ASSERT_NO_FATAL_FAILURE(ClickOnPage(frame));
    EXPECT_EQ(LegendRuns(*plotArea), (QStringList { "Group 1", "Group 2", "Group 3", "Group 4", "Group 5" }));
    ASSERT_NO_FATAL_FAILURE(ClickTheLegendEntry(*plotArea, GroupName(1)));
    ExpectInFront(*item, *plotArea, { 1 }, "reopened, Group 2 in front");
    ASSERT_NO_FATAL_FAILURE(ShowTheStatistics(*item));
    ASSERT_NO_FATAL_FAILURE(ExpectTheStatisticsOf(1, "reopened_group_2_in_front"));
    ChooseInTheDataSetList(*item, QStringLiteral("Select All"), true);
    ChooseInTheDataSetList(*item, GroupName(3));
    ExpectInFront(*item, *plotArea, { 3 }, "reopened, Group 4 alone");
}

} // namespace
