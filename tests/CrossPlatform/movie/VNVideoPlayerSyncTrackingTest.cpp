// Automatic tracking in the movie display on a run that holds only a movie, synchronised half a second
// either way: the overlay's times are the data's (the movie's time less the offset), so a movie with a
// positive offset starts before data time 0. A run from the first frame reaches the movie's end with
// one point a frame, on the drawn path; a step the display cannot move ends the run.
#include "CrossPlatform/movie/VNVideoPlayer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingToolEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/videoanalysis/FallingDiscScale.h"
#include "video/services/datasources/ZFileSet.h"
#include "video/services/datasources/ZVideoDataSource.h"
#include "video/services/player/IVideoPlayer.h"

#include <QDomDocument>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace OrvikVideo;

namespace {

namespace SyncDisc = FallingDiscMovie;

class SyncTrackingProbe : public VNVideoPlayer
{
public:
    using VNVideoPlayer::ShowFileSet;
    using VNVideoPlayer::VNVideoPlayer;
};

// The codes of the tool's tracking events, in order.
class SyncTrackingLog : public ZEventHandlerHost
{
public:
    void On(IOverlayAutotrackingTool*, ZAutoTrackingToolEventArgs& arguments)
    {
        if (arguments.mKind != 1)
            mCodes.append(arguments.mKind);
    }
    QList<int> mCodes;
};

// Counts the frame requests, and those made while the tool waits for a frame.
class SyncTrackingRequests : public ZEventHandlerHost
{
public:
    explicit SyncTrackingRequests(ZAutoTrackingTool& tool)
        : mTool(tool)
    {
    }
    void On(VideoOverlayFrameEventArgs&)
    {
        ++mRequests;
        mWhileWaiting += mTool.IsWaitingForFrame() ? 1 : 0;
    }
    ZAutoTrackingTool& mTool;
    int mRequests = 0;
    int mWhileWaiting = 0;
};

class VNVideoPlayerSyncTrackingTest : public RecordingControllerFixture,
                                      public ::testing::WithParamInterface<double>
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadEnglishMovieTexts());
        const int runNumber = mControl->CreateEmptyRun();
        mRunId = mControl->GetRunUid(ZNumberedObjectID(runNumber, RunNamespaceName));
        mSource = new ZVideoDataSource(QUuid::createUuid());
        ZDataRepository::Instance()->AddDataSource(mSource);
        mSource->CreateFileSet(mRunId, runNumber);
        ZFileSet* set = mSource->GetFileSet(mRunId);
        ASSERT_NE(set, nullptr);
        // The writer picks its container by the name's suffix; the run's file name has none.
        const QString written = mFolder.filePath(QStringLiteral("sync-disc.avi"));
        ASSERT_TRUE(SyncDisc::Write(written)) << "the movie writer could not make an MJPG AVI";
        QFile::remove(set->GetFileName());
        ASSERT_TRUE(QFile::copy(written, set->GetFileName()));
        set->SetSyncOffset(GetParam());
    }
    void TearDown() override
    {
        delete mDisplay;
        mDisplay = nullptr;
        RecordingControllerFixture::TearDown();
        ZNumberedObjectID::ResetNumberBook();
    }
    // The display in analysis mode on the run's movie; null when the movie did not open.
    ZVideoOverlay* AnalyseTheMovie()
    {
        mDisplay = new SyncTrackingProbe(nullptr, VNVideoPlayer::VideoAnalysisDisplay);
        mScene.addItem(mDisplay);
        mDisplay->setGeometry(0, 0, 800, 640);
        mDisplay->CreatePlayer(mDisplay->GetPage(1));
        mDisplay->SetVideoDataSource(mSource);
        mDisplay->ShowFileSet(mRunId);
        mDisplay->ShowPage(1, false);
        IVideoPlayer* player = mDisplay->GetPlayer();
        if (!player || !QTest::qWaitFor([&] { return player->IsReady(); }, 10000))
            return nullptr;
        auto* overlay = dynamic_cast<ZVideoOverlay*>(mDisplay->CreateAnalysisOverlay(
            mRunId, mDisplay->CurrentContentWidget(), mDisplay->CurrentOverlayOwner(), nullptr, true));
        if (overlay)
            mDisplay->EnterAnalysisMode();
        return overlay;
    }
    // Waits on the test clock for the overlay to show the frame at that data time.
    bool ShowsFrameAt(ZVideoOverlay& overlay, double time)
    {
        return QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(1);
                return std::abs(overlay.GetCurrentFrame().mTime - time) < 1e-3;
            },
            10000);
    }

    QTemporaryDir mFolder;
    QGraphicsScene mScene;
    QUuid mRunId;
    ZVideoDataSource* mSource = nullptr;
    SyncTrackingProbe* mDisplay = nullptr;
};

} // namespace

