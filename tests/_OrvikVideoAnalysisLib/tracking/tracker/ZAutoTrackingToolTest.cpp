/*
 * Tests ZAutoTrackingTool inside an overlay whose owner, DiscPlayer, serves decoded disc frames.
 * SelectDiscAt shows a frame and puts the selection on the disc, Start begins a run, and
 * RunToTheEnd advances the test clock until the tool stops. Points land in PositionRecorder, event
 * kinds in Progress, and DiscPlayer counts fetches that overlap or disturb the frame on show.
 * Other tests drag the ellipse and handles, load and save the overlay or tool, and check when a
 * waiting tool prepares.
 */
#include "DiscMovie.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCirclePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/TrackingAlgorithm.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/videoanalysis/TestAnalysisServices.h"
#include "tests/support/videoanalysis/TestOverlayOwner.h"
#include "tests/support/videoanalysis/TestTrackedObject.h"

#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsWidget>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {
const QVector<QImage>& Frames()
{
    // Decoded once and kept for the whole program; the folder may go because the images no longer
    // need the file. An empty vector stands for a failed write and stops each test in SetUp.
    static const QVector<QImage> frames = [] {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("disc.avi"));
        return DiscMovie::Write(path) ? DiscMovie::Read(path) : QVector<QImage>();
    }();
    return frames;
}

// A tracked object that keeps the positions written to it.
class PositionRecorder : public TestTrackedObject
{
public:
    using TestTrackedObject::TestTrackedObject;
    void SetTrackPointAt(double time, std::optional<double> x, std::optional<double> y) override
    {
        TestTrackedObject::SetTrackPointAt(time, x, y);
        // A second write at the same time replaces the first, so the map's size counts distinct
        // times. QMap sorts by key, which makes first() and last() the earliest and latest points
        // in the movie, whatever the order of writing. A missing coordinate is kept as -1.
        mPositions[time] = QPointF(x.value_or(-1), y.value_or(-1));
    }
    // Matches the signature of the overlay's track creator, so that CreateTrackedObject yields a
    // recorder instead of the usual object.
    static IOverlayTrackedObject* Create(int, QGraphicsObject* overlay)
    {
        return new PositionRecorder(overlay);
    }

    QMap<double, QPointF> mPositions;
};

// The movie player as the overlay sees it: it shows the frame asked for, and serves any frame to
// the tracker from its own copy without changing the frame on show.
class DiscPlayer : public TestOverlayOwner, public ZEventHandlerHost
{
public:
    QImage GetFrameImage(double time) override
    {
        ++mFetches;
        if (mFetching)
            ++mNestedFetches;
        // The flag is up for the length of the fetch, so a fetch or a Show that happens inside it
        // is counted by the checks on mFetching.
        mFetching = true;
        QImage image;
        mFrames.GetFrameImage(image, time);
        // The overlay's time must still equal the time last shown; a difference means that
        // something moved the frame on show without going through Show. The pointer is null until
        // SetUp has made the overlay.
        if (mOverlay && mOverlay->GetCurrentTime() != mTime)
            ++mShownFrameMoved;
        mFetching = false;
        return image;
    }

    void OnFrameRequested(VideoOverlayFrameEventArgs& arguments) { Show(arguments.mTime); }

    void Show(double time)
    {
        if (mFetching)
            ++mShownWhileFetching;
        // The owner's time is set before the overlay hears of the frame, so code that runs inside
        // SetCurrentFrame and fetches a frame finds the two times in step. mOverlay must be set
        // before this is called.
        mTime = time;
        OrvikVideo::OverlayFrame frame;
        frame.mTime = time;
        mOverlay->SetCurrentFrame(frame);
    }

    // Each test has its own provider, so the blank and missing frames one test lists do not reach
    // another, though the decoded images are shared.
    DecodedFrameProvider mFrames { Frames() };
    ZVideoOverlay* mOverlay = nullptr;
    bool mFetching = false;
    int mFetches = 0;
    int mNestedFetches = 0;
    int mShownWhileFetching = 0;
    int mShownFrameMoved = 0;
};

