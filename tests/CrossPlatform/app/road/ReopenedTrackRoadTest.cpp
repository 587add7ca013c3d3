// A falling disc tracked automatically in the video analysis display, saved and opened again, as a
// teacher comes back to it: its crosses are drawn where they were, the click that selects the display
// changes no point, and a point marked again is followed by the table and the graph alike, and by undo.
#include "tests/CrossPlatform/app/road/RoadVideoAnalysisFixture.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNLinearAxis.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/movie/ZAutoTrackingDialog.h"
#include "CrossPlatform/tables/VNDataHeaderTable.h"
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
};

TEST_F(ReopenedTrackRoadTest,
    AReopenedAutomaticTrackDrawsItsCrossesTheSelectingClickMarksNothingAndAMarkedPointIsFollowed)
{
    Window()->resize(1400, 900);
    Window()->show();
    WorkbookItem* item = nullptr;
    VNVideoAnalysis* display = nullptr;
    ZVideoOverlay* overlay = OpenTheDiscMovie(item, display);
    ASSERT_NE(overlay, nullptr);
    ClickToolBar(*item, QStringLiteral("CreateTrackedObject"));
    auto* track = dynamic_cast<ZSinglePointTracker*>(overlay->GetActiveTrackedObject());
    ASSERT_NE(track, nullptr) << "no active tracked object";
    ASSERT_NO_FATAL_FAILURE(TrackTheDiscAutomatically(*item, *overlay));
    const QVector<QPointF> tracked = TrackedPoints(*track);
    ASSERT_EQ(tracked.size(), Disc::Frames);

    // A graph of the track's y and a table of its x beside the movie.
    WorkbookItem* graphItem = DisplayFromThePalette(DisplayClassNames::LineGraphClass);
    auto* graph = graphItem ? qobject_cast<VNLineGraph*>(graphItem->GetContentWidget()) : nullptr;
    ASSERT_NE(graph, nullptr);
    auto* vertical = qobject_cast<VNLinearAxis*>(graph->GetPlotAreas().value(0)->GetLeftAxes().value(0));
    ASSERT_NE(vertical, nullptr);
    const QString yStore = track->GetStorage(ZSinglePointTracker::YPosition)->GetMeasurementId().toString();
    ChooseFromTheMenuWhere(
        vertical->GetDataSelector(),
        [yStore](const QAction& action) { return action.data().toString() == yStore; },
        QStringLiteral("the track's y"));
    WorkbookItem* tableItem = DisplayFromThePalette(DisplayClassNames::DataTableClass);
    auto* table = tableItem ? qobject_cast<VNDataTable*>(tableItem->GetContentWidget()) : nullptr;
    ASSERT_NE(table, nullptr);
    const QString xStore = track->GetStorage(ZSinglePointTracker::XPosition)->GetMeasurementId().toString();
    ChooseFromTheMenuWhere(
        table->GetHeaderTable()->GetMeasurementSelector(1),
        [xStore](const QAction& action) { return action.data().toString() == xStore; },
        QStringLiteral("the track's x"));
    ASSERT_EQ(GraphPoints(*graph, Disc::Frames).size(), Disc::Frames);
    int drawnBefore = 0;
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
    const QImage reopened = Window()->grab().toImage();
    int drawn = 0;
    for (int frame = 0; frame < Disc::Frames; ++frame) {
        const ZTrackObjectMarker* marker = track->GetMarker(frame / Disc::Rate);
        drawn += marker && marker->isVisible() && MarkerPixels(reopened, *marker) > 0;
    }
    SaveScreenshot(QStringLiteral("road-reopened-track"));
    RecordProperty("crosses_drawn_before_the_save", drawnBefore);
    RecordProperty("crosses_drawn_reopened", drawn);
    // Nothing covers the path once the experiment is opened again: every cross is drawn, or all but one
    // that the picture's edge may cut.
    EXPECT_GE(drawn, Disc::Frames - 1)
        << "the reopened track draws " << drawn << " of its " << Disc::Frames << " crosses";
    EXPECT_GE(drawn, drawnBefore);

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
    graphItem = ItemOf(DisplayClassNames::LineGraphClass);
    graph = graphItem ? qobject_cast<VNLineGraph*>(graphItem->GetContentWidget()) : nullptr;
    tableItem = ItemOf(DisplayClassNames::DataTableClass);
    table = tableItem ? qobject_cast<VNDataTable*>(tableItem->GetContentWidget()) : nullptr;
    ASSERT_TRUE(graph && table) << "the graph or the table did not come back";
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
