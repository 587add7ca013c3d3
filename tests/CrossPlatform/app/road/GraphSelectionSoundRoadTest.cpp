// A range of a run recorded from the computer's sound input, selected with the box of a graph made from
// the palette in a new experiment: the statistics table, the linear fit and the area read the figures of
// the points inside the box, before and after the experiment is saved and opened again.
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

namespace {

class GraphSelectionSoundRoadTest : public RoadGraphTools<RoadSoundFixture>
{
protected:
    static VNLineGraph* GraphOf(WorkbookItem* item)
    {
        return item ? qobject_cast<VNLineGraph*>(item->GetContentWidget()) : nullptr;
    }
    // The values at a scene point on the plot area's axes.
    static QPointF ValuesAt(VNPlotArea& plotArea, const QPointF& scenePoint)
    {
        ZLinearAxis* horizontal = plotArea.GetIndependentAxis();
        ZLinearAxis* vertical = plotArea.GetLeftAxes().first();
        return QPointF(horizontal->PixelToValue(horizontal->mapFromScene(scenePoint).x()),
            vertical->PixelToValue(vertical->mapFromScene(scenePoint).y()));
    }
    // A graph made from the palette in a new experiment, a run of the sound input recorded by Record
    // Data and Stop, and the graph chosen by a click on its frame and scaled to its run by its tool
    // bar's button.
    struct SoundGraph
    {
        WorkbookItem* mItem = nullptr;
        VNLineGraph* mGraph = nullptr;
        VNPlotArea* mPlotArea = nullptr;
        VNLinearAxis* mVertical = nullptr;
        RecordedRun mRun;
        double mFirst = 0;
        double mSpan = 0;
        double mLowest = 0;
        double mHighest = 0;
    };
    void RecordOnAGraph(SoundGraph& made)
    {
        Window()->resize(1400, 900);
        Window()->show();
        ZDataMeasurement* measurement = nullptr;
        ASSERT_NO_FATAL_FAILURE(SoundOnInANewExperiment(measurement));

        WorkbookItem*& item = made.mItem;
        item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
        VNLineGraph*& graph = made.mGraph;
        graph = GraphOf(item);
        ASSERT_NE(graph, nullptr) << "the palette made no graph";
        VNPlotArea*& plotArea = made.mPlotArea;
        plotArea = graph->GetPlotAreas().value(0);
        ASSERT_NE(plotArea, nullptr);
        VNLinearAxis*& vertical = made.mVertical;
        vertical = qobject_cast<VNLinearAxis*>(plotArea->GetLeftAxes().value(0));
        ASSERT_NE(vertical, nullptr);
        ChooseFromTheAxisMenu(*vertical, measurement->GetLongName());

        // A short run: Record Data, a few thousand samples, Stop.
        made.mRun = RecordARun(*measurement, 2000);
        const RecordedRun& run = made.mRun;
        ASSERT_GE(run.mValues.size(), 2000);
        ASSERT_EQ(plotArea->GetRenderSet(0)->GetRenderers().size(), 1);
        ZData::IDataBundle2D* plotted = plotArea->GetRenderSet(0)->GetRenderers().first()->GetBundle();
        ASSERT_NE(plotted, nullptr);
        ASSERT_TRUE(SettleUntil([&] { return plotted->GetNumberOfRows() == run.mValues.size(); }))
            << "the graph holds " << plotted->GetNumberOfRows() << " of " << run.mValues.size() << " rows";
        const double first = made.mFirst = run.mTimes.first();
        const double span = made.mSpan = run.mTimes.last() - first;
        double& lowest = made.mLowest;
        double& highest = made.mHighest;
        lowest = highest = run.mValues.first();
        for (double value : run.mValues) {
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // Into the window, the graph chosen by a click on its frame, and scaled to its run by its tool bar's
        // button.
        ASSERT_NO_FATAL_FAILURE(ClickIntoTheWindow());
        const QPointF frame = FrameOf(*item);
        ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
        ClickOnPage(frame);
        ClickToolBar(*item, QStringLiteral("PropAutoScale"));
        ZLinearAxis* horizontal = plotArea->GetIndependentAxis();
        ASSERT_TRUE(SettleUntil([&] {
            return horizontal->GetMinimum() <= first && horizontal->GetMaximum() >= first + span
                && horizontal->GetMaximum() - horizontal->GetMinimum() < 2 * span
                && vertical->GetMinimum() < lowest && vertical->GetMaximum() > highest;
        })) << "the axes do not show the run: "
            << horizontal->GetMinimum() << " to " << horizontal->GetMaximum() << " s for " << first << " to "
            << first + span << " s";
    }
};

TEST_F(GraphSelectionSoundRoadTest,
    ABoxOverARecordedSoundGivesTheStatisticsFitAndAreaOfItsPointsAlsoAfterSaveAndOpen)
{
    SoundGraph made;
    ASSERT_NO_FATAL_FAILURE(RecordOnAGraph(made));
    WorkbookItem* item = made.mItem;
    VNLineGraph* graph = made.mGraph;
    VNPlotArea* plotArea = made.mPlotArea;
    VNLinearAxis* vertical = made.mVertical;
    const RecordedRun& run = made.mRun;
    const double first = made.mFirst;
    const double span = made.mSpan;
    ZLinearAxis* horizontal = plotArea->GetIndependentAxis();

    // Select; the box over the second quarter of the run, from the axis's top to its bottom.
    ClickToolBar(*item, QStringLiteral("PropCreateSelection"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return SelectionToolsOf(*graph).size() == 1; }, 2000))
        << "Select made no box";
    ZGraphSelectionTool* tool = SelectionToolsOf(*graph).first();
    ZSmartToolBox* box = BoxOf(*tool);
    ASSERT_NE(box, nullptr);
    const QPointF topLeft = ScenePointOf(*plotArea, first + span / 4, vertical->GetMaximum()) + QPointF(0, 2);
    const QPointF bottomRight
        = ScenePointOf(*plotArea, first + span / 2, vertical->GetMinimum()) - QPointF(0, 2);
    const QPointF grab = GripOf(*box);
    ASSERT_FALSE(grab.isNull()) << "the box is covered";
    DragOnPage(grab, grab + (topLeft - box->mapToScene(box->rect().topLeft())));
    ZBoxControlPointWidget* handle = HandleOf(*box, ControlPointBottomRight);
    ASSERT_NE(handle, nullptr) << "the pressed box shows no handles";
    const QPointF grip = GripOf(*handle);
    ASSERT_FALSE(grip.isNull()) << "the handle is covered";
    DragOnPage(grip, bottomRight);
    // The points a person sees inside the box, counted by hand.
    const QPointF from = ValuesAt(*plotArea, box->mapToScene(box->rect().bottomLeft()));
    const QPointF to = ValuesAt(*plotArea, box->mapToScene(box->rect().topRight()));
    const RangeFigures inside = FiguresOf(run, from.x(), to.x(), from.y(), to.y());
    ASSERT_GT(inside.mCount, 100);
    ASSERT_LT(inside.mCount, run.mValues.size() / 2)
        << "box " << from.x() << " to " << to.x() << " s, " << from.y() << " to " << to.y() << "; run "
        << first << " to " << first + span << " s, axis " << horizontal->GetMinimum() << " to "
        << horizontal->GetMaximum() << "; box top-left wanted at " << topLeft.x() << "," << topLeft.y()
        << " now " << box->mapToScene(box->rect().topLeft()).x() << ","
        << box->mapToScene(box->rect().topLeft()).y();

