/*
 * Feeds made-up mouse, key, hover and help events to a video overlay and checks what it raises and
 * shows. Events sent with the scene's sendEvent go straight to the overlay, in its own
 * coordinates. Those sent to the scene through QCoreApplication pass its event filters and let it
 * find the item under the pointer, which the tool tip and magnifier tests need. Track requests
 * depend on shared state: an active tracked object, the current frame's time and the replay query
 * must be set before the click.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/SetFrameTrackRequestEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZMagnifierPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZRectPrimitive.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/_OrvikVideoAnalysisLib/overlay/VideoOverlayFixture.h"
#include "tests/support/LogCapture.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsSceneHelpEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

#include <cmath>
#include <limits>

using OrvikVideo::OverlayFrame;
using OrvikVideo::VideoInfo;

namespace {
// Every tracking request the overlay raises.
class RequestRecorder : public ZEventHandlerHost
{
public:
    // The object is only pointed to and not owned; the other values are plain numbers copied while
    // the event is handled.
    struct Request
    {
        IOverlayTrackedObject* mObject;
        double mTime;
        double mX;
        double mY;
    };
    void On(IOverlayTrackedObject* object, const SetFrameTrackRequestEventArgs& arguments)
    {
        mRequests.append(
            { object, arguments.mTime.GetValue(), arguments.mX.GetValue(), arguments.mY.GetValue() });
    }
    QList<Request> mRequests;
};

// Counts the help events that reach the scene's handling after the overlay's filter.
class HelpCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::GraphicsSceneHelp)
            ++mCount;
        // False lets the event go on, so counting does not change what the scene does with it.
        return false;
    }
    int mCount = 0;
};
} // namespace

class ZVideoOverlayInputTest : public VideoOverlayFixture
{
protected:
    // Fifty frames at 10 per second make a 5 second movie. The limits of 1 and 4 seconds leave
    // frames outside on both sides, so times before the start and after the stop can be tested.
    // The overlay is left in the interactive state.
    ZVideoOverlay* MakeMovie()
    {
        ZVideoOverlay* overlay = Make(0);
        VideoInfo info;
        info.mFrameSize = QSize(640, 480);
        info.mFramesPerSecond = 10.0;
        info.mNumberOfFrames = 50;
        info.mStartFrameTime = 1.0;
        info.mStopFrameTime = 4.0;
        overlay->SetVideoInfo(info);
        overlay->SetOverlayState(OverlayState::UserInteraction);
        return overlay;
    }

    // Sets just the time of the current frame; no picture is needed for the time rules.
    void ShowFrameAt(ZVideoOverlay* overlay, double time)
    {
        OverlayFrame frame;
        frame.mTime = time;
        overlay->SetCurrentFrame(frame);
    }

    // Sends a whole click at one position in overlay coordinates. The press must be accepted,
    // because in a real scene an item that ignores the press is not sent the release, and the
    // release is what asks for a track point.
    void Release(ZVideoOverlay* overlay, QPointF position, Qt::MouseButton button = Qt::LeftButton)
    {
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setPos(position);
        press.setButton(button);
        press.setButtons(button);
        mScene.sendEvent(overlay, &press);
        EXPECT_TRUE(press.isAccepted());
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setPos(position);
        release.setButton(button);
        mScene.sendEvent(overlay, &release);
    }

    // No key press is sent: the shortcuts act when the key is let go.
    void KeyRelease(ZVideoOverlay* overlay, int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers);
        mScene.sendEvent(overlay, &event);
    }

    void Hover(ZVideoOverlay* overlay, QEvent::Type type, QPointF position)
    {
        QGraphicsSceneHoverEvent event(type);
        event.setPos(position);
        mScene.sendEvent(overlay, &event);
    }
};

TEST_F(ZVideoOverlayInputTest, ALeftReleaseInsideThePictureAsksForATrackPoint)
{
    // The picture takes x from 0 up to but not including 640, and y likewise up to 480. A time
    // before the start is raised to it, 0.5 to 1.0, the stop time itself still counts, and 4.1 is
    // refused. mRequestedTime is read only where a request is expected.
    struct Case
    {
        const char* mName;
        double mFrameTime;
        QPointF mPosition;
        Qt::MouseButton mButton;
        bool mBusy;
        bool mRequested;
        double mRequestedTime;
    };
    // Away from the test tools' handles, which lie at (10, 10), (20, 20) and (30, 30): a press there is
    // one on a tool.
    const Case cases[] = {
        { "inside", 2.0, { 100, 200 }, Qt::LeftButton, false, true, 2.0 },
        { "half a pixel inside the right edge", 2.0, { 639.5, 10 }, Qt::LeftButton, false, true, 2.0 },
        { "on the right edge", 2.0, { 640, 10 }, Qt::LeftButton, false, false, 0 },
        { "on the bottom edge", 2.0, { 10, 480 }, Qt::LeftButton, false, false, 0 },
        { "left of the picture", 2.0, { -0.5, 10 }, Qt::LeftButton, false, false, 0 },
        { "top-left corner", 2.0, { 0, 0 }, Qt::LeftButton, false, true, 2.0 },
        { "before the start time", 0.5, { 15, 45 }, Qt::LeftButton, false, true, 1.0 },
        { "at the stop time", 4.0, { 15, 45 }, Qt::LeftButton, false, true, 4.0 },
        { "after the stop time", 4.1, { 15, 45 }, Qt::LeftButton, false, false, 0 },
        { "right button", 2.0, { 15, 45 }, Qt::RightButton, false, false, 0 },
        { "while the replay is busy", 2.0, { 15, 45 }, Qt::LeftButton, true, false, 0 },
    };
    ZVideoOverlay* overlay = MakeMovie();
    IOverlayTrackedObject* object = overlay->CreateTrackedObject();
    overlay->SetActiveTrackedObject(object);
    RequestRecorder recorder;
    overlay->FrameTrackRequested.AddHandler(ZTwoArgDelegate(&recorder, &RequestRecorder::On));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        recorder.mRequests.clear();
        // The query refers to the loop's current case, so it is replaced on each pass and dropped
        // after the loop, when that case is no longer there.
        overlay->SetReplayBusyQuery([&test] { return test.mBusy; });
        ShowFrameAt(overlay, test.mFrameTime);
        Release(overlay, test.mPosition, test.mButton);
        // Stops the test on a wrong count, since the checks below read the first entry.
        ASSERT_EQ(recorder.mRequests.size(), test.mRequested ? 1 : 0);
        if (test.mRequested) {
            EXPECT_EQ(recorder.mRequests[0].mObject, object);
            EXPECT_DOUBLE_EQ(recorder.mRequests[0].mTime, test.mRequestedTime);
            // The time may have been moved to the start limit, but the position is passed on
            // exactly as clicked.
            EXPECT_DOUBLE_EQ(recorder.mRequests[0].mX, test.mPosition.x());
            EXPECT_DOUBLE_EQ(recorder.mRequests[0].mY, test.mPosition.y());
        }
    }

    // Without an active tracked object nothing is asked for.
    recorder.mRequests.clear();
    overlay->SetReplayBusyQuery({});
    overlay->SetActiveTrackedObject(nullptr);
    ShowFrameAt(overlay, 2.0);
    Release(overlay, { 15, 45 });
    EXPECT_TRUE(recorder.mRequests.isEmpty());
}

TEST_F(ZVideoOverlayInputTest, TrackColoursCycleAndScalesFollowTheLargerFrameSide)
{
    ZVideoOverlay* overlay = Make(2);
    // Thirteen colours, after which the fourteenth call starts again at red.
    const QList<QColor> expected
        = { Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow, Qt::darkRed, Qt::darkGreen,
              Qt::darkBlue, Qt::darkCyan, Qt::darkMagenta, Qt::darkYellow, Qt::gray, Qt::red };
    QList<QColor> given;
    for (int i = 0; i < expected.size(); ++i)
        given << overlay->GetNextTrackColor();
    EXPECT_EQ(given, expected);

    // With no frame size the label keeps scale 1, unlike the marker, which falls to its smallest.
    EXPECT_DOUBLE_EQ(overlay->GetLabelScale(), 1.0);
    // Without a frame the markers keep the smallest scale, never a negative one.
    EXPECT_NEAR(overlay->GetMarkerScale(), 0.1667, 1e-4);
    EXPECT_NEAR(overlay->GetMarkerPenWidth(), 0.3333, 1e-4);
    struct Case
    {
        QSize mSize;
        double mLabel;
        double mMarker;
        double mPen;
    };
    // With s as the larger side, the values fit (s - 80) / 600 for labels, (s - 80) / 480 for
    // markers and s / 480 + 1/3 for pens. For 640 that gives 560 / 600 = 0.9333, 560 / 480 =
    // 1.1667 and 1.3333 + 0.3333 = 1.6667. The first two treat a side below 160 as 160, while the
    // pen goes on shrinking. The upright 1080 by 1920 frame shows that the height can be the
    // larger side.
    const Case cases[] = {
        { { 640, 480 }, 0.9333, 1.1667, 1.6667 },
        { { 1080, 1920 }, 3.0667, 3.8333, 4.3333 },
        { { 320, 240 }, 0.4, 0.5, 1.0 },
        // Tiny frames keep the scales of a 160-pixel one: positive, never 0 or turned over.
        { { 160, 120 }, 0.1333, 0.1667, 0.6667 },
        { { 80, 60 }, 0.1333, 0.1667, 0.5 },
        { { 40, 30 }, 0.1333, 0.1667, 0.4167 },
    };
    for (const Case& test : cases) {
        VideoInfo info;
        info.mFrameSize = test.mSize;
        overlay->SetVideoInfo(info);
        EXPECT_NEAR(overlay->GetLabelScale(), test.mLabel, 1e-4) << test.mSize.width();
        EXPECT_NEAR(overlay->GetMarkerScale(), test.mMarker, 1e-4) << test.mSize.width();
        EXPECT_NEAR(overlay->GetMarkerPenWidth(), test.mPen, 1e-4) << test.mSize.width();
    }
    EXPECT_EQ(overlay->GetMagnificationText(), QStringLiteral("Text8"));
    EXPECT_EQ(overlay->GetSecondaryText(), QStringLiteral("Text9"));
}

TEST_F(ZVideoOverlayInputTest, ControlKeysResizeHandlesSwitchTheMagnifierAndTheCalibration)
{
    ZVideoOverlay* overlay = MakeMovie();
    int changes = 0;
    Listener<IAppearanceProvider*> record([&changes](IAppearanceProvider*) { ++changes; });
    overlay->AppearanceChanged.AddHandler(record.Delegate());
    LogCapture log;

    // Drag handles stop at 2: smaller ones cannot be grabbed.
    for (int i = 0; i < 7; ++i)
        KeyRelease(overlay, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(overlay->GetHandleRadius(), 2.0);
    // Each of the seven key releases raises the event and writes one log line.
    EXPECT_EQ(changes, 7);
    EXPECT_EQ(log.Count(QStringLiteral("Drag handle = ")), 7);
    // Shift (needed for a plus on many keyboards) does not stop the shortcut; no Control does.
    KeyRelease(overlay, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    KeyRelease(overlay, Qt::Key_Plus, Qt::ShiftModifier);
    KeyRelease(overlay, Qt::Key_Plus, Qt::AltModifier);
    // Of the three key releases above only the first counts: one step from 2 to 3, and one change
    // more, 7 + 1 = 8.
    EXPECT_DOUBLE_EQ(overlay->GetHandleRadius(), 3.0);
    EXPECT_EQ(changes, 8);

    int magnifierChanges = 0;
    Listener<IVideoOverlay*> magnifierRecord([&magnifierChanges](IVideoOverlay*) { ++magnifierChanges; });
    overlay->MagnifierChanged.AddHandler(magnifierRecord.Delegate());
    // The shortcut and SetShowMagnifier differ. The key shows the glass but leaves the tools
    // enabled and raises no MagnifierChanged; the setter below disables every tool while the glass
    // is shown and raises the event.
    KeyRelease(overlay, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(overlay->GetShowMagnifier());
    EXPECT_TRUE(overlay->GetMagnifier()->isVisible());
    for (ZToolObject* tool : overlay->GetToolObjectList())
        EXPECT_TRUE(tool->IsEnabled()) << tool->GetObjectType();
    EXPECT_EQ(magnifierChanges, 0);
    // Alt does not stand in for Control, so the glass stays as it was.
    KeyRelease(overlay, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(overlay->GetShowMagnifier());
    KeyRelease(overlay, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(overlay->GetMagnifier()->isVisible());

    overlay->SetShowMagnifier(true);
    EXPECT_TRUE(overlay->GetMagnifier()->isVisible());
    for (ZToolObject* tool : overlay->GetToolObjectList())
        EXPECT_FALSE(tool->IsEnabled()) << tool->GetObjectType();
    EXPECT_EQ(magnifierChanges, 1);
    // The glass sits on the picture's centre.
    EXPECT_EQ(overlay->GetMagnifier()->pos(), QPointF(320, 240));
    overlay->SetShowMagnifier(false);
    EXPECT_FALSE(overlay->GetMagnifier()->isVisible());
    for (ZToolObject* tool : overlay->GetToolObjectList())
        EXPECT_TRUE(tool->IsEnabled()) << tool->GetObjectType();

    // The key toggles, so the checks below hold only if the calibration starts out visible.
    ASSERT_TRUE(overlay->IsCalibrationVisible());
    KeyRelease(overlay, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(overlay->IsCalibrationVisible());
    // Shift beside Control does not stop this shortcut either, while the bare key below does
    // nothing.
    KeyRelease(overlay, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(overlay->IsCalibrationVisible());
    KeyRelease(overlay, Qt::Key_C, Qt::NoModifier);
    EXPECT_TRUE(overlay->IsCalibrationVisible());
}

TEST_F(ZVideoOverlayInputTest, HoverMovesTheMagnifierAndReportsThePositionCursorFollowsTheState)
{
    ZVideoOverlay* overlay = MakeMovie();
    // Half size and off the origin, so that overlay and player coordinates differ and a mix-up of
    // the two would show.
    overlay->SetGeometry(QPointF(10, 20), QSizeF(640, 480), 0.5);
    QList<QPointF> positions;
    Listener<const QPointF&> record([&positions](const QPointF& position) { positions << position; });
    overlay->HoverPositionChanged.AddHandler(record.Delegate());
    auto* magnifier = dynamic_cast<ZMagnifierPrimitive*>(overlay->GetMagnifier());
    ASSERT_NE(magnifier, nullptr);

    // Shape 1 is the arrow and 0 the cross. After the change the pointer leaves and enters again,
    // so the check is made on a fresh entry.
    overlay->SetTrackCursorShape(1);
    Hover(overlay, QEvent::GraphicsSceneHoverEnter, QPointF(100, 60));
    EXPECT_EQ(overlay->cursor().shape(), Qt::ArrowCursor);
    // Entering does not show the glass by itself; it has to be switched on first.
    EXPECT_FALSE(magnifier->isVisible());
    overlay->SetTrackCursorShape(0);
    Hover(overlay, QEvent::GraphicsSceneHoverLeave, QPointF(100, 60));
    Hover(overlay, QEvent::GraphicsSceneHoverEnter, QPointF(100, 60));
    EXPECT_EQ(overlay->cursor().shape(), Qt::CrossCursor);

    overlay->SetShowMagnifier(true);
    Hover(overlay, QEvent::GraphicsSceneHoverMove, QPointF(200, 100));
    // The list holds the move alone: the two entries and the leave before it reported no position.
    EXPECT_EQ(positions, QList<QPointF>({ QPointF(200, 100) }));
    EXPECT_TRUE(magnifier->isVisible());
    // Overlay (200, 100) at scale 0.5 from (10, 20) on the player.
    EXPECT_EQ(magnifier->pos(), QPointF(110, 70));
    // The target stays in overlay coordinates, while the glass itself is placed in the player's.
    EXPECT_EQ(magnifier->GetTarget(), QPointF(200, 100));

    Hover(overlay, QEvent::GraphicsSceneHoverLeave, QPointF(200, 100));
    EXPECT_EQ(overlay->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(magnifier->isVisible());
}

TEST_F(ZVideoOverlayInputTest, PlacementFitsTheFrameRectangleAndAnnouncesTheScale)
{
    mPlayer->resize(641, 481);
    ZVideoOverlay* overlay = MakeMovie();
    QList<double> scales;
    Listener<double> record([&scales](double scale) { scales << scale; });
    // The handlers are added after the overlay is set up, so they see just what SetGeometry
    // raises.
    overlay->ScaleChanged.AddHandler(record.Delegate());
    int appearance = 0;
    Listener<IAppearanceProvider*> appearanceRecord([&appearance](IAppearanceProvider*) { ++appearance; });
    overlay->AppearanceChanged.AddHandler(appearanceRecord.Delegate());

    overlay->SetGeometry(QPointF(5, 6), QSizeF(320, 240), 0.5);
    EXPECT_EQ(overlay->GetBoundingRect(), QRectF(0, 0, 320, 240));
    EXPECT_EQ(overlay->pos(), QPointF(5, 6));
    EXPECT_DOUBLE_EQ(overlay->scale(), 0.5);
    // The frame rectangle keeps the movie's own pixels. The scale brings it to the given size, 640
    // * 0.5 = 320 by 480 * 0.5 = 240, which the bounding rectangle reports directly.
    EXPECT_EQ(overlay->GetFrameRectangle()->rect(), QRectF(0, 0, 640, 480));
    EXPECT_EQ(scales, QList<double>({ 0.5 }));
    EXPECT_EQ(appearance, 1);
}

TEST_F(ZVideoOverlayInputTest, TheSceneShowsNoToolTipsWhileTheMagnifierIsVisible)
{
    HelpCounter counter;
    // Qt runs the filter installed last first. The counter goes in before the overlay exists, so
    // it sees just the help events that the overlay's filter lets through.
    mScene.installEventFilter(&counter);
    ZVideoOverlay* overlay = MakeMovie();
    QGraphicsSceneHelpEvent help(QEvent::GraphicsSceneHelp);
    // Sent through QCoreApplication, because event filters run only on that path and a direct call
    // to the scene would pass them by.
    QCoreApplication::sendEvent(&mScene, &help);
    EXPECT_EQ(counter.mCount, 1);
    overlay->SetShowMagnifier(true);
    QCoreApplication::sendEvent(&mScene, &help);
    EXPECT_EQ(counter.mCount, 1);
    overlay->SetShowMagnifier(false);
    QCoreApplication::sendEvent(&mScene, &help);
    EXPECT_EQ(counter.mCount, 2);
    // The scene belongs to the fixture and outlives this local counter.
    mScene.removeEventFilter(&counter);
}

// The glass sits under the pointer as it moves: the overlay must keep the hover through the scene's
// own dispatch, or the magnifier would hide itself on the first move.
TEST_F(ZVideoOverlayInputTest, TheMagnifierUnderThePointerKeepsTheOverlayHovered)
{
    mPlayer->resize(640, 480);
    ZVideoOverlay* overlay = MakeMovie();
    // At the origin and at scale 1 the overlay's coordinates equal the scene's, so the points
    // below can be compared without conversion.
    overlay->SetGeometry(QPointF(0, 0), QSizeF(640, 480), 1.0);
    overlay->SetShowMagnifier(true);
    QList<QPointF> positions;
    Listener<const QPointF&> record([&positions](const QPointF& position) { positions << position; });
    overlay->HoverPositionChanged.AddHandler(record.Delegate());
    // The points lie close together, so each move happens near the glass that the one before it
    // placed.
    for (const QPointF& point :
        { QPointF(100, 100), QPointF(121, 121), QPointF(101, 100), QPointF(140, 130) }) {
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setScenePos(point);
        // With no button held the scene treats the move as hovering and works out for itself which
        // item is under the pointer.
        move.setButtons(Qt::NoButton);
        QCoreApplication::sendEvent(&mScene, &move);
    }
    // One report for each move: none was lost to the glass or to a false leave.
    EXPECT_EQ(positions.size(), 4);
    EXPECT_TRUE(overlay->GetMagnifier()->isVisible());
    EXPECT_EQ(overlay->GetMagnifier()->pos(), QPointF(140, 130));

    // A click through the glass still reaches the overlay.
    overlay->SetActiveTrackedObject(overlay->CreateTrackedObject());
    // The click can ask for a point only with an active object, an idle replay and a frame time
    // within the limits of 1 to 4 seconds.
    overlay->SetReplayBusyQuery([] { return false; });
    ShowFrameAt(overlay, 2.0);
    RequestRecorder recorder;
    overlay->FrameTrackRequested.AddHandler(ZTwoArgDelegate(&recorder, &RequestRecorder::On));
    for (QEvent::Type type : { QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease }) {
        QGraphicsSceneMouseEvent click(type);
        click.setScenePos(QPointF(140, 130));
        click.setButton(Qt::LeftButton);
        // The buttons value tells what is still held after the event, so it is empty for the
        // release, although button names the left one in both.
        click.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
        QCoreApplication::sendEvent(&mScene, &click);
    }
    // One request at the clicked point shows that the press and the release both passed through
    // the glass.
    ASSERT_EQ(recorder.mRequests.size(), 1);
    EXPECT_DOUBLE_EQ(recorder.mRequests[0].mX, 140);
    EXPECT_DOUBLE_EQ(recorder.mRequests[0].mY, 130);
}
