// The way to a tracked movie in the program's window: the display palette's Video Analysis entry puts a
// video analysis display on the page, which comes back from the file; a falling disc's movie opened in
// it, the scale set, a tracked object made and the automatic tracking prompt's Start pressed, the track
// follows the drawn path, a graph of its height with a quadratic fit gives the fall's acceleration, and
// the run goes away with one Undo.
#include "tests/CrossPlatform/app/road/RoadVideoAnalysisFixture.h"

#include "CrossPlatform/datapanel/ExperimentDataTabWidget.h"
#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysis.h"
#include "CrossPlatform/datapanel/ExperimentDataView.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNLinearAxis.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/movie/VNVideoAnalysis.h"
#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "CrossPlatform/movie/ZAutoTrackingDialog.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/ui/browsers/EditorWidgetAction.h"
#include "CrossPlatform/properties/ui/browsers/ZToolBarPropertyBrowser.h"
#include "CrossPlatform/properties/ui/editors/ZCheckListWithStateButton.h"
#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "CrossPlatform/workbook/WorkbookItemToolbar.h"
#include "CrossPlatform/workbook/WorkbookPageContentView.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCalibration.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCirclePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAbstractButton>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QToolBar>
#include <QtTest/QTest>
#include <cmath>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

namespace {

constexpr int ExperimentDataToolIndex = 1;
constexpr int VideoAnalysisTabIndex = 3;

class VideoAnalysisRoadTest : public RoadVideoAnalysisFixture
{
};

} // namespace

TEST_F(VideoAnalysisRoadTest, ThePalettesVideoAnalysisMakesItsDisplayWhichComesBackFromTheFile)
{
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::VideoAnalysisClass);
    ASSERT_NE(item, nullptr) << "the palette made no display of its Video Analysis entry";
    EXPECT_NE(qobject_cast<OrvikVideo::VNVideoAnalysis*>(item->GetContentWidget()), nullptr)
        << item->GetContentWidget()->metaObject()->className();
    ASSERT_EQ(AnalysisDisplays(), 1);

    const QString saved = mFolder.filePath(QStringLiteral("Analysis.vlm"));
    SaveAsThroughTheFileMenu(saved);
    ASSERT_TRUE(QFile::exists(saved));
    NewThroughTheFileMenu();
    EXPECT_EQ(AnalysisDisplays(), 0);
    OpenThroughTheFileMenu(saved);
    EXPECT_EQ(AnalysisDisplays(), 1) << "the video analysis display did not come back";
}

