// The way to a tracked movie in the program's window: the display palette's Video Analysis entry puts a
// video analysis display on the page, which comes back from the file; a falling disc's movie opened in
// it, the scale set, a tracked object made and the automatic tracking prompt's Start pressed, the track
// follows the drawn path, a graph of its height with a quadratic fit gives the fall's acceleration, and
// the run goes away with one Undo.
#include "tests/CrossPlatform/app/road/RoadPageFixture.h"
#include "tests/support/videoanalysis/FallingDiscScale.h"

#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNLinearAxis.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/movie/ChooseVideoRunDialog.h"
#include "CrossPlatform/movie/VNVideoAnalysis.h"
#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "CrossPlatform/movie/ZAutoTrackingDialog.h"
#include "CrossPlatform/properties/ui/editors/ZCheckListWithStateButton.h"
#include "CrossPlatform/workbook/WorkbookItemToolbar.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"

#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

class VideoAnalysisRoadTest : public RoadPageFixture
{
protected:
    // The video analysis displays of the current page.
    int AnalysisDisplays() const
    {
        // A new experiment's page makes its scene when it is first shown.
        WorkbookPageContentScene* scene = CurrentPage() ? CurrentPage()->GetContentScene() : nullptr;
        int count = 0;
        for (WorkbookItem* item : scene ? scene->GetItems() : QList<WorkbookItem*>())
            count += qobject_cast<OrvikVideo::VNVideoAnalysis*>(item->GetContentWidget()) ? 1 : 0;
        return count;
    }
    // The entry of the display's Curve Fit button on its tool bar (the one list of the bar that holds
    // it), ticked as a click in the button's list does. A docked bar's button runs that list with the
    // tool button's own menu loop, outside the asker, so the entry is triggered in place.
    static void TickCurveFit(WorkbookItem& item, const QString& entry)
    {
        WorkbookItemToolbar* bar = item.EnsureToolBar();
        ASSERT_NE(bar, nullptr);
        QAction* tick = nullptr;
        for (auto* button : bar->findChildren<ZCheckListWithStateButton*>()) {
            auto* list = button->menu() ? button->menu()->findChild<QMenu*>("CheckListWithStateButtonMenu")
                                        : nullptr;
            for (QAction* action : list ? list->actions() : QList<QAction*>()) {
                // "Name: formula".
                if (action->text().startsWith(entry + QLatin1Char(':'))) {
                    ASSERT_EQ(tick, nullptr) << "two lists of the bar hold " << qPrintable(entry);
                    tick = action;
                }
            }
        }
        ASSERT_NE(tick, nullptr) << "no Curve Fit entry " << qPrintable(entry) << " on the tool bar";
        ASSERT_FALSE(tick->isChecked());
        // A checkable entry's trigger ticks it, as the click does; the list is rebuilt from the value
        // the tick gives the display, and the entry goes with it.
        tick->trigger();
    }
    // The display's own slot, as its button and menu entry call it.
    static void Invoke(QObject* display, const char* slot)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(display, slot, Qt::DirectConnection)) << slot;
    }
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
    const QString movie = mFolder.filePath(QStringLiteral("falling-disc.avi"));
    ASSERT_TRUE(Disc::Write(movie)) << "the movie writer could not make an MJPG AVI";
    WorkbookItem* item = DisplayFromThePalette(DisplayClassNames::VideoAnalysisClass);
    ASSERT_NE(item, nullptr);
    auto* display = qobject_cast<OrvikVideo::VNVideoAnalysis*>(item->GetContentWidget());
    ASSERT_NE(display, nullptr);

    // The movie chosen in the display's file dialog; with a run in the experiment (an empty one here)
    // the analysis asks which run it belongs to, and is given a new one.
    ASSERT_NE(ZExperimentControl::Instance(), nullptr);
    ZExperimentControl::Instance()->CreateEmptyRun();
    mAsker->AnswerFile(QStringLiteral("ChooseMovieFile"), movie);
    mAsker->AnswerDialog(QStringLiteral("ChooseVideoRunDialog"), [](QDialog& shown) {
        QListWidget* runs = static_cast<ChooseVideoRunDialog&>(shown).GetRunList();
        runs->setCurrentRow(runs->count() - 1);
        return int(QDialog::Accepted);
    });
    Invoke(display, "SlotOpenFileDialog");
    ASSERT_TRUE(QTest::qWaitFor([display] { return display->IsInAnalysisMode(); }, 10000))
        << "the opened movie was not analysed";
    EXPECT_FALSE(ZUndoStack::Instance()->IsInMacro());
    auto* overlay = dynamic_cast<ZVideoOverlay*>(display->FindAnalysisOverlay(display->CurrentVideoId()));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetVideoInfo().mFrameSize, QSize(Disc::Width, Disc::Height));
    // The player's next-frame and first-frame buttons put the analysis on the first frame.
    Invoke(display, "SlotNextFrameClicked");
    EXPECT_TRUE(QTest::qWaitFor([overlay] { return overlay->GetCurrentFrame().mTime > 0.0; }, 5000))
        << "the analysis shows the frame at " << overlay->GetCurrentFrame().mTime;
    Invoke(display, "SlotFirstFrameClicked");
    ASSERT_TRUE(QTest::qWaitFor([overlay] { return overlay->GetCurrentFrame().mTime == 0.0; }, 5000))
        << "the analysis shows the frame at " << overlay->GetCurrentFrame().mTime;

    // The stick at two known pixels and the origin on the disc's first centre, through their handles'
    // calls.
    ASSERT_NO_FATAL_FAILURE(Disc::SetScaleAndOrigin(*overlay));

    // The panel's new tracked object and its automatic tracking switch.
    QObject* panel = VNVideoAnalysisApplicationServices::Instance()->FindOverlayPropertyAdapter(overlay);
    ASSERT_NE(panel, nullptr) << "the analysis has no property panel adapter";
    Invoke(panel, "slotCreateSinglePointTrackedObject");
    auto* track = dynamic_cast<ZSinglePointTracker*>(overlay->GetActiveTrackedObject());
    ASSERT_NE(track, nullptr) << "no active tracked object";
    ASSERT_TRUE(panel->setProperty("AutotrackerVisible", true));
    auto* tool = dynamic_cast<ZAutoTrackingTool*>(
        overlay->GetSingleInstanceTool(OverlayObjectType::AutotrackingTool));
    ASSERT_NE(tool, nullptr);
    auto* prompt = dynamic_cast<ZAutoTrackingDialog*>(tool->GetDialog());
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->isVisible());
    tool->SetSelection(Disc::Centre(0), Disc::SelectionSize());
    const int stepsBefore = ZUndoStack::Instance()->ActiveIndex();
    QPushButton* start = prompt->GetAcceptButton();
    ASSERT_TRUE(QTest::qWaitFor([start] { return start->isEnabled(); }, 5000)) << "Start stays disabled";
    start->click();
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

    // Every frame's position, converted by the scale from the origin (y upwards), within a pixel.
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
        EXPECT_NEAR(x, (truth.x() - Disc::Centre(0).x()) / Disc::PixelsPerMetre, 1.0 / Disc::PixelsPerMetre)
            << "frame " << frame;
        EXPECT_NEAR(y, (Disc::Centre(0).y() - truth.y()) / Disc::PixelsPerMetre, 1.0 / Disc::PixelsPerMetre)
            << "frame " << frame;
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
    EXPECT_EQ(vertical->GetSelectorText(), QStringLiteral("Y Position (m)"));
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
    TickCurveFit(*graphItem, QStringLiteral("Quadratic"));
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
    EXPECT_NEAR(2 * a, Disc::Gravity, 0.02 * Disc::Gravity)
        << "A " << a << " B " << fit->GetParameterResult(1) << " C " << fit->GetParameterResult(2);

    // The graph's steps undone, the main window's Undo takes the whole run away.
    for (int step = 0; step < 10 && ZUndoStack::Instance()->ActiveIndex() > trackedSteps; ++step)
        ZUndoStack::Instance()->Undo();
    ASSERT_EQ(ZUndoStack::Instance()->ActiveIndex(), trackedSteps);
    QAction* undo = Action("mActionUndo");
    ASSERT_NE(undo, nullptr);
    undo->trigger();
    EXPECT_FALSE(track->HasTrackPoints());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), stepsBefore);
}
