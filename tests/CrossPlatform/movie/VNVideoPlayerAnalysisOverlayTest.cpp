/*
 * Runs a real movie file through the player display and checks the analysis overlay drawn on top
 * of it. The fixture files a generated movie under a run, and the helpers bring a display to rest
 * on one known time before an overlay is made. Track points lie on a line that can be inverted, so
 * the markers found on the picture tell which frames are shown. The checks compare that list after
 * entering analysis mode, again after a save and load, and follow a frame requested through the
 * overlay.
 */
#include "CrossPlatform/movie/VNVideoPlayer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObjectMarker.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/constants/HardwareNames.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/video/TestMovieWriter.h"
#include "video/services/datasources/ZFileSet.h"
#include "video/services/datasources/ZVideoDataSource.h"
#include "video/services/player/IVideoPlayer.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace OrvikVideo;

namespace {

// Upper limit for each wait in milliseconds; qWaitFor returns as soon as its condition holds.
constexpr int OverlayWaitMs = 15000;
constexpr QSize MovieSize(320, 240);
constexpr int MovieFrames = 30;

class AnalysisProbe : public VNVideoPlayer
{
public:
    using VNVideoPlayer::mTimeSliderValue;
    using VNVideoPlayer::ShowFileSet;
    using VNVideoPlayer::VNVideoPlayer;
};

// A 320 x 240 movie in a 480 x 400 display: the picture is drawn at 1.5, centred from top to bottom.
constexpr QPointF FittedCorner(0, 20);
// The smaller of 480 / 320 = 1.5 and 400 / 240 = 1.67 fits both ways. The picture is then 360
// high, and half of the 40 left over gives the corner's y of 20.
constexpr double FittedScale = 1.5;
constexpr double ShownTime = 0.5;

// Each frame has its own x, so x alone identifies it: frame 10 is at (130, 110). From frame 23 on,
// y is negative and the point lies above the picture.
QPointF TrackPoint(int frame)
{
    return QPointF(60.0 + 7 * frame, 200.0 - 9 * frame);
}

// Frames whose markers are shown, from the markers' places on the picture; -1 for a marker at no
// frame of the track.
QList<int> ShownFrames(IOverlayTrackedObject& tracked)
{
    QList<int> frames;
    for (QGraphicsItem* child : tracked.GetGraphicsItem()->childItems()) {
        if (!dynamic_cast<ZTrackObjectMarker*>(child) || !child->isVisible())
            continue;
        // The inverse of the x part of TrackPoint: 130 gives (130 - 60) / 7 = 10.
        const int frame = qRound((child->pos().x() - 60.0) / 7);
        // Read back from the saved data, the places may differ in the last digits.
        const QPointF off = child->pos() - TrackPoint(frame);
        // Rounding finds a nearest frame for any x, so the full position is compared too; a marker
        // with the right x but a wrong y yields -1.
        frames.append(std::abs(off.x()) + std::abs(off.y()) < 0.01 ? frame : -1);
    }
    // Sorting makes the result independent of the order of the child items.
    std::sort(frames.begin(), frames.end());
    return frames;
}

// The last frame is included: 15 gives the 16 entries 0 to 15.
QList<int> FramesUpTo(int last)
{
    QList<int> frames;
    for (int frame = 0; frame <= last; ++frame)
        frames.append(frame);
    return frames;
}

class VNVideoPlayerAnalysisOverlayTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be checked
        // here before mControl is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadEnglishMovieTexts());
        const int runNumber = mControl->CreateEmptyRun();
        mRunId = mControl->GetRunUid(ZNumberedObjectID(runNumber, RunNamespaceName));
        mSource = new ZVideoDataSource(QUuid::createUuid());
        ZDataRepository::Instance()->AddDataSource(mSource);
        // The file set must exist before the movie is written, as it supplies the file name to
        // write to.
        mSource->CreateFileSet(mRunId, runNumber);
        ZFileSet* set = mSource->GetFileSet(mRunId);
        ASSERT_NE(set, nullptr);
        TestMovieWriter::Movie movie;
        movie.mWidth = MovieSize.width();
        movie.mHeight = MovieSize.height();
        movie.mFrames = MovieFrames;
        QString error;
        ASSERT_TRUE(TestMovieWriter::Write(set->GetFileName(), movie, &error)) << qPrintable(error);
    }
    void TearDown() override
    {
        // The displays go before the base fixture takes down what they work on. Deleting a
        // graphics item also removes it from its scene, so mScene, destroyed later, does not
        // delete it again.
        qDeleteAll(mDisplays);
        mDisplays.clear();
        RecordingControllerFixture::TearDown();
        ZNumberedObjectID::ResetNumberBook();
    }
    AnalysisProbe* MakeDisplay()
    {
        auto* display = new AnalysisProbe(nullptr, VNVideoPlayer::VideoAnalysisDisplay);
        mDisplays.append(display);
        mScene.addItem(display);
        display->setGeometry(0, 0, 480, 400);
        return display;
    }
    // The movie paused on 0.5 s, and the display told so: nothing moves after this.
    static bool RestOnShownTime(AnalysisProbe& display)
    {
        IVideoPlayer* player = display.GetPlayer();
        // Gives up when the display has no player, or when the player is not ready in time;
        // seeking comes only after that.
        if (!player || !QTest::qWaitFor([&] { return player->IsReady(); }, OverlayWaitMs))
            return false;
        // The seek takes milliseconds, 0.5 * 1000 = 500, while the frame's mTime below is in
        // seconds.
        player->SlotSetCurrentTime(MovieTimeValue(ShownTime * 1000));
        player->pause();
        // Both sides have to arrive: the player showing the frame, and the display's slider value
        // having followed. Waiting for the frame alone could leave a late time update to reach the
        // overlay and hide a missing one.
        return QTest::qWaitFor(
            [&] {
                return std::abs(player->GetCurrentFrame().mTime - ShownTime) < 0.01
                    && display.mTimeSliderValue == int(ShownTime * 1000);
            },
            OverlayWaitMs);
    }
    // A display on the run's movie, at rest on 0.5 s, with an analysis overlay made after the movie
    // stopped moving: the movie tells it nothing more by itself. Null when either is missing.
    ZVideoOverlay* MakeOverlayAtRest(AnalysisProbe*& display)
    {
        display = MakeDisplay();
        display->CreatePlayer(display->GetPage(1));
        display->SetVideoDataSource(mSource);
        display->ShowFileSet(mRunId);
        display->ShowPage(1, false);
        // The overlay is made only after this succeeds. On failure the caller gets null, though
        // display has been set.
        if (!RestOnShownTime(*display))
            return nullptr;
        return dynamic_cast<ZVideoOverlay*>(display->CreateAnalysisOverlay(
            mRunId, display->CurrentContentWidget(), display->CurrentOverlayOwner(), nullptr, true));
    }
    // The ASSERT inside returns from this helper only, so a caller carries on after it fails. It
    // also keeps first() from being called on an empty list.
    static void ExpectShownOverPicture(ZVideoOverlay& overlay)
    {
        EXPECT_EQ(overlay.GetOverlayState(), OverlayState::UserInteraction);
        EXPECT_TRUE(overlay.isVisible());
        EXPECT_EQ(overlay.pos(), FittedCorner);
        EXPECT_DOUBLE_EQ(overlay.scale(), FittedScale);
        EXPECT_TRUE(overlay.IsCoordinatesVisible());
        EXPECT_TRUE(overlay.IsCalibrationVisible());
        EXPECT_NEAR(overlay.GetCurrentTime(), ShownTime, 0.01);
        ASSERT_EQ(overlay.GetTrackedObjects().size(), 1);
        IOverlayTrackedObject* tracked = overlay.GetTrackedObjects().first();
        EXPECT_TRUE(tracked->IsActiveTrackedObject());
        // Points are set at frame / 30 s, so frame 15 falls on 0.5 s and later markers must stay
        // hidden.
        EXPECT_EQ(ShownFrames(*tracked), FramesUpTo(15)) << "the track up to the frame on show";
    }

    QGraphicsScene mScene;
    QUuid mRunId;
    ZVideoDataSource* mSource = nullptr;
    QList<AnalysisProbe*> mDisplays;
};