TEST_F(VideoAnalysisRoadTest, AFallingDiscTrackedInTheDisplayGivesItsPathAndGravityAndUndoesInOneStep)
{
    namespace Disc = FallingDiscMovie;
    // In an experiment without runs the analysis files the movie under a new run, asking nothing.
    WorkbookItem* item = nullptr;
    OrvikVideo::VNVideoAnalysis* display = nullptr;
    ZVideoOverlay* overlay = OpenTheDiscMovie(item, display);
    ASSERT_FALSE(HasFailure());
    EXPECT_FALSE(ZUndoStack::Instance()->IsInMacro());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetVideoInfo().mFrameSize, QSize(Disc::Width, Disc::Height));
    // The tool bar's next-frame and previous-frame buttons step forth and back to the first frame.
    ClickToolBar(*item, QStringLiteral("NextFrameProperty"));
    EXPECT_TRUE(QTest::qWaitFor([overlay] { return overlay->GetCurrentFrame().mTime > 0.0; }, 5000))
        << "the analysis shows the frame at " << overlay->GetCurrentFrame().mTime;
    ClickToolBar(*item, QStringLiteral("PreviousFrameProperty"));
    ASSERT_TRUE(QTest::qWaitFor([overlay] { return overlay->GetCurrentFrame().mTime == 0.0; }, 5000))
        << "the analysis shows the frame at " << overlay->GetCurrentFrame().mTime;

    // The stick's ends dragged to two pixels 90 px apart and the axes' origin onto the disc.
    auto* stick = dynamic_cast<ZCalibration*>(overlay->GetCalibrationTool());
    ASSERT_NE(stick, nullptr);
    QList<ZDragHandle*> ends;
    for (QGraphicsItem* child : stick->childItems())
        if (auto* handle = dynamic_cast<ZDragHandle*>(child); handle && handle->isVisible())
            ends.append(handle);
    ASSERT_EQ(ends.size(), 2) << "the stick shows no two ends to drag";
    const QPointF stickEnds[] = { QPointF(20, 100), QPointF(20, 190) };
    for (int end = 0; end < 2; ++end)
        DragOnPage(ends[end]->sceneBoundingRect().center(), OnPicture(*overlay, stickEnds[end]));
    // A drag presses and lets go on whole screen pixels: each of its ends lands within half of one of
    // the picture's screen pixels on each axis.
    const double pictureInScreenPixel
        = 1.0 / (overlay->sceneTransform().m11() * PageView()->transform().m11());
    const double dragReach = std::sqrt(2.0) * std::max(1.0, pictureInScreenPixel) + 0.1;
    for (int end = 0; end < 2; ++end)
        EXPECT_LT(QLineF(ends[end]->pos(), stickEnds[end]).length(), dragReach) << "stick end " << end;
    auto* axes = dynamic_cast<ZCoordinates*>(overlay->GetAxesTool());
    ASSERT_NE(axes, nullptr);
    DragOnPage(axes->GetOriginHandle()->sceneBoundingRect().center(), OnPicture(*overlay, Disc::Centre(0)));
    const QPointF origin = axes->GetOriginInOverlay();
    EXPECT_LT(QLineF(origin, Disc::Centre(0)).length(), dragReach)
        << "the origin at " << origin.x() << ", " << origin.y() << "; a screen pixel is "
        << pictureInScreenPixel << " picture pixels";
    // Metres per picture pixel, as the person set them.
    const double scale = stick->GetMetresPerPixel();
    ASSERT_GT(scale, 0.0);

    // The tool bar's new tracked object and automatic tracking switch; the prompt slides onto the movie.
    ClickToolBar(*item, QStringLiteral("CreateTrackedObject"));
    auto* track = dynamic_cast<ZSinglePointTracker*>(overlay->GetActiveTrackedObject());
    ASSERT_NE(track, nullptr) << "no active tracked object";
    ClickToolBar(*item, QStringLiteral("AutotrackerVisible"));
    auto* tool = dynamic_cast<ZAutoTrackingTool*>(
        overlay->GetSingleInstanceTool(OverlayObjectType::AutotrackingTool));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->IsVisible()) << "the automatic tracking tool is not shown";
    auto* prompt = dynamic_cast<ZAutoTrackingDialog*>(tool->GetDialog());
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->isVisible());
    mClock->AdvanceMs(ZFloatingPromptGraphicsItem::SlideInMs + 50);
    // The selection dragged whole from where it appears onto the disc.
    DragOnPage(tool->GetEllipseItem()->sceneBoundingRect().center(), OnPicture(*overlay, Disc::Centre(0)));
    // Its top-left and bottom-right corners drawn in to the disc and a little ground around it.
    QList<ZDragHandle*> corners;
    for (QGraphicsItem* child : tool->childItems())
        if (auto* handle = dynamic_cast<ZDragHandle*>(child))
            corners.append(handle);
    ASSERT_EQ(corners.size(), 8) << "the selection shows no handles";
    const QRectF around(
        Disc::Centre(0) - QPointF(Disc::SelectionSize().width(), Disc::SelectionSize().height()) / 2,
        Disc::SelectionSize());
    // Handles 3 and 2: top left and bottom right.
    DragOnPage(corners[3]->sceneBoundingRect().center(), OnPicture(*overlay, around.topLeft()));
    DragOnPage(corners[2]->sceneBoundingRect().center(), OnPicture(*overlay, around.bottomRight()));
    EXPECT_LT(QLineF(QRectF(tool->GetSelectionRect()).center(), Disc::Centre(0)).length(), 1.5)
        << "the selection at " << tool->GetSelectionRect().x() << ", " << tool->GetSelectionRect().y();
    EXPECT_NEAR(tool->GetSelectionRect().width(), around.width(), 2);
    const int stepsBefore = ZUndoStack::Instance()->ActiveIndex();
    QPushButton* start = prompt->GetAcceptButton();
    ASSERT_TRUE(QTest::qWaitFor([start] { return start->isEnabled(); }, 5000)) << "Start stays disabled";
    const QRectF startPlace = start->graphicsProxyWidget()->sceneBoundingRect();
    ASSERT_TRUE(PageView()->viewport()->rect().contains(PageView()->mapFromScene(startPlace.center())))
        << "the prompt's Start is out of sight";
    ClickOnPage(startPlace.center());
    // The press is taken on the next turn of the event loop; the tracker steps on the test clock.
    ASSERT_TRUE(QTest::qWaitFor(
        [this, tool, stepsBefore] {
            mClock->AdvanceMs(10);
            return ZUndoStack::Instance()->ActiveIndex() > stepsBefore && !tool->IsRunning();
        },
        30000))
        << "the run did not end; the analysis is at " << overlay->GetCurrentFrame().mTime
        << " s, the track has " << track->GetStorage(ZSinglePointTracker::XPosition)->GetCount() << " points";
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), stepsBefore + 1) << "the run is one undo step";
    EXPECT_EQ(prompt->GetMessageLabel()->text(), ZResourceManager::GetString(12945))
        << "the run's end is shown";
    if (qEnvironmentVariableIsSet("VELMARIN_SCREENSHOT_DIR"))
        Window()->grab().save(QDir(qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR"))
                                  .filePath(QStringLiteral("road-tracked.png")));

    // Every frame's position, converted by the scale from the origin (y upwards), within a pixel and the
    // half screen pixel to which a drag places the selection.
    const double screenPixel = 1.0 / (overlay->sceneTransform().m11() * PageView()->transform().m11());
    const double within = scale * (1.0 + 0.5 * screenPixel);
    ZDepositoryDataStorage* xs = track->GetStorage(ZSinglePointTracker::XPosition);
    ZDepositoryDataStorage* ys = track->GetStorage(ZSinglePointTracker::YPosition);
    ASSERT_TRUE(xs && ys);
    ASSERT_EQ(int(xs->GetCount()), Disc::Frames);
    ASSERT_EQ(int(ys->GetCount()), Disc::Frames);
    for (int frame = 0; frame < Disc::Frames; ++frame) {
        double x = 0;
        double y = 0;
        xs->GetValueAt(unsigned(frame), x);
        ys->GetValueAt(unsigned(frame), y);
        const QPointF truth = Disc::Centre(frame);
        EXPECT_NEAR(x, (truth.x() - origin.x()) * scale, within) << "frame " << frame;
        EXPECT_NEAR(y, (origin.y() - truth.y()) * scale, within) << "frame " << frame;
    }
    const int trackedSteps = ZUndoStack::Instance()->ActiveIndex();

    // A graph from the palette on the same page, the track's y position chosen on its vertical axis
    // against time, and its Curve Fit button's Quadratic ticked: twice the fitted A is the fall's g.
    WorkbookItem* graphItem = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    ASSERT_NE(graphItem, nullptr) << "the palette made no graph";
    auto* graph = qobject_cast<VNLineGraph*>(graphItem->GetContentWidget());
    ASSERT_NE(graph, nullptr);
    VNPlotArea* plotArea = graph->GetPlotAreas().value(0);
    ASSERT_NE(plotArea, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(plotArea->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    // The menu lists the quantities of every tracked object of the movie by their symbols; the track's
    // y is the entry that stands for its y store.
    const QString yStore = ys->GetMeasurementId().toString();
    ChooseFromTheMenuWhere(
        vertical->GetDataSelector(),
        [yStore](const QAction& action) { return action.data().toString() == yStore; },
        QStringLiteral("the track's y"));
    // By the track's symbol, as its table column and the legend name it.
    EXPECT_EQ(vertical->GetSelectorText(), QStringLiteral("y (m)"));
    auto* horizontal = qobject_cast<VNLinearAxis*>(plotArea->GetIndependentAxis());
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(horizontal->GetSelectorText(), QStringLiteral("Time (s)"));
    ASSERT_EQ(plotArea->GetRenderSet(0)->GetRenderers().size(), 1);
    ZTwoDimensionDataRender* heights = plotArea->GetRenderSet(0)->GetRenderers().first();
    // The graph's bundle aligns its columns on the test clock's timer.
    ZData::IDataBundle2D* plotted = heights->GetBundle();
    ASSERT_NE(plotted, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [this, plotted] {
            mClock->AdvanceMs(10);
            return plotted->GetNumberOfRows() == Disc::Frames;
        },
        10000))
        << "the graph holds " << plotted->GetNumberOfRows() << " rows";
    ASSERT_NO_FATAL_FAILURE(TickCurveFitOnTheToolBar(*graphItem, QStringLiteral("Quadratic")));
    ASSERT_EQ(heights->GetCurveFitItems().size(), 1) << "the tick made no fit";
    ZCurveFitDisplayItem* fit = heights->GetCurveFitItems().first();
    EXPECT_EQ(fit->GetFitName(), QStringLiteral("Quadratic"));
    // The fit runs on its worker; its results come back through the main thread's queue.
    ASSERT_TRUE(QTest::qWaitFor(
        [this, fit] {
            mClock->AdvanceMs(10);
            return !fit->IsFitRunning() && fit->AreResultsValid();
        },
        10000))
        << "the fit did not end: " << qPrintable(fit->GetStatusName());
    EXPECT_TRUE(fit->IsFitSuccessful()) << qPrintable(fit->GetStatusName());
    ASSERT_EQ(fit->GetParameterAbbreviation(0), QStringLiteral("A"));
    const double a = fit->GetParameterResult(0);
    // The fall's g in the person's scale.
    const double gravity = Disc::Gravity * Disc::PixelsPerMetre * scale;
    EXPECT_NEAR(2 * a, gravity, 0.02 * gravity)
        << "A " << a << " B " << fit->GetParameterResult(1) << " C " << fit->GetParameterResult(2);

    // A table from the palette: the header of its value column offers the track's x ("Select
    // Parameter" lists the movie's tracked quantities), and the column lists it frame by frame.
    WorkbookItem* tableItem = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = tableItem ? qobject_cast<VNDataTable*>(tableItem->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr) << "the palette made no table";
    ASSERT_NE(table->GetHeaderTable(), nullptr);
    const QString xStore = xs->GetMeasurementId().toString();
    const int valueColumn = 1;
    ZDataSelectorGraphicsItem* column = table->GetHeaderTable()->GetMeasurementSelector(valueColumn);
    ChooseFromTheMenuWhere(
        column, [xStore](const QAction& action) { return action.data().toString() == xStore; },
        QStringLiteral("the track's x"));
    ASSERT_NE(column->GetDataBundle(), nullptr);
    EXPECT_EQ(
        column->GetDataBundle()->GetInputToken(column->GetInputIndex()).GetEUID(), xs->GetMeasurementId())
        << "the column did not take the track's x";
    if (qEnvironmentVariableIsSet("VELMARIN_SCREENSHOT_DIR"))
        Window()->grab().save(
            QDir(qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR")).filePath(QStringLiteral("road-table.png")));
    ZDataContentTable* cells = table->GetContentTable();
    ASSERT_NE(cells, nullptr);
    const bool listed = QTest::qWaitFor(
        [this, cells] {
            mClock->AdvanceMs(10);
            return !cells->GetCellText(Disc::Frames - 1, valueColumn).isEmpty();
        },
        5000);
    ASSERT_TRUE(listed) << "the table lists no position of the track";
    for (int frame = 0; frame < Disc::Frames; frame += 7) {
        double x = 0;
        xs->GetValueAt(unsigned(frame), x);
        // The cells show two decimals.
        EXPECT_NEAR(cells->GetCellText(frame, valueColumn).toDouble(), x, 0.0051) << "frame " << frame;
    }
    const int tableSteps = ZUndoStack::Instance()->ActiveIndex();
    ASSERT_GT(tableSteps, trackedSteps);

    // The graph's steps undone, the main window's Undo takes the whole run away.
    for (int step = 0; step < 10 && ZUndoStack::Instance()->ActiveIndex() > trackedSteps; ++step)
        UndoByTheKeyboard();
    ASSERT_EQ(ZUndoStack::Instance()->ActiveIndex(), trackedSteps);
    QAction* undo = Action("mActionUndo");
    ASSERT_NE(undo, nullptr);
    ChooseMenuEntry(*Window(), undo);
    EXPECT_FALSE(track->HasTrackPoints());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), stepsBefore);
}

// A click on a display that another took the selection from selects it again and marks nothing; the
// clicks after it mark a point each.
TEST_F(VideoAnalysisRoadTest, TheClickThatSelectsADisplayMarksNothingAndTheNextMarkAPointEach)
{
    namespace Disc = FallingDiscMovie;
    WorkbookItem* item = nullptr;
    OrvikVideo::VNVideoAnalysis* display = nullptr;
    ZVideoOverlay* overlay = OpenTheDiscMovie(item, display);
    ASSERT_NE(overlay, nullptr);
    ClickToolBar(*item, QStringLiteral("CreateTrackedObject"));
    auto* track = dynamic_cast<ZSinglePointTracker*>(overlay->GetActiveTrackedObject());
    ASSERT_NE(track, nullptr) << "no active tracked object";
    // A click on the display beside the picture gives it the focus; a table from the palette takes it.
    const QRectF whole = display->sceneBoundingRect();
    const QRectF picture = overlay->mapRectToScene(QRectF(QPointF(0, 0), QSizeF(Disc::Width, Disc::Height)));
    ASSERT_GT(picture.left() - whole.left(), 4.0) << "the display shows no margin beside the picture";
    ClickOnPage(QPointF((whole.left() + picture.left()) / 2, whole.center().y()));
    ASSERT_TRUE(display->hasFocus()) << "a click on the display did not focus it";
    ASSERT_NE(DisplayFromThePalette(DisplayClassNames::DataTableClass), nullptr);
    ASSERT_FALSE(display->hasFocus()) << "the new table did not take the focus";
    ASSERT_FALSE(item->isSelected()) << "the new table did not take the selection";
    ASSERT_FALSE(track->HasTrackPoints());
    const int steps = ZUndoStack::Instance()->ActiveIndex();

    ClickOnPage(OnPicture(*overlay, Disc::Centre(0)));
    EXPECT_TRUE(item->isSelected()) << "the click did not select the display";
    ZDepositoryDataStorage* xs = track->GetStorage(ZSinglePointTracker::XPosition);
    ASSERT_NE(xs, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(xs->GetCount(), 0u) << "the click that selected the display marked a point";
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps);
    ClickOnPage(OnPicture(*overlay, Disc::Centre(0)));
    EXPECT_TRUE(QTest::qWaitFor([xs] { return xs->GetCount() == 1; }, 2000))
        << "the click on the selected display marked " << xs->GetCount() << " points";
    ClickOnPage(OnPicture(*overlay, Disc::Centre(1)));
    EXPECT_TRUE(QTest::qWaitFor([xs] { return xs->GetCount() == 2; }, 2000))
        << "two clicks marked " << xs->GetCount() << " points";
}

// A track marked by clicks, dragged from Experiment Data onto a table: its measurement's row or its
// run's row, the table lists the marked positions.
TEST_F(VideoAnalysisRoadTest, ATrackDraggedFromExperimentDataOntoATableFillsItsColumn)
{
    namespace Disc = FallingDiscMovie;
    WorkbookItem* item = nullptr;
    OrvikVideo::VNVideoAnalysis* display = nullptr;
    ZVideoOverlay* overlay = OpenTheDiscMovie(item, display);
    ASSERT_NE(overlay, nullptr);
    ClickToolBar(*item, QStringLiteral("CreateTrackedObject"));
    auto* track = dynamic_cast<ZSinglePointTracker*>(overlay->GetActiveTrackedObject());
    ASSERT_NE(track, nullptr) << "no active tracked object";
    ZDepositoryDataStorage* xs = track->GetStorage(ZSinglePointTracker::XPosition);
    ZDepositoryDataStorage* ys = track->GetStorage(ZSinglePointTracker::YPosition);
    ASSERT_TRUE(xs && ys);
    // Each click marks the frame shown and steps to the next.
    const int marked = 8;
    for (int frame = 0; frame < marked; ++frame) {
        ClickOnPage(OnPicture(*overlay, Disc::Centre(frame)));
        ASSERT_TRUE(QTest::qWaitFor([xs, frame] { return int(xs->GetCount()) == frame + 1; }, 2000))
            << "click " << frame << " left " << xs->GetCount() << " points";
    }
    const auto valuesOf = [](ZDepositoryDataStorage* store) {
        QVector<double> values;
        for (int point = 0; point < marked; ++point) {
            double value = 0;
            store->GetValueAt(unsigned(point), value);
            values << value;
        }
        return values;
    };

    // Experiment Data from the tool palette, on its video analysis tab.
    PageToolPalette* palette = CurrentPage()->GetToolPalette();
    ASSERT_NE(palette, nullptr);
    QAbstractButton* dataButton = palette->GetButton(palette->PositionOfToolIndex(ExperimentDataToolIndex));
    ASSERT_NE(dataButton, nullptr);
    QTest::mouseClick(dataButton, Qt::LeftButton);
    ExperimentDataView* view = PageToolManager::Instance()->GetExperimentDataView();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 5000))
        << "Experiment Data did not open";
    auto* tree = view->findChild<ExperimentDataVideoAnalysis*>();
    ASSERT_NE(tree, nullptr);
    auto* tabs = view->findChild<ExperimentDataTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // The tabs stand in the order of their pages.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
        tabs->tabBar()->tabRect(VideoAnalysisTabIndex).center());
    ASSERT_TRUE(QTest::qWaitFor([tree] { return tree->isVisible(); }, 5000)) << "the video tab is not shown";
    const auto rowOf = [tree](ZDepositoryDataStorage* store) {
        return tree->GetSourceRow(ZDataRepository::Instance()->GetDataSource(store->GetMeasurementId()));
    };
    ASSERT_TRUE(rowOf(xs) && rowOf(ys)) << "Experiment Data lists no rows of the track's x and y";
    ASSERT_GT(rowOf(xs)->childCount(), 0) << "the track's x lists no run";
    auto* xMeasurement = dynamic_cast<ZData::IDataMeasurement*>(
        ZDataRepository::Instance()->GetDataSource(xs->GetMeasurementId()));
    ASSERT_NE(xMeasurement, nullptr);
    const QUuid trackRun = xMeasurement->GetLastDataSetId(xMeasurement->GetDataGroup());
    ASSERT_FALSE(trackRun.isNull());

    // One table: the drops fill its two empty columns, then each adds a column of its own.
    WorkbookItem* tableItem = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = tableItem ? qobject_cast<VNDataTable*>(tableItem->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr) << "the palette made no table";
    ZDataContentTable* cells = table->GetContentTable();
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->GetColumnCount(), 2);
    const struct
    {
        const char* mWhat;
        QTreeWidgetItem* mRow;
        ZDepositoryDataStorage* mStore;
    } cases[] = { { "x into the first empty column", rowOf(xs), xs }, { "y into the second", rowOf(ys), ys },
        { "x's run as a new column", rowOf(xs)->child(0), xs }, { "y as a new column", rowOf(ys), ys } };
    for (int drop = 0; drop < int(std::size(cases)); ++drop) {
        const auto& c = cases[drop];
        SCOPED_TRACE(c.mWhat);
        // The row's drag goes over the table's cells and is let go there.
        QGraphicsView* page = PageView();
        const QPoint over = page->mapFromScene(cells->sceneBoundingRect().center());
        QWidget* viewport = page->viewport();
        mAsker->PlayDrag(QStringLiteral("QDrag"), [viewport, over](QDrag& drag) {
            QDragEnterEvent enter(over, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &enter);
            QDragMoveEvent move(over, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            QDropEvent drop(over, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &drop);
            return drop.isAccepted() ? Qt::CopyAction : Qt::IgnoreAction;
        });
        const int drags = mAsker->RequestsOf(QStringLiteral("QDrag")).size();
        // The row pressed and pulled past the drag distance, as a person starts its drag.
        ASSERT_NO_FATAL_FAILURE(PullRow(*tree, *c.mRow));
        ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("QDrag")).size(), drags + 1) << "the row started no drag";

        // Every column dropped so far shows the track's quantity in the track's run.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(10);
                return cells->GetColumnCount() == std::max(2, drop + 1);
            },
            5000))
            << "the table has " << cells->GetColumnCount() << " columns";
        for (int column = 0; column <= drop; ++column) {
            const ZTableSupport::CellInfo info = cells->GetColumnInfo(column);
            ASSERT_TRUE(info.source) << "column " << column;
            const ZDataToken shown = info.source->GetInputToken(info.inputIndex);
            EXPECT_EQ(shown.GetEUID(), cases[column].mStore->GetMeasurementId()) << "column " << column;
            EXPECT_EQ(shown.GetDataSetID(), trackRun)
                << "column " << column << " is bound to no run of the track";
        }
        // Each of them lists the track's points, row by row.
        const bool listed = QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(10);
                for (int column = 0; column <= drop; ++column) {
                    if (cells->GetCellText(marked - 1, column).isEmpty())
                        return false;
                }
                return true;
            },
            5000);
        for (int column = 0; column <= drop; ++column) {
            const QVector<double> values = valuesOf(cases[column].mStore);
            for (int point = 0; point < marked; ++point)
                EXPECT_NEAR(cells->GetCellText(point, column).toDouble(), values[point], 0.0051)
                    << "column " << column << " point " << point << " reads \""
                    << qPrintable(cells->GetCellText(point, column)) << "\"";
            EXPECT_TRUE(cells->GetCellText(marked, column).isEmpty())
                << "column " << column << " has a row past the marked points";
        }
        ASSERT_TRUE(listed) << "the table lists not every column of the track";
    }
}

