// A falling disc in a movie written at test time (MJPG AVI) and decoded frame by frame: the scale set
// with the calibration stick at two known pixels, the axes' origin at the disc's start, and one run of
// the real automatic tracker from the first frame to the last, pushed as the tracking prompt's Start
// pushes it. The track's positions follow the drawn path within a pixel, a quadratic through its
// heights gives the fall's acceleration, and one Undo takes the whole run away.
#include "tests/CrossPlatform/movie/videoanalysis/VideoAnalysisFixture.h"

#include "CrossPlatform/movie/RunAutoTrackerCommand.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/videoanalysis/FallingDiscScale.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <QImage>
#include <QVector>

#include <cmath>
#include <cstring>

namespace {

namespace Disc = FallingDiscMovie;

QVector<QImage> ReadMovie(const QString& path)
{
    QVector<QImage> frames;
    cv::VideoCapture capture(path.toStdString());
    cv::Mat frame;
    cv::Mat bgra;
    while (capture.isOpened() && capture.read(frame) && !frame.empty()) {
        cv::cvtColor(frame, bgra, cv::COLOR_BGR2BGRA);
        QImage image(bgra.cols, bgra.rows, QImage::Format_RGB32);
        for (int y = 0; y < bgra.rows; ++y)
            std::memcpy(image.scanLine(y), bgra.ptr(y), size_t(bgra.cols) * 4);
        frames.append(image);
    }
    return frames;
}

// The movie display as the overlay meets it: the decoded frames by time.
class DecodedMovieOwner : public TestOverlayOwner
{
public:
    QImage GetFrameImage(double time) override
    {
        const int index = int(std::lround(time * Disc::Rate));
        return index >= 0 && index < mFrames.size() ? mFrames[index] : QImage();
    }
    QVector<QImage> mFrames;
};

class FallingDiscTrackTest : public VideoAnalysisFixture
{
protected:
    FallingDiscTrackTest()
    {
        const QString path = mStaging.filePath(QStringLiteral("falling-disc.avi"));
        mWritten = Disc::Write(path);
        mMovie.mFrames = ReadMovie(path);
        OrvikVideo::VideoInfo info;
        info.mFrameSize = QSize(Disc::Width, Disc::Height);
        info.mFramesPerSecond = Disc::Rate;
        info.mNumberOfFrames = Disc::Frames;
        info.mStartFrameTime = 0.0;
        info.mStopFrameTime = (Disc::Frames - 1) / Disc::Rate;
        info.mDuration = Disc::Frames / Disc::Rate;
        info.mRunNumber = 4;
        mMovie.mVideoInfo = info;
        mMovieOverlay
            = dynamic_cast<ZVideoOverlay*>(CreateVideoOverlay(mMoviePlayer, &mMovie, 0, nullptr, {}));
        mScene.addItem(mMoviePlayer);
        mMovieOverlay->SetVideoInfo(info);
        mMovieOverlay->SetOverlayState(OverlayState::UserInteraction);
        mMovieOverlay->FrameRequested.AddHandler(mMovieFrames.Delegate());
        ShowMovie(0.0);
    }
    ~FallingDiscTrackTest() override
    {
        ZUndoStack::Instance()->Clear();
        DeleteVideoOverlay(mMovieOverlay);
    }

    void ShowMovie(double time)
    {
        mMovie.mTime = time;
        mMovieOverlay->SetCurrentFrame(mMovie.GetCurrentFrame());
    }

    TestClock mClock;
    bool mWritten = false;
    DecodedMovieOwner mMovie;
    QGraphicsWidget* mMoviePlayer = new QGraphicsWidget();
    ZVideoOverlay* mMovieOverlay = nullptr;
    EventProbe<VideoOverlayFrameEventArgs&> mMovieFrames { [this](VideoOverlayFrameEventArgs& frame) {
        ShowMovie(frame.mTime);
    } };
};

} // namespace

