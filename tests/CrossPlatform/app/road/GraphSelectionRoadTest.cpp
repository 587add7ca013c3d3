// A range of the sample's run analysed as a teacher does it: the graph's Select tool drops its box, the
// box is dragged and its handle pulled over 0.35 s to 1.0 s of the rising edge, and the statistics
// table, the linear fit and the area read the figures of those points alone, before and after the
// experiment is saved and opened again. A click in the plot changes nothing; a drag is one undo step.
// The linear fit of a new box waits for the box's rows to reach it and never says it failed meanwhile.
// The box's buttons stay for a pointer that reaches them as they fade.
#include "tests/CrossPlatform/app/road/RoadGraphToolFixture.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

class GraphSelectionRoadTest : public RoadGraphToolFixture
{
protected:
    // The sample opened with its run of 37 points, and its graph's item and plot area.
    void OpenTheSampleGraph(RecordedRun& run, WorkbookItem*& item, VNLineGraph*& graph, VNPlotArea*& plotArea)
    {
        OpenTheSample();
        run = SampleRun();
        ASSERT_EQ(run.mValues.size(), 37) << "the sample did not open with its triangle";
        graph = SampleGraph(&item);
        ASSERT_NE(graph, nullptr);
        plotArea = graph->GetPlotAreas().value(0);
        ASSERT_NE(plotArea, nullptr);
    }
};

