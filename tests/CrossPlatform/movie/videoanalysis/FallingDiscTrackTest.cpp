// A falling disc in a movie written at test time (MJPG AVI) and decoded frame by frame: the scale set
// with the calibration stick at two known pixels, the axes' origin at the disc's start, and one run of
// the real automatic tracker from the first frame to the last, pushed as the tracking prompt's Start
// pushes it. The track's positions follow the drawn path within a pixel, a quadratic through its
// heights gives the fall's acceleration, and one Undo takes the whole run away.
#include "tests/CrossPlatform/movie/videoanalysis/VideoAnalysisFixture.h"

#include "CrossPlatform/movie/RunAutoTrackerCommand.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCalibration.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDepositoryDataStorage.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZSinglePointTracker.h"
#include "tests/support/timing/TestClock.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <QImage>
#include <QVector>

#include <cmath>
#include <cstring>

namespace {

constexpr int MovieWidth = 640;
constexpr int MovieHeight = 480;
constexpr int MovieFrames = 60;
constexpr double MovieRate = 30.0;
constexpr double Gravity = 9.81;
// Pixels per metre: the fall of the 2 s stays inside the frame.
constexpr double PixelsPerMetre = 9.0;
constexpr int DiscRadius = 10;
constexpr int SubPixelBits = 4;

QPointF FallingDiscCentre(int frame)
{
    const double t = frame / MovieRate;
    return QPointF(40.0 + 8.0 * frame, 200.0 - 0.5 * Gravity * t * t * PixelsPerMetre);
}

// The movie: the disc drawn at its exact centre (sub-pixel, smoothed edges) over a grey texture.
bool WriteFallingDisc(const QString& path)
{
    cv::VideoWriter writer(path.toStdString(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), MovieRate,
        cv::Size(MovieWidth, MovieHeight), true);
    if (!writer.isOpened())
        return false;
    cv::Mat texture(MovieHeight, MovieWidth, CV_8UC3);
    for (int y = 0; y < MovieHeight; ++y) {
        for (int x = 0; x < MovieWidth; ++x) {
            const int grey = 100 + int(25 * std::sin(x * 0.13) * std::cos(y * 0.11));
            texture.at<cv::Vec3b>(y, x) = cv::Vec3b(grey, grey, grey);
        }
    }
    const double scale = 1 << SubPixelBits;
    for (int frame = 0; frame < MovieFrames; ++frame) {
        cv::Mat picture = texture.clone();
        const QPointF centre = FallingDiscCentre(frame);
        cv::circle(picture,
            cv::Point(int(std::lround(centre.x() * scale)), int(std::lround(centre.y() * scale))),
            int(DiscRadius * scale), cv::Scalar(40, 200, 250), cv::FILLED, cv::LINE_AA, SubPixelBits);
        writer.write(picture);
    }
    return true;
}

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
        const int index = int(std::lround(time * MovieRate));
        return index >= 0 && index < mFrames.size() ? mFrames[index] : QImage();
    }
    QVector<QImage> mFrames;
};

// The least-squares a, b, c of y = a t² + b t + c.
bool FitQuadratic(const QVector<double>& t, const QVector<double>& y, double& a, double& b, double& c)
{
    double s[5] = {};
    double r[3] = {};
    for (int i = 0; i < t.size(); ++i) {
        double power = 1.0;
        for (double& sum : s) {
            sum += power;
            power *= t[i];
        }
        r[0] += y[i];
        r[1] += y[i] * t[i];
        r[2] += y[i] * t[i] * t[i];
    }
    // The normal equations, solved by Cramer's rule.
    const auto det = [](double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                         double m21, double m22) {
        return m00 * (m11 * m22 - m12 * m21) - m01 * (m10 * m22 - m12 * m20) + m02 * (m10 * m21 - m11 * m20);
    };
    const double d = det(s[4], s[3], s[2], s[3], s[2], s[1], s[2], s[1], s[0]);
    if (std::abs(d) < 1e-12)
        return false;
    a = det(r[2], s[3], s[2], r[1], s[2], s[1], r[0], s[1], s[0]) / d;
    b = det(s[4], r[2], s[2], s[3], r[1], s[1], s[2], r[0], s[0]) / d;
    c = det(s[4], s[3], r[2], s[3], s[2], r[1], s[2], s[1], r[0]) / d;
    return true;
}

