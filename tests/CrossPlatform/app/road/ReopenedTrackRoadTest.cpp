// A falling disc tracked automatically in the video analysis display, saved and opened again, as a
// teacher comes back to it: its crosses are drawn where they were, the click that selects the display
// changes no point, and a point marked again is followed by the table and the graph alike, and by undo;
// the graph's axis names the track's y as its legend does, and the table its x.
#include "tests/CrossPlatform/app/road/RoadVideoAnalysisFixture.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNLinearAxis.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/movie/ZAutoTrackingDialog.h"
#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNDataLegend.h"
#include "CrossPlatform/tables/VNDataLegendHeader.h"
#include "CrossPlatform/tables/VNDataTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCalibration.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCirclePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObjectMarker.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"

#include <QGraphicsProxyWidget>
#include <QPushButton>

#include <cmath>

namespace {

namespace Disc = FallingDiscMovie;
using OrvikVideo::VNVideoAnalysis;

class ReopenedTrackRoadTest : public RoadVideoAnalysisFixture
{
protected:
    // The disc followed by the automatic tracking tool from the first frame to the last: its
    // selection dragged onto the disc and drawn in around it, then Start pressed.
    void TrackTheDiscAutomatically(WorkbookItem& item, ZVideoOverlay& overlay)
    {
        ClickToolBar(item, QStringLiteral("AutotrackerVisible"));
        auto* tool = dynamic_cast<ZAutoTrackingTool*>(
            overlay.GetSingleInstanceTool(OverlayObjectType::AutotrackingTool));
        ASSERT_NE(tool, nullptr);
        auto* prompt = dynamic_cast<ZAutoTrackingDialog*>(tool->GetDialog());
        ASSERT_NE(prompt, nullptr);
        mClock->AdvanceMs(ZFloatingPromptGraphicsItem::SlideInMs + 50);
        DragOnPage(tool->GetEllipseItem()->sceneBoundingRect().center(), OnPicture(overlay, Disc::Centre(0)));
        QList<ZDragHandle*> corners;
        for (QGraphicsItem* child : tool->childItems())
            if (auto* handle = dynamic_cast<ZDragHandle*>(child))
                corners.append(handle);
        ASSERT_EQ(corners.size(), 8) << "the selection shows no handles";
        const QRectF around(
            Disc::Centre(0) - QPointF(Disc::SelectionSize().width(), Disc::SelectionSize().height()) / 2,
            Disc::SelectionSize());
        DragOnPage(corners[3]->sceneBoundingRect().center(), OnPicture(overlay, around.topLeft()));
        DragOnPage(corners[2]->sceneBoundingRect().center(), OnPicture(overlay, around.bottomRight()));
        const int stepsBefore = ZUndoStack::Instance()->ActiveIndex();
        QPushButton* start = prompt->GetAcceptButton();
        ASSERT_TRUE(QTest::qWaitFor([start] { return start->isEnabled(); }, 5000)) << "Start stays disabled";
        ClickOnPage(start->graphicsProxyWidget()->sceneBoundingRect().center());
        ASSERT_TRUE(QTest::qWaitFor(
            [this, tool, stepsBefore] {
                mClock->AdvanceMs(10);
                return ZUndoStack::Instance()->ActiveIndex() > stepsBefore && !tool->IsRunning();
            },
            30000))
            << "the automatic tracking did not end";
    }
    // The video analysis display of the current page and its overlay, or null.
    ZVideoOverlay* ShownAnalysis(WorkbookItem*& item, VNVideoAnalysis*& display) const
    {
        item = nullptr;
        display = nullptr;
        for (WorkbookItem* shown : CurrentPage()->GetContentScene()->GetItems()) {
            if (auto* analysis = qobject_cast<VNVideoAnalysis*>(shown->GetContentWidget())) {
                item = shown;
                display = analysis;
            }
        }
        return display ? dynamic_cast<ZVideoOverlay*>(display->FindAnalysisOverlay(display->CurrentVideoId()))
                       : nullptr;
    }
    static QVector<QPointF> TrackedPoints(ZSinglePointTracker& track)
    {
        ZDepositoryDataStorage* xs = track.GetStorage(ZSinglePointTracker::XPosition);
        ZDepositoryDataStorage* ys = track.GetStorage(ZSinglePointTracker::YPosition);
        QVector<QPointF> points;
        for (unsigned i = 0; xs && ys && i < xs->GetCount() && i < ys->GetCount(); ++i) {
            double x = 0;
            double y = 0;
            xs->GetValueAt(i, x);
            ys->GetValueAt(i, y);
            points.append(QPointF(x, y));
        }
        return points;
    }
    // The display of a class on the current page, or null.
    WorkbookItem* ItemOf(const QString& className) const
    {
        for (WorkbookItem* shown : CurrentPage()->GetContentScene()->GetItems()) {
            if (shown->GetContentClassName() == className)
                return shown;
        }
        return nullptr;
    }
    // The graph's points of its only curve, once its bundle holds the rows asked for.
    QVector<QPointF> GraphPoints(VNLineGraph& graph, int rows)
    {
        QVector<QPointF> points;
        ZRenderSet* set
            = graph.GetPlotAreas().value(0) ? graph.GetPlotAreas().value(0)->GetRenderSet(0) : nullptr;
        ZTwoDimensionDataRender* curve
            = set && !set->GetRenderers().isEmpty() ? set->GetRenderers().first() : nullptr;
        ZData::IDataBundle2D* bundle = curve ? curve->GetBundle() : nullptr;
        if (!bundle)
            return points;
        (void)QTest::qWaitFor(
            [this, bundle, rows] {
                mClock->AdvanceMs(10);
                return bundle->GetNumberOfRows() == rows;
            },
            2000);
        for (int row = 0; row < bundle->GetNumberOfRows(); ++row) {
            ZDataValue x;
            ZDataValue y;
            bundle->GetRawDataAtIndex2D(row, x, y);
            points.append(QPointF(x.GetValue(), y.GetValue()));
        }
        return points;
    }
    // Whether the page shows the graph's curve in its colour where the point (time, y) maps, once the
    // program's clock has let the graph redraw; drawn tells which is waited for.
    bool CurveShownAt(VNLineGraph& graph, const QPointF& point, bool drawn)
    {
        VNPlotArea* plotArea = graph.GetPlotAreas().value(0);
        ZRenderSet* set = plotArea ? plotArea->GetRenderSet(0) : nullptr;
        if (!set || set->GetRenderers().isEmpty())
            return false;
        const QColor trace = set->GetRenderers().first()->GetBasicProperties().GetRenderColor();
        ZLinearAxis* horizontal = plotArea->GetIndependentAxis();
        ZLinearAxis* vertical = plotArea->GetLeftAxes().value(0);
        if (!horizontal || !vertical)
            return false;
        return QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                QCoreApplication::processEvents();
                const QPoint at(int(horizontal->mapToScene(horizontal->ValueToPixel(point.x()), 0).x()),
                    int(vertical->mapToScene(0, vertical->ValueToPixel(point.y())).y()));
                return TraceNear(PagePicture(), at, trace) == drawn;
            },
            3000);
    }
    // The number a table cell shows, NaN for an empty cell.
    static double CellNumber(VNDataTable& table, int row, int column)
    {
        bool ok = false;
        const double value = QLocale().toDouble(table.GetContentTable()->GetCellText(row, column), &ok);
        return ok ? value : std::nan("");
    }
    // The pixels of the window picture inside a marker's box that have the marker's outline colour.
    int MarkerPixels(const QImage& picture, const ZTrackObjectMarker& marker) const
    {
        const QRectF box = marker.sceneBoundingRect();
        const QPoint topLeft
            = PageView()->viewport()->mapTo(Window(), PageView()->mapFromScene(box.topLeft()));
        const QPoint bottomRight
            = PageView()->viewport()->mapTo(Window(), PageView()->mapFromScene(box.bottomRight()));
        const QColor colour = marker.GetOutlineColor();
        int count = 0;
        for (int y = topLeft.y(); y <= bottomRight.y(); ++y) {
            for (int x = topLeft.x(); x <= bottomRight.x(); ++x) {
                const QColor seen = picture.pixelColor(x, y);
                count += std::abs(seen.red() - colour.red()) < 40
                    && std::abs(seen.green() - colour.green()) < 40
                    && std::abs(seen.blue() - colour.blue()) < 40;
            }
        }
        return count;
    }
    // The graph and the table of the current page, as the reopened experiment made them.
    bool ReopenedGraphAndTable(VNLineGraph*& graph, VNDataTable*& table) const
    {
        WorkbookItem* graphItem = ItemOf(DisplayClassNames::LineGraphClass);
        graph = graphItem ? qobject_cast<VNLineGraph*>(graphItem->GetContentWidget()) : nullptr;
        WorkbookItem* tableItem = ItemOf(DisplayClassNames::DataTableClass);
        table = tableItem ? qobject_cast<VNDataTable*>(tableItem->GetContentWidget()) : nullptr;
        return graph && table;
    }
    // The track's y is named alike by the graph's axis and its legend, and its x by the table's column:
    // by the symbols the legend shows, with the calibration's metres.
    void ExpectOneNameForTheTrack(VNLineGraph& graph, VNDataTable& table, const char* when)
    {
        SCOPED_TRACE(when);
        VNPlotArea* plotArea = graph.GetPlotAreas().value(0);
        ASSERT_NE(plotArea, nullptr);
        auto* vertical = qobject_cast<VNLinearAxis*>(plotArea->GetLeftAxes().value(0));
        VNDataLegend* legend = plotArea->GetLegend();
        ASSERT_TRUE(vertical && legend);
        QStringList legendNames;
        for (int column = 0; column < legend->GetColumnCount(); ++column) {
            const QString name = legend->GetHeader()->GetCellText(0, column);
            if (!name.isEmpty())
                legendNames << name;
        }
        EXPECT_EQ(legendNames, QStringList { QStringLiteral("y") });
        EXPECT_EQ(vertical->GetDataSelector()->GetText(), QStringLiteral("y (m)"))
            << "the axis names the track's y otherwise than its legend";
        EXPECT_EQ(table.GetHeaderTable()->GetMeasurementSelector(1)->GetText(), QStringLiteral("x (m)"));
    }
    // The disc tracked automatically, a graph of its y and a table of its x beside the movie, then
    // File > Save As, File > New and File > Open of the saved experiment: the reopened displays.
    struct Reopened
    {
        WorkbookItem* mItem = nullptr;
        VNVideoAnalysis* mDisplay = nullptr;
        ZVideoOverlay* mOverlay = nullptr;
        ZSinglePointTracker* mTrack = nullptr;
        QVector<QPointF> mTracked;
        // The crosses drawn before the save and after the open.
        int mDrawnBefore = 0;
        int mDrawn = 0;
    };
    void TrackSaveAndReopen(Reopened& reopened)
    {
        Window()->resize(1400, 900);
        Window()->show();
        WorkbookItem*& item = reopened.mItem;
        VNVideoAnalysis*& display = reopened.mDisplay;
        ZVideoOverlay*& overlay = reopened.mOverlay;
        overlay = OpenTheDiscMovie(item, display);
        ASSERT_NE(overlay, nullptr);
        ClickToolBar(*item, QStringLiteral("CreateTrackedObject"));
        ZSinglePointTracker*& track = reopened.mTrack;
        track = dynamic_cast<ZSinglePointTracker*>(overlay->GetActiveTrackedObject());
        ASSERT_NE(track, nullptr) << "no active tracked object";
        ASSERT_NO_FATAL_FAILURE(TrackTheDiscAutomatically(*item, *overlay));
        QVector<QPointF>& tracked = reopened.mTracked;
        tracked = TrackedPoints(*track);
        ASSERT_EQ(tracked.size(), Disc::Frames);

        // A graph of the track's y and a table of its x beside the movie.
        WorkbookItem* graphItem = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
        auto* graph = graphItem ? qobject_cast<VNLineGraph*>(graphItem->GetContentWidget()) : nullptr;
        ASSERT_NE(graph, nullptr);
        auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
        ASSERT_NE(vertical, nullptr);
        const QString yStore
            = track->GetStorage(ZSinglePointTracker::YPosition)->GetMeasurementId().toString();
        ChooseFromTheMenuWhere(
            vertical->GetDataSelector(),
            [yStore](const QAction& action) { return action.data().toString() == yStore; },
            QStringLiteral("the track's y"));
        WorkbookItem* tableItem = DisplayFromThePalette(DisplayClassNames::DataTableClass);
        auto* table = tableItem ? qobject_cast<VNDataTable*>(tableItem->GetContentWidget()) : nullptr;
        ASSERT_NE(table, nullptr);
        const QString xStore
            = track->GetStorage(ZSinglePointTracker::XPosition)->GetMeasurementId().toString();
        ChooseFromTheMenuWhere(
            table->GetHeaderTable()->GetMeasurementSelector(1),
            [xStore](const QAction& action) { return action.data().toString() == xStore; },
            QStringLiteral("the track's x"));
        ASSERT_EQ(GraphPoints(*graph, Disc::Frames).size(), Disc::Frames);
        ASSERT_NO_FATAL_FAILURE(ExpectOneNameForTheTrack(*graph, *table, "chosen"));
        int& drawnBefore = reopened.mDrawnBefore;
        drawnBefore = 0;
        const QImage before = Window()->grab().toImage();
        for (int shown = 0; shown < Disc::Frames; ++shown) {
            const ZTrackObjectMarker* marker = track->GetMarker(shown / Disc::Rate);
            drawnBefore += marker && marker->isVisible() && MarkerPixels(before, *marker) > 0;
        }
        // The tracking tool's prompt covers part of the path until the experiment is opened again.
        ASSERT_GT(drawnBefore, Disc::Frames / 4) << "the track's crosses are not drawn before the save";

        const QString saved = mFolder.filePath(QStringLiteral("Disc.vlm"));
        SaveAsThroughTheFileMenu(saved);
        ASSERT_TRUE(QFile::exists(saved));
        NewThroughTheFileMenu();
        OpenThroughTheFileMenu(saved);
        ASSERT_TRUE(Window()->windowTitle().startsWith(QStringLiteral("Disc.vlm")))
            << qPrintable(Window()->windowTitle());
        overlay = ShownAnalysis(item, display);
        ASSERT_NE(overlay, nullptr) << "the reopened page shows no analysis";
        track = dynamic_cast<ZSinglePointTracker*>(overlay->GetActiveTrackedObject());
        ASSERT_NE(track, nullptr) << "the track did not come back";
        ASSERT_EQ(TrackedPoints(*track), tracked);
        QCoreApplication::processEvents();
        const QImage picture = Window()->grab().toImage();
        for (int frame = 0; frame < Disc::Frames; ++frame) {
            const ZTrackObjectMarker* marker = track->GetMarker(frame / Disc::Rate);
            reopened.mDrawn += marker && marker->isVisible() && MarkerPixels(picture, *marker) > 0;
        }
    }
};