TEST_F(VNVideoPlayerAnalysisOverlayTest, AnAnalysisOfAMovieAtRestShowsItsToolsAndTrackOverThePicture)
{
    AnalysisProbe* display = nullptr;
    ZVideoOverlay* overlay = MakeOverlayAtRest(display);
    ASSERT_NE(overlay, nullptr);
    IOverlayTrackedObject* tracked = overlay->CreateTrackedObject();
    ASSERT_NE(tracked, nullptr);
    overlay->SetActiveTrackedObject(tracked);
    // All 30 points are set although 16 should show, so the check also covers hiding the rest.
    for (int frame = 0; frame < MovieFrames; ++frame) {
        const QPointF point = TrackPoint(frame);
        tracked->SetTrackPointAt(frame / 30.0, point.x(), point.y());
    }
    // The movie is paused, so this call itself has to bring the overlay to the current frame,
    // scale and position.
    display->EnterAnalysisMode();
    {
        SCOPED_TRACE("entered");
        ExpectShownOverPicture(*overlay);
    }

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Root"));
    document.appendChild(root);
    display->Save(root);
    // Read back while the experiment still holds the track's data, as an opened document does.
    AnalysisProbe* reopened = MakeDisplay();
    reopened->Load(root);
    // The new display is given no player by the test, so this also requires Load to have created
    // one.
    ASSERT_TRUE(RestOnShownTime(*reopened));
    auto* loaded = dynamic_cast<ZVideoOverlay*>(reopened->FindAnalysisOverlay(mRunId));
    ASSERT_NE(loaded, nullptr);
    SCOPED_TRACE("reopened");
    ExpectShownOverPicture(*loaded);
}