// Keeps the kinds of the tool's Tracking events in order. As the tests use them, 0 is a start, 1 a
// point found, 2 the end reached, 3 a stop asked for and 4 a failure.
class Progress : public ZEventHandlerHost
{
public:
    void On(IOverlayAutotrackingTool*, ZAutoTrackingToolEventArgs& arguments)
    {
        mKinds.append(arguments.mKind);
    }
    QList<int> mKinds;
};

class ZAutoTrackingToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(Frames().size(), DiscMovie::Frames);
        mScene.addItem(mPlayerItem);
        OrvikVideo::VideoInfo& info = mPlayer.mVideoInfo;
        info.mFrameSize = QSize(DiscMovie::Width, DiscMovie::Height);
        info.mFramesPerSecond = DiscMovie::Rate;
        info.mNumberOfFrames = DiscMovie::Frames;
        info.mStartFrameTime = 0.0;
        // The stop time is that of the last frame, 59 / 30 s, while the duration also covers that
        // frame's own length, 60 / 30 = 2 s.
        info.mStopFrameTime = (DiscMovie::Frames - 1) / DiscMovie::Rate;
        info.mDuration = DiscMovie::Frames / DiscMovie::Rate;
        OverlayObjectCreators creators;
        // Must be set before the overlay is made, since the creators are passed to
        // CreateVideoOverlay; otherwise the cast to PositionRecorder below would give null.
        creators.mTrack = &PositionRecorder::Create;
        mOverlay
            = dynamic_cast<ZVideoOverlay*>(CreateVideoOverlay(mPlayerItem, &mPlayer, 0, nullptr, creators));
        ASSERT_NE(mOverlay, nullptr);
        mOverlay->SetVideoInfo(info);
        // Comes before the FrameRequested handler is added, because that handler calls Show, which
        // uses this pointer unchecked.
        mPlayer.mOverlay = mOverlay;
        mOverlay->FrameRequested.AddHandler(ZOneArgDelegate(&mPlayer, &DiscPlayer::OnFrameRequested));
        mTool = dynamic_cast<ZAutoTrackingTool*>(
            mOverlay->GetSingleInstanceTool(OverlayObjectType::AutotrackingTool));
        ASSERT_NE(mTool, nullptr);
        mTool->Tracking.AddHandler(ZTwoArgDelegate(&mProgress, &Progress::On));
        mObject = dynamic_cast<PositionRecorder*>(mOverlay->CreateTrackedObject());
        ASSERT_NE(mObject, nullptr);
        mOverlay->SetActiveTrackedObject(mObject);
    }

    void SelectDiscAt(int frame)
    {
        // The frame is shown first, so that the selection is placed on the disc as it lies in the
        // frame on show.
        mPlayer.Show(frame / DiscMovie::Rate);
        mTool->SetVisible(true);
        mTool->SetSelection(DiscMovie::Centre(frame), QSizeF(24, 24));
    }

    // Steps the run as the event loop would, at most a bound of steps.
    void RunToTheEnd()
    {
        // The bound of 240 steps, four for each frame, keeps a run that never ends from hanging
        // the test. IsRunning is then still true and the caller's checks fail.
        for (int step = 0; step < 4 * DiscMovie::Frames && mTool->IsRunning(); ++step)
            mClock.AdvanceMs(0);
    }

    // The clock and the services come first so that they exist before the player and the scene are
    // built and outlive them, members being destroyed in reverse order.
    TestClock mClock;
    TestAnalysisServices mServices;
    DiscPlayer mPlayer;
    QGraphicsScene mScene;
    QGraphicsWidget* mPlayerItem = new QGraphicsWidget();
    ZVideoOverlay* mOverlay = nullptr;
    ZAutoTrackingTool* mTool = nullptr;
    PositionRecorder* mObject = nullptr;
    Progress mProgress;
};
} // namespace