TEST_F(ReopenedTrackRoadTest,
    AReopenedAutomaticTrackDrawsItsCrossesTheSelectingClickMarksNothingAndAMarkedPointIsFollowed)
{
    Reopened reopened;
    ASSERT_NO_FATAL_FAILURE(TrackSaveAndReopen(reopened));
    WorkbookItem* item = reopened.mItem;
    ZVideoOverlay* overlay = reopened.mOverlay;
    ZSinglePointTracker* track = reopened.mTrack;
    const QVector<QPointF>& tracked = reopened.mTracked;
    SaveScreenshot(QStringLiteral("road-reopened-track"));
    RecordProperty("crosses_drawn_before_the_save", reopened.mDrawnBefore);
    RecordProperty("crosses_drawn_reopened", reopened.mDrawn);
    // Nothing covers the path once the experiment is opened again: every cross is drawn, or all but one
    // that the picture's edge may cut.
    EXPECT_GE(reopened.mDrawn, Disc::Frames - 1)
        << "the reopened track draws " << reopened.mDrawn << " of its " << Disc::Frames << " crosses";
    EXPECT_GE(reopened.mDrawn, reopened.mDrawnBefore);

    // A click on the display, away from the disc, selects it and marks nothing.
    ASSERT_FALSE(item->isSelected());
    const int steps = ZUndoStack::Instance()->ActiveIndex();
    ClickOnPage(OnPicture(*overlay, QPointF(Disc::Width - 40, 40)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(item->isSelected()) << "the click did not select the display";
    EXPECT_EQ(TrackedPoints(*track), tracked) << "the click that selected the display changed a point";
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps);

    // The display selected, a click on the picture marks the first frame's point again: the track,
    // the table and the graph all hold the new point; Ctrl+Z gives all three the old one back.
    VNLineGraph* graph = nullptr;
    VNDataTable* table = nullptr;
    ASSERT_TRUE(ReopenedGraphAndTable(graph, table)) << "the graph or the table did not come back";
    // The tool bar's first-frame button: the point of the first frame is marked again.
    ASSERT_NO_FATAL_FAILURE(ClickToolBar(*item, QStringLiteral("FirstFrameProperty")));
    ASSERT_TRUE(QTest::qWaitFor([overlay] { return overlay->GetCurrentFrame().mTime == 0.0; }, 5000))
        << "the movie did not go back to its first frame";
    const double now = overlay->GetCurrentFrame().mTime;
    const int frame = int(std::lround(now * Disc::Rate));
    ASSERT_TRUE(frame >= 0 && frame < Disc::Frames) << "the movie shows the frame at " << now << " s";
    const QVector<QPointF> graphBefore = GraphPoints(*graph, Disc::Frames);
    ASSERT_EQ(graphBefore.size(), Disc::Frames);
    EXPECT_EQ(graphBefore[frame].y(), tracked[frame].y());
    ClickOnPage(OnPicture(*overlay, Disc::Centre(frame) + QPointF(60, 80)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return TrackedPoints(*track).value(frame) != tracked[frame]; }, 2000))
        << "the click on the selected display marked no point";
    const QPointF marked = TrackedPoints(*track).value(frame);
    EXPECT_EQ(TrackedPoints(*track).size(), Disc::Frames)
        << "the click added a point instead of replacing one";
    // The table shows its column's decimals.
    EXPECT_NEAR(CellNumber(*table, frame, 1), marked.x(), 0.006) << "the table does not follow the point";
    EXPECT_EQ(GraphPoints(*graph, Disc::Frames).value(frame).y(), marked.y())
        << "the graph does not follow the point";
    UndoByTheKeyboard();
    // The old point comes back through the picture's coordinates, kept in single precision.
    const auto near = [](const QPointF& a, const QPointF& b) { return QLineF(a, b).length() < 1e-5; };
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return near(TrackedPoints(*track).value(frame), tracked[frame]); }, 2000))
        << "Ctrl+Z did not give the point back";
    const QPointF restored = TrackedPoints(*track).value(frame);
    EXPECT_NEAR(CellNumber(*table, frame, 1), restored.x(), 0.006) << "the table does not follow the undo";
    EXPECT_EQ(GraphPoints(*graph, Disc::Frames).value(frame).y(), restored.y())
        << "the graph does not follow the undo";
}

