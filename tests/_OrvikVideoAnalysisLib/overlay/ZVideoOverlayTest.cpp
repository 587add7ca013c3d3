/*
 * Drives a real ZVideoOverlay through its public calls and checks its tools, tracked objects,
 * states, stepping times and events. An overlay comes mostly from the fixture's Make: with 0 it
 * has four default tools, with 2 it has none, which suits tests about frames and video info.
 * Listener objects are attached through AddHandler and write each announcement to a local counter
 * or list, so a test can check how often and in what order events came. VideoInfo has to be set
 * before a frame whose index or stepping is checked, because both depend on the frame rate and the
 * stop time.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZMagnifierPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZFrameFilter.h"
#include "tests/_OrvikVideoAnalysisLib/overlay/VideoOverlayFixture.h"
#include "tests/support/LogCapture.h"

#include <QImage>

using OrvikVideo::OverlayFrame;
using OrvikVideo::VideoInfo;

namespace {
// Fills in the time alone. The overlay works out the index itself when the frame goes through
// SetCurrentFrame.
OverlayFrame FrameAt(double time)
{
    OverlayFrame frame;
    frame.mTime = time;
    return frame;
}

// Reads the index that SetCurrentFrame stores in mReserved, so it is meaningful for a frame taken
// from GetCurrentFrame or CurrentFrameChanged, not for one fresh from FrameAt. The value passes
// through qint64 before it is narrowed to int.
int FrameIndex(const OverlayFrame& frame)
{
    return static_cast<int>(static_cast<qint64>(frame.mReserved));
}
} // namespace

// Adds nothing to the fixture. GoogleTest builds a new fixture object for each test, so a test may
// change mOwner or set mPlayer to null without disturbing the next one.
class ZVideoOverlayTest : public VideoOverlayFixture
{
};

TEST_F(ZVideoOverlayTest, ANewAnalysisHasTheFourDefaultToolsWithTheCalibrationActive)
{
    ZVideoOverlay* overlay = Make(0);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(Kinds(overlay),
        QList<int>({ OverlayObjectType::CoordinatesTool, OverlayObjectType::CalibrationTool,
            OverlayObjectType::CoordinateSystemConverterTool, OverlayObjectType::AutotrackingTool }));
    EXPECT_EQ(overlay->GetActiveTool(), overlay->GetCalibrationTool());
    EXPECT_EQ(overlay->GetActiveTool()->GetObjectType(), OverlayObjectType::CalibrationTool);
    EXPECT_NE(overlay->GetAutotrackingTool(), nullptr);
    EXPECT_EQ(overlay->GetObjectType(), OverlayObjectType::Overlay);
    EXPECT_EQ(overlay->GetOverlayState(), OverlayState::Off);
    // An overlay made with services installed is listed in two places, the global set and the
    // services' own list, and deletion has to clear both.
    EXPECT_TRUE(VideoOverlays().contains(overlay));
    EXPECT_TRUE(mServices.mOverlays.contains(overlay));
    // The provider is found from a tool inside the overlay, but not from the player that holds the
    // overlay.
    EXPECT_EQ(FindAppearanceProvider(overlay->GetCalibrationToolObject()), overlay);
    EXPECT_EQ(FindAppearanceProvider(mPlayer), nullptr);
    EXPECT_EQ(overlay->GetHandleColor(), QColor(191, 191, 0, 200));
    EXPECT_DOUBLE_EQ(overlay->GetLineWidth(2), 4.0);

    ZVideoOverlay* empty = Make(2);
    EXPECT_TRUE(empty->GetToolObjects().isEmpty());
    EXPECT_EQ(empty->GetActiveTool(), nullptr);
    EXPECT_TRUE(DeleteVideoOverlay(empty));
    EXPECT_FALSE(VideoOverlays().contains(empty));
    EXPECT_FALSE(mServices.mOverlays.contains(empty));
    // Deleting null counts as success, so a caller needs no check of its own.
    EXPECT_TRUE(DeleteVideoOverlay(nullptr));
}

// A display that frees its items without the factory must leave no pointer in the set.
TEST_F(ZVideoOverlayTest, AnOverlayDestroyedWithItsPlayerLeavesTheSetAndTheServices)
{
    int unregistered = 0;
    Listener<IVideoOverlay*> count([&unregistered](IVideoOverlay*) { ++unregistered; });
    mServices.OverlayUnregistered.AddHandler(count.Delegate());
    ZVideoOverlay* overlay = Make(0);
    // The conversion to the interface is made while the overlay is alive. After the delete the
    // pointer serves only as an address to look up and must not be dereferenced.
    IVideoOverlay* asInterface = overlay;
    overlay->CreateDistanceTool();
    // The overlay goes down with the player here, without DeleteVideoOverlay, so its own
    // destruction has to take it out of the set and the services. The pointer is cleared
    // afterwards so that nothing uses the deleted player.
    delete mPlayer;
    mPlayer = nullptr;
    EXPECT_FALSE(VideoOverlays().contains(asInterface));
    EXPECT_TRUE(mServices.mOverlays.isEmpty());
    EXPECT_EQ(unregistered, 1);
}

TEST_F(ZVideoOverlayTest, WithoutServicesTheOverlayRegistersNowhereAndGetsEmptyTexts)
{
    // Installing returns the services that were there before; they are kept so they can be put
    // back below.
    IVideoOverlayApplicationServicesProvider* installed = InstallVideoAnalysisServices(nullptr);
    auto* overlay = new ZVideoOverlay(mPlayer, TestCreators());
    EXPECT_TRUE(overlay->GetAnalysisText(0, 0).isEmpty());
    // The delete comes before the services are put back, so destruction too runs without them. The
    // empty call list below therefore covers the whole life of this overlay.
    delete overlay;
    InstallVideoAnalysisServices(installed);
    EXPECT_TRUE(mServices.mCalls.isEmpty());
    ZVideoOverlay* registered = Make(2);
    EXPECT_EQ(registered->GetAnalysisText(3, 2), QStringLiteral("Quantity 3 2"));
}

TEST_F(ZVideoOverlayTest, SteppingFollowsTheFrameRateIncrementAndStopTime)
{
    ZVideoOverlay* overlay = Make(2);
    VideoInfo info;
    info.mFrameSize = QSize(640, 480);
    info.mNumberOfFrames = 301;
    info.mFramesPerSecond = 30.0;
    info.mStartFrameTime = 0.0;
    info.mStopFrameTime = 10.0;
    overlay->SetVideoInfo(info);
    struct Case
    {
        double time;
        bool forward;
        bool backward;
    };
    // One frame lasts 1/30 s, about 0.033. From 9.98 a step would reach 10.013, past the stop time
    // of 10, so forward is refused; from 9.9 it reaches 9.933 and is allowed. From 0.04 a step
    // back gives 0.007, still not before the start at 0.
    const Case cases[]
        = { { 9.98, false, true }, { 9.9, true, true }, { 0.0, true, false }, { 0.04, true, true } };
    for (const Case& c : cases) {
        overlay->SetCurrentFrame(FrameAt(c.time));
        EXPECT_EQ(overlay->CanStepForward(), c.forward) << c.time;
        EXPECT_EQ(overlay->CanStepBackward(), c.backward) << c.time;
    }
    // Thirty frames make a step of one second. From 9.0 it lands exactly on the stop time, which
    // is still allowed; from 9.5 it would reach 10.5 and is refused.
    overlay->SetFrameIncrement(30);
    overlay->SetCurrentFrame(FrameAt(9.0));
    EXPECT_TRUE(overlay->CanStepForward());
    overlay->SetCurrentFrame(FrameAt(9.5));
    EXPECT_FALSE(overlay->CanStepForward());

    LogCapture log;
    // An increment below one is replaced by 1 and logged, once for each call, which gives the two
    // entries counted after the loop.
    for (int increment : { 0, -4 }) {
        overlay->SetFrameIncrement(increment);
        EXPECT_EQ(overlay->GetFrameIncrement(), 1) << increment;
    }
    EXPECT_EQ(log.Count(QStringLiteral("SetFrameIncrement")), 2);
}

TEST_F(ZVideoOverlayTest, TheCurrentFrameStoresItsIndexFromItsTime)
{
    ZVideoOverlay* overlay = Make(2);
    VideoInfo info;
    info.mFrameSize = QSize(64, 48);
    info.mFramesPerSecond = 29.97;
    info.mNumberOfFrames = 100;
    info.mStopFrameTime = 3.3;
    overlay->SetVideoInfo(info);
    QList<int> announced;
    Listener<const OverlayFrame&> record(
        [&announced](const OverlayFrame& frame) { announced << FrameIndex(frame); });
    overlay->CurrentFrameChanged.AddHandler(record.Delegate());
    OverlayFrame frame = FrameAt(2.0);
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    frame.mPixmap = QPixmap::fromImage(image);
    overlay->SetCurrentFrame(frame);
    // 2.0 s at 29.97 frames per second is 59.94, so the index is rounded to the nearest frame;
    // cutting off the fraction would give 59.
    EXPECT_EQ(FrameIndex(overlay->GetCurrentFrame()), 60);
    EXPECT_DOUBLE_EQ(overlay->GetCurrentTime(), 2.0);
    // The handler already sees the index, so it is stored before the change is announced.
    EXPECT_EQ(announced, QList<int>({ 60 }));
    auto* magnifier = dynamic_cast<ZMagnifierPrimitive*>(overlay->GetMagnifier());
    ASSERT_NE(magnifier, nullptr);
    // The target is the middle of the 64 by 48 picture.
    magnifier->SetTarget(QPointF(32, 24));
    magnifier->Show(true);
    // Pixel (100, 100) lies outside the frame's own 64 by 48 pixels, and QImage gives an invalid
    // colour for a place out of range. The check therefore passes only if the magnifier's image is
    // larger than the frame and red there.
    EXPECT_EQ(magnifier->GetSourceImage().toImage().pixelColor(100, 100), QColor(Qt::red));
}

TEST_F(ZVideoOverlayTest, OnlyAChangeInTheComparedFieldsChangesTheVideoInfo)
{
    ZVideoOverlay* overlay = Make(2);
    VideoInfo info;
    info.mFrameSize = QSize(320, 240);
    info.mFramesPerSecond = 25.0;
    info.mDuration = 4.0;
    overlay->SetVideoInfo(info);
    int changing = 0;
    int changed = 0;
    Listener<const VideoInfo&> onChanging([&changing](const VideoInfo&) { ++changing; });
    Listener<const VideoInfo&> onChanged([&changed](const VideoInfo&) { ++changed; });
    overlay->VideoInfoChanging.AddHandler(onChanging.Delegate());
    overlay->VideoInfoChanged.AddHandler(onChanged.Delegate());
    VideoInfo other = info;
    // Duration and time offset are not among the compared fields. An info that differs only in
    // them is dropped whole: no event comes and the stored values stay at 4.0 and 0.0.
    other.mDuration = 9.0;
    other.mTimeOffset = 1.5;
    overlay->SetVideoInfo(other);
    EXPECT_EQ(changed, 0);
    EXPECT_DOUBLE_EQ(overlay->GetVideoInfo().mDuration, 4.0);
    EXPECT_DOUBLE_EQ(overlay->GetVideoInfo().mTimeOffset, 0.0);
    // The frame rate is compared, so now the entire info is taken over, including the duration of
    // 9.0 that was ignored a moment ago. Each of the two events has come once over both calls.
    other.mFramesPerSecond = 30.0;
    overlay->SetVideoInfo(other);
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_DOUBLE_EQ(overlay->GetVideoInfo().mDuration, 9.0);

    // An overlay that knows no picture size takes the owner's.
    ZVideoOverlay* fresh = Make(2);
    EXPECT_EQ(fresh->GetVideoInfo().mFrameSize, QSize(640, 480));
}

TEST_F(ZVideoOverlayTest, RemovedToolsComeBackAtTheirFormerIndex)
{
    ZVideoOverlay* overlay = Make(0);
    IOverlayMeasurementTool* calibration = overlay->GetActiveTool();
    const QList<int> kinds = Kinds(overlay);
    int announced = 0;
    Listener<IOverlayMeasurementTool*> count([&announced](IOverlayMeasurementTool*) { ++announced; });
    overlay->ActiveToolChanged.AddHandler(count.Delegate());

    // With true the tool is taken out and hidden but kept alive for RestoreTool, so the pointer
    // stays usable. Removing the active tool leaves none active, and a second removal changes
    // nothing.
    overlay->RemoveTool(calibration, true);
    EXPECT_EQ(overlay->GetActiveTool(), nullptr);
    EXPECT_EQ(overlay->GetToolObjects().size(), 3);
    EXPECT_FALSE(calibration->IsVisible());
    overlay->RemoveTool(calibration, true);
    EXPECT_EQ(overlay->GetToolObjects().size(), 3);

    overlay->RestoreTool(calibration);
    EXPECT_EQ(Kinds(overlay), kinds);
    // Index 1 is its old place, between the coordinates tool and the converter, rather than the
    // end of the list.
    EXPECT_EQ(overlay->GetToolObjects().indexOf(calibration), 1);
    EXPECT_EQ(overlay->GetActiveTool(), calibration);
    EXPECT_TRUE(calibration->IsVisible());
    // The active tool went to null and back, yet the count over the whole round is one, not two.
    EXPECT_EQ(announced, 1);

    // A tool never removed is left alone.
    IOverlayMeasurementTool* axes = overlay->GetAxesTool();
    overlay->RestoreTool(axes);
    EXPECT_EQ(Kinds(overlay), kinds);
    EXPECT_EQ(announced, 1);

    // Final deletion from the removed place, and of the last tool.
    overlay->RemoveTool(calibration, true);
    // With false a tool already taken out is given up for good; the calibration pointer is not
    // used after this.
    overlay->RemoveTool(calibration, false);
    EXPECT_EQ(overlay->GetCalibrationTool(), nullptr);
    IOverlayMeasurementTool* distance = overlay->CreateTool(OverlayObjectType::DistanceTool);
    ASSERT_NE(distance, nullptr);
    // A new tool becomes active when no other is. With one already active, as in the next test,
    // the active tool stays.
    EXPECT_EQ(overlay->GetActiveTool(), distance);
    EXPECT_TRUE(overlay->IsUserTool(distance));
    EXPECT_FALSE(overlay->IsUserTool(axes));
    for (IOverlayMeasurementTool* tool : overlay->GetToolObjects())
        overlay->RemoveTool(tool, false);
    EXPECT_EQ(overlay->GetActiveTool(), nullptr);
    EXPECT_EQ(overlay->GetAutotrackingTool(), nullptr);
}

TEST_F(ZVideoOverlayTest, CreatingToolsKeepsTheSingleKindsSingle)
{
    ZVideoOverlay* overlay = Make(0);
    // Null is the answer for a kind that can't be created. The coordinates and autotracking tools
    // are already among the four defaults, so a second one is refused.
    EXPECT_EQ(overlay->CreateTool(OverlayObjectType::Experiment), nullptr);
    EXPECT_EQ(overlay->CreateTool(OverlayObjectType::CoordinatesTool), nullptr);
    EXPECT_EQ(overlay->CreateTool(OverlayObjectType::AutotrackingTool), nullptr);
    IOverlayMeasurementTool* active = overlay->GetActiveTool();
    overlay->CreateAngleTool();
    overlay->CreateRadiusTool();
    EXPECT_EQ(overlay->GetActiveTool(), active);
    // Skipping the four defaults leaves the new tools, appended in the order they were created.
    EXPECT_EQ(
        Kinds(overlay).mid(4), QList<int>({ OverlayObjectType::AngleTool, OverlayObjectType::RadiusTool }));
}

TEST_F(ZVideoOverlayTest, StatesDecideWhatIsShownAndTheMagnifier)
{
    ZVideoOverlay* overlay = Make(0);
    QGraphicsItem* magnifier = overlay->GetMagnifier();
    QList<OverlayState::Enum> announced;
    Listener<OverlayState::Enum> record([&announced](OverlayState::Enum state) { announced << state; });
    overlay->OverlayStateChanged.AddHandler(record.Delegate());

    // The wish for a magnifier is set while the overlay is still off; the states below decide
    // whether it really shows.
    overlay->SetShowMagnifier(true);
    overlay->SetOverlayState(OverlayState::UserInteraction);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(magnifier->isVisible());
    EXPECT_TRUE(overlay->acceptHoverEvents());
    EXPECT_TRUE(overlay->acceptedMouseButtons() & Qt::LeftButton);
    EXPECT_TRUE(overlay->acceptedMouseButtons() & Qt::RightButton);

    // Recycled hides the overlay but leaves the magnifier up. In Qt a child of a hidden item is
    // hidden too, so the magnifier can't be a child of the overlay.
    overlay->SetOverlayState(OverlayState::Recycled);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(magnifier->isVisible());
    EXPECT_EQ(overlay->acceptedMouseButtons(), Qt::NoButton);

    overlay->SetOverlayState(OverlayState::Inactive);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_FALSE(magnifier->isVisible());
    // Back to a state that shows both, so that Off has something to hide; Inactive had already
    // hidden the magnifier.
    overlay->SetOverlayState(OverlayState::UserInteraction);
    overlay->SetOverlayState(OverlayState::Off);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(magnifier->isVisible());
    EXPECT_FALSE(overlay->acceptHoverEvents());
    EXPECT_EQ(announced,
        QList<OverlayState::Enum>({ OverlayState::UserInteraction, OverlayState::Recycled,
            OverlayState::Inactive, OverlayState::UserInteraction, OverlayState::Off }));
}

TEST_F(ZVideoOverlayTest, ParkingHidesTheOverlayAndResumingReconnectsItsTrackedObjects)
{
    ZVideoOverlay* overlay = Make(0);
    // A new overlay starts off and hidden, so it has to be shown first for the check after Park to
    // mean anything.
    overlay->SetOverlayState(OverlayState::UserInteraction);
    auto* object
        = dynamic_cast<TestTrackedObject*>(overlay->CreateNamedTrackedObject(QStringLiteral("ball"), 3));
    ASSERT_NE(object, nullptr);
    overlay->Park();
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(overlay->IsParked());
    EXPECT_FALSE(object->mConnected);
    overlay->Resume();
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_FALSE(overlay->IsParked());
    EXPECT_TRUE(object->mConnected);
}

TEST_F(ZVideoOverlayTest, TrackedObjectsAreCreatedRemovedAndRestoredInPlace)
{
    ZVideoOverlay* overlay = Make(0);
    QStringList events;
    Listener<IOverlayTrackedObject*> created(
        [&events](IOverlayTrackedObject*) { events << QStringLiteral("created"); });
    Listener<IOverlayTrackedObject*> removed(
        [&events](IOverlayTrackedObject*) { events << QStringLiteral("removed"); });
    Listener<IOverlayTrackedObject*> restored(
        [&events](IOverlayTrackedObject*) { events << QStringLiteral("restored"); });
    Listener<IOverlayTrackedObject*> deleted(
        [&events](IOverlayTrackedObject*) { events << QStringLiteral("deleted"); });
    overlay->TrackedObjectCreated.AddHandler(created.Delegate());
    overlay->TrackedObjectRemoved.AddHandler(removed.Delegate());
    overlay->TrackedObjectRestored.AddHandler(restored.Delegate());
    overlay->TrackedObjectDeleted.AddHandler(deleted.Delegate());

    IOverlayTrackedObject* first = overlay->CreateNamedTrackedObject(QStringLiteral("cart"), 1);
    IOverlayTrackedObject* second = overlay->CreateTrackedObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), QStringLiteral("cart"));
    EXPECT_EQ(first->GetId(), 1);
    // Creating a tracked object does not make it active, unlike a tool created when none is
    // active.
    EXPECT_EQ(overlay->GetActiveTrackedObject(), nullptr);
    overlay->SetActiveTrackedObject(first);
    EXPECT_EQ(overlay->GetActiveTrackedObject(), first);

    overlay->RemoveTrackedObject(first, true);
    EXPECT_EQ(overlay->GetActiveTrackedObject(), nullptr);
    EXPECT_EQ(overlay->GetTrackedObjects(), QList<IOverlayTrackedObject*>({ second }));
    // Repeating a removal or, below, a restore has no effect and sends no event. Seven calls
    // therefore give five events, and the final deletion sends "deleted" without a "removed"
    // before it.
    overlay->RemoveTrackedObject(first, true);
    overlay->RestoreTrackedObject(first);
    EXPECT_EQ(overlay->GetTrackedObjects(), QList<IOverlayTrackedObject*>({ first, second }));
    overlay->RestoreTrackedObject(first);
    overlay->RemoveTrackedObject(second, false);
    EXPECT_EQ(overlay->GetTrackedObjects(), QList<IOverlayTrackedObject*>({ first }));
    EXPECT_EQ(events,
        QStringList({ QStringLiteral("created"), QStringLiteral("created"), QStringLiteral("removed"),
            QStringLiteral("restored"), QStringLiteral("deleted") }));

    // The active track's points, here and at a time.
    auto* track = dynamic_cast<TestTrackedObject*>(first);
    track->mPoints = { 0.5, 1.0 };
    // The removal above cleared the active object, so it is set again before the track is asked
    // about its points.
    overlay->SetActiveTrackedObject(first);
    overlay->SetCurrentFrame(FrameAt(1.0));
    EXPECT_TRUE(overlay->ActiveTrackHasPointHere());
    QList<QUuid> ids;
    // Of the points at 0.5 and 1.0 only the one at the current time goes, and its id is handed
    // back in the list.
    overlay->DeleteActiveTrackPointHere(ids);
    EXPECT_EQ(ids.size(), 1);
    EXPECT_FALSE(overlay->ActiveTrackHasPointHere());
    overlay->DeleteActiveTrackPoints(ids);
    // The remaining point at 0.5 is deleted, and the same list holds one id, not two, so ids from
    // the earlier call do not add up.
    EXPECT_EQ(ids.size(), 1);
    EXPECT_FALSE(overlay->ActiveTrackHasPoints());
    overlay->SetActiveTrackedObject(nullptr);
    EXPECT_EQ(overlay->GetActiveTrackedObject(), nullptr);
    EXPECT_FALSE(overlay->ActiveTrackHasPoints());
}

TEST_F(ZVideoOverlayTest, CalibrationUnitsDependOnWhetherThePictureIsAMovie)
{
    ZVideoOverlay* overlay = Make(2);
    VideoInfo info;
    info.mFrameSize = QSize(640, 480);
    // One frame counts as a still picture and offers seven units. Two frames already make a movie,
    // which leaves three of those seven in the same order.
    info.mNumberOfFrames = 1;
    overlay->SetVideoInfo(info);
    EXPECT_EQ(
        overlay->GetCalibrationDataUnitChoices(), QList<int>({ 1288, 1287, 1282, 1281, 1280, 1283, 1284 }));
    info.mNumberOfFrames = 2;
    overlay->SetVideoInfo(info);
    EXPECT_EQ(overlay->GetCalibrationDataUnitChoices(), QList<int>({ 1281, 1280, 1284 }));
}

TEST_F(ZVideoOverlayTest, TheOwnerIsAskedForFramesTimesAndRedraws)
{
    ZVideoOverlay* overlay = Make(0);
    // The rate is set on the owner and not on the overlay, so the step below shows whose rate is
    // used: 3 frames at 10 per second add 0.3 to 1.0.
    mOwner.mVideoInfo.mFramesPerSecond = 10.0;
    mOwner.mConvertShift = 0.25;
    EXPECT_DOUBLE_EQ(overlay->StepTime(1.0, 3), 1.3);
    // Both infos are empty, so the added 0.25 can come only from the owner.
    EXPECT_DOUBLE_EQ(overlay->ConvertTime(1.0, VideoInfo(), VideoInfo()), 1.25);
    overlay->SetEnableImageFiltering(true);
    EXPECT_EQ(mOwner.mRedraws, 1);
    QList<double> requested;
    Listener<VideoOverlayFrameEventArgs&> record(
        [&requested](VideoOverlayFrameEventArgs& arguments) { requested << arguments.mTime; });
    overlay->FrameRequested.AddHandler(record.Delegate());
    overlay->RequestFrame(2.5);
    EXPECT_EQ(requested, QList<double>({ 2.5 }));

    // Built directly instead of through Make, this overlay has no owner to ask, and both calls
    // return the time they were given.
    auto* unowned = new ZVideoOverlay(mPlayer, TestCreators());
    EXPECT_DOUBLE_EQ(unowned->StepTime(1.0, 3), 1.0);
    EXPECT_DOUBLE_EQ(unowned->ConvertTime(1.0, VideoInfo(), VideoInfo()), 1.0);
}
