// The automatic tracker against movies of a disc whose true centre is known to a fraction of a pixel:
// straight paths at several speeds and directions, a throw and a fall, and the things real movies do
// (an object that stops, one partly hidden, one that leaves the picture). Each movie is drawn over a
// textured background with a little noise, written as an MJPG AVI at test time and decoded again.
#include "DiscMovie.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/TrackingAlgorithm.h"

#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int AccuracyWidth = 400;
constexpr int AccuracyHeight = 300;
constexpr int AccuracyRadius = 10;
// The first frame the tracker is armed on; the frames before it teach the background.
constexpr int ArmedFrame = 3;

using CentreOf = std::function<QPointF(int)>;

// What a movie shows besides the disc: a grey bar covering part of the path for some frames.
struct Cover
{
    QRect mArea;
    int mFirst = -1;
    int mLast = -1;
};

cv::Mat AccuracyTexture()
{
    cv::Mat texture(AccuracyHeight, AccuracyWidth, CV_8UC3);
    cv::RNG fixed(7);
    for (int y = 0; y < AccuracyHeight; ++y)
        for (int x = 0; x < AccuracyWidth; ++x) {
            const int grey = 105 + int(20 * std::sin(x * 0.17) * std::cos(y * 0.09)) + fixed.uniform(-6, 7);
            texture.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(grey), uchar(grey + 4), uchar(grey - 3));
        }
    return texture;
}

// Writes the disc along its path (drawn to a sixteenth of a pixel) and decodes the movie again.
QVector<QImage> DiscAlong(const CentreOf& centre, int frames, const Cover& cover = Cover())
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("path.avi"));
    cv::VideoWriter writer(path.toStdString(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), DiscMovie::Rate,
        cv::Size(AccuracyWidth, AccuracyHeight), true);
    if (!writer.isOpened())
        return {};
    const cv::Mat texture = AccuracyTexture();
    cv::RNG noise(11);
    for (int frame = 0; frame < frames; ++frame) {
        cv::Mat picture = texture.clone();
        const QPointF c = centre(frame);
        cv::circle(picture, cv::Point(int(std::lround(c.x() * 16)), int(std::lround(c.y() * 16))),
            AccuracyRadius * 16, cv::Scalar(40, 200, 250), cv::FILLED, cv::LINE_AA, 4);
        if (frame >= cover.mFirst && frame <= cover.mLast)
            cv::rectangle(picture,
                cv::Rect(cover.mArea.x(), cover.mArea.y(), cover.mArea.width(), cover.mArea.height()),
                cv::Scalar(90, 90, 90), cv::FILLED);
        cv::Mat jitter(picture.size(), CV_16SC3);
        noise.fill(jitter, cv::RNG::NORMAL, 0, 2);
        cv::Mat noisy;
        picture.convertTo(noisy, CV_16SC3);
        noisy += jitter;
        noisy.convertTo(picture, CV_8UC3);
        writer.write(picture);
    }
    writer.release();
    return DiscMovie::Read(path);
}

struct TrackedRun
{
    // The positions found, from the frame after the armed one; a frame the tracker reported lost ends it.
    QVector<QPointF> mFound;
    int mLastResult = 0;
};

TrackedRun TrackAlong(DecodedFrameProvider& provider, const CentreOf& centre, int frames)
{
    TrackedRun run;
    TrackingAlgorithm tracker;
    // As centred on the object as whole pixels allow: a 24-pixel span from p has its middle at p + 11.5.
    const QPointF start = centre(ArmedFrame);
    const QRect selection(int(std::lround(start.x() - 11.5)), int(std::lround(start.y() - 11.5)), 24, 24);
    const double end = (frames - 1) / DiscMovie::Rate;
    if (tracker.Prepare(selection, QPixmap(), &provider, DiscMovie::Rate, 0.0, end,
            ArmedFrame / DiscMovie::Rate, QStringLiteral("disc"))
            != 0
        || tracker.SetObjectRect(selection) != 1)
        return run;
    for (int frame = ArmedFrame + 1; frame < frames; ++frame) {
        double x = 0.0, y = 0.0;
        run.mLastResult = tracker.ProcessFrame(QPixmap(), frame / DiscMovie::Rate, nullptr, x, y);
        if (run.mLastResult != 0)
            break;
        run.mFound.append(QPointF(x, y));
    }
    return run;
}

