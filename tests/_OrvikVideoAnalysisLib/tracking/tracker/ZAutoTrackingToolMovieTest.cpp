/*
 * Runs the tracker on a movie file opened by the real player, with the overlay's tracking tool
 * passed to Prepare as the frame provider. The test notes the picture on show, tracks frames 6 to
 * 15, then checks that the player's position, its picture and the overlay's frame events are as
 * before. It guards the separation between fetching frames for tracking and showing them.
 */
#include "DiscMovie.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IAutoTracker.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "tests/support/video/player/AnalysisProbe.h"
#include "video/services/OverlayFrame.h"

#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Counts CurrentFrameChanged events; one during tracking would mean that a fetched frame had
// reached the overlay as the frame on show.
class FrameEvents : public ZEventHandlerHost
{
public:
    void On(const OrvikVideo::OverlayFrame&) { ++mCount; }
    int mCount = 0;
};
} // namespace

// The overlay's owner is the frame-exact player on the movie, showing its first frame: the tracker
// reads frames 5 to 15 through the tool while the player stays where it is.
TEST(ZAutoTrackingToolMovieTest, TrackingReadsItsOwnFramesAndTheFrameOnShowStays)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("disc.avi"));
    ASSERT_TRUE(DiscMovie::Write(path));
    AnalysisProbe probe;
    ASSERT_EQ(probe.Open(path).mState, OrvikVideo::IVideoPlayer::Stopped);
    const QImage shown = probe.Show();
    QGraphicsScene scene;
    auto* item = new QGraphicsWidget();
    scene.addItem(item);
    auto* overlay = dynamic_cast<ZVideoOverlay*>(CreateVideoOverlay(item, &probe.Player(), 0));
    ASSERT_NE(overlay, nullptr);
    const OrvikVideo::VideoInfo info = probe.Player().GetVideoInfo();
    overlay->SetVideoInfo(info);
    FrameEvents events;
    // Attached after SetVideoInfo, so whatever the setup announces stays out of the count.
    overlay->CurrentFrameChanged.AddHandler(ZOneArgDelegate(&events, &FrameEvents::On));
    auto* tool = dynamic_cast<ZAutoTrackingTool*>(
        overlay->GetSingleInstanceTool(OverlayObjectType::AutotrackingTool));
    ASSERT_NE(tool, nullptr);

    IAutoTracker* tracker = tool->GetTracker();
    const QPointF start = DiscMovie::Centre(5);
    // The same 24-pixel square as a user's selection would be: (68, 73) for the disc at (80, 85).
    const QRect object(int(start.x()) - 12, int(start.y()) - 12, 24, 24);
    ASSERT_EQ(tracker->Prepare(object, QPixmap(), tool, info.mFramesPerSecond, info.mStartFrameTime,
                  info.mStopFrameTime, 5 / DiscMovie::Rate, path),
        0);
    ASSERT_EQ(tracker->SetObjectRect(object), 1);
    double x = start.x();
    double y = start.y();
    for (int frame = 6; frame <= 15; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_EQ(tracker->ProcessFrame(QPixmap(), frame / DiscMovie::Rate, nullptr, x, y), 0);
        EXPECT_NEAR(x, DiscMovie::Centre(frame).x(), 2.0);
        EXPECT_NEAR(y, DiscMovie::Centre(frame).y(), 2.0);
    }
    EXPECT_DOUBLE_EQ(probe.Player().GetPosition(), 0.0);
    // Compares whole pictures, which would catch a changed frame even if the reported position
    // were still 0.
    EXPECT_EQ(probe.Show(), shown);
    EXPECT_EQ(events.mCount, 0);
    DeleteVideoOverlay(overlay);
}