TEST_F(GraphSelectionRoadTest, TheBoxDrawnOverTheRisingEdgeGivesItsStatisticsFitAndAreaAlsoAfterSaveAndOpen)
{
    OpenTheSample();
    const RecordedRun run = SampleRun();
    ASSERT_EQ(run.mValues.size(), 37) << "the sample did not open with its triangle";
    ASSERT_EQ(Pages().currentIndex(), 0);
    WorkbookItem* item = nullptr;
    VNLineGraph* graph = SampleGraph(&item);
    ASSERT_NE(graph, nullptr);
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    // 0.35 s to 1.0 s: the 14 points of the rising edge from -1.146 V to 3.814 V.
    const RangeFigures edge = FiguresOf(run, 0.35 - 1e-6, 1.0 + 1e-6);
    ASSERT_EQ(edge.mCount, 14);
    const RangeFigures whole = FiguresOf(run, -1, 10);

    // The graph chosen by a click on its frame, where its tool bar shows.
    const QPointF frame = FrameOf(*item);
    ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
    ClickOnPage(frame);
    ASSERT_TRUE(item->isSelected()) << "the click did not choose the graph";
    ClickToolBar(*item, QStringLiteral("PropCreateSelection"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return SelectionToolsOf(*graph).size() == 1; }, 2000))
        << "Select made no box";
    ZGraphSelectionTool* tool = SelectionToolsOf(*graph).first();
    ZSmartToolBox* box = BoxOf(*tool);
    ASSERT_NE(box, nullptr);
    // The box's edges between samples: half a step outside the range's first and last point; from below
    // the range's lowest value to above its highest.
    const QPointF topLeft = ScenePointOf(*plotArea, 0.325, edge.mMaximum) - QPointF(0, 6);
    const QPointF bottomRight = ScenePointOf(*plotArea, 1.025, -1.5);
    // The box dragged by a part of it in view so that its top-left corner lands there.
    const QPointF corner = box->mapToScene(box->rect().topLeft());
    const QPointF grab = GripOf(*box);
    ASSERT_FALSE(grab.isNull()) << "the box is covered";
    DragOnPage(grab, grab + (topLeft - corner));
    EXPECT_LE((box->mapToScene(box->rect().topLeft()) - topLeft).manhattanLength(), 1.5)
        << "the drag did not move the box";
    // Its bottom-right handle pulled: the box stays the selected one while the handle is held.
    ZBoxControlPointWidget* handle = HandleOf(*box, ControlPointBottomRight);
    ASSERT_NE(handle, nullptr) << "the pressed box shows no handles";
    ASSERT_TRUE(handle->isVisible());
    const QPointF grip = GripOf(*handle);
    ASSERT_FALSE(grip.isNull()) << "the handle is covered";
    PressOnPage(grip);
    MoveHeldOnPage(grip, bottomRight);
    EXPECT_TRUE(handle->isVisible()) << "the handle went as it was pressed";
    EXPECT_TRUE(tool->IsBoxFocused()) << "the box is no longer the selected one while its handle is held";
    ReleaseOnPage(bottomRight);
    EXPECT_LE((box->mapToScene(box->rect().bottomRight()) - bottomRight).manhattanLength(), 1.5)
        << "the pull did not resize the box";
    EXPECT_TRUE(tool->IsBoxFocused());

    // Σ with Minimum, Maximum and Count beside the Mean it shows first, as a table.
    ShowTheStatisticsTable(*item);
    ASSERT_NO_FATAL_FAILURE(ExpectTheStatistics(edge, "over the box"));
    // The left handle pulled in to 0.625 s: while it is held the analysis is of 0.65 s to 1.0 s.
    const RangeFigures shorter = FiguresOf(run, 0.65 - 1e-6, 1.0 + 1e-6);
    ASSERT_EQ(shorter.mCount, 8);
    ZBoxControlPointWidget* left = HandleOf(*box, ControlPointLeft);
    ASSERT_NE(left, nullptr);
    const QPointF leftGrip = GripOf(*left);
    ASSERT_FALSE(leftGrip.isNull()) << "the left handle is covered";
    const QPointF in(ScenePointOf(*plotArea, 0.625, 0).x(), leftGrip.y());
    PressOnPage(leftGrip);
    MoveHeldOnPage(leftGrip, in);
    ASSERT_NO_FATAL_FAILURE(ExpectTheStatistics(shorter, "while the left handle is held at 0.625 s"));
    EXPECT_TRUE(left->isVisible());
    EXPECT_TRUE(tool->IsBoxFocused()) << "the box is no longer the selected one while its handle is held";
    // And back out to where it was.
    const QPointF out(topLeft.x(), leftGrip.y());
    MoveHeldOnPage(in, out);
    ReleaseOnPage(out);
    ASSERT_NO_FATAL_FAILURE(ExpectTheStatistics(edge, "with the left handle back at 0.325 s"));

    // The linear fit and the area.
    TickListEntry(*item, QStringLiteral("CurveFits"), QStringLiteral("Linear"),
        [](const QAction& action) { return action.text().startsWith(QStringLiteral("Linear:")); });
    ClickToolBar(*item, QStringLiteral("PropShowAreaUnderCurve"));
    SaveScreenshot(QStringLiteral("road-selection-edge"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheRangesFigures(edge, "over the box with the fit and the area"));
    EXPECT_NE(NumberIn(StatisticsTable().value(QStringLiteral("Count"))), whole.mCount);

    // Saved under a new name, a new experiment, and the file opened again: the box and its analysis are back.
    const QString saved = mFolder.filePath(QStringLiteral("Edge.vlm"));
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), saved);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionSaveAs")));
    ASSERT_TRUE(QFile::exists(saved));
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionNewExperiment")));
    ASSERT_EQ(MeasurementNamed(QStringLiteral("Voltage")), nullptr) << "New kept the sample";
    OpenByClicksInTheFileMenu(saved);
    ASSERT_EQ(SampleRun().mValues.size(), 37);
    graph = SampleGraph(&item);
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(SelectionToolsOf(*graph).size(), 1) << "the box did not come back";
    SaveScreenshot(QStringLiteral("road-selection-edge-reopened"));
    ExpectTheRangesFigures(edge, "after Save As and Open");

    // Delete Selected Data takes exactly the box's 14 points out of the run; Undo brings them back.
    ClickOnPage(FrameOf(*item));
    ChooseListEntry(*item, QStringLiteral("DataDeletionOperations"), QStringLiteral("Delete Selected Data"));
    RecordedRun remaining;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            remaining = SampleRun();
            return remaining.mValues.size() == run.mValues.size() - edge.mCount;
        },
        5000))
        << remaining.mValues.size() << " points left";
    for (double time : remaining.mTimes)
        EXPECT_FALSE(time > 0.35 - 1e-6 && time < 1.0 + 1e-6) << "the point at " << time << " s stayed";
    ASSERT_TRUE(ChooseMenuEntry(*Window(), Action("mActionUndo")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            return SampleRun().mValues.size() == run.mValues.size();
        },
        5000));
}

