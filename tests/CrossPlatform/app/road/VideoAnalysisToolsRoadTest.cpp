// The video analysis display's tools as a teacher handles them: the stick locked by "Movable Tools"
// while points are marked, automatic tracking stopped part way by its prompt's Stop, and the analysed
// frame as the page shows it.
#include "tests/CrossPlatform/app/road/RoadVideoAnalysisFixture.h"

#include "CrossPlatform/movie/ZAutoTrackingDialog.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCalibration.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCirclePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAbstractButton>
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {

namespace Disc = FallingDiscMovie;

class VideoAnalysisToolsRoadTest : public RoadVideoAnalysisFixture
{
protected:
    static QList<ZDragHandle*> StickEnds(ZCalibration& stick)
    {
        QList<ZDragHandle*> ends;
        for (QGraphicsItem* child : stick.childItems())
            if (auto* handle = dynamic_cast<ZDragHandle*>(child); handle && !handle->mHidden)
                ends.append(handle);
        return ends;
    }
    static int Points(ZSinglePointTracker& track)
    {
        ZDepositoryDataStorage* xs = track.GetStorage(ZSinglePointTracker::XPosition);
        return xs ? int(xs->GetCount()) : 0;
    }
};

} // namespace

// Unticked, "Movable Tools" keeps the stick where it is: a drag from its end leaves both ends and the
// scale as they were and marks a point where the button comes up. Ticked again, the same drag moves
// the end.
TEST_F(VideoAnalysisToolsRoadTest, UntickedMovableToolsKeepTheStickWhileADragFromItsEndMarksAPoint)
{
    WorkbookItem* item = nullptr;
    OrvikVideo::VNVideoAnalysis* display = nullptr;
    ZVideoOverlay* overlay = OpenTheDiscMovie(item, display);
    ASSERT_NE(overlay, nullptr);
    ClickToolBar(*item, QStringLiteral("CreateTrackedObject"));
    auto* track = dynamic_cast<ZSinglePointTracker*>(overlay->GetActiveTrackedObject());
    ASSERT_NE(track, nullptr) << "no active tracked object";
    auto* stick = dynamic_cast<ZCalibration*>(overlay->GetCalibrationTool());
    ASSERT_NE(stick, nullptr);
    const QList<ZDragHandle*> ends = StickEnds(*stick);
    ASSERT_EQ(ends.size(), 2);
    const QPointF before[] = { ends[0]->pos(), ends[1]->pos() };
    const double scale = stick->GetMetresPerPixel();

    ASSERT_TRUE(overlay->GetActivateTools());
    ASSERT_NO_FATAL_FAILURE(ClickToolBar(*item, QStringLiteral("ActivateTools")));
    ASSERT_TRUE(QTest::qWaitFor([overlay] { return !overlay->GetActivateTools(); }, 2000))
        << "the click did not untick Movable Tools";
    auto* box = qobject_cast<QAbstractButton*>(ToolBarButton(*item, QStringLiteral("ActivateTools")));
    if (box && box->isCheckable())
        EXPECT_FALSE(box->isChecked()) << "the tool bar still shows Movable Tools ticked";

    const QPointF away = before[0] + QPointF(60, 30);
    DragOnPage(overlay->mapToScene(before[0]), OnPicture(*overlay, away));
    EXPECT_LT(QLineF(ends[0]->pos(), before[0]).length(), 1e-6) << "the locked stick's end moved";
    EXPECT_LT(QLineF(ends[1]->pos(), before[1]).length(), 1e-6) << "the locked stick's other end moved";
    EXPECT_DOUBLE_EQ(stick->GetMetresPerPixel(), scale);
    ASSERT_TRUE(QTest::qWaitFor([track] { return Points(*track) == 1; }, 2000))
        << "the drag marked " << Points(*track) << " points";
    // Where the button came up, by the stick's scale from the axes' origin (y upwards), within the half
    // screen pixel to which a release lands.
    auto* axes = dynamic_cast<ZCoordinates*>(overlay->GetAxesTool());
    ASSERT_NE(axes, nullptr);
    const QPointF origin = axes->GetOriginInOverlay();
    const double screenPixel = 1.0 / (overlay->sceneTransform().m11() * PageView()->transform().m11());
    const double within = scale * (0.5 + 0.5 * screenPixel);
    double x = 0;
    double y = 0;
    track->GetStorage(ZSinglePointTracker::XPosition)->GetValueAt(0, x);
    track->GetStorage(ZSinglePointTracker::YPosition)->GetValueAt(0, y);
    EXPECT_NEAR(x, (away.x() - origin.x()) * scale, within);
    EXPECT_NEAR(y, (origin.y() - away.y()) * scale, within);

    // Ticked again, the end follows the drag.
    ASSERT_NO_FATAL_FAILURE(ClickToolBar(*item, QStringLiteral("ActivateTools")));
    ASSERT_TRUE(QTest::qWaitFor([overlay] { return overlay->GetActivateTools(); }, 2000));
    DragOnPage(ends[0]->sceneBoundingRect().center(), OnPicture(*overlay, away));
    EXPECT_LT(QLineF(ends[0]->pos(), away).length(), 2.0)
        << "the end at " << ends[0]->pos().x() << ", " << ends[0]->pos().y();
    EXPECT_EQ(Points(*track), 1) << "the drag of the end marked a point";
}

