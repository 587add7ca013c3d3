/*
 * Tests the building blocks of template matching: cutting a template out of a frame, making its
 * elliptical mask, thinning a score map to its local maxima and listing the best positions. The
 * frames and score maps are made by hand, so that each expected pixel, peak or position can be
 * worked out from the numbers written here. Unusable input is expected to give an empty result, or
 * the unchanged matrix in the case of the maxima.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/imageproc/ImageProcTemplates.h"
#include "tests/support/LogCapture.h"

#include <QRectF>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {
// A frame whose pixels carry their own position: blue x, green y.
cv::Mat PositionFrame(int width, int height)
{
    // A template's pixel thus tells where in the frame it was taken. This holds for frames of up
    // to 256 pixels a side, beyond which the bytes wrap round.
    cv::Mat frame(height, width, CV_8UC4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.at<cv::Vec4b>(y, x) = cv::Vec4b(uchar(x), uchar(y), 77, 255);
    return frame;
}

// Zero does not count as a match, so only the cells a test fills in can be found.
cv::Mat Scores(int rows, int cols)
{
    return cv::Mat(rows, cols, CV_32FC1, cv::Scalar(0.0f));
}
} // namespace

TEST(ImageProcTemplatesTest, TemplatesAreOwnCopiesOfTheRegionClippedToTheFrame)
{
    // The log is expected whenever the region is not wholly inside the frame: (-3, -2, 6, 5) ends
    // at (3, 3) and is cut to (0, 0, 3, 3). A width of 0 gives no template silently, a negative
    // one is logged. Near the integer limit, x plus width no longer fits an int and must not wrap
    // into a valid region.
    const struct
    {
        const char* mName;
        cv::Rect mRegion;
        cv::Rect mTaken; // empty: no template
        bool mLogged;
    } cases[] = {
        { "inside", cv::Rect(5, 4, 10, 8), cv::Rect(5, 4, 10, 8), false },
        { "whole frame", cv::Rect(0, 0, 40, 30), cv::Rect(0, 0, 40, 30), false },
        { "past the right and bottom", cv::Rect(35, 25, 10, 10), cv::Rect(35, 25, 5, 5), true },
        { "before the left and top", cv::Rect(-3, -2, 6, 5), cv::Rect(0, 0, 3, 3), true },
        { "wholly outside", cv::Rect(50, 50, 5, 5), cv::Rect(), true },
        { "touching the edge from outside", cv::Rect(-5, 0, 5, 5), cv::Rect(), true },
        { "near the integer limit", cv::Rect(std::numeric_limits<int>::max() - 2, 0, 10, 10), cv::Rect(),
            true },
        { "no width", cv::Rect(5, 5, 0, 4), cv::Rect(), false },
        { "negative size", cv::Rect(5, 5, -3, 4), cv::Rect(), true },
    };
    cv::Mat frame = PositionFrame(40, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        LogCapture log;
        const cv::Mat taken = ImageProc::AcquireTemplate(frame, c.mRegion);
        EXPECT_EQ(log.Contains(QStringLiteral("ImageProc::AcquireTemplate")), c.mLogged);
        if (c.mTaken.empty()) {
            EXPECT_TRUE(taken.empty());
            continue;
        }
        ASSERT_EQ(taken.type(), CV_8UC4);
        ASSERT_EQ(taken.size(), c.mTaken.size());
        EXPECT_EQ(taken.at<cv::Vec4b>(0, 0), cv::Vec4b(uchar(c.mTaken.x), uchar(c.mTaken.y), 77, 255));
        // br() lies one past the last pixel. For the region cut to (35, 25, 5, 5) the last pixel
        // carries blue 39 and green 29.
        EXPECT_EQ(taken.at<cv::Vec4b>(taken.rows - 1, taken.cols - 1),
            cv::Vec4b(uchar(c.mTaken.br().x - 1), uchar(c.mTaken.br().y - 1), 77, 255));
        // A view into the frame would share its buffer record u, and a smaller one would be marked
        // as a submatrix.
        EXPECT_FALSE(taken.isSubmatrix());
        EXPECT_NE(taken.u, frame.u);
    }
    // The template keeps its pixels when the frame changes or goes.
    cv::Mat taken = ImageProc::AcquireTemplate(frame, cv::Rect(1, 1, 2, 2));
    // Overwriting comes before the release because a mere view would keep the buffer alive; only
    // the zeros written into it would give the view away.
    frame.setTo(cv::Scalar(0));
    frame.release();
    EXPECT_EQ(taken.at<cv::Vec4b>(1, 1), cv::Vec4b(2, 2, 77, 255));

    LogCapture log;
    EXPECT_TRUE(ImageProc::AcquireTemplate(cv::Mat(), cv::Rect(0, 0, 3, 3)).empty());
    EXPECT_TRUE(log.Contains(QStringLiteral("ImageProc::AcquireTemplate")));
}

TEST(ImageProcTemplatesTest, TheMaskIsTheInscribedEllipse)
{
    // Only the size matters; the offset (100, 200) must not shift the ellipse. Its centre is
    // column 20, row 10, and inside pixels hold 1, not 255.
    const cv::Mat mask = ImageProc::CreateTemplateMask(cv::Rect(100, 200, 41, 21));
    ASSERT_EQ(mask.type(), CV_8UC1);
    ASSERT_EQ(mask.size(), cv::Size(41, 21));
    EXPECT_EQ(mask.at<uchar>(10, 20), 1);
    for (const cv::Point corner : { cv::Point(0, 0), cv::Point(40, 0), cv::Point(0, 20), cv::Point(40, 20) })
        EXPECT_EQ(mask.at<uchar>(corner), 0) << corner.x << "," << corner.y;
    double low = 0.0;
    double high = 0.0;
    cv::minMaxLoc(mask, &low, &high);
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(high, 1.0);
    // The ends of both axes lie inside, and the area is close to pi * 20 * 10.
    EXPECT_EQ(mask.at<uchar>(10, 0), 1);
    EXPECT_EQ(mask.at<uchar>(10, 40), 1);
    EXPECT_EQ(mask.at<uchar>(0, 20), 1);
    EXPECT_EQ(mask.at<uchar>(20, 20), 1);
    const int area = cv::countNonZero(mask);
    // The exact area is about 628; the bounds leave room for the pixels along the edge.
    EXPECT_GT(area, 600);
    EXPECT_LT(area, 720);

    for (const cv::Rect empty : { cv::Rect(0, 0, 0, 5), cv::Rect(0, 0, 5, -1) }) {
        LogCapture log;
        EXPECT_TRUE(ImageProc::CreateTemplateMask(empty).empty());
        EXPECT_TRUE(log.Contains(QStringLiteral("ImageProc::CreateTemplateMask")));
    }
}

TEST(ImageProcTemplatesTest, LocalMaximaKeepInteriorPeaksAndPlateaus)
{
    // Six rows by seven columns, so only rows 1 to 4 and columns 1 to 5 can hold peaks. A cell
    // survives when no neighbour is greater, which is why equal neighbours both stay.
    cv::Mat score = Scores(6, 7);
    score.at<float>(1, 1) = 0.9f; // interior corner peak
    score.at<float>(0, 3) = 5.0f; // on the border: never kept, and it outdoes (1, 3)
    score.at<float>(1, 3) = 0.8f;
    score.at<float>(3, 4) = 0.7f; // two equal neighbours both survive
    score.at<float>(3, 5) = 0.7f;
    score.at<float>(4, 1) = 0.6f; // a not-a-number neighbour spoils the peak
    score.at<float>(4, 2) = std::numeric_limits<float>::quiet_NaN();
    score.at<float>(2, 1) = -0.5f; // negative values are never peaks
    const cv::Mat maxima = ImageProc::LocalMaxima(score);
    ASSERT_EQ(maxima.type(), CV_32FC1);
    ASSERT_EQ(maxima.size(), score.size());
    cv::Mat expected = Scores(6, 7);
    expected.at<float>(1, 1) = 0.9f;
    expected.at<float>(3, 4) = 0.7f;
    expected.at<float>(3, 5) = 0.7f;
    // The comparison marks each differing cell, and a not-a-number left in the result would count
    // as different too.
    EXPECT_EQ(cv::countNonZero(maxima != expected), 0);

    // A flat positive map keeps its whole interior.
    const cv::Mat flat = ImageProc::LocalMaxima(cv::Mat(4, 5, CV_32FC1, cv::Scalar(2.0f)));
    EXPECT_EQ(cv::countNonZero(flat), 2 * 3);
    EXPECT_EQ(flat.at<float>(0, 0), 0.0f);
    // No interior at all.
    for (const cv::Size size : { cv::Size(2, 5), cv::Size(5, 2), cv::Size(1, 1) })
        EXPECT_EQ(cv::countNonZero(ImageProc::LocalMaxima(cv::Mat(size, CV_32FC1, cv::Scalar(1.0f)))), 0);
    // Other types come back as they are.
    const cv::Mat bytes(3, 3, CV_8UC1, cv::Scalar(4));
    // The same data pointer shows that the matrix was handed back without copying; the two channel
    // float map below is treated alike.
    EXPECT_EQ(ImageProc::LocalMaxima(bytes).data, bytes.data);
    const cv::Mat pairs(3, 3, CV_32FC2, cv::Scalar(4.0f));
    EXPECT_EQ(ImageProc::LocalMaxima(pairs).data, pairs.data);
}

TEST(ImageProcTemplatesTest, MatchLocationsComeBestFirstWithinTheAreaAndTheCap)
{
    // Row and column swap roles in the result: the cell at row 100, column 150 comes back as x =
    // 150, y = 100. The null rectangle stands for the whole map, and the negative score is left
    // out like the zeros.
    cv::Mat score = Scores(120, 160);
    score.at<float>(10, 20) = 0.5f;
    score.at<float>(100, 150) = 0.9f;
    score.at<float>(60, 5) = 0.7f;
    score.at<float>(30, 30) = -1.0f;
    QVector<MatchLocation> found = ImageProc::FindMatchLocations(score, QRectF(), 100);
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].x, 150.0);
    EXPECT_EQ(found[0].y, 100.0);
    EXPECT_FLOAT_EQ(found[0].score, 0.9f);
    EXPECT_EQ(found[1].x, 5.0);
    EXPECT_EQ(found[1].y, 60.0);
    EXPECT_EQ(found[2].x, 20.0);
    EXPECT_EQ(found[2].y, 10.0);

    // Only the area's positions count; an area holding none gives none.
    found = ImageProc::FindMatchLocations(score, QRectF(0, 0, 50, 80), 100);
    // The best match at (150, 100) lies outside, so the list now starts with the 0.7 at (5, 60).
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].x, 5.0);
    EXPECT_TRUE(ImageProc::FindMatchLocations(score, QRectF(60, 60, 20, 20), 100).isEmpty());

    // 250 positive scores, capped at the 100 highest.
    cv::Mat many = Scores(50, 50);
    // Since 37 and 250 share no factor, the scores are 1 to 250, each once, in 250 different
    // cells. The 100 highest are therefore 151 to 250, which is what the bound of 150 below relies
    // on.
    for (int i = 0; i < 250; ++i)
        many.at<float>(i / 5 % 50, i * 7 % 50) = float((i * 37) % 250 + 1);
    found = ImageProc::FindMatchLocations(many, QRectF(), 100);
    ASSERT_EQ(found.size(), 100);
    for (int i = 0; i < found.size(); ++i) {
        EXPECT_GT(found[i].score, 150.0f);
        if (i > 0)
            EXPECT_LE(found[i].score, found[i - 1].score);
        EXPECT_EQ(many.at<float>(int(found[i].y), int(found[i].x)), found[i].score);
    }
    // A cap above the number of positive scores is not filled up with zeros, and a cap of zero or
    // less gives an empty list.
    EXPECT_EQ(ImageProc::FindMatchLocations(many, QRectF(), 300).size(), 250);
    EXPECT_TRUE(ImageProc::FindMatchLocations(many, QRectF(), 0).isEmpty());
    EXPECT_TRUE(ImageProc::FindMatchLocations(many, QRectF(), -5).isEmpty());

    EXPECT_TRUE(ImageProc::FindMatchLocations(Scores(5, 5), QRectF(), 10).isEmpty());
    // A not-a-number score is not greater than zero and so gives no match. The byte map after it
    // yields nothing despite its positive values, because its type is not the float one.
    cv::Mat nans(3, 3, CV_32FC1, cv::Scalar(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(ImageProc::FindMatchLocations(nans, QRectF(), 10).isEmpty());
    EXPECT_TRUE(ImageProc::FindMatchLocations(cv::Mat(3, 3, CV_8UC1, cv::Scalar(9)), QRectF(), 10).isEmpty());
    EXPECT_TRUE(ImageProc::FindMatchLocations(cv::Mat(), QRectF(), 10).isEmpty());
}