// As a teacher comes back to a tracked movie: two clicks on the reopened movie away from the disc, the
// first selecting the display, the second marking the shown frame's point again; Edit > Undo Mark
// Point takes the mark back from the movie, the table and the graph alike, and Edit > Redo gives it
// to all three again.
TEST_F(ReopenedTrackRoadTest, EveryDisplayFollowsTheUndoAndTheRedoOfAPointMarkedOnTheReopenedMovie)
{
    Reopened reopened;
    ASSERT_NO_FATAL_FAILURE(TrackSaveAndReopen(reopened));
    WorkbookItem* item = reopened.mItem;
    ZVideoOverlay* overlay = reopened.mOverlay;
    ZSinglePointTracker* track = reopened.mTrack;
    const QVector<QPointF>& tracked = reopened.mTracked;
    VNLineGraph* graph = nullptr;
    VNDataTable* table = nullptr;
    ASSERT_TRUE(ReopenedGraphAndTable(graph, table)) << "the graph or the table did not come back";
    ASSERT_NO_FATAL_FAILURE(ExpectOneNameForTheTrack(*graph, *table, "reopened"));
    const double now = overlay->GetCurrentFrame().mTime;
    const int frame = int(std::lround(now * Disc::Rate));
    ASSERT_TRUE(frame >= 0 && frame < Disc::Frames) << "the movie shows the frame at " << now << " s";
    ASSERT_EQ(GraphPoints(*graph, Disc::Frames).value(frame).y(), tracked[frame].y());

    // Low on the picture, where the disc is near the end of its flight.
    const QPointF away(Disc::Width - 40, Disc::Height - 40);
    ASSERT_GT(QLineF(away, Disc::Centre(frame)).length(), 100.0);
    ClickOnPage(OnPicture(*overlay, away));
    QCoreApplication::processEvents();
    ASSERT_TRUE(item->isSelected()) << "the first click did not select the display";
    ASSERT_EQ(TrackedPoints(*track), tracked) << "the click that selected the display changed a point";
    ClickOnPage(OnPicture(*overlay, away));
    ASSERT_TRUE(QTest::qWaitFor([&] { return TrackedPoints(*track).value(frame) != tracked[frame]; }, 2000))
        << "the second click marked no point";
    const QPointF marked = TrackedPoints(*track).value(frame);
    ASSERT_EQ(TrackedPoints(*track).size(), Disc::Frames)
        << "the click added a point instead of replacing one";
    EXPECT_NEAR(CellNumber(*table, frame, 1), marked.x(), 0.006) << "the table does not follow the mark";
    EXPECT_EQ(GraphPoints(*graph, Disc::Frames).value(frame).y(), marked.y())
        << "the graph does not follow the mark";
    const double time = frame / Disc::Rate;
    EXPECT_TRUE(CurveShownAt(*graph, QPointF(time, marked.y()), true)) << "the graph does not draw the mark";
    QAction* undo = Action("mActionUndo");
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Mark Point"));

    // The point comes back through the picture's coordinates, kept in single precision.
    const auto near = [](const QPointF& a, const QPointF& b) { return QLineF(a, b).length() < 1e-5; };
    const auto graphReads = [&](double y) {
        return QTest::qWaitFor(
            [&] {
                const QVector<QPointF> points = GraphPoints(*graph, Disc::Frames);
                return points.size() == Disc::Frames && std::fabs(points[frame].y() - y) < 1e-9;
            },
            2000);
    };
    ASSERT_TRUE(ChooseMenuEntry(*Window(), undo));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return near(TrackedPoints(*track).value(frame), tracked[frame]); }, 2000))
        << "Undo Mark Point did not give the point back";
    const QPointF restored = TrackedPoints(*track).value(frame);
    EXPECT_NEAR(CellNumber(*table, frame, 1), restored.x(), 0.006) << "the table does not follow the undo";
    EXPECT_TRUE(graphReads(restored.y())) << "the graph does not follow the undo: it reads "
                                          << GraphPoints(*graph, Disc::Frames).value(frame).y()
                                          << " at frame " << frame << " instead of " << restored.y();
    EXPECT_TRUE(CurveShownAt(*graph, QPointF(time, restored.y()), true))
        << "the graph does not draw the point given back";
    EXPECT_TRUE(CurveShownAt(*graph, QPointF(time, marked.y()), false)) << "the graph still draws the mark";
    SaveScreenshot(QStringLiteral("road-reopened-track-undone"));

    QAction* redo = Action("mActionRedo");
    ASSERT_NE(redo, nullptr);
    ASSERT_TRUE(ChooseMenuEntry(*Window(), redo));
    ASSERT_TRUE(QTest::qWaitFor([&] { return near(TrackedPoints(*track).value(frame), marked); }, 2000))
        << "Redo Mark Point did not mark the point again";
    EXPECT_NEAR(CellNumber(*table, frame, 1), marked.x(), 0.006) << "the table does not follow the redo";
    EXPECT_TRUE(graphReads(marked.y())) << "the graph does not follow the redo";
    EXPECT_TRUE(CurveShownAt(*graph, QPointF(time, marked.y()), true))
        << "the graph does not draw the redone mark";
}