// Stopped part way by a click on the prompt's Stop, automatic tracking leaves the frames it tracked,
// each on the disc, says it stopped and offers to continue; the clock going on tracks no more.
TEST_F(VideoAnalysisToolsRoadTest, AClickOnStopEndsAutomaticTrackingPartWay)
{
    WorkbookItem* item = nullptr;
    OrvikVideo::VNVideoAnalysis* display = nullptr;
    ZVideoOverlay* overlay = OpenTheDiscMovie(item, display);
    ASSERT_NE(overlay, nullptr);
    ClickToolBar(*item, QStringLiteral("CreateTrackedObject"));
    auto* track = dynamic_cast<ZSinglePointTracker*>(overlay->GetActiveTrackedObject());
    ASSERT_NE(track, nullptr);
    ClickToolBar(*item, QStringLiteral("AutotrackerVisible"));
    auto* tool = dynamic_cast<ZAutoTrackingTool*>(
        overlay->GetSingleInstanceTool(OverlayObjectType::AutotrackingTool));
    ASSERT_TRUE(tool && tool->IsVisible());
    auto* prompt = dynamic_cast<ZAutoTrackingDialog*>(tool->GetDialog());
    ASSERT_NE(prompt, nullptr);
    mClock->AdvanceMs(ZFloatingPromptGraphicsItem::SlideInMs + 50);
    DragOnPage(tool->GetEllipseItem()->sceneBoundingRect().center(), OnPicture(*overlay, Disc::Centre(0)));
    QPushButton* button = prompt->GetAcceptButton();
    ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 5000)) << "Start stays disabled";
    ClickOnPage(button->graphicsProxyWidget()->sceneBoundingRect().center());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(1);
            return Points(*track) >= 5;
        },
        10000))
        << "the tracking did not start: " << Points(*track) << " points";
    ASSERT_TRUE(tool->IsRunning()) << "the tracking ended before the stop";
    const QString stop = button->text();
    ClickOnPage(button->graphicsProxyWidget()->sceneBoundingRect().center());
    EXPECT_TRUE(QTest::qWaitFor([tool] { return !tool->IsRunning(); }, 2000)) << "Stop did not stop";
    const int tracked = Points(*track);
    EXPECT_LT(tracked, Disc::Frames) << "the whole movie was tracked";
    for (int step = 0; step < 50; ++step) {
        mClock->AdvanceMs(20);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Points(*track), tracked) << "the tracking went on after Stop";
    EXPECT_NE(button->text(), stop);
    EXPECT_EQ(button->text(), ZResourceManager::GetString(5030));
    EXPECT_EQ(prompt->GetMessageLabel()->text(),
        ZResourceManager::GetString(12943).arg(ZResourceManager::GetString(5030)));
    // The frames tracked lie on the disc's path from the first frame on, converted by the stick's scale
    // from the axes' origin (y upwards), within a pixel and the half screen pixel of the drag.
    ZDepositoryDataStorage* xs = track->GetStorage(ZSinglePointTracker::XPosition);
    ZDepositoryDataStorage* ys = track->GetStorage(ZSinglePointTracker::YPosition);
    ASSERT_TRUE(xs && ys);
    auto* stick = dynamic_cast<ZCalibration*>(overlay->GetCalibrationTool());
    auto* axes = dynamic_cast<ZCoordinates*>(overlay->GetAxesTool());
    ASSERT_TRUE(stick && axes);
    const double scale = stick->GetMetresPerPixel();
    const QPointF origin = axes->GetOriginInOverlay();
    const double screenPixel = 1.0 / (overlay->sceneTransform().m11() * PageView()->transform().m11());
    const double within = scale * (1.0 + 0.5 * screenPixel);
    RecordProperty("tracked", tracked);
    for (int frame = 0; frame < tracked; ++frame) {
        double x = 0;
        double y = 0;
        xs->GetValueAt(unsigned(frame), x);
        ys->GetValueAt(unsigned(frame), y);
        const QPointF truth = Disc::Centre(frame);
        EXPECT_NEAR(x, (truth.x() - origin.x()) * scale, within) << "frame " << frame;
        EXPECT_NEAR(y, (origin.y() - truth.y()) * scale, within) << "frame " << frame;
    }
}