TEST_P(VNVideoPlayerSyncTrackingTest, ARunFromTheFirstFrameReachesTheMoviesEndWithOnePointAFrame)
{
    const double offset = GetParam();
    ZVideoOverlay* overlay = AnalyseTheMovie();
    ASSERT_NE(overlay, nullptr) << "the movie did not open";
    const VideoInfo info = overlay->GetVideoInfo();
    ASSERT_DOUBLE_EQ(info.mStartFrameTime, -offset);
    // The first frame, before data time 0 for a positive offset, is asked for and shown.
    ASSERT_TRUE(overlay->RequestFrame(info.mStartFrameTime));
    ASSERT_TRUE(ShowsFrameAt(*overlay, info.mStartFrameTime))
        << "the overlay shows the frame at " << overlay->GetCurrentFrame().mTime;
    // Before the first frame there is none to show.
    EXPECT_FALSE(overlay->RequestFrame(info.mStartFrameTime - 1.0));

    ASSERT_NO_FATAL_FAILURE(SyncDisc::SetScaleAndOrigin(*overlay));
    auto* track = dynamic_cast<ZSinglePointTracker*>(overlay->CreateTrackedObject());
    ASSERT_NE(track, nullptr);
    overlay->SetActiveTrackedObject(track);
    auto* tool = dynamic_cast<ZAutoTrackingTool*>(
        overlay->GetSingleInstanceTool(OverlayObjectType::AutotrackingTool));
    ASSERT_NE(tool, nullptr);
    tool->SetVisible(true);
    tool->SetSelection(SyncDisc::Centre(0), SyncDisc::SelectionSize());
    SyncTrackingLog log;
    tool->Tracking.AddHandler(ZTwoArgDelegate(&log, &SyncTrackingLog::On));
    tool->Start();
    ASSERT_TRUE(tool->IsRunning());
    // A step waits for its frame: while one is on its way no other is asked for.
    SyncTrackingRequests requests(*tool);
    overlay->FrameRequested.AddHandler(ZOneArgDelegate(&requests, &SyncTrackingRequests::On));
    const bool ended = QTest::qWaitFor(
        [&] {
            mClock->AdvanceMs(1);
            return !tool->IsRunning();
        },
        30000);
    overlay->FrameRequested.RemoveHandler(ZOneArgDelegate(&requests, &SyncTrackingRequests::On));
    tool->Tracking.RemoveHandler(ZTwoArgDelegate(&log, &SyncTrackingLog::On));
    ZDepositoryDataStorage* xs = track->GetStorage(ZSinglePointTracker::XPosition);
    ZDepositoryDataStorage* ys = track->GetStorage(ZSinglePointTracker::YPosition);
    ASSERT_TRUE(xs && ys);
    ASSERT_TRUE(ended) << "the run did not end; the overlay is at " << overlay->GetCurrentTime() << " s with "
                       << xs->GetCount() << " points";
    EXPECT_EQ(log.mCodes, QList<int>({ 0, 2 })) << "started, then the end of the movie";
    EXPECT_EQ(requests.mRequests, SyncDisc::Frames - 1) << "one request a step";
    EXPECT_EQ(requests.mWhileWaiting, 0);
    EXPECT_NEAR(
        overlay->GetCurrentTime(), info.mStartFrameTime + (SyncDisc::Frames - 1) / SyncDisc::Rate, 1e-3);
    ASSERT_EQ(int(xs->GetCount()), SyncDisc::Frames);
    ASSERT_EQ(int(ys->GetCount()), SyncDisc::Frames);
    for (int frame = 0; frame < SyncDisc::Frames; ++frame) {
        double x = 0;
        double y = 0;
        xs->GetValueAt(unsigned(frame), x);
        ys->GetValueAt(unsigned(frame), y);
        const QPointF truth = SyncDisc::Centre(frame);
        EXPECT_NEAR(x, (truth.x() - SyncDisc::Centre(0).x()) / SyncDisc::PixelsPerMetre,
            1.0 / SyncDisc::PixelsPerMetre)
            << "frame " << frame;
        EXPECT_NEAR(y, (SyncDisc::Centre(0).y() - truth.y()) / SyncDisc::PixelsPerMetre,
            1.0 / SyncDisc::PixelsPerMetre)
            << "frame " << frame;
    }
    std::optional<double> firstX;
    std::optional<double> firstY;
    EXPECT_TRUE(track->GetTrackPointAt(-offset, firstX, firstY) && firstX && firstY)
        << "the first point at the first frame's time";
}