TEST_F(ZAutoTrackingToolTest, ARunFromFrameFiveWithoutAReplayRangeFollowsTheDiscToTheEnd)
{
    SelectDiscAt(5);
    mTool->Start();
    ASSERT_TRUE(mTool->IsRunning());
    RunToTheEnd();
    EXPECT_FALSE(mTool->IsRunning());

    // Frames 5 to 59 make 59 - 5 + 1 = 55 points, the first being the selection itself.
    ASSERT_EQ(mObject->mPositions.size(), 55);
    for (auto point = mObject->mPositions.cbegin(); point != mObject->mPositions.cend(); ++point) {
        // Gets the frame back from the recorded time; rounding absorbs the small error of dividing
        // by 30 and multiplying again.
        const int frame = int(std::lround(point.key() * DiscMovie::Rate));
        EXPECT_NEAR(point.value().x(), DiscMovie::Centre(frame).x(), 2.0) << "frame " << frame;
        EXPECT_NEAR(point.value().y(), DiscMovie::Centre(frame).y(), 2.0) << "frame " << frame;
    }
    ASSERT_GE(mProgress.mKinds.size(), 3);
    EXPECT_EQ(mProgress.mKinds.first(), 0);
    EXPECT_EQ(mProgress.mKinds.count(1), 55);
    EXPECT_EQ(mProgress.mKinds.last(), 2);
    // The selection waits where the disc was last found, with its size.
    EXPECT_EQ(mTool->GetSelectionRect().size(), QSize(24, 24));
    // QRect::center is a whole pixel and, for an even size, lies up and left of the true middle,
    // which the tolerance of 2 allows for.
    EXPECT_LE(std::abs(mTool->GetSelectionRect().center().x() - DiscMovie::Centre(59).x()), 2);
    // Fetching frames for the tracker never moved the frame on show, nor re-entered a fetch.
    EXPECT_GT(mPlayer.mFetches, 0);
    EXPECT_EQ(mPlayer.mNestedFetches, 0);
    EXPECT_EQ(mPlayer.mShownWhileFetching, 0);
    EXPECT_EQ(mPlayer.mShownFrameMoved, 0);
}

TEST_F(ZAutoTrackingToolTest, TheRunsFirstPointIsTheCentreOfTheSelection)
{
    // An even-sized selection, whose integer rectangle's own centre lies a pixel up and left.
    SelectDiscAt(5);
    mTool->Start();
    ASSERT_FALSE(mObject->mPositions.isEmpty());
    // The disc is at (80, 85) on frame 5, while the integer rectangle from (68, 73) to (91, 96)
    // reports (79, 84). The comparison is exact, so a first point taken from that rectangle fails.
    // Start writes this point itself, before the clock moves.
    EXPECT_EQ(mObject->mPositions.first(), DiscMovie::Centre(5));
    mTool->Stop(3);
}

TEST_F(ZAutoTrackingToolTest, ABlankFrameIsSkippedAndTheRunGoesOn)
{
    mPlayer.mFrames.mBlank.insert(30);
    SelectDiscAt(5);
    mTool->Start();
    RunToTheEnd();
    EXPECT_EQ(mProgress.mKinds.last(), 2);
    // One point fewer than the 55 of a full run: the blank frame gets none, and the run still ends
    // with kind 2.
    EXPECT_EQ(mObject->mPositions.size(), 54);
    EXPECT_FALSE(mObject->mPositions.contains(30 / DiscMovie::Rate));
    EXPECT_NEAR(mObject->mPositions.last().x(), DiscMovie::Centre(59).x(), 2.0);
}

TEST_F(ZAutoTrackingToolTest, AMissingFrameEndsTheRunWithFailure)
{
    mPlayer.mFrames.mMissing.insert(20);
    SelectDiscAt(5);
    mTool->Start();
    RunToTheEnd();
    EXPECT_FALSE(mTool->IsRunning());
    EXPECT_EQ(mProgress.mKinds.last(), 4);
    // Frames 5 to 19 were recorded before frame 20 failed, and they stay in the track.
    EXPECT_EQ(mObject->mPositions.size(), 15);
}