// The analysed frame as the page shows it: the movie's grey ground and its disc, with no message
// (the player's start message is red on a white box) written over the picture.
TEST_F(VideoAnalysisToolsRoadTest, TheAnalysedFrameShowsWithoutALabelOverIt)
{
    WorkbookItem* item = nullptr;
    OrvikVideo::VNVideoAnalysis* display = nullptr;
    ZVideoOverlay* overlay = OpenTheDiscMovie(item, display);
    ASSERT_NE(overlay, nullptr);
    QGraphicsView* view = PageView();
    const QRect onView
        = view->mapFromScene(overlay->mapRectToScene(QRectF(0, 0, Disc::Width, Disc::Height))).boundingRect();
    const QRect picture(view->viewport()->mapTo(Window(), onView.topLeft()), onView.size());
    ASSERT_GT(picture.width(), 100);
    // The frame is painted on a later turn of the event loop.
    QImage shown;
    int grey = 0;
    int light = 0;
    int red = 0;
    const auto count = [&] {
        shown = Window()->grab(picture.adjusted(2, 2, -2, -2)).toImage();
        grey = light = red = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // The ground's grey lies within 100 +- 25 before JPEG and scaling.
                const bool neutral
                    = std::abs(c.red() - c.green()) < 16 && std::abs(c.green() - c.blue()) < 16;
                grey += neutral && c.lightness() > 60 && c.lightness() < 145 ? 1 : 0;
                light += c.lightness() > 200 ? 1 : 0;
                red += c.red() > 170 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
            }
        }
        return grey > shown.width() * shown.height() * 9 / 10;
    };
    EXPECT_TRUE(QTest::qWaitFor(count, 5000)) << grey << " grey pixels of " << shown.width() * shown.height();
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/shots");
    QDir().mkpath(shots);
    shown.save(shots + QStringLiteral("/road-analysed-frame.png"));
    EXPECT_EQ(light, 0) << "a light box lies over the frame";
    EXPECT_EQ(red, 0) << "red writing lies over the frame";
    // The disc at its first place, in its own colour.
    const QPointF disc = Disc::Centre(0) * (double(onView.width()) / Disc::Width);
    const QColor centre = shown.pixelColor((disc - QPointF(2, 2)).toPoint());
    EXPECT_GT(centre.red(), 200) << qPrintable(centre.name());
    EXPECT_LT(centre.blue(), 110) << qPrintable(centre.name());
}
