// Clicks and drags on an analysis through a view of its scene, as a person makes them: a point is marked only
// by a left click that starts on the picture away from every tool, whether the tools take the mouse
// ("ActivateTools") or not, and a release whose press went elsewhere marks nothing.
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ContextMenuRequestEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/SetFrameTrackRequestEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/_OrvikVideoAnalysisLib/overlay/AxesCalibrationFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGraphicsView>
#include <QMouseEvent>

namespace {

class PressedPoints : public ZEventHandlerHost
{
public:
    void On(IOverlayTrackedObject*, const SetFrameTrackRequestEventArgs& arguments)
    {
        mPoints.append(QPointF(arguments.mX.GetValue(), arguments.mY.GetValue()));
    }
    QList<QPointF> mPoints;
};

class ZVideoOverlayPressTest : public AxesCalibrationFixture
{
protected:
    ZVideoOverlayPressTest()
    {
        OrvikVideo::VideoInfo info;
        info.mFrameSize = QSize(640, 480);
        info.mFramesPerSecond = 10.0;
        info.mNumberOfFrames = 50;
        info.mStopFrameTime = 4.9;
        mOverlay->SetVideoInfo(info);
        // Over the picture at full size, as the movie display places it.
        mPlayer->resize(640, 480);
        mOverlay->SetGeometry(QPointF(0, 0), QSizeF(640, 480), 1.0);
        mOverlay->SetOverlayState(OverlayState::UserInteraction);
        OrvikVideo::OverlayFrame frame;
        frame.mTime = 1.0;
        mOverlay->SetCurrentFrame(frame);
        mOverlay->SetActiveTrackedObject(mOverlay->CreateTrackedObject());
        mOverlay->FrameTrackRequested.AddHandler(ZTwoArgDelegate(&mPressed, &PressedPoints::On));
        mCalibration->SetBarEnds({ QPointF(100, 100), QPointF(100, 300) });
        mView.setScene(&mScene);
        mView.setSceneRect(0, 0, 640, 480);
        mView.resize(700, 540);
        mView.show();
    }
    ~ZVideoOverlayPressTest() override
    {
        mOverlay->FrameTrackRequested.RemoveHandler(ZTwoArgDelegate(&mPressed, &PressedPoints::On));
    }
    QPoint OnScreen(const QPointF& picture) const
    {
        return mView.mapFromScene(mOverlay->mapToScene(picture));
    }
    void Send(QEvent::Type type, const QPointF& at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPoint place = OnScreen(at);
        QMouseEvent event(type, place, mView.viewport()->mapToGlobal(place), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(mView.viewport(), &event);
    }
    void Drag(const QPointF& from, const QPointF& to)
    {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void Click(const QPointF& at, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonPress, at, button, button);
        Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }

    QGraphicsView mView;
    PressedPoints mPressed;
};

} // namespace

TEST_F(ZVideoOverlayPressTest, OnlyALeftClickAwayFromMovableToolsMarksAPoint)
{
    struct Case
    {
        const char* mName;
        bool mActivateTools;
        QPointF mFrom;
        QPointF mTo;
        bool mMarks;
    };
    const Case cases[] = {
        // Locked tools hide their handles and take no press: the release marks a point.
        { "locked: a drag from the stick's end", false, { 100, 100 }, { 220, 160 }, true },
        { "locked: a click on the stick's end", false, { 100, 300 }, { 100, 300 }, true },
        { "locked: a click on the picture", false, { 400, 300 }, { 400, 300 }, true },
        { "movable: a click on the picture", true, { 400, 300 }, { 400, 300 }, true },
        { "movable: a click on the stick's end", true, { 100, 300 }, { 100, 300 }, false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        mOverlay->SetActivateTools(test.mActivateTools);
        mCalibration->SetBarEnds({ QPointF(100, 100), QPointF(100, 300) });
        mPressed.mPoints.clear();
        Drag(test.mFrom, test.mTo);
        if (test.mMarks) {
            ASSERT_EQ(mPressed.mPoints.size(), 1);
            EXPECT_NEAR(mPressed.mPoints[0].x(), test.mTo.x(), 1.0);
            EXPECT_NEAR(mPressed.mPoints[0].y(), test.mTo.y(), 1.0);
        } else {
            EXPECT_TRUE(mPressed.mPoints.isEmpty());
        }
    }

    // Tools that take the mouse: the stick's end is dragged, no point marked.
    mOverlay->SetActivateTools(true);
    mPressed.mPoints.clear();
    Drag({ 100, 100 }, { 220, 160 });
    EXPECT_TRUE(mPressed.mPoints.isEmpty());
    EXPECT_NEAR(mCalibration->GetHandlePositions().value(0).x(), 220, 1.0);
    EXPECT_NEAR(mCalibration->GetHandlePositions().value(0).y(), 160, 1.0);
}

TEST_F(ZVideoOverlayPressTest, AReleaseWhosePressWentElsewhereMarksNothing)
{
    // A right click (its menu answered elsewhere), then the left release that closed it.
    Click({ 400, 300 }, Qt::RightButton);
    Send(QEvent::MouseButtonRelease, { 400, 300 }, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(mPressed.mPoints.isEmpty());
    // The next click marks its point.
    Click({ 410, 310 });
    EXPECT_EQ(mPressed.mPoints.size(), 1);
}

namespace {
class MenuRequests : public ZEventHandlerHost
{
public:
    void On(IOverlayObject* object, const ContextMenuRequestEventArgs&) { mObjects.append(object); }
    QList<IOverlayObject*> mObjects;
};
} // namespace

TEST_F(ZVideoOverlayPressTest, ARightClickOnAToolWithoutAMenuOfItsOwnOpensTheOverlaysMenu)
{
    MenuRequests requests;
    mOverlay->ContextMenuRequested.AddHandler(ZTwoArgDelegate(&requests, &MenuRequests::On));
    // The stick's end handle (the stick has no menu here), its bar and the open picture.
    for (const QPointF& place : { QPointF(100, 100), QPointF(100, 200), QPointF(400, 300) }) {
        SCOPED_TRACE(place.x());
        requests.mObjects.clear();
        const QPoint at = OnScreen(place);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, mView.viewport()->mapToGlobal(at));
        QApplication::sendEvent(mView.viewport(), &click);
        ASSERT_EQ(requests.mObjects.size(), 1) << "no menu opened";
        EXPECT_EQ(requests.mObjects[0], mOverlay);
    }
    mOverlay->ContextMenuRequested.RemoveHandler(ZTwoArgDelegate(&requests, &MenuRequests::On));
}
