/*
 * Drives TrackingAlgorithm directly, without the tool or an overlay, on the decoded disc movie.
 * The fixture hands the tracker a provider over the shared frames; Arm calls Prepare and then
 * SetObjectRect, after which a test feeds frame times to ProcessFrame and compares the position
 * with DiscMovie::Centre. Blank and missing frames are set on the provider, whose count of
 * requests past the end shows how far the tracker read. The predictor tests need no movie at all.
 */
#include "DiscMovie.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/TrackingAlgorithm.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcConversion.h"

#include <QPixmap>
#include <QSizeF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace {
// The disc's frames, written and decoded once for the whole program.
const QVector<QImage>& DiscFrames()
{
    // The static is filled on the first call. The folder is deleted when the lambda returns, which
    // does no harm because the frames are decoded into memory by then.
    static const QVector<QImage> frames = [] {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("disc.avi"));
        if (!DiscMovie::Write(path))
            return QVector<QImage>();
        return DiscMovie::Read(path);
    }();
    return frames;
}

QRect SelectionAround(const QPointF& centre)
{
    // For the disc at (80, 85) this covers x 68 to 91 and y 73 to 96, with the disc's centre pixel
    // just right of and below the middle.
    return QRect(int(centre.x()) - 12, int(centre.y()) - 12, 24, 24);
}

double FrameTime(int frame)
{
    return frame / DiscMovie::Rate;
}

double EndTime()
{
    // The last frame begins at 59 / 30 s. The movie's length, 60 / 30 s, would round to index 60,
    // which the provider counts as a request after the end.
    return FrameTime(DiscMovie::Frames - 1);
}

class TrackingAlgorithmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so an unavailable codec shows
        // up here and not as a tracking error.
        ASSERT_EQ(DiscFrames().size(), DiscMovie::Frames) << "the fixture movie could not be written or read";
    }

    // Prepares and arms the tracker on the disc at a frame, as the tool does when a run starts.
    void Arm(int frame)
    {
        const QRect selection = SelectionAround(DiscMovie::Centre(frame));
        ASSERT_EQ(mTracker.Prepare(selection, QPixmap(), &mProvider, DiscMovie::Rate, 0.0, EndTime(),
                      FrameTime(frame), QStringLiteral("disc")),
            0);
        ASSERT_EQ(mTracker.SetObjectRect(selection), 1);
    }

    DecodedFrameProvider mProvider { DiscFrames() };
    TrackingAlgorithm mTracker;
};
} // namespace

TEST(TrackingAlgorithmPredictor, ConstantAccelerationPlacesTheNextWindow)
{
    struct Case
    {
        double second;
        double third;
        QPointF predicted;
    };
    // The next position is the last one plus the last step plus half the change of step. From 0,
    // 10, 30 the steps are 10 and 20, which gives 30 + 20 + 5 = 55; from 0, 10, 20 the step does
    // not change and 20 + 10 = 30.
    const Case cases[] = {
        { 10, 20, QPointF(30, 0) },
        { 10, 30, QPointF(55, 0) },
        { 0, 0, QPointF(0, 0) },
    };
    // Each case takes a new tracker so no history carries over. SetObjectRect supplies the first
    // of the three positions, the two AddToHistory calls the others.
    for (const Case& c : cases) {
        TrackingAlgorithm tracker;
        // An 11-pixel square has its centre at the origin.
        ASSERT_EQ(tracker.SetObjectRect(QRect(-5, -5, 11, 11)), 1);
        tracker.AddToHistory(QPointF(c.second, 0));
        tracker.AddToHistory(QPointF(c.third, 0));
        EXPECT_EQ(tracker.GetPredictedPosition(), c.predicted) << c.second << " " << c.third;
    }
}

TEST(TrackingAlgorithmPredictor, SetObjectRectRejectsAnEmptyRectangleAndTheMinimumIsEightSquare)
{
    TrackingAlgorithm tracker;
    EXPECT_EQ(tracker.SetObjectRect(QRect()), 3);
    EXPECT_TRUE(tracker.GetObjectRect().isEmpty());
    EXPECT_EQ(tracker.GetMinimumObjectSize(), QSizeF(8, 8));
}