TEST_F(FallingDiscTrackTest, TheTrackedFallFollowsThePathGivesGravityAndUndoesInOneStep)
{
    ASSERT_TRUE(mWritten) << "the movie writer could not make an MJPG AVI";
    ASSERT_EQ(mMovie.mFrames.size(), Disc::Frames);
    ASSERT_NE(mMovieOverlay, nullptr);

    // The stick at two known pixels and the origin on the disc's first centre.
    ASSERT_NO_FATAL_FAILURE(Disc::SetScaleAndOrigin(*mMovieOverlay));

    // A new tracked object, the tracking tool's selection over the disc on the first frame, Start.
    auto* track = dynamic_cast<ZSinglePointTracker*>(mMovieOverlay->CreateTrackedObject());
    ASSERT_NE(track, nullptr);
    mMovieOverlay->SetActiveTrackedObject(track);
    auto* tool = dynamic_cast<ZAutoTrackingTool*>(
        mMovieOverlay->GetSingleInstanceTool(OverlayObjectType::AutotrackingTool));
    ASSERT_NE(tool, nullptr);
    tool->SetVisible(true);
    tool->SetSelection(Disc::Centre(0), Disc::SelectionSize());
    const int stepsBefore = ZUndoStack::Instance()->ActiveIndex();
    ZUndoStack::Instance()->Push(
        new RunAutoTrackerCommand(mMovieOverlay, ZResourceManager::GetString(12936), tool));
    for (int step = 0; step < 4 * Disc::Frames && tool->IsRunning(); ++step)
        mClock.AdvanceMs(0);
    ASSERT_FALSE(tool->IsRunning()) << "the run did not end";
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), stepsBefore + 1) << "the run is one undo step";

    // Every frame's position, converted by the scale from the origin (y upwards), within a pixel.
    ZDepositoryDataStorage* xs = track->GetStorage(ZSinglePointTracker::XPosition);
    ZDepositoryDataStorage* ys = track->GetStorage(ZSinglePointTracker::YPosition);
    ASSERT_TRUE(xs && ys);
    ASSERT_EQ(int(xs->GetCount()), Disc::Frames);
    ASSERT_EQ(int(ys->GetCount()), Disc::Frames);
    QVector<double> times;
    QVector<double> heights;
    double worstPixels = 0;
    for (int frame = 0; frame < Disc::Frames; ++frame) {
        double x = 0;
        double y = 0;
        xs->GetValueAt(unsigned(frame), x);
        ys->GetValueAt(unsigned(frame), y);
        const QPointF truth = Disc::Centre(frame);
        const double expectedX = (truth.x() - Disc::Centre(0).x()) / Disc::PixelsPerMetre;
        const double expectedY = (Disc::Centre(0).y() - truth.y()) / Disc::PixelsPerMetre;
        EXPECT_NEAR(x, expectedX, 1.0 / Disc::PixelsPerMetre) << "frame " << frame;
        EXPECT_NEAR(y, expectedY, 1.0 / Disc::PixelsPerMetre) << "frame " << frame;
        worstPixels = std::max({ worstPixels, std::abs(x - expectedX) * Disc::PixelsPerMetre,
            std::abs(y - expectedY) * Disc::PixelsPerMetre });
        times << frame / Disc::Rate;
        heights << y;
    }
    RecordProperty("worst_track_error_millipixels", int(std::lround(worstPixels * 1000)));
    // The height grows as g t²/2 from the origin: the quadratic's a is g/2.
    double a = 0;
    double b = 0;
    double c = 0;
    ASSERT_TRUE(Disc::FitQuadratic(times, heights, a, b, c));
    EXPECT_NEAR(2 * a, Disc::Gravity, 0.02 * Disc::Gravity) << "a " << a << " b " << b << " c " << c;
    RecordProperty("fitted_gravity_mm_per_s2", int(std::lround(2 * a * 1000)));

    // One Undo takes the whole run away.
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(track->HasTrackPoints());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), stepsBefore);
    EXPECT_TRUE(ZUndoStack::Instance()->CanRedo());
}