TEST_F(GraphSelectionRoadTest, AClickInThePlotChangesNothingAndADragIsOneMoveGraphStep)
{
    OpenTheSample();
    ASSERT_EQ(SampleRun().mValues.size(), 37);
    VNLineGraph* graph = SampleGraph();
    ASSERT_NE(graph, nullptr);
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    ZUndoStack* stack = ZUndoStack::Instance();
    const int steps = stack->ActiveIndex();
    ASSERT_FALSE(Window()->isWindowModified());
    QAction* undo = Action("mActionUndo");
    ASSERT_NE(undo, nullptr);

    // Empty plot, no sample near.
    const QPointF empty = EmptyPlotPoint(*plotArea);
    ASSERT_FALSE(empty.isNull()) << "the plot is covered";
    ClickOnPage(empty);
    QCoreApplication::processEvents();
    EXPECT_EQ(stack->ActiveIndex(), steps) << "a click recorded " << qPrintable(undo->text());
    EXPECT_TRUE(stack->IsClean());
    EXPECT_FALSE(Window()->isWindowModified()) << "a click left the experiment modified";

    const double before = plotArea->GetIndependentAxis()->GetMinimum();
    DragOnPage(empty, empty + QPointF(60, 0));
    EXPECT_NE(plotArea->GetIndependentAxis()->GetMinimum(), before) << "the drag did not move the axes";
    EXPECT_EQ(stack->ActiveIndex(), steps + 1);
    EXPECT_TRUE(undo->text().contains(QStringLiteral("Move Graph"))) << qPrintable(undo->text());
    EXPECT_TRUE(Window()->isWindowModified()) << "the moved graph left the experiment unmodified";
    // The one step, from the Edit menu, takes the axes back.
    ASSERT_TRUE(ChooseMenuEntry(*Window(), undo));
    EXPECT_DOUBLE_EQ(plotArea->GetIndependentAxis()->GetMinimum(), before);
    EXPECT_EQ(stack->ActiveIndex(), steps);
}

TEST_F(GraphSelectionRoadTest, ANewBoxsFitWaitsForItsRowsAndShowsTheirFiguresWithoutFailingFirst)
{
    RecordedRun run;
    WorkbookItem* item = nullptr;
    VNLineGraph* graph = nullptr;
    VNPlotArea* plotArea = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheSampleGraph(run, item, graph, plotArea));
    const QString computing = ZResourceManager::GetString(61961);
    const QString failed = QStringLiteral("The fit failed");

    // Select, then the linear fit at once, as a teacher clicks them one after the other.
    const QPointF frame = FrameOf(*item);
    ASSERT_FALSE(frame.isNull()) << "the graph's frame is covered";
    ClickOnPage(frame);
    ClickToolBar(*item, QStringLiteral("PropCreateSelection"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return SelectionToolsOf(*graph).size() == 1; }, 2000))
        << "Select made no box";
    ZSmartToolBox* box = BoxOf(*SelectionToolsOf(*graph).first());
    ASSERT_NE(box, nullptr);
    TickListEntry(*item, QStringLiteral("CurveFits"), QStringLiteral("Linear"),
        [](const QAction& action) { return action.text().startsWith(QStringLiteral("Linear:")); });
    ASSERT_EQ(ShownFitBoxes().size(), 1) << "the linear fit shows no box";
    VNCurveFitAnnotationToolWidget* fit = ShownFitBoxes().first();
    const auto shown = [&] { return ShownTexts(*fit).join(QStringLiteral(" | ")); };
    EXPECT_FALSE(shown().contains(failed)) << "at once: " << qPrintable(shown());

    // The box's rows reach its bundle with the selection's next task, on the test clock: until then the
    // fit is waiting, and reads computing as a running fit does.
    EXPECT_TRUE(QTest::qWaitFor([&] { return FitBoxValue(*fit, QStringLiteral("m")) == computing; }, 2000))
        << "while the box's rows are on their way: " << qPrintable(shown());
    EXPECT_FALSE(shown().contains(failed)) << qPrintable(shown());

    const std::pair<double, double> stretch = StretchOf(*plotArea, *box);
    const RangeFigures inside = FiguresOf(run, stretch.first, stretch.second);
    ASSERT_GE(inside.mCount, 3) << "the new box holds " << inside.mCount << " points";
    ASSERT_LT(inside.mCount, 37);
    QString failure;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            if (failure.isEmpty() && shown().contains(failed))
                failure = shown();
            return ShowsFigures(FitBoxValue(*fit, QStringLiteral("m")), inside.mSlope, 3);
        },
        5000))
        << "the fit box shows " << qPrintable(shown()) << " for m = " << inside.mSlope;
    EXPECT_TRUE(failure.isEmpty()) << "on the way: " << qPrintable(failure);
    EXPECT_TRUE(ShowsFigures(FitBoxValue(*fit, QStringLiteral("b")), inside.mIntercept, 3))
        << qPrintable(shown());
    EXPECT_TRUE(Shows(FitBoxValue(*fit, QStringLiteral("r")), inside.mCorrelation)) << qPrintable(shown());
    // As it stands once the fit has ended and its box is laid out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fit->GetCurveFit()->IsFitRunning(); }, 5000));
    QCoreApplication::processEvents();
    SaveScreenshot(QStringLiteral("road-selection-new-box-fit"));
}