TEST_F(ZAutoTrackingToolTest, StartWithoutATrackedObjectOrDuringARunDoesNothing)
{
    SelectDiscAt(5);
    mOverlay->SetActiveTrackedObject(nullptr);
    mTool->Start();
    EXPECT_FALSE(mTool->IsRunning());
    EXPECT_TRUE(mProgress.mKinds.isEmpty());

    mOverlay->SetActiveTrackedObject(mObject);
    mTool->Start();
    mTool->Start();
    // The second Start came while the first run was active, so it must not announce another start.
    EXPECT_EQ(mProgress.mKinds.count(0), 1);
    mTool->Stop(3);
    EXPECT_FALSE(mTool->IsRunning());
    EXPECT_EQ(mProgress.mKinds.last(), 3);
}

TEST_F(ZAutoTrackingToolTest, TheSelectionStaysInsideTheFrameAndNoSmallerThanEightSquare)
{
    mTool->SetVisible(true);
    mTool->SetSelection(QPointF(200, 150), QSizeF(32, 32));
    // The whole selection dragged past the right edge.
    mTool->GetEllipseItem()->setPos(DiscMovie::Width + 50, 140);
    // QRect::right is left + width - 1, hence the added 1 when comparing with the frame's width.
    EXPECT_EQ(mTool->GetSelectionRect().right() + 1, DiscMovie::Width);
    EXPECT_EQ(mTool->GetSelectionRect().width(), 32);

    // A corner dragged across the opposite one stops at the smallest size.
    mTool->SetSelection(QPointF(200, 150), QSizeF(32, 32));
    const QRect before = mTool->GetSelectionRect();
    QList<ZDragHandle*> found;
    for (QGraphicsItem* child : mTool->childItems())
        if (auto* handle = dynamic_cast<ZDragHandle*>(child))
            found.append(handle);
    ASSERT_EQ(found.size(), 8);
    // The third handle found is the one opposite the top left corner, which is why that corner
    // must stay put below. The order of the child items decides the index, so a change in how the
    // tool creates its handles affects this line.
    found[2]->setPos(before.left() - 40, before.top() - 40);
    EXPECT_EQ(mTool->GetSelectionRect().size(), QSize(8, 8));
    EXPECT_EQ(mTool->GetSelectionRect().topLeft(), before.topLeft());
}

namespace {
// The tool's points events, in order: "changing" and "changed".
class SelectionPoints : public ZEventHandlerHost
{
public:
    void Changing(IOverlayMeasurementTool*, const QVector<QPointF>&)
    {
        mEvents << QStringLiteral("changing");
    }
    void Changed(IOverlayMeasurementTool*, const QVector<QPointF>&) { mEvents << QStringLiteral("changed"); }
    QStringList mEvents;
};
} // namespace