// Two objects tracked in one movie: a table column's menu offers each object's quantities in a
// submenu named as Experiment Data names the object, so that the two can be told apart.
TEST_F(VideoAnalysisRoadTest, ATablesMenuNamesEachTrackedObjectAsExperimentDataDoes)
{
    namespace Disc = FallingDiscMovie;
    WorkbookItem* item = nullptr;
    OrvikVideo::VNVideoAnalysis* display = nullptr;
    ZVideoOverlay* overlay = OpenTheDiscMovie(item, display);
    ASSERT_NE(overlay, nullptr);
    QList<ZDepositoryDataStorage*> ys;
    for (int object = 0; object < 2; ++object) {
        ClickToolBar(*item, QStringLiteral("CreateTrackedObject"));
        auto* track = dynamic_cast<ZSinglePointTracker*>(overlay->GetActiveTrackedObject());
        ASSERT_NE(track, nullptr) << "no active tracked object";
        ZDepositoryDataStorage* y = track->GetStorage(ZSinglePointTracker::YPosition);
        ASSERT_NE(y, nullptr);
        ASSERT_FALSE(ys.contains(y)) << "the second tracked object is the first";
        ys << y;
        // A point of the object, a little apart from the other's.
        ClickOnPage(OnPicture(*overlay, Disc::Centre(0) + QPointF(20.0 * object, 0)));
        ASSERT_TRUE(QTest::qWaitFor([y] { return y->GetCount() >= 1; }, 2000)) << "object " << object;
    }

    // Experiment Data's video tab names the objects' rows.
    PageToolPalette* palette = CurrentPage()->GetToolPalette();
    ASSERT_NE(palette, nullptr);
    QTest::mouseClick(
        palette->GetButton(palette->PositionOfToolIndex(ExperimentDataToolIndex)), Qt::LeftButton);
    ExperimentDataView* view = PageToolManager::Instance()->GetExperimentDataView();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 5000));
    auto* tree = view->findChild<ExperimentDataVideoAnalysis*>();
    ASSERT_NE(tree, nullptr);
    QStringList objectNames;
    for (ZDepositoryDataStorage* y : ys) {
        QTreeWidgetItem* row
            = tree->GetSourceRow(ZDataRepository::Instance()->GetDataSource(y->GetMeasurementId()));
        ASSERT_TRUE(row && row->parent()) << "Experiment Data lists no row of an object's y";
        objectNames << row->parent()->text(0);
    }
    ASSERT_NE(objectNames[0], objectNames[1]);

    WorkbookItem* tableItem = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = tableItem ? qobject_cast<VNDataTable*>(tableItem->GetContentWidget()) : nullptr;
    ASSERT_TRUE(table && table->GetHeaderTable());
    ZDataSelectorGraphicsItem* column = table->GetHeaderTable()->GetMeasurementSelector(1);
    // The menu that holds an entry, as a person sees it above the entry.
    const auto menuOf = [](const QAction& action) {
        for (QWidget* widget : action.associatedWidgets()) {
            if (auto* menu = qobject_cast<QMenu*>(widget))
                return QString(menu->title()).remove(QLatin1Char('&'));
        }
        return QString();
    };
    auto titles = std::make_shared<QMap<QString, QString>>();
    const QString secondY = ys[1]->GetMeasurementId().toString();
    const QString firstY = ys[0]->GetMeasurementId().toString();
    ChooseFromTheMenuWhere(
        column,
        [&, titles](const QAction& action) {
            const QString id = action.data().toString();
            if (id == firstY || id == secondY)
                titles->insert(id, menuOf(action));
            return id == secondY;
        },
        QStringLiteral("the second object's y"));
    EXPECT_EQ(titles->value(firstY), objectNames[0]);
    EXPECT_EQ(titles->value(secondY), objectNames[1]);
    ASSERT_NE(column->GetDataBundle(), nullptr);
    EXPECT_EQ(
        column->GetDataBundle()->GetInputToken(column->GetInputIndex()).GetEUID(), ys[1]->GetMeasurementId());
}