// A teacher who takes longer than the buttons' two seconds to reach them meets them fading: the one the
// pointer comes onto brings them back, and its Σ lists the statistics for the box.
TEST_F(GraphSelectionRoadTest, TheBoxsButtonsStayWhenThePointerReachesThemAsTheyFade)
{
    RecordedRun run;
    WorkbookItem* item = nullptr;
    VNLineGraph* graph = nullptr;
    VNPlotArea* plotArea = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheSampleGraph(run, item, graph, plotArea));
    const RangeFigures edge = FiguresOf(run, 0.35 - 1e-6, 1.0 + 1e-6);
    ASSERT_EQ(edge.mCount, 14);
    const QPointF bottomRight = ScenePointOf(*plotArea, 1.025, -1.5);
    ZGraphSelectionTool* tool = nullptr;
    ASSERT_NO_FATAL_FAILURE(DrawTheBox(
        *item, *graph, ScenePointOf(*plotArea, 0.325, edge.mMaximum) - QPointF(0, 6), bottomRight, &tool));

    // The release shows the buttons; Σ's stands second.
    const ZFloatingButtonContainer* buttons = tool->GetFloatingButtons();
    ASSERT_EQ(buttons->GetButtons().size(), 5) << "the release showed no buttons";
    const ZToolFloatingButtonItem* sigma = buttons->GetButtons().at(1);
    ASSERT_TRUE(sigma->objectName().endsWith(QStringLiteral("statistics.svg")))
        << qPrintable(sigma->objectName());
    const QPointF target = sigma->sceneBoundingRect().center();
    ASSERT_TRUE(PressReaches(*sigma, target)) << "Σ's button is covered";
    // From the release to just below Σ in 2.2 s: the buttons have begun to fade as the pointer comes.
    const QPointF below = target + QPointF(0, ZToolFloatingButtonItem::ButtonSize);
    for (int step = 1; step <= 8; ++step) {
        mClock->AdvanceMs(275);
        MouseOnPage(
            QEvent::MouseMove, bottomRight + (below - bottomRight) * step / 8.0, Qt::NoButton, Qt::NoButton);
    }
    ASSERT_EQ(buttons->GetButtons().size(), 5);
    EXPECT_LT(sigma->GetAlpha(), 1.0) << "the buttons were not fading as the pointer came";
    MouseOnPage(QEvent::MouseMove, target, Qt::NoButton, Qt::NoButton);
    mClock->AdvanceMs(3000);
    QCoreApplication::processEvents();
    ASSERT_EQ(buttons->GetButtons().size(), 5) << "the buttons went under the pointer";
    for (const ZToolFloatingButtonItem* button : buttons->GetButtons())
        EXPECT_DOUBLE_EQ(button->GetAlpha(), 1.0) << qPrintable(button->objectName());
    SaveScreenshot(QStringLiteral("road-selection-buttons-reached"));

    // Σ's list, Maximum ticked: the box's maximum shows.
    auto chosen = std::make_shared<bool>(false);
    mAsker->AnswerMenu(QStringLiteral("SelectionStatisticsMenu"), [this, chosen](QMenu& menu) -> QAction* {
        QAction* action = ChooseEntryWhere(menu, [](const QAction& entry) {
            return entry.text() == QStringLiteral("Maximum") && !entry.isChecked();
        });
        *chosen = action != nullptr;
        return action;
    });
    ClickOnPage(target);
    ASSERT_TRUE(*chosen) << "Σ's button opened no list with Maximum unticked";
    QString maximum;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(10);
            const QList<ZSmartToolBox*> boxes = ShownBoxesWhere([](const QStringList& texts) {
                return texts.size() == 1 && texts.first().startsWith(QStringLiteral("Maximum: "));
            });
            maximum = boxes.isEmpty() ? QString() : ShownTexts(*boxes.first()).first();
            return Shows(maximum, edge.mMaximum);
        },
        5000))
        << "the box of the maximum shows \"" << qPrintable(maximum) << "\" for " << edge.mMaximum;
}

} // namespace