TEST_F(TrackingAlgorithmTest, SearchWindowIsFourTimesTheObjectAndClippedToTheFrame)
{
    Arm(5);
    // The centre is taken from the integer rectangle, (79, 84) here and not the disc's (80, 85).
    // The window's side is 4 * 24 = 96, so it starts at (31, 36).
    const QPointF centre = QPointF(SelectionAround(DiscMovie::Centre(5)).center());
    EXPECT_EQ(mTracker.PredictedSearchWindow(), QRectF(centre.x() - 48, centre.y() - 48, 96, 96));

    // This square hangs over the left and bottom edges, and a window of 128 pixels around it would
    // pass both. QRectF::bottom is top plus height, so the clipped value is 299.
    mTracker.SetObjectRect(QRect(-16, 280, 32, 32));
    const QRectF clipped = mTracker.PredictedSearchWindow();
    EXPECT_EQ(clipped.left(), 0);
    EXPECT_EQ(clipped.bottom(), DiscMovie::Height - 1);
}

TEST_F(TrackingAlgorithmTest, FollowsTheDiscToTheEndOfTheMovie)
{
    Arm(5);
    EXPECT_TRUE(mTracker.HasBackgroundModel());
    for (int frame = 6; frame < DiscMovie::Frames; ++frame) {
        double x = 0.0, y = 0.0;
        // The pixmap is empty here, so the picture has to come from the provider given to Prepare,
        // looked up by the time.
        ASSERT_EQ(mTracker.ProcessFrame(QPixmap(), FrameTime(frame), nullptr, x, y), 0) << "frame " << frame;
        const QPointF truth = DiscMovie::Centre(frame);
        EXPECT_NEAR(x, truth.x(), 2.0) << "frame " << frame;
        EXPECT_NEAR(y, truth.y(), 2.0) << "frame " << frame;
    }
    EXPECT_EQ(mTracker.GetObjectRect().size(), QSize(24, 24));
    EXPECT_FALSE(mTracker.GetObjectImage(QRect(), QPixmap(), nullptr, 0).isNull());
}

// The frames are blurred only where the tracker reads them: a selection moved far from where the run
// began still shows the frame blurred there as a whole.
TEST_F(TrackingAlgorithmTest, TheObjectsPictureIsTheBlurredFrameWhereverTheSelectionGoes)
{
    Arm(5);
    cv::Mat whole;
    cv::GaussianBlur(QImageToCvMat(DiscFrames()[5]), whole, cv::Size(5, 5), 0, 0, cv::BORDER_DEFAULT);
    const QImage blurred = cvMatToQImage(whole);
    // The second rectangle ends exactly at the frame's bottom right corner and the third starts at
    // its top left, where the blur depends on the border rule. The third is also not square, so
    // swapped sides would show.
    for (const QRect& selection : { QRect(300, 200, 24, 24), QRect(376, 276, 24, 24), QRect(0, 0, 30, 20) }) {
        SCOPED_TRACE(selection.x());
        ASSERT_EQ(mTracker.SetObjectRect(selection), 1);
        const QImage picture = mTracker.GetObjectImage(QRect(), QPixmap(), nullptr, 0).toImage();
        ASSERT_EQ(picture.size(), selection.size());
        // Both sides are brought to one pixel format, since the picture has passed through a
        // QPixmap, which may keep another.
        EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), blurred.copy(selection));
    }
}

TEST_F(TrackingAlgorithmTest, TrainingNeverAsksForFramesAfterTheEnd)
{
    // Arming on frame 56 leaves three frames after it, so training that read further ahead would
    // ask for index 60 or more and raise mAfterEnd.
    Arm(DiscMovie::Frames - 4);
    for (int frame = DiscMovie::Frames - 3; frame < DiscMovie::Frames; ++frame) {
        double x = 0.0, y = 0.0;
        ASSERT_EQ(mTracker.ProcessFrame(QPixmap(), FrameTime(frame), nullptr, x, y), 0) << "frame " << frame;
        EXPECT_NEAR(x, DiscMovie::Centre(frame).x(), 2.0);
    }
    EXPECT_EQ(mProvider.mAfterEnd, 0);
}

TEST_F(TrackingAlgorithmTest, BlankFrameFindsNothingAndTheRunGoesOnAlongThePrediction)
{
    mProvider.mBlank.insert(30);
    Arm(5);
    for (int frame = 6; frame < DiscMovie::Frames; ++frame) {
        // Starting from -1, a value the disc never has, shows whether ProcessFrame wrote a
        // position. Frame 30 must leave it alone, and frame 31 must be found again although the
        // last known position is two frames old.
        double x = -1.0, y = -1.0;
        const int result = mTracker.ProcessFrame(QPixmap(), FrameTime(frame), nullptr, x, y);
        if (frame == 30) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(x, -1.0) << "the position is left as the caller filled it";
            continue;
        }
        ASSERT_EQ(result, 0) << "frame " << frame;
        EXPECT_NEAR(x, DiscMovie::Centre(frame).x(), 2.0) << "frame " << frame;
        EXPECT_NEAR(y, DiscMovie::Centre(frame).y(), 2.0) << "frame " << frame;
    }
}