double CentreDistance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

TEST(TrackingAccuracyTest, TheCentreIsFoundWithinAPixelOnStraightThrownAndFallingPaths)
{
    constexpr int Frames = 30;
    const struct
    {
        const char* mName;
        CentreOf mCentre;
    } paths[] = {
        { "right, 4 px a frame", [](int f) { return QPointF(60.0 + 4.0 * f, 100.0); } },
        { "right and down, 1.3 px a frame", [](int f) { return QPointF(80.0 + 1.3 * f, 60.0 + 0.7 * f); } },
        { "down and left, 3.7 px a frame", [](int f) { return QPointF(330.0 - 2.9 * f, 40.0 + 2.3 * f); } },
        { "up, 6.2 px a frame", [](int f) { return QPointF(210.5, 270.0 - 6.2 * f); } },
        { "thrown", [](int f) { return QPointF(40.0 + 7.5 * f, 250.0 - 11.0 * f + 0.28 * f * f); } },
        { "falling", [](int f) { return QPointF(150.3, 30.0 + 0.16 * f * f); } },
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.mName);
        DecodedFrameProvider provider(DiscAlong(path.mCentre, Frames));
        ASSERT_EQ(provider.mFrames.size(), Frames);
        const TrackedRun run = TrackAlong(provider, path.mCentre, Frames);
        ASSERT_EQ(run.mFound.size(), Frames - ArmedFrame - 1) << "lost at result " << run.mLastResult;
        double sum = 0.0, worst = 0.0;
        for (int i = 0; i < run.mFound.size(); ++i) {
            const double error = CentreDistance(run.mFound[i], path.mCentre(ArmedFrame + 1 + i));
            sum += error;
            worst = std::max(worst, error);
            EXPECT_LE(error, 2.0) << "frame " << ArmedFrame + 1 + i;
        }
        EXPECT_LE(sum / run.mFound.size(), 1.0) << "worst " << worst;
    }
}

// An object that stops, one hidden for a few frames and one that leaves the picture: each run keeps the
// object within 2 px or ends with the lost-object result, keeping the points it had.
TEST(TrackingAccuracyTest, AnObjectThatStopsHidesOrLeavesIsKeptOrReportedLost)
{
    constexpr int Frames = 30;
    // Moves 3 px a frame, then stands still from frame 15 on.
    const CentreOf stopping = [](int f) { return QPointF(80.0 + 3.0 * std::min(f, 15), 150.0); };
    // Passes under a bar that covers its lower half for frames 14 to 17.
    const CentreOf passing = [](int f) { return QPointF(60.0 + 4.0 * f, 120.0); };
    const Cover bar { QRect(100, 120, 300, 14), 14, 17 };
    // Leaves the picture through its right edge.
    const CentreOf leaving = [](int f) { return QPointF(240.0 + 6.0 * f, 180.0); };
    const struct
    {
        const char* mName;
        CentreOf mCentre;
        Cover mCover;
        bool mMayBeLost;
    } cases[] = {
        { "stops", stopping, Cover(), false },
        { "partly hidden", passing, bar, true },
        { "leaves the picture", leaving, Cover(), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        DecodedFrameProvider provider(DiscAlong(c.mCentre, Frames, c.mCover));
        ASSERT_EQ(provider.mFrames.size(), Frames);
        const TrackedRun run = TrackAlong(provider, c.mCentre, Frames);
        if (!c.mMayBeLost)
            EXPECT_EQ(run.mFound.size(), Frames - ArmedFrame - 1) << "lost at result " << run.mLastResult;
        if (run.mFound.size() < Frames - ArmedFrame - 1)
            EXPECT_NE(run.mLastResult, 0) << "a run that ended early says why";
        for (int i = 0; i < run.mFound.size(); ++i) {
            const int frame = ArmedFrame + 1 + i;
            const QPointF truth = c.mCentre(frame);
            // Past the edge the centre itself is outside: only the part inside is compared.
            if (truth.x() > AccuracyWidth - AccuracyRadius)
                break;
            EXPECT_LE(CentreDistance(run.mFound[i], truth), 2.0) << "frame " << frame;
        }
    }
}