// Out of playback no replay moves the player: the frame an analysis tool asks for (automatic tracking
// steps this way) is still shown, and the overlay is told of it.
TEST_F(VNVideoPlayerAnalysisOverlayTest, AFrameAskedForByTheAnalysisIsShownWithoutAReplay)
{
    AnalysisProbe* display = nullptr;
    ZVideoOverlay* overlay = MakeOverlayAtRest(display);
    ASSERT_NE(overlay, nullptr);
    display->EnterAnalysisMode();
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    const ZData::IDataReplayControl* replay = runControl ? runControl->GetDataReplayControl() : nullptr;
    // With a replay attached, the frame could change because of it and the test would prove
    // nothing. A missing run control or replay control passes.
    ASSERT_FALSE(replay && replay->IsReplayAttached());

    // 0.8 s, well away from the 0.5 s at rest, so a request that does nothing cannot pass.
    constexpr double Asked = 24 / 30.0;
    overlay->RequestFrame(Asked);
    // The frame arrives asynchronously, hence the wait. The overlay is polled first because it is
    // told of the frame the player shows.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::abs(overlay->GetCurrentFrame().mTime - Asked) < 0.01; }, OverlayWaitMs))
        << "the overlay shows the frame at " << overlay->GetCurrentFrame().mTime;
    EXPECT_NEAR(display->GetPlayer()->GetCurrentFrame().mTime, Asked, 0.01);
    // A time no movie has moves nothing.
    overlay->RequestFrame(std::nan(""));
    overlay->RequestFrame(-1.0);
    // Gives a seek queued by one of the two requests a chance to run before the time is compared.
    QCoreApplication::processEvents();
    EXPECT_NEAR(display->GetPlayer()->GetCurrentFrame().mTime, Asked, 0.01);
}

} // namespace