// In analysis mode the play and frame-step buttons stay on the display's tool bar and work: a person
// steps back a frame and forth again.
TEST_P(VNVideoPlayerSyncTrackingTest, AnAnalysisKeepsItsPlayAndStepButtons)
{
    ZVideoOverlay* overlay = AnalyseTheMovie();
    ASSERT_NE(overlay, nullptr) << "the movie did not open";
    ASSERT_TRUE(mDisplay->IsInAnalysisMode());
    for (const char* button : { "FirstFrameProperty", "PreviousFrameProperty", "PlayProperty",
             "NextFrameProperty", "LastFrameProperty" }) {
        SCOPED_TRACE(button);
        QDomDocument meta;
        ASSERT_TRUE(meta.setContent(mDisplay->GetMetaData(QString::fromLatin1(button))));
        const QDomElement root = meta.documentElement();
        // 2: on the tool bar.
        EXPECT_EQ(root.firstChildElement(QStringLiteral("facing")).text(), QStringLiteral("2"));
        EXPECT_EQ(root.firstChildElement(QStringLiteral("enabled")).text(), QStringLiteral("true"));
    }
    const double first = overlay->GetVideoInfo().mStartFrameTime;
    ASSERT_TRUE(overlay->RequestFrame(first + 5 / SyncDisc::Rate));
    ASSERT_TRUE(ShowsFrameAt(*overlay, first + 5 / SyncDisc::Rate));
    emit mDisplay->PreviousFrameTriggered();
    EXPECT_TRUE(ShowsFrameAt(*overlay, first + 4 / SyncDisc::Rate))
        << "a step back shows the frame at " << overlay->GetCurrentTime();
    emit mDisplay->NextFrameTriggered();
    EXPECT_TRUE(ShowsFrameAt(*overlay, first + 5 / SyncDisc::Rate));
}

// The player's start message ("No video", red on a white box) shows only while there is no frame: not
// over the frame the analysis opens on.
TEST_P(VNVideoPlayerSyncTrackingTest, TheAnalysedFrameIsNotCoveredByTheStartMessage)
{
    ZVideoOverlay* overlay = AnalyseTheMovie();
    ASSERT_NE(overlay, nullptr) << "the movie did not open";
    ASSERT_TRUE(ShowsFrameAt(*overlay, overlay->GetVideoInfo().mStartFrameTime));
    QGraphicsWidget* picture = mDisplay->GetPlayer()->AsGraphicsWidget();
    ASSERT_NE(picture, nullptr);
    QImage image(picture->size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    picture->paint(&painter, &option, nullptr);
    painter.end();
    // The textured ground is grey; the message's box is white across the middle.
    int white = 0;
    for (int x = 0; x < image.width(); ++x)
        white += image.pixelColor(x, image.height() / 2) == QColor(Qt::white) ? 1 : 0;
    EXPECT_EQ(white, 0) << "the start message covers the frame";
    EXPECT_NE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::black)) << "no frame drawn";
}

INSTANTIATE_TEST_SUITE_P(HalfASecondEitherWay, VNVideoPlayerSyncTrackingTest, ::testing::Values(0.5, -0.5));