TEST_F(ZAutoTrackingToolTest, TheWholeSelectionDraggedPastAnEdgeIsDrawnWhereItIsHeld)
{
    mTool->SetVisible(true);
    struct Case
    {
        const char* mName;
        QPointF mDraggedTo;
        QPointF mHeldAt;
    };
    const double w = DiscMovie::Width;
    const double h = DiscMovie::Height;
    // The limit is the frame side less the selection's 32 pixels. A drag to x = 450 is held at 400
    // - 32 = 368, and one to y = 307 at 300 - 32 = 268. The last case shows that a position inside
    // is not altered.
    const Case cases[] = {
        { "past the left edge", { -40, 100 }, { 0, 100 } },
        { "past the top edge", { 100, -25 }, { 100, 0 } },
        { "past the right edge", { w + 50, 100 }, { w - 32, 100 } },
        { "past the bottom edge", { 100, h + 7 }, { 100, h - 32 } },
        { "inside", { 100, 120 }, { 100, 120 } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        // Puts the selection back before each case, so none starts from where the one before was
        // held.
        mTool->SetSelection(QPointF(200, 150), QSizeF(32, 32));
        ZCirclePrimitive* ellipse = mTool->GetEllipseItem();
        ellipse->setPos(test.mDraggedTo);
        EXPECT_EQ(mTool->GetSelectionRect(), QRect(test.mHeldAt.toPoint(), QSize(32, 32)));
        // Checks the drawn item apart from the selection: the tool has to move the ellipse back as
        // well, or it would be drawn away from the rectangle that is tracked.
        EXPECT_EQ(ellipse->pos(), test.mHeldAt)
            << "the drawn ellipse at " << ellipse->pos().x() << ", " << ellipse->pos().y();
    }

    // A press and a release on the ellipse say that the tool's points change and have changed.
    SelectionPoints points;
    mTool->PointsChanging.AddHandler(ZTwoArgDelegate(&points, &SelectionPoints::Changing));
    mTool->PointsChanged.AddHandler(ZTwoArgDelegate(&points, &SelectionPoints::Changed));
    for (QEvent::Type type : { QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease }) {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(Qt::LeftButton);
        // button() names the button that caused the event, buttons() those still held, so a
        // release carries the left button in the first and none in the second.
        event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
        event.setScenePos(mTool->GetEllipseItem()->sceneBoundingRect().center());
        // Sent straight to the ellipse, so which item lies topmost under the cursor plays no part.
        mScene.sendEvent(mTool->GetEllipseItem(), &event);
    }
    EXPECT_EQ(points.mEvents, QStringList({ QStringLiteral("changing"), QStringLiteral("changed") }));
    // The recorder is a local of this test while the tool belongs to the fixture, so the handlers
    // are taken off before the recorder goes.
    mTool->PointsChanging.RemoveHandler(ZTwoArgDelegate(&points, &SelectionPoints::Changing));
    mTool->PointsChanged.RemoveHandler(ZTwoArgDelegate(&points, &SelectionPoints::Changed));
}

// A selection placed while the overlay reads a saved element is not the user's drag: the tracker
// keeps the object it was given and no change of the tool's points is announced.
TEST_F(ZAutoTrackingToolTest, TheSelectionPlacedWhileTheOverlayLoadsLeavesTheTrackerAlone)
{
    SelectDiscAt(0);
    auto* tracker = dynamic_cast<TrackingAlgorithm*>(mTool->GetTracker());
    ASSERT_NE(tracker, nullptr);
    ZCirclePrimitive* ellipse = mTool->GetEllipseItem();
    // Outside a load the tracker takes the selection the drag left.
    ellipse->setPos(100, 100);
    const QRect given = tracker->GetObjectRect();
    ASSERT_EQ(given, mTool->GetSelectionRect());

    SelectionPoints points;
    mTool->PointsChanging.AddHandler(ZTwoArgDelegate(&points, &SelectionPoints::Changing));
    mTool->PointsChanged.AddHandler(ZTwoArgDelegate(&points, &SelectionPoints::Changed));
    bool loading = false;
    QRect selection;
    QRect tracked;
    // Runs when the overlay notifies its owner in the middle of Load, the moment the test needs.
    // Results are stored in locals and checked after the load, which also shows whether the
    // callback ran.
    mPlayer.mOnNotice = [&] {
        loading = mOverlay->IsLoading();
        // Past the right edge and at another height, so wherever it is held it differs from the
        // selection at (100, 100).
        ellipse->setPos(DiscMovie::Width + 50, 20);
        selection = mTool->GetSelectionRect();
        tracked = tracker->GetObjectRect();
    };
    // The overlay's own state read back, without tools or tracks that would replace the fixture's.
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("Display"));
    document.appendChild(saved);
    // Save writes a VideoOverlay element under the one it is given, and Load takes the same parent
    // element back.
    mOverlay->Save(saved);
    QDomElement overlay = saved.firstChildElement(QStringLiteral("VideoOverlay"));
    ASSERT_FALSE(overlay.isNull());
    for (const char* name : { "ToolObjects", "TrackedObjects" })
        overlay.removeChild(overlay.firstChildElement(QString::fromLatin1(name)));
    mOverlay->Load(saved);
    // The callback holds references to this test's locals, so it must not outlive them in the
    // player.
    mPlayer.mOnNotice = nullptr;
    mTool->PointsChanging.RemoveHandler(ZTwoArgDelegate(&points, &SelectionPoints::Changing));
    mTool->PointsChanged.RemoveHandler(ZTwoArgDelegate(&points, &SelectionPoints::Changed));

    // These two assertions guard the checks after them: had the callback not run during loading,
    // or had the drag not moved the selection, an untouched tracker would prove nothing.
    ASSERT_TRUE(loading) << "the overlay told its owner nothing while it loaded";
    ASSERT_NE(selection, given) << "the position given while loading did not reach the selection";
    EXPECT_EQ(tracked, given) << "the tracker took the position given while loading";
    EXPECT_TRUE(points.mEvents.isEmpty()) << qPrintable(points.mEvents.join(QLatin1Char(' ')));
}