class FallingDiscTrackTest : public VideoAnalysisFixture
{
protected:
    FallingDiscTrackTest()
    {
        const QString path = mStaging.filePath(QStringLiteral("falling-disc.avi"));
        mWritten = WriteFallingDisc(path);
        mMovie.mFrames = ReadMovie(path);
        OrvikVideo::VideoInfo info;
        info.mFrameSize = QSize(MovieWidth, MovieHeight);
        info.mFramesPerSecond = MovieRate;
        info.mNumberOfFrames = MovieFrames;
        info.mStartFrameTime = 0.0;
        info.mStopFrameTime = (MovieFrames - 1) / MovieRate;
        info.mDuration = MovieFrames / MovieRate;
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
    ASSERT_EQ(mMovie.mFrames.size(), MovieFrames);
    ASSERT_NE(mMovieOverlay, nullptr);

    // The stick's ends at two known pixels 90 px apart, its length typed as 10 m; the origin at the
    // disc's first centre.
    auto* stick = dynamic_cast<ZCalibration*>(mMovieOverlay->GetCalibrationTool());
    ASSERT_NE(stick, nullptr);
    stick->SetBarEnds({ QPointF(20, 100), QPointF(20, 100 + 10 * PixelsPerMetre) });
    stick->SetLength(10.0);
    ASSERT_NEAR(stick->GetMetresPerPixel(), 1.0 / PixelsPerMetre, 1e-12);
    auto* axes = dynamic_cast<ZCoordinates*>(mMovieOverlay->GetAxesTool());
    ASSERT_NE(axes, nullptr);
    ZDragHandle* origin = axes->GetOriginHandle();
    axes->OnHandleDragStarted(origin, origin->pos());
    origin->setPos(FallingDiscCentre(0));
    axes->OnHandleDragFinished(origin, FallingDiscCentre(0));

    // A new tracked object, the tracking tool's selection over the disc on the first frame, Start.
    auto* track = dynamic_cast<ZSinglePointTracker*>(mMovieOverlay->CreateTrackedObject());
    ASSERT_NE(track, nullptr);
    mMovieOverlay->SetActiveTrackedObject(track);
    auto* tool = dynamic_cast<ZAutoTrackingTool*>(
        mMovieOverlay->GetSingleInstanceTool(OverlayObjectType::AutotrackingTool));
    ASSERT_NE(tool, nullptr);
    tool->SetVisible(true);
    tool->SetSelection(FallingDiscCentre(0), QSizeF(2 * DiscRadius + 6, 2 * DiscRadius + 6));
    const int stepsBefore = ZUndoStack::Instance()->ActiveIndex();
    ZUndoStack::Instance()->Push(
        new RunAutoTrackerCommand(mMovieOverlay, ZResourceManager::GetString(12936), tool));
    for (int step = 0; step < 4 * MovieFrames && tool->IsRunning(); ++step)
        mClock.AdvanceMs(0);
    ASSERT_FALSE(tool->IsRunning()) << "the run did not end";
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), stepsBefore + 1) << "the run is one undo step";

    // Every frame's position, converted by the scale from the origin (y upwards), within a pixel.
    ZDepositoryDataStorage* xs = track->GetStorage(ZSinglePointTracker::XPosition);
    ZDepositoryDataStorage* ys = track->GetStorage(ZSinglePointTracker::YPosition);
    ASSERT_TRUE(xs && ys);
    ASSERT_EQ(int(xs->GetCount()), MovieFrames);
    ASSERT_EQ(int(ys->GetCount()), MovieFrames);
    QVector<double> times;
    QVector<double> heights;
    double worstPixels = 0;
    for (int frame = 0; frame < MovieFrames; ++frame) {
        double x = 0;
        double y = 0;
        xs->GetValueAt(unsigned(frame), x);
        ys->GetValueAt(unsigned(frame), y);
        const QPointF truth = FallingDiscCentre(frame);
        const double expectedX = (truth.x() - FallingDiscCentre(0).x()) / PixelsPerMetre;
        const double expectedY = (FallingDiscCentre(0).y() - truth.y()) / PixelsPerMetre;
        EXPECT_NEAR(x, expectedX, 1.0 / PixelsPerMetre) << "frame " << frame;
        EXPECT_NEAR(y, expectedY, 1.0 / PixelsPerMetre) << "frame " << frame;
        worstPixels = std::max({ worstPixels, std::abs(x - expectedX) * PixelsPerMetre,
            std::abs(y - expectedY) * PixelsPerMetre });
        times << frame / MovieRate;
        heights << y;
    }
    RecordProperty("worst_track_error_millipixels", int(std::lround(worstPixels * 1000)));
    // The height grows as g t²/2 from the origin: the quadratic's a is g/2.
    double a = 0;
    double b = 0;
    double c = 0;
    ASSERT_TRUE(FitQuadratic(times, heights, a, b, c));
    EXPECT_NEAR(2 * a, Gravity, 0.02 * Gravity) << "a " << a << " b " << b << " c " << c;
    RecordProperty("fitted_gravity_mm_per_s2", int(std::lround(2 * a * 1000)));

    // One Undo takes the whole run away.
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(track->HasTrackPoints());
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), stepsBefore);
    EXPECT_TRUE(ZUndoStack::Instance()->CanRedo());
}
