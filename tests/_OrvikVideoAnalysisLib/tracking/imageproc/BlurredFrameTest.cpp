#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/BlurredFrame.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcConversion.h"

#include <QImage>

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <vector>

namespace {
// A frame of noise, so that a pixel blurred from the wrong neighbours shows.
QImage NoiseFrame(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    cv::RNG fixed(5);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = 0xff000000u | (fixed.next() & 0xffffffu);
    }
    return image;
}

// The pixels of the rectangle that differ from the whole frame blurred at once.
int DifferingPixels(const cv::Mat& blurred, const cv::Mat& whole, const cv::Rect& area)
{
    cv::Mat difference;
    cv::absdiff(blurred(area), whole(area), difference);
    cv::Mat grey;
    cv::transform(difference, grey, cv::Matx14f(1, 1, 1, 1));
    return cv::countNonZero(grey);
}
} // namespace

// The parts a run reads, asked for one after another as its windows move: each lies inside the part
// made ready, whose pixels equal the whole frame's blur, at the frame's edges and corners too.
TEST(BlurredFrameTest, ThePartsMadeReadyEqualTheWholeFrameBlurred)
{
    const QImage image = NoiseFrame(97, 61);
    cv::Mat whole;
    cv::GaussianBlur(QImageToCvMat(image), whole, cv::Size(5, 5), 0, 0, cv::BORDER_DEFAULT);
    const cv::Rect frameArea(0, 0, 97, 61);
    const struct
    {
        const char* mName;
        std::vector<cv::Rect> mAreas;
    } cases[] = {
        { "inside", { cv::Rect(30, 20, 17, 11) } },
        { "the whole frame", { cv::Rect(0, 0, 97, 61) } },
        { "past every edge", { cv::Rect(-10, -4, 200, 90) } },
        { "a corner", { cv::Rect(90, 55, 20, 20) } },
        { "moving right and down",
            { cv::Rect(10, 10, 20, 20), cv::Rect(13, 12, 20, 20), cv::Rect(40, 30, 3, 3),
                cv::Rect(70, 45, 20, 10) } },
        { "moving left and up to the edges",
            { cv::Rect(60, 40, 10, 10), cv::Rect(31, 35, 10, 10), cv::Rect(1, 25, 10, 10),
                cv::Rect(20, 0, 2, 2) } },
        { "inside what is ready", { cv::Rect(10, 10, 30, 30), cv::Rect(20, 20, 5, 5) } },
        { "one pixel", { cv::Rect(0, 60, 1, 1) } },
    };
    // The colours the background model learns are those of the blurred pixels.
    cv::Mat colours;
    cv::cvtColor(whole, colours, cv::COLOR_BGRA2BGR);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        BlurredFrame frame;
        ASSERT_TRUE(frame.Assign(image));
        for (const cv::Rect& area : c.mAreas) {
            ASSERT_TRUE(frame.Prepare(area));
            const cv::Rect asked = area & frameArea;
            EXPECT_EQ(frame.Ready() & asked, asked) << frame.Ready();
            EXPECT_EQ(DifferingPixels(frame.Pixels(), whole, frame.Ready()), 0);
            const cv::Mat learnt = frame.Colour(asked);
            ASSERT_EQ(learnt.size(), asked.size());
            cv::Mat difference;
            cv::absdiff(frame.Colour(frame.Ready()), colours(frame.Ready()), difference);
            EXPECT_EQ(cv::countNonZero(difference.reshape(1)), 0);
            cv::absdiff(learnt, colours(asked), difference);
            EXPECT_EQ(cv::countNonZero(difference.reshape(1)), 0);
        }
    }
}

// A frame assigned in place of another one keeps nothing of it: the parts that are not ready hold zeros.
TEST(BlurredFrameTest, AFrameAssignedAgainKeepsNothingOfTheFrameBefore)
{
    BlurredFrame frame;
    ASSERT_TRUE(frame.Assign(NoiseFrame(40, 30)));
    ASSERT_TRUE(frame.Prepare(cv::Rect(0, 0, 40, 30)));
    const uchar* const buffer = frame.Pixels().data;
    QImage other = NoiseFrame(40, 30).mirrored(true, false);
    ASSERT_TRUE(frame.Assign(other));
    EXPECT_EQ(frame.Pixels().data, buffer) << "the buffers are used again";
    EXPECT_TRUE(frame.Ready().empty());
    EXPECT_EQ(cv::countNonZero(frame.Pixels().reshape(1)), 0);
    EXPECT_TRUE(frame.Colour(cv::Rect(0, 0, 1, 1)).empty());
    // A buffer still held elsewhere is left to its holder.
    ASSERT_TRUE(frame.Prepare(cv::Rect(5, 5, 4, 4)));
    const cv::Mat held = frame.Pixels();
    const cv::Mat before = held.clone();
    ASSERT_TRUE(frame.Assign(NoiseFrame(40, 30)));
    EXPECT_NE(frame.Pixels().data, held.data);
    cv::Mat difference;
    cv::absdiff(held, before, difference);
    EXPECT_EQ(cv::countNonZero(difference.reshape(1)), 0);
}