    ShowTheStatisticsTable(*item);
    TickListEntry(*item, QStringLiteral("CurveFits"), QStringLiteral("Linear"),
        [](const QAction& action) { return action.text().startsWith(QStringLiteral("Linear:")); });
    ClickToolBar(*item, QStringLiteral("PropShowAreaUnderCurve"));
    SaveScreenshot(QStringLiteral("road-selection-sound"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheRangesFigures(inside, "over the box"));

    const int page = Pages().currentIndex();
    const QString saved = mFolder.filePath(QStringLiteral("Sound.vlm"));
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), saved);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionSaveAs")));
    ASSERT_TRUE(QFile::exists(saved));
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionNewExperiment")));
    OpenByClicksInTheFileMenu(saved);
    ASSERT_EQ(Pages().currentIndex(), page);
    graph = nullptr;
    for (WorkbookItem* shown : CurrentPage()->GetContentScene()->GetItems()) {
        if (GraphOf(shown))
            graph = GraphOf(shown);
    }
    ASSERT_NE(graph, nullptr) << "the graph did not come back";
    ASSERT_EQ(SelectionToolsOf(*graph).size(), 1) << "the box did not come back";
    SaveScreenshot(QStringLiteral("road-selection-sound-reopened"));
    ExpectTheRangesFigures(inside, "after Save As and Open");
}

} // namespace

namespace {

TEST_F(GraphSelectionSoundRoadTest,
    ANewBoxStandsOverTheCurveSelectsAStretchOfTimeAndScalingShowsAllItsValuesAlsoAfterSaveAndOpen)
{
    SoundGraph made;
    ASSERT_NO_FATAL_FAILURE(RecordOnAGraph(made));
    WorkbookItem& item = *made.mItem;
    VNPlotArea& plotArea = *made.mPlotArea;
    ZLinearAxis* horizontal = plotArea.GetIndependentAxis();
    // As the teacher does it: Σ as a table, then one click on Select.
    ShowTheStatisticsTable(item);
    ClickToolBar(item, QStringLiteral("PropCreateSelection"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return SelectionToolsOf(*made.mGraph).size() == 1; }, 2000))
        << "Select made no box";
    ZSmartToolBox* box = BoxOf(*SelectionToolsOf(*made.mGraph).first());
    ASSERT_NE(box, nullptr);
    QCoreApplication::processEvents();

