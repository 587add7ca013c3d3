// A range of a run recorded from the computer's sound input, selected with the box of a graph made from
// the palette in a new experiment: the statistics table, the linear fit and the area read the figures of
// the points inside the box, before and after the experiment is saved and opened again.
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

#include <QToolButton>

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
};

TEST_F(GraphSelectionSoundRoadTest,
    ABoxOverARecordedSoundGivesTheStatisticsFitAndAreaOfItsPointsAlsoAfterSaveAndOpen)
{
    Window()->resize(1400, 900);
    Window()->show();
    ZDataMeasurement* measurement = nullptr;
    ASSERT_NO_FATAL_FAILURE(SoundOnInANewExperiment(measurement));

    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    VNLineGraph* graph = GraphOf(item);
    ASSERT_NE(graph, nullptr) << "the palette made no graph";
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(plotArea->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    ChooseFromTheAxisMenu(*vertical, measurement->GetLongName());

    // A short run: Record Data, a few thousand samples, Stop.
    const RecordedRun run = RecordARun(*measurement, 2000);
    ASSERT_GE(run.mValues.size(), 2000);
    ASSERT_EQ(plotArea->GetRenderSet(0)->GetRenderers().size(), 1);
    ZData::IDataBundle2D* plotted = plotArea->GetRenderSet(0)->GetRenderers().first()->GetBundle();
    ASSERT_NE(plotted, nullptr);
    ASSERT_TRUE(SettleUntil([&] { return plotted->GetNumberOfRows() == run.mValues.size(); }))
        << "the graph holds " << plotted->GetNumberOfRows() << " of " << run.mValues.size() << " rows";
    // The legend takes its place as the graph is first drawn; it would stand over the box's handles.
    plotArea->SetShowLegend(false);
    const double first = run.mTimes.first();
    const double span = run.mTimes.last() - first;
    double lowest = run.mValues.first();
    double highest = lowest;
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