TEST_F(TrackingAlgorithmTest, BadInputIsAResultNeverACrash)
{
    // A missing frame.
    mProvider.mMissing.insert(12);
    // The run is armed on frame 10 and asked for frame 12 directly; the provider's null image has
    // to come back as result 4.
    Arm(10);
    double x = 0.0, y = 0.0;
    EXPECT_EQ(mTracker.ProcessFrame(QPixmap(), FrameTime(12), nullptr, x, y), 4);

    // No frame at the prepared time, no frame rate, no provider.
    TrackingAlgorithm other;
    // Frame 12 is still listed as missing, so the first Prepare fails on its picture. The other
    // two use frame 3, which exists, so that the frame rate or the provider is the sole reason for
    // the 4.
    const QRect selection = SelectionAround(DiscMovie::Centre(12));
    EXPECT_EQ(
        other.Prepare(selection, QPixmap(), &mProvider, DiscMovie::Rate, 0, EndTime(), FrameTime(12), {}), 4);
    EXPECT_EQ(other.Prepare(selection, QPixmap(), &mProvider, 0.0, 0, EndTime(), FrameTime(3), {}), 4);
    EXPECT_EQ(
        other.Prepare(selection, QPixmap(), nullptr, DiscMovie::Rate, 0, EndTime(), FrameTime(3), {}), 4);

    // A selection wholly beyond the frame leaves no template and no search window.
    TrackingAlgorithm edge;
    const QRect outside(DiscMovie::Width + 50, 100, 24, 24);
    // Prepare accepts a rectangle outside the picture; the failure appears at the first
    // ProcessFrame, as result 4.
    ASSERT_EQ(
        edge.Prepare(outside, QPixmap(), &mProvider, DiscMovie::Rate, 0, EndTime(), FrameTime(3), {}), 0);
    edge.SetObjectRect(outside);
    EXPECT_EQ(edge.ProcessFrame(QPixmap(), FrameTime(4), nullptr, x, y), 4);

    // Released: the foreground match fails, the correlation still finds the disc.
    Arm(20);
    mTracker.Release();
    EXPECT_FALSE(mTracker.HasBackgroundModel());
    for (int frame = 21; frame < 24; ++frame) {
        // Reset for each frame, so a position left unwritten would miss the disc by far more than
        // 2 pixels.
        x = y = -1.0;
        ASSERT_EQ(mTracker.ProcessFrame(QPixmap(), FrameTime(frame), nullptr, x, y), 0) << "frame " << frame;
        EXPECT_NEAR(x, DiscMovie::Centre(frame).x(), 2.0) << "frame " << frame;
        EXPECT_NEAR(y, DiscMovie::Centre(frame).y(), 2.0) << "frame " << frame;
    }
}

TEST_F(TrackingAlgorithmTest, OddSizedAndOneFrameMovies)
{
    struct Case
    {
        int frames;
        int width;
        int height;
    };
    // The one-frame movie ends at time 0: the loop below does not run, and what is checked is that
    // Prepare succeeds without asking for a frame past the end. The second has odd sides and
    // eleven frames to follow.
    const Case cases[] = { { 1, 401, 301 }, { 12, 333, 257 } };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("odd.avi"));
        ASSERT_TRUE(DiscMovie::Write(path, c.frames, c.width, c.height));
        DecodedFrameProvider provider(DiscMovie::Read(path));
        ASSERT_EQ(provider.mFrames.size(), c.frames);
        TrackingAlgorithm tracker;
        const QRect selection = SelectionAround(DiscMovie::Centre(0));
        const double end = FrameTime(c.frames - 1);
        ASSERT_EQ(tracker.Prepare(selection, QPixmap(), &provider, DiscMovie::Rate, 0, end, 0, {}), 0);
        tracker.SetObjectRect(selection);
        double x = 0.0, y = 0.0;
        for (int frame = 1; frame < c.frames; ++frame)
            ASSERT_EQ(tracker.ProcessFrame(QPixmap(), FrameTime(frame), nullptr, x, y), 0) << frame;
        if (c.frames > 1) {
            EXPECT_NEAR(x, DiscMovie::Centre(c.frames - 1).x(), 2.0) << c.width;
            EXPECT_NEAR(y, DiscMovie::Centre(c.frames - 1).y(), 2.0) << c.width;
        }
        EXPECT_EQ(provider.mAfterEnd, 0) << c.frames;
    }
}