// The disc's movie opened and the experiment saved before anything is tracked, then opened again: the
// automatic tracking follows the disc through the reopened movie, every frame where the disc was drawn,
// as the reopened analysis's axes and stick convert a place on the picture.
TEST_F(ReopenedTrackRoadTest, AMovieOpenedAgainIsTrackedAutomaticallyFrameByFrame)
{
    Window()->resize(1400, 900);
    Window()->show();
    WorkbookItem* item = nullptr;
    VNVideoAnalysis* display = nullptr;
    ASSERT_NE(OpenTheDiscMovie(item, display), nullptr);
    const QString saved = mFolder.filePath(QStringLiteral("Untracked.vlm"));
    SaveAsThroughTheFileMenu(saved);
    ASSERT_TRUE(QFile::exists(saved));
    NewThroughTheFileMenu();
    OpenThroughTheFileMenu(saved);
    ASSERT_TRUE(Window()->windowTitle().startsWith(QStringLiteral("Untracked.vlm")))
        << qPrintable(Window()->windowTitle());
    ZVideoOverlay* overlay = ShownAnalysis(item, display);
    ASSERT_NE(overlay, nullptr) << "the reopened page shows no analysis";
    // A click away from the disc selects the display; its tool bar makes a track and tracks it.
    ClickOnPage(OnPicture(*overlay, QPointF(Disc::Width - 40, 40)));
    QCoreApplication::processEvents();
    ASSERT_TRUE(item->isSelected()) << "the click did not select the display";
    ASSERT_NO_FATAL_FAILURE(ClickToolBar(*item, QStringLiteral("CreateTrackedObject")));
    auto* track = dynamic_cast<ZSinglePointTracker*>(overlay->GetActiveTrackedObject());
    ASSERT_NE(track, nullptr) << "no active tracked object";
    ASSERT_NO_FATAL_FAILURE(TrackTheDiscAutomatically(*item, *overlay));
    const QVector<QPointF> tracked = TrackedPoints(*track);
    ASSERT_EQ(tracked.size(), Disc::Frames);
    auto* axes = dynamic_cast<ZCoordinates*>(overlay->GetAxesTool());
    auto* stick = dynamic_cast<ZCalibration*>(overlay->GetCalibrationTool());
    ASSERT_TRUE(axes && stick);
    const QPointF origin = axes->GetOriginInOverlay();
    const double scale = stick->GetMetresPerPixel();
    ASSERT_GT(scale, 0.0);
    // Within a picture pixel and the half screen pixel to which a drag places the selection.
    const double screenPixel = 1.0 / (overlay->sceneTransform().m11() * PageView()->transform().m11());
    const double within = scale * (1.0 + 0.5 * screenPixel);
    for (int frame = 0; frame < Disc::Frames; ++frame) {
        const QPointF truth = Disc::Centre(frame);
        EXPECT_NEAR(tracked[frame].x(), (truth.x() - origin.x()) * scale, within) << "frame " << frame;
        EXPECT_NEAR(tracked[frame].y(), (origin.y() - truth.y()) * scale, within) << "frame " << frame;
    }
}

} // namespace