    // The box over the run's values, inside the plot, drawn over the curve, its handles shown.
    const QRectF shown = box->sceneBoundingRect();
    const double topOfRun = ScenePointOf(plotArea, made.mFirst, made.mHighest).y();
    const double bottomOfRun = ScenePointOf(plotArea, made.mFirst, made.mLowest).y();
    EXPECT_LT(shown.top(), topOfRun) << "the box does not reach over the run's largest value";
    EXPECT_GT(shown.bottom(), bottomOfRun) << "the box does not reach under the run's smallest value";
    EXPECT_TRUE(plotArea.GetDataArea()->sceneBoundingRect().contains(shown)) << "the box leaves the plot";
    const QPointF middle = shown.center();
    const QList<QGraphicsItem*> there = PageView()->items(PageView()->mapFromScene(middle));
    const int boxAt = there.indexOf(box);
    int curveAt = -1;
    for (int i = 0; i < there.size() && curveAt < 0; ++i)
        curveAt = dynamic_cast<ZTwoDimensionDataRender*>(there[i]) ? i : -1;
    ASSERT_GE(boxAt, 0) << "the box is not where it is drawn";
    EXPECT_TRUE(curveAt < 0 || boxAt < curveAt) << "the curve is drawn over the box";
    for (BoxControlPointType kind : { ControlPointTop, ControlPointBottom }) {
        ZBoxControlPointWidget* handle = HandleOf(*box, kind);
        ASSERT_NE(handle, nullptr) << "the new box shows no handle to pull its top or bottom";
        EXPECT_TRUE(handle->isVisible());
        EXPECT_TRUE(
            plotArea.GetDataArea()->sceneBoundingRect().contains(handle->sceneBoundingRect().center()));
    }
    SaveScreenshot(QStringLiteral("road-selection-new-box"));

    // Its figures: those of every sample in its stretch of time, and the table says they are the
    // selection's.
    const QPointF from = ValuesAt(plotArea, box->mapToScene(box->rect().bottomLeft()));
    const QPointF to = ValuesAt(plotArea, box->mapToScene(box->rect().topRight()));
    const RangeFigures inside = FiguresOf(made.mRun, from.x(), to.x());
    ASSERT_GT(inside.mCount, 100);
    ASSERT_NO_FATAL_FAILURE(ExpectTheStatistics(inside, "of a new box"));
    EXPECT_TRUE(StatisticsTable().contains(QStringLiteral("Statistics of the selection")))
        << "the table does not say whose figures it shows";

    // Scale every axis: the values of the whole run, not of a band; the time axis over the box's
    // stretch, as scaling with a selection does.
    const double boxFrom = from.x();
    const double boxTo = to.x();
    ClickToolBar(item, QStringLiteral("PropAutoScale"));
    const auto scaled = [&] {
        return horizontal->GetMinimum() <= boxFrom + 1e-9 && horizontal->GetMaximum() >= boxTo - 1e-9
            && horizontal->GetMaximum() - horizontal->GetMinimum() < 1.5 * (boxTo - boxFrom)
            && made.mVertical->GetMinimum() <= made.mLowest && made.mVertical->GetMaximum() >= made.mHighest;
    };
    EXPECT_TRUE(QTest::qWaitFor(scaled, 5000))
        << "after Scale every axis the axes show " << horizontal->GetMinimum() << " to "
        << horizontal->GetMaximum() << " s and " << made.mVertical->GetMinimum() << " to "
        << made.mVertical->GetMaximum() << " for a box of " << boxFrom << " to " << boxTo
        << " s over a run of " << made.mLowest << " to " << made.mHighest;

    const QString saved = mFolder.filePath(QStringLiteral("NewBox.vlm"));
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), saved);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionSaveAs")));
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionNewExperiment")));
    OpenByClicksInTheFileMenu(saved);
    VNLineGraph* reopened = nullptr;
    for (WorkbookItem* kept : CurrentPage()->GetContentScene()->GetItems()) {
        if (GraphOf(kept))
            reopened = GraphOf(kept);
    }
    ASSERT_NE(reopened, nullptr) << "the graph did not come back";
    ASSERT_EQ(SelectionToolsOf(*reopened).size(), 1) << "the box did not come back";
    ExpectTheStatistics(inside, "after Save As and Open");
    EXPECT_TRUE(StatisticsTable().contains(QStringLiteral("Statistics of the selection")));
}

} // namespace