TEST_F(ZAutoTrackingToolTest, ANewToolGetsACentredSelectionAndSavesItsShape)
{
    EXPECT_FALSE(mTool->IsVisible());
    struct Size
    {
        QSize frame;
        QRect selection;
    };
    // A side of a twentieth of the larger frame side above 320 pixels, else 16.
    const Size sizes[] = { { QSize(1920, 1080), QRect(912, 492, 96, 96) },
        { QSize(320, 240), QRect(152, 112, 16, 16) }, { QSize(400, 300), QRect(190, 140, 20, 20) } };
    for (const Size& size : sizes) {
        OrvikVideo::VideoInfo info = mOverlay->GetVideoInfo();
        info.mFrameSize = size.frame;
        mOverlay->SetVideoInfo(info);
        mTool->SetInitialPosition();
        EXPECT_EQ(mTool->GetSelectionRect(), size.selection) << size.frame.width();
        // Placing the initial selection must not bring the tool into view.
        EXPECT_FALSE(mTool->IsVisible());
    }

    struct Case
    {
        int shape;
        const char* saved;
    };
    // The number 7 is no known shape; Save still writes an attribute, with a marker text in place
    // of a name.
    const Case cases[] = { { 0, "Rectangle" }, { 1, "Ellipse" }, { 2, "Polygon" }, { 7, "***Bad value***" } };
    for (const Case& c : cases) {
        mTool->SetSelectionShape(c.shape);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("ToolObject"));
        mTool->Save(element);
        EXPECT_EQ(element.attribute(QStringLiteral("SelectionShape")), QString::fromLatin1(c.saved));
    }
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("ToolObject"));
    mTool->SetSelectionShape(0);
    mTool->Save(element);
    // Changed after saving, so that the 0 checked after Load can only come from the element.
    mTool->SetSelectionShape(1);
    mTool->Load(element);
    EXPECT_EQ(mTool->GetSelectionShape(), 0);
    // The shape is already 0 here, so this shows that an unknown name does not select another
    // shape.
    element.setAttribute(QStringLiteral("SelectionShape"), QStringLiteral("Triangle"));
    mTool->Load(element);
    EXPECT_EQ(mTool->GetSelectionShape(), 0);
}

TEST_F(ZAutoTrackingToolTest, AWaitingToolPreparesOnceTheFramesStopChanging)
{
    SelectDiscAt(5);
    // Counted after the selection is placed, so fetches made while setting up do not hide one
    // caused by the frames shown next.
    const int afterShow = mPlayer.mFetches;
    for (int frame = 6; frame < 12; ++frame) {
        mPlayer.Show(frame / DiscMovie::Rate);
        // Frames follow each other 50 ms apart, so the test relies on PrepareDelayMs being longer
        // than that. Show itself does not go through GetFrameImage, so an added fetch here would
        // come from a preparation.
        mClock.AdvanceMs(50);
    }
    EXPECT_EQ(mPlayer.mFetches, afterShow) << "no preparation on every frame shown";
    EXPECT_TRUE(mTool->IsPreparePending());
    // With no further frame shown, one full delay lets the pending preparation run, and its
    // reading of frames raises the count.
    mClock.AdvanceMs(ZAutoTrackingTool::PrepareDelayMs);
    EXPECT_FALSE(mTool->IsPreparePending());
    EXPECT_GT(mPlayer.mFetches, afterShow);
}
